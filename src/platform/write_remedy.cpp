/*
 * After a failed write, RemedyForWrite checks in turn the runtime's disk-full number, whether the
 * folder exists, whether this process may write in it, and who owns it, and names the first
 * obstacle found; anything it cannot pin down gives an empty remedy. WriteFailureText puts the
 * remedy's lines after the file's name, the error's reason and the caller's meaning.
 */
#include "platform/write_remedy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_errors.h"
#include "platform/file_owner.h"
#include "runtime/runtime_error.h"

namespace vx::platform {
namespace {

// The path as one word of a shell command: quoted when it holds a blank or a character the
// shell would take for its own.
std::string ShellWord(const std::string& path) {
  // The first byte outside the plain set switches to quoting the whole path; bytes from 0x80 up
  // count as plain, so UTF-8 names stay bare.
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ',' || c == ':' || c == '@';
    if (!plain) {
      std::string quoted = "'";
      // Inside single quotes only the quote itself is special, so each ' becomes '\'' (close,
      // escaped quote, reopen): a'b gives 'a'\''b'.
      for (const char q : path) quoted += q == '\'' ? std::string("'\\''") : std::string(1, q);
      return quoted + "'";
    }
  }
  return path;
}

}  // namespace

WriteRemedy RemedyForWrite(const std::filesystem::path& file, int errorNumber) {
  if (errorNumber == runtime::kDiskFull) return {WriteObstacle::DiskFull, {}, "ディスクの空きを作って"};
  const std::filesystem::path folderPath = file.parent_path();
  const std::string folder = folderPath.string();
  struct stat st{};
  if (::stat(folder.c_str(), &st) != 0) {
    // Only a missing folder has a remedy here; any other stat failure leaves the error's own
    // reason to speak.
    if (errno != ENOENT) return {};
    return {WriteObstacle::FolderMissing, "フォルダー「 " + folder + " 」がありません。",
            "フォルダー「 " + folder + " 」を作って"};
  }
  if (!S_ISDIR(st.st_mode)) return {};
  // As this process writes: by its effective user and groups.
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return {};
  if (errno == EROFS) {
    return {WriteObstacle::ReadOnlyDisk, "フォルダー「 " + folder + " 」は読み取り専用のディスクにあります。",
            "ディスクを書き込めるようにして"};
  }
  if (errno != EACCES && errno != EPERM) return {};
  const std::string mode = "（モード " + platform::OctalMode(st.st_mode) + "）";
  // chmod u+w is offered only when the effective user owns the folder, since only the owner or an
  // administrator may change its mode.
  if (st.st_uid == ::geteuid()) {
    return {WriteObstacle::FolderNotWritable, "フォルダー「 " + folder + " 」には書き込みが許可されていません" + mode + "。",
            "「 chmod u+w " + ShellWord(folder) + " 」で書き込めるようにして"};
  }
  return {WriteObstacle::FolderNotWritable,
          "フォルダー「 " + folder + " 」は別のユーザー（" + platform::UserNameOf(st.st_uid) +
              "）のもので、書き込みが許可されていません" + mode + "。",
          "そのユーザーか管理者に書き込めるようにしてもらって"};
}

std::string RemedyLines(const WriteRemedy& remedy) {
  std::string lines;
  if (!remedy.what.empty()) lines += remedy.what + "\n";
  if (!remedy.todo.empty()) lines += remedy.todo + "ください。\n";
  return lines;
}

std::string WriteFailureText(const std::filesystem::path& file, const runtime::RuntimeError& error,
                             std::string_view meaning) {
  std::string text = "ファイル「 " + file.string() + " 」を書き込めませんでした。\n" + FileWriteErrorReason(error) + "\n";
  // The caller's meaning gets its own paragraph, given a line end unless it already ends in one.
  if (!meaning.empty()) text += "\n" + std::string(meaning) + (meaning.back() == '\n' ? "" : "\n");
  const std::string remedy = RemedyLines(RemedyForWrite(file, error.Number()));
  if (!remedy.empty()) text += "\n" + remedy;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

}  // namespace vx::platform
