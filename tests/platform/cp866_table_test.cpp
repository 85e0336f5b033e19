// The code page 866 table: every byte's glyph on the screen and the way
// back from typed or quoted text.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/cp866.h"

TEST(Cp866Table, ControlBytesShowAsThePcGlyphs) {
  std::string low;
  for (int b = 1; b < 32; ++b) low += static_cast<char>(b);
  EXPECT_EQ(Cp866ToUtf8(low), "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  EXPECT_EQ(Cp866ToUtf8("\x03\x04\x05\x06"), "♥♦♣♠");  // the suit signs
  EXPECT_EQ(Cp866ToUtf8("\x1a\x1b"), "→←");
  EXPECT_EQ(Cp866ToUnicode(0x7F), U'⌂');
  EXPECT_EQ(Cp866ToUnicode(0x00), U' ');
}

TEST(Cp866Table, UpperHalfLettersBoxDrawingAndSigns) {
  std::string upper;
  for (int b = 0x80; b < 0x100; ++b) upper += static_cast<char>(b);
  EXPECT_EQ(Cp866ToUtf8(upper),
            "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"
            "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
            "рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0");
}

TEST(Cp866Table, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) {
    const char32_t u = Cp866ToUnicode(static_cast<uint8_t>(b));
    EXPECT_TRUE(seen.insert(u).second) << "byte " << b << " shares its glyph";
    const auto back = UnicodeToCp866(u);
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
    // And through UTF-8 text, as typed or quoted.
    std::string utf8;
    AppendUtf8(utf8, u);
    EXPECT_EQ(Cp866(utf8), std::string(1, static_cast<char>(b))) << b;
  }
}

TEST(Cp866Table, TextWithoutACodePageCharacterGetsQuestionMarks) {
  EXPECT_EQ(Cp866("Итог: 5€"), "\x88\xE2\xAE\xA3: 5?");
  EXPECT_EQ(Cp866("plain ASCII ~"), "plain ASCII ~");
  EXPECT_FALSE(UnicodeToCp866(U'é').has_value());
}
