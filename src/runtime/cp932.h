#pragma once
// The ANSI code page of the original system (CP932), to and from UTF-8.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vx::runtime {

// UTF-8 to CP932 bytes; a character CP932 lacks becomes "?". Never fails.
std::string Utf8ToCp932(std::string_view utf8);

// Whether a text can go into a CP932 file: the one rule of every check of a typed text and
// of every write. A character is held when CP932 has a form for it, as glibc's iconv
// "CP932" writes it. That form may read back as another character: 〜 (U+301C, the wave
// dash a Linux input method types) and − (U+2212) are written as the CP932 bytes of ～ and
// －, and read back so. A text that names a file needs each character to read back as
// itself (SameCharacter), or the name read back would name no file.
enum class Cp932Keep { Form, SameCharacter };
// The rule for one character (a whole UTF-8 sequence; anything else is not held).
bool Cp932Holds(std::string_view character, Cp932Keep keep = Cp932Keep::Form);
// The characters of a UTF-8 text that CP932 does not hold, each once, in the order of the
// text; a byte that is no UTF-8 counts as a character of its own.
std::vector<std::string> CharactersCp932Lacks(std::string_view utf8, Cp932Keep keep = Cp932Keep::Form);
// The first of them; empty when CP932 holds the whole text.
std::string FirstCharacterCp932Lacks(std::string_view utf8, Cp932Keep keep = Cp932Keep::Form);
// The sentence of a box that names a character CP932 does not hold: the character, what
// CP932 would make of it where it has another form, and its code point
// (「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。).
std::string Cp932RefusalText(std::string_view character);
// Raises RuntimeError 5 for a text holding a character CP932 does not hold, its text the
// sentence above for the first such character.
void RefuseCharactersCp932Lacks(std::string_view utf8, Cp932Keep keep = Cp932Keep::Form);
// UTF-8 to CP932 bytes, every character held by the rule above; otherwise RuntimeError 5
// naming the first character that is not.
std::string Utf8ToCp932Exact(std::string_view utf8);
// CP932 bytes to UTF-8; a byte sequence that is not CP932 becomes U+FFFD. Never fails.
std::string Cp932ToUtf8(std::string_view bytes);
// The offset of the first byte that does not read as a character CP932 defines (a byte
// no character begins with, a lead byte without its trail, an unassigned pair); npos
// when all of them read.
std::size_t FirstNonCp932Byte(std::string_view bytes);
// When the bytes are valid UTF-8 and hold a character beyond ASCII: the offset of the
// first such character; else npos. Japanese saved in UTF-8 mostly reads as CP932 pairs
// too (other characters), while CP932 Japanese is almost never valid UTF-8.
std::size_t FirstNonAsciiOfUtf8Text(std::string_view bytes);
// The length of the well-formed UTF-8 sequence at the start of `s` (no overlong form, no
// surrogate, nothing beyond U+10FFFF); 0 when it is not one, an empty text included.
std::size_t WellFormedUtf8Length(std::string_view s);

}  // namespace vx::runtime
