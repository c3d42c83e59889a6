// Which characters of a text CP932 holds, and how a refused one is named.
#include "runtime/cp932.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/runtime_error.h"

namespace vx::runtime {
namespace {

// The rule, character by character: held with a form of its own or of its full-width twin
// (what glibc's iconv "CP932" writes), or not; and whether it reads back as itself.
struct HoldCase {
  const char* name;
  const char* character;
  bool form;           // held for a text
  bool sameCharacter;  // held for a file name
  const char* bytes;   // the CP932 bytes a write gives, when held
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class Cp932HoldsTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(Cp932HoldsTest, OneRuleForTextsAndNamesAndTheBytesWritten) {
  const HoldCase& c = GetParam();
  EXPECT_EQ(Cp932Holds(c.character), c.form);
  EXPECT_EQ(Cp932Holds(c.character, Cp932Keep::SameCharacter), c.sameCharacter);
  const std::string text = std::string("a") + c.character + "b";
  if (c.form) {
    EXPECT_EQ(Utf8ToCp932Exact(text), std::string("a") + c.bytes + "b");
    EXPECT_EQ(FirstCharacterCp932Lacks(text), "");
  } else {
    EXPECT_THROW(Utf8ToCp932Exact(text), RuntimeError);
    EXPECT_EQ(FirstCharacterCp932Lacks(text), c.character);
  }
  EXPECT_EQ(FirstCharacterCp932Lacks(text, Cp932Keep::SameCharacter), c.sameCharacter ? "" : c.character);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, Cp932HoldsTest,
    ::testing::Values(HoldCase{"AsciiLetter", "x", true, true, "x"},
                      HoldCase{"Hiragana", "あ", true, true, "\x82\xA0"},
                      HoldCase{"HalfWidthKatakana", "ｶ", true, true, "\xB6"},            // half-width katakana
                      HoldCase{"NecSpecialRow", "①", true, true, "\x87\x40"},         // NEC special row
                      HoldCase{"FullWidthTilde", "～", true, true, "\x81\x60"},         // FULLWIDTH TILDE
                      HoldCase{"WaveDash", "〜", true, false, "\x81\x60"},        // WAVE DASH: read back as ～
                      HoldCase{"FullWidthHyphenMinus", "－", true, true, "\x81\x7C"},         // FULLWIDTH HYPHEN-MINUS
                      HoldCase{"MinusSign", "−", true, false, "\x81\x7C"},         // MINUS SIGN: read back as －
                      HoldCase{"DoubleVerticalLine", "‖", true, false, "\x81\x61"},         // DOUBLE VERTICAL LINE: as ∥
                      HoldCase{"YenSign", "¥", true, false, "\x5C"},             // YEN SIGN: as "\"
                      HoldCase{"EuroSign", "€", false, false, ""},                // not in CP932
                      HoldCase{"LatinSmallEWithAcute", "é", false, false, ""},
                      HoldCase{"Emoji", "😀", false, false, ""},
                      HoldCase{"NoUtf8", "\xFF", false, false, ""}),           // no UTF-8
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp932, EachCharacterNotHeldIsNamedOnceInTheOrderOfTheText) {
  EXPECT_EQ(CharactersCp932Lacks("旅🛫行🛫é.cfg"), (std::vector<std::string>{"🛫", "é"}));
  EXPECT_EQ(CharactersCp932Lacks("東京〜大阪−1"), std::vector<std::string>{});
  EXPECT_EQ(CharactersCp932Lacks("東京〜大阪−1", Cp932Keep::SameCharacter), (std::vector<std::string>{"〜", "−"}));
  EXPECT_EQ(CharactersCp932Lacks("羽田～千歳ｶﾅ①.cfg", Cp932Keep::SameCharacter), std::vector<std::string>{});
}

TEST(Cp932, ARefusedCharacterIsNamedWithItsCodePointAndWhatItWouldBecome) {
  EXPECT_EQ(Cp932RefusalText("€"), "「€」は Shift-JIS (CP932) で保存できない文字です（U+20AC）。");
  EXPECT_EQ(Cp932RefusalText("😀"), "「😀」は Shift-JIS (CP932) で保存できない文字です（U+1F600）。");
  EXPECT_EQ(Cp932RefusalText("〜"), "「〜」は Shift-JIS (CP932) で保存すると「～」になる文字です（U+301C）。");
  EXPECT_EQ(Cp932RefusalText("\xFF"), "「\xEF\xBF\xBD」は Shift-JIS (CP932) で保存できない文字です（UTF-8 でないバイト 0xFF）。");
  try {
    RefuseCharactersCp932Lacks("ワイド€");
    ADD_FAILURE() << "not refused";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.Number(), kInvalidProcedureCall);
    EXPECT_EQ(e.Text(), Cp932RefusalText("€"));
  }
}

TEST(Cp932, TheReplacementOfALostCharacterIsAQuestionMark) {
  EXPECT_EQ(Utf8ToCp932("café"), "caf?");
  EXPECT_EQ(Utf8ToCp932("a\xFF" "b"), "a?b");
}

// An empty text has no first byte to read: a view of nothing, and one at the very end of
// an allocation (where a read of its first byte is past the end).
TEST(Cp932, TheLengthOfACharacterAtTheStartOfAnEmptyTextIsZero) {
  EXPECT_EQ(WellFormedUtf8Length(std::string_view()), 0u);
  const auto block = std::make_unique<char[]>(3);
  block[0] = 'a';
  block[1] = '\xC3';
  block[2] = '\xA9';
  EXPECT_EQ(WellFormedUtf8Length(std::string_view(block.get() + 3, 0)), 0u);
  EXPECT_EQ(WellFormedUtf8Length(std::string_view(block.get() + 1, 2)), 2u);
  EXPECT_EQ(WellFormedUtf8Length(std::string_view(block.get() + 1, 1)), 0u) << "a sequence cut short";
}

}  // namespace
}  // namespace vx::runtime
