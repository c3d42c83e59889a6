#pragma once
// Text files as the programs keep them: CP932 bytes, CR LF line ends.
// Texts inside the programs are UTF-8. ReadTextFile never fails to decode (bad bytes
// become U+FFFD); ReadCp932TextFile refuses what is not CP932 text. Every read goes
// through ReadRegularFile (platform/file_read.h): what is no regular file is refused
// without being opened or touched, and so is a file larger than its kind's limit
// (NotAFileError). Writes keep every character (one CP932 lacks refuses the write before
// the file is touched) and go to a temporary name in the same folder, renamed into place,
// so another process never sees a half-written file; a file marked read-only (no write
// permission for anyone) is not replaced (error 70), nor is what is no regular file. A
// symbolic link of the user's own, in a folder only the user may write to, is written
// through as the system follows it (platform/file_write.h): the file it points to is
// replaced (its temporary beside it) and the link stays; any other link is never followed,
// and the file takes its place; a loop of links is no file (NotAFileError). File errors
// raise the runtime's errors.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_read.h"
#include "runtime/runtime_error.h"

namespace vx::platform {

// What a file is read for, and the most bytes read of each: a larger file is refused.
enum class FileUse {
  Text,     // settings, tables, hand-over and signal files
  Report,   // reports and lists the programs wrote for reading
  Sound,    // recordings (WAV), loaded whole into sound buffers
  Music,    // MIDI songs of the background music, read whole
  Track,    // MP3 tracks of the background music, taken from the file as they play
  Picture,  // pictures of the forms
};
inline constexpr std::uint64_t kTextFileLimit = std::uint64_t{1} << 20;      // 1 MiB
inline constexpr std::uint64_t kReportFileLimit = std::uint64_t{16} << 20;   // 16 MiB
// An hour and a half of 48 kHz 16-bit stereo, over three hours at 22 kHz: a long radio
// chatter loop or cabin recording is loaded whole.
inline constexpr std::uint64_t kSoundFileLimit = std::uint64_t{1} << 30;     // 1 GiB
inline constexpr std::uint64_t kMusicFileLimit = std::uint64_t{64} << 20;    // 64 MiB
// A track is never held whole: a ceiling far beyond any album.
inline constexpr std::uint64_t kTrackFileLimit = std::uint64_t{4} << 30;     // 4 GiB
inline constexpr std::uint64_t kPictureFileLimit = std::uint64_t{16} << 20;  // 16 MiB
std::uint64_t ReadLimit(FileUse use);

// The runtime error's text for a file refused as larger than its reader's limit.
inline constexpr const char* kTooLargeText = "ファイルが大きすぎます。";

// A name where a file was to be read or written and something else stands (a folder, a
// named pipe, a device, a socket, a link to such), or a file larger than its reader's
// limit: RuntimeError 75, with what stands there; the text of a file too large says so
// (kTooLargeText). It was not opened, moved or deleted.
class NotAFileError : public runtime::RuntimeError {
 public:
  explicit NotAFileError(FileRead found)
      : RuntimeError(runtime::kPathFileAccessError,
                     found.tooLarge ? kTooLargeText : runtime::ErrorText(runtime::kPathFileAccessError)),
        found_(std::move(found)) {
    found_.bytes.clear();
  }
  const FileRead& Found() const { return found_; }

 private:
  FileRead found_;
};

// The whole file decoded to UTF-8. Missing file: RuntimeError 53 (76 when its folder
// is missing); no regular file, or one beyond the limit of `use`: NotAFileError; other
// failures raise the closest file error (70, 75, 57, 61 ...).
std::string ReadTextFile(const std::filesystem::path& path, FileUse use = FileUse::Text);
// The file's lines, split at CR LF, a lone CR or a lone LF; no line-end characters kept.
// A final line end does not start another line.
std::vector<std::string> ReadTextLines(const std::filesystem::path& path);

// Whether the bytes begin with the UTF-8 byte-order mark (EF BB BF), as a file that an
// editor saved in UTF-8 does.
bool StartsWithUtf8Bom(std::string_view bytes);
// A file that is not CP932 text: RuntimeError 321 with the first line (counted from 1)
// that does not read, and what the file is: bytes CP932 does not define, UTF-8 (its
// byte-order mark, or valid UTF-8 beyond ASCII), or bytes that read both ways: valid UTF-8
// that CP932 reads as half-width katakana, as a Shift-JIS text whose only characters
// beyond ASCII are half-width katakana is. For the last, the text of that line beyond
// ASCII as each reads it.
enum class NotCp932Kind { NotCp932, Utf8, BothWays };
class NotCp932TextError : public runtime::RuntimeError {
 public:
  NotCp932TextError(std::size_t line, NotCp932Kind kind, std::string asCp932 = {}, std::string asUtf8 = {})
      : RuntimeError(runtime::kInvalidFileFormat),
        line_(line),
        kind_(kind),
        asCp932_(std::move(asCp932)),
        asUtf8_(std::move(asUtf8)) {}
  std::size_t Line() const { return line_; }
  NotCp932Kind Kind() const { return kind_; }
  bool Utf8() const { return kind_ != NotCp932Kind::NotCp932; }
  // The line's text from its first to its last character beyond ASCII, read as CP932 and
  // as UTF-8 (BothWays only).
  const std::string& AsCp932() const { return asCp932_; }
  const std::string& AsUtf8() const { return asUtf8_; }

 private:
  std::size_t line_;
  NotCp932Kind kind_;
  std::string asCp932_;
  std::string asUtf8_;
};

// A positional settings text (settings and hand-over files) with a line that is neither a
// comment (";"), a value ("=") nor blank: a line that lost its mark, so that the values
// after it would shift or be lost. Its number (from 1) and its text, cut to a few dozen
// characters. The runtime's error 321, as for a file that is not CP932 text.
class DamagedTextError : public runtime::RuntimeError {
 public:
  DamagedTextError(std::size_t line, std::string text)
      : RuntimeError(runtime::kInvalidFileFormat), line_(line), text_(std::move(text)) {}
  std::size_t Line() const { return line_; }
  const std::string& LineText() const { return text_; }

 private:
  std::size_t line_;
  std::string text_;
};

// The encoding a text file is in, as its bytes show it: CP932 (also a file of ASCII only,
// or an empty one), UTF-8 (its byte-order mark, or valid UTF-8 beyond ASCII: such bytes
// cannot be told from a UTF-8 file), neither (bytes neither reads: another encoding, or a
// file with a part in each), or both (valid UTF-8 that CP932 reads as half-width katakana,
// see NotCp932Kind::BothWays).
enum class TextEncoding { Cp932, Utf8, ReadsNeither, ReadsBoth };
struct TextEncodingFound {
  TextEncoding encoding = TextEncoding::Cp932;
  std::size_t line = 0;  // the first line (from 1) that shows it is no CP932 text; 0 for CP932
};
TextEncodingFound TextEncodingOf(std::string_view bytes);

// ReadTextFile for a file a user or another program may have written (settings, tables,
// hand-over files): one that is not CP932 text raises NotCp932TextError instead of being
// read as other characters. Not CP932 text: a byte sequence CP932 does not define, the
// UTF-8 byte-order mark, or valid UTF-8 that holds characters beyond ASCII (also when
// CP932 reads it: such bytes cannot be told from a UTF-8 file). ASCII and other CP932
// files read as ReadTextFile reads them.
std::string ReadCp932TextFile(const std::filesystem::path& path);

// Writes the UTF-8 text encoded in CP932 whole, through a temporary name renamed into
// place; line ends are written as given. A character CP932 lacks raises RuntimeError 5
// naming it, and the file stays as it was.
void WriteTextFileAtomic(const std::filesystem::path& path, std::string_view utf8Text);
// Each line followed by CR LF.
void WriteTextLinesAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines);
// WriteTextLinesAtomic for the reports the program writes for reading (flight reports,
// lists): a character CP932 lacks becomes "?" there rather than losing the report.
void WriteReportLinesAtomic(const std::filesystem::path& path, const std::vector<std::string>& lines);
// Appends the report text (line ends as given) at the end of the file, creating it when
// missing (its folder must exist), in the file's own encoding: CP932 (characters it lacks
// as "?") for a new file and a CP932 one, UTF-8 for one an editor saved in UTF-8. A file
// whose last line has no line end gets one first (AppendingFile). A file whose encoding
// cannot be told (TextEncoding::ReadsNeither, ReadsBoth) is not written: RuntimeError 321
// says why and how to save it again, so that no file ever holds two encodings. An append
// that fails takes back what it wrote through the file it opened: the file is as it was,
// and one it created is gone.
void AppendTextFile(const std::filesystem::path& path, std::string_view utf8Text);

// A text that changes when the file is written again or replaced: its inode, size and
// modification time; empty when there is no file.
std::string FileVersion(const std::filesystem::path& path);

// Whether a file stands there for a read of `use`, without reading it: false when nothing
// is there; what a read would refuse (no regular file, a file beyond the limit) raises
// NotAFileError as the read would.
bool FileThereToRead(const std::filesystem::path& path, FileUse use);

// Reads a whole file as bytes (WAV images and the like), as ReadTextFile reads.
std::string ReadBinaryFile(const std::filesystem::path& path, FileUse use = FileUse::Sound);
// Writes the bytes whole, as the text writers write.
void WriteBinaryFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vx::platform
