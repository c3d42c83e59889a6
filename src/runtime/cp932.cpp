/*
 * Converts between UTF-8 and CP932 with iconv and decides, character by character, whether CP932
 * holds a text. Each function that calls iconv keeps its own thread_local Converter, whose Run
 * feeds iconv through a 4096-byte buffer and hands every bad spot to a callback that writes a
 * replacement and says how many input bytes to skip. Characters are cut out with
 * WellFormedUtf8Length; Cp932Holds converts one and, for SameCharacter, reads it back, and the
 * listing, refusal and exact-conversion functions all rest on that rule.
 */
#include "runtime/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "runtime/runtime_error.h"

namespace vx::runtime {
namespace {

// One conversion descriptor per direction and thread; iconv descriptors are not shareable.
class Converter {
 public:
  // iconv_open reports failure as (iconv_t)-1; throwing keeps a Converter from being built around
  // an unusable descriptor.
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: CP932 is not available");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts; on an invalid or unconvertible sequence calls onBad(in, left) which returns
  // how many input bytes to skip and appends its replacement to out.
  template <typename OnBad>
  std::string Run(std::string_view input, OnBad onBad) {
    // Resets the shift state so a run that stopped midway leaves nothing behind for the next one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(input.size() * 3 / 2 + 8);
    // iconv takes a non-const char** for its input although it only reads through it.
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buf[4096];
    while (inLeft > 0) {
      char* o = buf;
      size_t oLeft = sizeof buf;
      const size_t r = iconv(cd_, &in, &inLeft, &o, &oLeft);
      // What iconv wrote is kept even when it stops on an error, so the replacement lands after
      // the text that came before the bad spot.
      out.append(buf, static_cast<size_t>(o - buf));
      if (r == static_cast<size_t>(-1)) {
        // E2BIG only means the buffer filled; the loop drains it and goes on from where iconv
        // stopped.
        if (errno == E2BIG) continue;
        // Any other failure (an invalid or incomplete sequence) leaves `in` at the bad bytes; the
        // callback's skip must be nonzero for the loop to advance.
        const size_t skip = onBad(in, inLeft, out);
        in += skip;
        inLeft -= skip;
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

size_t WellFormedUtf8Length(std::string_view s) {
  if (s.empty()) return 0;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(0);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // Example: é is C3 A9, a lead in C2..DF and a trail in 80..BF, so 2; leads C0 and C1 (always
  // overlong), F5 and up, and bare trail bytes give 0.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 needs a second byte of A0 or more to rule out overlong three-byte forms; ED stops at 9F
    // to rule out surrogates.
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    // F0 needs 90 or more to rule out overlong four-byte forms, and F4 stops at 8F, which caps the
    // value at U+10FFFF.
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text counts as malformed.
  if (s.size() < n || byte(1) < lo || byte(1) > hi) return 0;
  for (size_t i = 2; i < n; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return n;
}

std::string Utf8ToCp932(std::string_view utf8) {
  thread_local Converter conv("CP932", "UTF-8");
  // Each unconvertible spot gives one "?" and skips its whole character, or a single byte when it
  // is not UTF-8: € (E2 82 AC) becomes one "?".
  return conv.Run(utf8, [](const char* in, size_t left, std::string& out) {
    out.push_back('?');
    const size_t n = WellFormedUtf8Length(std::string_view(in, left));
    return n > 0 ? n : size_t{1};
  });
}

namespace {

// The CP932 form iconv writes for one character; nothing when it has none.
std::optional<std::string> Cp932FormOf(std::string_view character) {
  thread_local Converter conv("CP932", "UTF-8");
  bool none = false;
  // Skipping all the remaining input ends the run at the first failure; the flag alone tells
  // whether a form exists.
  std::string form = conv.Run(character, [&](const char*, size_t left, std::string&) {
    none = true;
    return left;
  });
  if (none) return std::nullopt;
  return form;
}

// "U+301C".
std::string CodePointText(std::string_view character) {
  const size_t n = WellFormedUtf8Length(character);
  if (n == 0) {
    char hex[8];
    // A malformed start is named by its first byte; an empty text shows 0x00.
    std::snprintf(hex, sizeof hex, "0x%02X", character.empty() ? 0u : static_cast<unsigned char>(character[0]));
    return std::string("UTF-8 でないバイト ") + hex;
  }
  // The lead keeps 7, 5, 4 or 3 bits by length, then each trail adds 6: E3 80 9C gives 3, then
  // 0xC0, then 0x301C.
  unsigned long cp = static_cast<unsigned char>(character[0]) & (n == 1 ? 0x7F : n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
  char text[16];
  std::snprintf(text, sizeof text, "U+%04lX", cp);
  return text;
}

}  // namespace

bool Cp932Holds(std::string_view character, Cp932Keep keep) {
  const size_t n = WellFormedUtf8Length(character);
  // Only exactly one whole sequence can be held: trailing bytes or a malformed start are not.
  if (n == 0 || n != character.size()) return false;
  if (n == 1) return true;  // ASCII is CP932's own
  const std::optional<std::string> form = Cp932FormOf(character);
  if (!form) return false;
  // Form accepts any form iconv gives; SameCharacter also needs it to read back unchanged, so
  // U+301C, read back as ～, fails there.
  return keep == Cp932Keep::Form || Cp932ToUtf8(*form) == character;
}

namespace {

// Calls `found` with each character of the text that CP932 does not hold, in order, until
// it returns false.
template <typename Found>
void ForEachCharacterNotHeld(std::string_view utf8, Cp932Keep keep, Found found) {
  for (size_t i = 0; i < utf8.size();) {
    // At least one byte, so a malformed byte still advances and is handed over as a character of
    // its own.
    const size_t n = std::max<size_t>(WellFormedUtf8Length(utf8.substr(i)), 1);
    const std::string_view character = utf8.substr(i, n);
    i += n;
    // ASCII is skipped before Cp932Holds, which holds it anyway.
    if (n == 1 && static_cast<unsigned char>(character[0]) < 0x80) continue;
    if (!Cp932Holds(character, keep) && !found(character)) return;
  }
}

}  // namespace

std::vector<std::string> CharactersCp932Lacks(std::string_view utf8, Cp932Keep keep) {
  std::vector<std::string> lacking;
  ForEachCharacterNotHeld(utf8, keep, [&](std::string_view character) {
    // A linear search keeps the first-seen order and drops repeats.
    if (std::find(lacking.begin(), lacking.end(), character) == lacking.end()) lacking.emplace_back(character);
    return true;
  });
  return lacking;
}

std::string FirstCharacterCp932Lacks(std::string_view utf8, Cp932Keep keep) {
  std::string first;
  ForEachCharacterNotHeld(utf8, keep, [&](std::string_view character) {
    first = character;
    return false;
  });
  return first;
}

std::string Cp932RefusalText(std::string_view character) {
  // Bytes that are not UTF-8 are shown as U+FFFD rather than raw.
  const std::string shown = WellFormedUtf8Length(character) > 0 ? std::string(character) : "\xEF\xBF\xBD";
  const std::string code = CodePointText(character);
  // Checked under the default Form rule: a character whose form reads back as another gets the
  // sentence naming what it becomes, and one with no form gets the plain refusal.
  if (const std::optional<std::string> form = Cp932Holds(character) ? Cp932FormOf(character) : std::nullopt) {
    return "「" + shown + "」は Shift-JIS (CP932) で保存すると「" + Cp932ToUtf8(*form) + "」になる文字です（" + code + "）。";
  }
  return "「" + shown + "」は Shift-JIS (CP932) で保存できない文字です（" + code + "）。";
}

void RefuseCharactersCp932Lacks(std::string_view utf8, Cp932Keep keep) {
  if (const std::string lacking = FirstCharacterCp932Lacks(utf8, keep); !lacking.empty()) {
    throw RuntimeError(kInvalidProcedureCall, Cp932RefusalText(lacking));
  }
}

std::string Utf8ToCp932Exact(std::string_view utf8) {
  // Uses the default Form rule, so a character that has a form but reads back as another passes
  // and is written in that form.
  RefuseCharactersCp932Lacks(utf8);
  return Utf8ToCp932(utf8);
}

std::string Cp932ToUtf8(std::string_view bytes) {
  thread_local Converter conv("UTF-8", "CP932");
  return conv.Run(bytes, [](const char* in, size_t left, std::string& out) {
    out.append("\xEF\xBF\xBD");
    // A lead byte followed by a bad trail byte drops only the lead byte, so the
    // trail byte is read again on its own.
    (void)in;
    (void)left;
    return size_t{1};
  });
}

std::size_t FirstNonCp932Byte(std::string_view bytes) {
  thread_local Converter conv("UTF-8", "CP932");
  std::size_t first = std::string_view::npos;
  conv.Run(bytes, [&](const char* in, size_t, std::string&) {
    // `in` points into `bytes`, since Run starts at its data, so the difference is an offset; the
    // converted output is thrown away.
    first = std::min(first, static_cast<std::size_t>(in - bytes.data()));
    return size_t{1};
  });
  return first;
}

std::size_t FirstNonAsciiOfUtf8Text(std::string_view bytes) {
  std::size_t first = std::string_view::npos;
  for (std::size_t i = 0; i < bytes.size();) {
    const size_t n = WellFormedUtf8Length(bytes.substr(i));
    // Any malformed sequence makes the whole text count as not UTF-8, even after a non-ASCII
    // character was seen.
    if (n == 0) return std::string_view::npos;
    if (n > 1) first = std::min(first, i);
    i += n;
  }
  return first;
}

}  // namespace vx::runtime
