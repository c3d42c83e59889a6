/*
 * Turns file errors into messages. An errno from a failed file call becomes one of the runtime's
 * error numbers, and an error number or a thrown RuntimeError becomes a Japanese reason for a box,
 * worded differently for reads and for writes. Errors that carry more than a number are recognised
 * by their type and told with what they found: something other than a file at the path, a damaged
 * line, or text that does not read as Shift-JIS. ReadNamingTheFile wraps a read so that any
 * RuntimeError it throws leaves with the same number and a text naming the file, the reason and a
 * remedy.
 */
#include "platform/file_errors.h"

#include <cerrno>
#include <system_error>

#include "platform/text_file.h"
#include "runtime/numbers.h"

namespace vx::platform {

int FileErrorNumber(int err, const std::filesystem::path& path) {
  using namespace vx::runtime;
  switch (err) {
    case ENOENT: {
      std::error_code ec;
      const auto parent = path.parent_path();
      // A missing entry is a missing file when its folder exists or the path has no folder part.
      // It is a missing folder otherwise, so "a/b.cfg" with no folder "a" gives kPathNotFound. The
      // error_code keeps is_directory from throwing, and a failed check counts as no folder.
      if (parent.empty() || std::filesystem::is_directory(parent, ec)) return kFileNotFound;
      return kPathNotFound;
    }
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY: return kPermissionDenied;
    case EROFS:
    case EISDIR:
    case ELOOP: return kPathFileAccessError;
    case ENAMETOOLONG: return kBadFileNameOrNumber;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case ENOMEM: return kOutOfMemory;
    case EEXIST: return kFileAlreadyExists;
    case EIO: return kDeviceIoError;
    // Any errno not listed here gets the same number as a read-only disk.
    default: return kPathFileAccessError;
  }
}

void ThrowFileError(int err, const std::filesystem::path& path) {
  throw runtime::RuntimeError(FileErrorNumber(err, path));
}

std::string FileErrorReason(int number) {
  using namespace vx::runtime;
  switch (number) {
    case kPermissionDenied: return "読み取りが許可されていません（ファイルのアクセス権）。";
    case kPathFileAccessError: return "ファイルとして開けません。";
    case kDeviceIoError: return "ディスクから読み取れません。";
    case kFileNotFound:
    // For a read, a missing file and a missing folder get the same reason. FileWriteErrorReason
    // tells them apart.
    case kPathNotFound: return "ファイルがありません。";
    case kTypeMismatch: return "数であるべき値が数ではありません。";
    case kOverflow: return "値が大きすぎます。";
    case kInputPastEndOfFile: return "ファイルが途中で終わっています。";
    case kOutOfMemory: return "メモリが足りません。";
    case kInvalidFileFormat: return "UTF-8 で保存されています。Shift-JIS (CP932) で保存し直してください。";
    // Numbers with no reason of their own are told by their value.
    default: return "読み込みに失敗しました（エラー番号 " + std::to_string(number) + "）。";
  }
}

std::string FileKindWord(FileKind kind) {
  switch (kind) {
    case FileKind::Folder: return "フォルダー";
    case FileKind::NamedPipe: return "名前付きパイプ";
    case FileKind::Device: return "デバイス";
    case FileKind::Socket: return "ソケット";
    case FileKind::Missing:
    case FileKind::File:
    case FileKind::Other: break;
  }
  // Missing, File and Other all get the generic word; they are not expected for something that
  // stands where a file should.
  return "ファイルでないもの";
}

std::string WhatStandsThere(const FileRead& found) {
  const auto bytes = [](std::uint64_t n) { return runtime::Format(static_cast<double>(n), "#,##0") + " バイト"; };
  const std::string link = found.link ? "「 " + found.linkTarget + " 」を指すシンボリックリンクで、その先" : "";
  // Size is checked before kind. A too-large file through a link keeps the link phrase, which ends
  // in a word that "の" joins to the file.
  if (found.tooLarge) {
    return link + (found.link ? "の" : "") + "ファイルが大きすぎます（" + bytes(found.size) + "。読み込むのは " + bytes(found.limit) +
           "までです）。\nファイルは読み込まずに、そのまま残してあります。正しいファイルに置き換えてください。";
  }
  return "ファイルではなく、" + (found.link ? link + "は" : "") + FileKindWord(found.kind) +
         "です。\nこれは動かしも消しもせずに、そのまま残してあります。取り除くか名前を変えてください。";
}

std::string FileErrorReason(const runtime::RuntimeError& e) {
  // The types are tried in this order, and a plain RuntimeError falls to the reason for its
  // number.
  if (const auto* notAFile = dynamic_cast<const NotAFileError*>(&e)) return WhatStandsThere(notAFile->Found());
  if (const auto* damaged = dynamic_cast<const DamagedTextError*>(&e)) {
    return std::to_string(damaged->Line()) + " 行目「" + damaged->LineText() +
           "」が、設定値の「=」でもコメントの「;」でも始まっていません（ファイルが壊れています）。\n"
           "行の先頭に「=」か「;」を付けて直してください。";
  }
  const auto* notCp932 = dynamic_cast<const NotCp932TextError*>(&e);
  if (!notCp932) return FileErrorReason(e.Number());
  const std::string line = std::to_string(notCp932->Line()) + " 行目";
  const std::string_view saveAgain = "Shift-JIS (CP932) で保存し直してください。";
  if (notCp932->Kind() == NotCp932Kind::BothWays) {
    // Written in full-width katakana, the text begins with a byte that no UTF-8 character
    // begins with, and the file reads only as Shift-JIS.
    return "Shift-JIS (CP932) としても UTF-8 としても読めるため、どちらで保存されたファイルか決められません（" + line +
           "の「" + notCp932->AsCp932() + "」は UTF-8 としては「" + notCp932->AsUtf8() +
           "」と読めます）。\nShift-JIS で保存したファイルなら、この行の「" + notCp932->AsCp932() +
           "」の半角カナを全角カナに直してください（全角の文字がある Shift-JIS のファイルは UTF-8 "
           "としては読めないので、区別がつきます）。\nUTF-8 で保存したファイルなら、" +
           std::string(saveAgain);
  }
  if (notCp932->Utf8()) {
    return "UTF-8 で保存されています（" + line + "から Shift-JIS (CP932) として読めません）。" + std::string(saveAgain);
  }
  return line + "が Shift-JIS (CP932) として読めません。" + std::string(saveAgain);
}

std::string FileWriteErrorReason(const runtime::RuntimeError& e) {
  using namespace vx::runtime;
  if (const auto* notAFile = dynamic_cast<const NotAFileError*>(&e)) return WhatStandsThere(notAFile->Found());
  switch (e.Number()) {
    case kPermissionDenied: return "書き込みが許可されていません（フォルダーまたはファイルのアクセス権）。";
    case kPathFileAccessError: return "書き込めない場所です（読み取り専用のディスク、同じ名前のフォルダーなど）。";
    case kPathNotFound: return "フォルダーがありません。";
    case kDiskFull: return "ディスクの空き容量が不足しています。";
    case kDeviceIoError: return "ディスクに書き込めません。";
    case kOutOfMemory: return "メモリが足りません。";
    // An unlisted number on a write is told by the error's own text rather than by its number.
    default: return e.Text();
  }
}

std::string UnreadableFileText(std::string_view errorText, std::string_view what, const std::filesystem::path& file,
                               std::string_view reason, std::string_view after) {
  return std::string(errorText) + "\n\n" + std::string(what) + "「 " + file.string() + " 」を読み込めません。\n" +
         std::string(reason) + (after.empty() ? "" : "\n\n" + std::string(after));
}

void ReadNamingTheFile(const std::filesystem::path& file, std::string_view remedy, const std::function<void()>& read) {
  try {
    read();
  } catch (const runtime::RuntimeError& e) {
    // The number is kept, so a caller that switches on Number() sees the same case it would have
    // seen without the wrapping.
    throw runtime::RuntimeError(e.Number(), UnreadableFileText(e.Text(), "ファイル", file, FileErrorReason(e), remedy));
  }
}

}  // namespace vx::platform
