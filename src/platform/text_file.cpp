#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/file_errors.h"
#include "platform/file_write.h"
#include "runtime/cp932.h"

namespace vx::platform {
namespace {

namespace fs = std::filesystem;

// Closes the descriptor on every path out.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int Get() const { return fd_; }
  // Closes now; the errno of a failed close, or 0.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

int OpenRetrying(const char* name, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(name, flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes every byte; errno on failure, 0 on success.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// A name beside the target that no other writer uses.
fs::path TemporaryNameFor(const fs::path& path) {
  std::random_device rd;
  const auto tag = std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000000u);
  return path.parent_path() / ("." + path.filename().string() + ".tmp-" + tag);
}

// What stands at a write's target, when it is no regular file that may be replaced (nor a
// link not followed, which is): raises NotAFileError.
void RefuseNonFile(const fs::path& target) {
  const FileRead found = LookAtFile(target);
  if (!found.link && found.NotAFile()) throw NotAFileError(found);
}

// Where a write of `path` lands: raises NotAFileError for a loop of links, or for what is
// no regular file that may be replaced (nor a link not followed, which is).
fs::path WriteTargetOrRefuse(const fs::path& path) {
  const WriteTarget where = WriteTargetOf(path);
  if (where.loop) throw NotAFileError(LoopOfLinksAt(path));
  RefuseNonFile(where.path);
  return where.path;
}

void WriteBytesAtomic(const fs::path& path, std::string_view bytes) {
  if (path.filename().empty()) ThrowFileError(EISDIR, path);
  const fs::path target = WriteTargetOrRefuse(path);
  // A file made read-only is not replaced (the rename would do it regardless); a file
  // that is replaced keeps its mode.
  struct stat old{};
  const bool replacing = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (replacing && (old.st_mode & 0222) == 0) ThrowFileError(EACCES, target);
  // Another program may take the file away meanwhile: then there is nothing to keep.
  if (replacing && ::access(target.c_str(), W_OK) != 0 && errno != ENOENT) ThrowFileError(EACCES, target);
  fs::path tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = TemporaryNameFor(target);
    fd = OpenRetrying(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno != EEXIST) ThrowFileError(errno, target);
  }
  if (fd < 0) ThrowFileError(EEXIST, target);
  Fd file(fd);
  int err = replacing && ::fchmod(file.Get(), old.st_mode & 07777) != 0 ? errno : 0;
  if (!err) err = WriteAll(file.Get(), bytes);
  if (!err && ::fsync(file.Get()) != 0 && errno != EINVAL) err = errno;
  const int closeErr = file.Close();
  if (!err) err = closeErr;
  if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(tmp.c_str());
    ThrowFileError(err, target);
  }
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// The line (from 1) that holds the byte at `offset`, lines ending as SplitLines ends
// them (line ends are ASCII, and no CP932 trail byte is CR or LF).
std::size_t LineOfByte(std::string_view bytes, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++line;
  }
  return line;
}

// The line that holds the byte at `offset`, without its line end.
std::string_view LineAt(std::string_view bytes, std::size_t offset) {
  const std::size_t start = bytes.find_last_of("\r\n", offset);
  const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
  const std::size_t end = bytes.find_first_of("\r\n", offset);
  return bytes.substr(from, (end == std::string_view::npos ? bytes.size() : end) - from);
}

// Whether every character of a UTF-8 text beyond ASCII is a half-width katakana (U+FF61
// to U+FF9F, EF BD A1 to EF BE 9F): how a Shift-JIS text that is valid UTF-8 too reads
// as CP932. UTF-8 Japanese that CP932 reads comes out with kanji among them.
bool OnlyHalfWidthKatakanaBeyondAscii(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if (b(0) < 0x80) {
      ++i;
      continue;
    }
    if (i + 2 >= text.size() || b(0) != 0xEF) return false;
    if (!((b(1) == 0xBD && b(2) >= 0xA1 && b(2) <= 0xBF) || (b(1) == 0xBE && b(2) >= 0x80 && b(2) <= 0x9F))) return false;
    i += 3;
  }
  return true;
}

// A UTF-8 text from its first to its last character beyond ASCII.
std::string BeyondAscii(std::string_view text) {
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  while (!text.empty() && ascii(text.front())) text.remove_prefix(1);
  while (!text.empty() && ascii(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace

std::uint64_t ReadLimit(FileUse use) {
  switch (use) {
    case FileUse::Text: return kTextFileLimit;
    case FileUse::Report: return kReportFileLimit;
    case FileUse::Sound: return kSoundFileLimit;
    case FileUse::Music: return kMusicFileLimit;
    case FileUse::Track: return kTrackFileLimit;
    case FileUse::Picture: return kPictureFileLimit;
  }
  return kTextFileLimit;
}

std::string ReadBinaryFile(const fs::path& path, FileUse use) {
  FileRead file = ReadRegularFile(path, ReadLimit(use));
  if (file.NotAFile() || file.tooLarge) throw NotAFileError(std::move(file));
  if (file.error) ThrowFileError(file.error, path);
  return std::move(file.bytes);
}

bool FileThereToRead(const fs::path& path, FileUse use) {
  FileRead found = LookAtFile(path);
  if (found.kind == FileKind::Missing && found.error == ENOENT) return false;
  found.limit = ReadLimit(use);
  found.tooLarge = found.kind == FileKind::File && found.size > found.limit;
  if (found.NotAFile() || found.tooLarge) throw NotAFileError(std::move(found));
  return true;
}

void WriteBinaryFileAtomic(const fs::path& path, std::string_view bytes) { WriteBytesAtomic(path, bytes); }

std::string FileVersion(const fs::path& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

std::string ReadTextFile(const fs::path& path, FileUse use) { return runtime::Cp932ToUtf8(ReadBinaryFile(path, use)); }

bool StartsWithUtf8Bom(std::string_view bytes) { return bytes.starts_with("\xEF\xBB\xBF"); }

namespace {

// What TextEncodingOf tells, with the first byte that shows it (none for CP932).
struct EncodingAt {
  TextEncoding encoding;
  std::size_t at = std::string::npos;
};

bool OnlyAscii(std::string_view bytes) {
  return std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

EncodingAt FindTextEncoding(std::string_view bytes) {
  if (StartsWithUtf8Bom(bytes)) {
    const std::string_view rest = bytes.substr(3);
    const bool utf8 = OnlyAscii(rest) || runtime::FirstNonAsciiOfUtf8Text(rest) != std::string::npos;
    return {utf8 ? TextEncoding::Utf8 : TextEncoding::ReadsNeither, 0};
  }
  const std::size_t bad = runtime::FirstNonCp932Byte(bytes);
  const std::size_t utf8 = runtime::FirstNonAsciiOfUtf8Text(bytes);
  if (utf8 != std::string::npos && bad == std::string::npos && OnlyHalfWidthKatakanaBeyondAscii(runtime::Cp932ToUtf8(bytes)))
    return {TextEncoding::ReadsBoth, utf8};
  if (utf8 != std::string::npos) return {TextEncoding::Utf8, std::min(bad, utf8)};
  if (bad != std::string::npos) return {TextEncoding::ReadsNeither, bad};
  // CP932 as a whole, but a line of it UTF-8 (an editor's part of the file, added in UTF-8):
  // two encodings in one file.
  for (std::size_t from = 0; from < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', from), bytes.size());
    const std::string_view line = bytes.substr(from, end - from);
    const std::size_t inLine = runtime::FirstNonAsciiOfUtf8Text(line);
    if (inLine != std::string::npos && !OnlyHalfWidthKatakanaBeyondAscii(runtime::Cp932ToUtf8(line)))
      return {TextEncoding::ReadsNeither, from + inLine};
    from = end + 1;
  }
  return {TextEncoding::Cp932};
}

}  // namespace

TextEncodingFound TextEncodingOf(std::string_view bytes) {
  const EncodingAt found = FindTextEncoding(bytes);
  return {found.encoding, found.at == std::string::npos ? 0 : LineOfByte(bytes, found.at)};
}

std::string ReadCp932TextFile(const fs::path& path) {
  const std::string bytes = ReadBinaryFile(path, FileUse::Text);
  if (StartsWithUtf8Bom(bytes)) throw NotCp932TextError(1, NotCp932Kind::Utf8);
  const EncodingAt found = FindTextEncoding(bytes);
  switch (found.encoding) {
    case TextEncoding::Cp932:
      break;
    case TextEncoding::ReadsBoth: {
      const std::string_view line = LineAt(bytes, found.at);
      throw NotCp932TextError(LineOfByte(bytes, found.at), NotCp932Kind::BothWays,
                              BeyondAscii(runtime::Cp932ToUtf8(line)), BeyondAscii(line));
    }
    case TextEncoding::Utf8:
      throw NotCp932TextError(LineOfByte(bytes, found.at), NotCp932Kind::Utf8);
    case TextEncoding::ReadsNeither:
      throw NotCp932TextError(LineOfByte(bytes, found.at), NotCp932Kind::NotCp932);
  }
  return runtime::Cp932ToUtf8(bytes);
}

std::vector<std::string> ReadTextLines(const fs::path& path) { return SplitLines(ReadTextFile(path)); }

void WriteTextFileAtomic(const fs::path& path, std::string_view utf8Text) {
  WriteBytesAtomic(path, runtime::Utf8ToCp932Exact(utf8Text));
}

void WriteTextLinesAtomic(const fs::path& path, const std::vector<std::string>& lines) {
  WriteTextFileAtomic(path, JoinLines(lines));
}

void WriteReportLinesAtomic(const fs::path& path, const std::vector<std::string>& lines) {
  WriteBytesAtomic(path, runtime::Utf8ToCp932(JoinLines(lines)));
}

void AppendTextFile(const fs::path& path, std::string_view utf8Text) {
  AppendingFile file(path);
  if (!file.IsOpen()) {
    if (file.Refused().NotAFile()) throw NotAFileError(file.Refused());
    ThrowFileError(file.Refused().error, file.Target());
  }
  std::string held;
  if (const int readErr = file.ReadAll(held)) ThrowFileError(readErr, file.Target());
  const TextEncodingFound found = TextEncodingOf(held);
  const std::string line = std::to_string(found.line) + " 行目";
  const std::string_view saveAgain =
      "\nファイル全体を Shift-JIS (CP932) か UTF-8 のどちらか一つで保存し直してください。";
  switch (found.encoding) {
    case TextEncoding::Cp932:
    case TextEncoding::Utf8:
      break;
    case TextEncoding::ReadsNeither:
      throw runtime::RuntimeError(runtime::kInvalidFileFormat,
                                  "ファイルの " + line + "が Shift-JIS (CP932) としても UTF-8 としても読めないため、"
                                  "書き足す行の文字コードを決められません。" + std::string(saveAgain));
    case TextEncoding::ReadsBoth:
      throw runtime::RuntimeError(runtime::kInvalidFileFormat,
                                  "ファイルの " + line + "が Shift-JIS (CP932) としても UTF-8 としても読めるため、"
                                  "書き足す行の文字コードを決められません。" + std::string(saveAgain));
  }
  int err = file.Append(found.encoding == TextEncoding::Utf8 ? std::string(utf8Text) : runtime::Utf8ToCp932(utf8Text));
  const int finishErr = file.Finish();
  if (!err) err = finishErr;
  if (err) ThrowFileError(err, file.Target());
}

}  // namespace vx::platform
