#pragma once
// The runtime's file error for a failed system call on a path.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_read.h"
#include "runtime/runtime_error.h"

namespace vx::platform {

// What stands under a name instead of a file, in the boxes' words: "フォルダー",
// "名前付きパイプ", "デバイス", "ソケット".
std::string FileKindWord(FileKind kind);
// The sentences of a box about a name where a file was looked for and something else
// stands, or a file too large to read (NotAFileError): what it is (through a link, the
// link and where it points), that it was left as it is, and what to do.
std::string WhatStandsThere(const FileRead& found);

// The runtime error number closest to `err` (an errno value). A missing file whose
// folder exists is "file not found", a missing folder "path not found".
int FileErrorNumber(int err, const std::filesystem::path& path);

[[noreturn]] void ThrowFileError(int err, const std::filesystem::path& path);

// Why a file could not be read, in a sentence for the user, by the runtime error that
// reading it raised (the file errors above, and the number errors of its contents).
std::string FileErrorReason(int number);
// The same for the error itself: a file that is not CP932 text names the first line that
// does not read, a name where no file stands says what stands there.
std::string FileErrorReason(const runtime::RuntimeError& e);
// Why a file could not be written or deleted, in a sentence for the user; errors that
// are not the file errors keep their own text.
std::string FileWriteErrorReason(const runtime::RuntimeError& e);

// The text of a box about a file that could not be read: the runtime error's text, a blank
// line, `what` ("ファイル", "音声ファイル" ...) with "「 file 」を読み込めません。", the reason and,
// when given, after a blank line, what that means or what the user can do.
std::string UnreadableFileText(std::string_view errorText, std::string_view what, const std::filesystem::path& file,
                               std::string_view reason, std::string_view after);

// Runs `read`; a runtime error that comes out of it comes out again with the same
// number, its text followed by "ファイル「 path 」を読み込めません。", the reason and, when
// given, what the user can do about it.
void ReadNamingTheFile(const std::filesystem::path& file, std::string_view remedy, const std::function<void()>& read);

}  // namespace vx::platform
