/*
 * Tests line editing on two levels. LineField is a pure state machine: StartField loads the text,
 * FieldKey takes one key at a time and returns true on the key that ends the field, and no screen
 * is involved. EditText and EditNumber put such a field on the screen, feed it from the key queue
 * and hand the result back to the caller. A new field is fresh, which means that the first
 * character typed replaces the old text, while a cursor or deleting key keeps it for editing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "screen/box.h"
#include "screen/lineedit.h"
#include "support/test_app.h"

namespace {

// Short builders keep the key tables readable. The cursor keys, Ins and Del are extended keys
// known by scan code, while Backspace, Enter and Esc are characters.
Key L() { return ExtKey(kScanLeft); }
Key R() { return ExtKey(kScanRight); }
Key Home() { return ExtKey(kScanHome); }
Key End() { return ExtKey(kScanEnd); }
Key Ins() { return ExtKey(kScanIns); }
Key Del() { return ExtKey(kScanDel); }
Key Bs() { return CharKey(kBackspace); }
Key Enter() { return CharKey(kEnter); }
Key Esc() { return CharKey(kEsc); }
// char may be signed, so the cast fixes the value to the byte range 0 to 255.
Key Ch(char c) { return CharKey(static_cast<uint8_t>(c)); }

// The keys must hold exactly one ending key, in last place, because the loop stops the test if the
// field ends sooner.
struct EditCase {
  const char* name;
  std::string text;  // CP866
  int max_len;
  std::vector<Key> keys;
  std::string result;
  Key end;
};

TEST(LineField, EditingKeys) {
  // The cursor starts after the text: in 420 two Lefts put it on the 2, which 7 overwrites to give
  // 470. A key the field does not know leaves it fresh, so the 5 after Shift+F1 still replaces the
  // 4. Esc returns the old text untrimmed, other ending keys trim it. The limit of 6 does not cut
  // an old text of eight characters: after Backspace the 9 is accepted and makes it eight again.
  const std::vector<EditCase> cases = {
      {"first character clears", "420", 6, {Ch('4'), Ch('5'), Enter()}, "45", Enter()},
      {"cursor after the text", "42", 6, {Bs(), Enter()}, "4", Enter()},
      {"overwrite in the middle", "420", 6, {L(), L(), Ch('7'), Enter()}, "470", Enter()},
      {"overwrite at the end appends", "42", 6, {Home(), R(), R(), Ch('1'), Enter()}, "421", Enter()},
      {"insert mode", "420", 6, {Home(), Ins(), Ch('-'), Enter()}, "-420", Enter()},
      {"insert back off", "420", 6, {Home(), Ins(), Ins(), Ch('1'), Enter()}, "120", Enter()},
      {"del at the cursor", "420", 6, {Home(), Del(), Enter()}, "20", Enter()},
      {"del at the end does nothing", "420", 6, {Del(), Enter()}, "420", Enter()},
      {"backspace at the start does nothing", "42", 6, {Home(), Bs(), Enter()}, "42", Enter()},
      {"end after home", "42", 6, {Home(), End(), Ch('5'), Enter()}, "425", Enter()},
      {"length limit", "", 3, {Ch('1'), Ch('2'), Ch('3'), Ch('4'), Enter()}, "123", Enter()},
      {"length limit in insert mode", "123", 3, {L(), Ins(), Ch('9'), Enter()}, "123", Enter()},
      {"blanks trimmed", "", 8, {Ch(' '), Ch('5'), Ch('/'), Ch(' '), Enter()}, "5/", Enter()},
      {"esc restores", " 42", 6, {Ch('9'), Ch('9'), Esc()}, " 42", Esc()},
      {"control keys not inserted", "", 6, {Ch('a'), CharKey(1), CharKey(kTab), CharKey(127), Ch('b'), Enter()}, "ab", Enter()},
      {"cyrillic typed", "", 6, {CharKey(0x8F), CharKey(0xE0), Enter()}, Cp866("Пр"), Enter()},
      {"unknown key changes nothing", "4", 6, {ExtKey(kScanShiftF1), Ch('5'), Enter()}, "5", Enter()},
      {"a longer old text stays whole", "12345678", 6, {Bs(), Ch('9'), Enter()}, "12345679", Enter()},
      {"F10 ends", "x", 6, {ExtKey(kScanF10)}, "x", ExtKey(kScanF10)},
      {"Alt+X ends", "x", 6, {ExtKey(kScanAltX)}, "x", ExtKey(kScanAltX)},
      {"Up ends and trims", "  7 ", 6, {ExtKey(kScanUp)}, "7", ExtKey(kScanUp)},
      {"Ctrl+Right ends", "x", 6, {ExtKey(kScanCtrlRight)}, "x", ExtKey(kScanCtrlRight)},
  };
  for (const EditCase& c : cases) {
    LineField f = StartField(c.text, c.max_len);
    bool ended = false;
    for (Key k : c.keys) {
      ASSERT_FALSE(ended) << c.name << ": ended before its last key";
      ended = FieldKey(f, k);
    }
    EXPECT_TRUE(ended) << c.name;
    EXPECT_EQ(f.text, c.result) << c.name;
    EXPECT_EQ(f.end_key, c.end) << c.name;
    // The first key is kept whatever it was, a cursor or ending key included.
    EXPECT_EQ(f.first_key, c.keys.front()) << c.name;
  }
}

TEST(LineField, EndingKeySet) {
  std::vector<Key> enders = {Enter(), Esc(), ExtKey(kScanUp), ExtKey(kScanDown), ExtKey(kScanPgUp),
                             ExtKey(kScanPgDn), ExtKey(kScanCtrlPgUp), ExtKey(kScanCtrlPgDn),
                             ExtKey(kScanCtrlLeft), ExtKey(kScanCtrlRight), ExtKey(kScanCtrlHome),
                             ExtKey(kScanCtrlEnd)};
  // Counting works because the scan codes of F1 to F10 follow one another; F11 lies outside this
  // run and does not end a field.
  for (int s = kScanF1; s <= kScanF10; ++s) enders.push_back(ExtKey(static_cast<uint8_t>(s)));
  // Alt scan codes follow the position of the keys on the keyboard, not the alphabet, so each
  // letter has to be looked up.
  for (char c = 'a'; c <= 'z'; ++c) enders.push_back(ExtKey(AltScanForLetter(c)));
  for (Key k : enders) EXPECT_TRUE(EndsField(k)) << int(k.ch) << "/" << int(k.scan);
  // The near neighbours of the ending keys: plain Left and Right edit where their Ctrl forms end,
  // and Shift+F1, Ctrl+F1 and Alt+1 do not count as function or Alt+letter keys.
  for (Key k : {L(), R(), Home(), End(), Ins(), Del(), Bs(), Ch('a'), CharKey(kTab), ExtKey(kScanShiftF1),
                ExtKey(kScanCtrlF1), ExtKey(kScanF11), ExtKey(kScanAlt1)})
    EXPECT_FALSE(EndsField(k)) << int(k.ch) << "/" << int(k.scan);
}

TEST(LineField, NumericFieldTakesOnlyDigitsSignsAndBlanks) {
  LineField f = StartField("12", 4, true);
  // The refused x leaves the field fresh, so the minus replaces 12. Then 3 and + are added, while
  // the Cyrillic letter 0xA0 and the slash are dropped.
  for (Key k : {Ch('x'), Ch('-'), Ch('3'), CharKey(0xA0), Ch('/'), Ch('+'), Enter()}) FieldKey(f, k);
  EXPECT_EQ(f.text, "-3+");
  int v = 0;
  // The field checks characters one by one, not their order, so -3+ can be typed and it is left to
  // the parser to refuse it.
  EXPECT_FALSE(ParseFieldNumber(f.text, -100, 100, v));
  struct Case { const char* text; int low, high; bool ok; int value; };
  // Blanks around the number are allowed, a blank inside it is not, and a sign needs a digit.
  // 99999999999 does not fit a 32-bit int and must be refused, not wrapped into some value within
  // the bounds.
  for (const Case& c : {Case{" 42 ", 0, 99, true, 42}, Case{"-7", -10, 10, true, -7}, Case{"+5", 0, 9, true, 5},
                        Case{"100", 0, 99, false, 0}, Case{"", 0, 9, false, 0}, Case{"-", 0, 9, false, 0},
                        Case{"4 2", 0, 99, false, 0}, Case{"99999999999", 0, 32767, false, 0}}) {
    int value = 0;
    EXPECT_EQ(ParseFieldNumber(c.text, c.low, c.high, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Only the tests that draw need an application; those of LineField above do without one.
struct EditorScreenTest : ::testing::Test {
  TestApp t;
  App& app = t.app;
  void SetUp() override { InitScreenToolkit(app); }
};

TEST_F(EditorScreenTest, TextFieldShowsPromptAndFieldAndReturnsTheText) {
  std::string name = Cp866("Иванов");
  // End keeps the old name, so the text that follows is added to it.
  t.io.PressExt(kScanEnd);
  t.io.Type("-Петров");
  t.io.Press(kEnter);
  // Row first, then column, the reverse of AttrAt. The prompt takes columns 10 to 14, so the 20
  // cells of the field are columns 15 to 34.
  const Key k = EditText(app, Cp866("Имя: "), 5, 10, 20, 0x1E, 0x70, name);
  EXPECT_EQ(k, Enter());
  EXPECT_EQ(name, Cp866("Иванов-Петров"));
  EXPECT_EQ(t.Row(5).substr(0, 9), std::string(9, ' '));
  // The name has 13 characters, and the 7 blanks after it fill the field to its width of 20.
  EXPECT_TRUE(t.Shows("Имя: Иванов-Петров       "));
  EXPECT_EQ(AttrAt(app.con.vm, 10, 5), 0x1E);
  EXPECT_EQ(AttrAt(app.con.vm, 15, 5), 0x70);
  EXPECT_EQ(AttrAt(app.con.vm, 34, 5), 0x70);  // the field is 20 wide
  EXPECT_EQ(AttrAt(app.con.vm, 35, 5), 0x0F);
}

TEST_F(EditorScreenTest, CallersKeyHandlerSeesKeysFirst) {
  // A handler in the manner of the score sheet: '-' after the first position
  // ends the field like Enter, Ctrl+Left is consumed.
  std::vector<Key> seen;
  // The handler gets a key before the field does and decides whether the field sees it at all.
  // Ctrl+Left would end the field if it were passed on.
  FieldKeyHandler last_minus = [&](LineField& f, Key& k) {
    seen.push_back(k);
    if (k == ExtKey(kScanCtrlLeft)) return FieldVerdict::kConsumed;
    // Position alone is not enough: the cursor starts after the 0, at position 1, so without the
    // test of fresh the first minus would end the field when it should replace the 0.
    if (k == Ch('-') && f.pos > 0 && !f.fresh) return FieldVerdict::kEnd;
    return FieldVerdict::kPass;
  };
  std::string text = "0";
  t.io.Type("-42");
  t.io.PressExt(kScanCtrlLeft);
  t.io.Type("-");
  const Key k = EditText(app, "", 6, 15, 6, 0x0F, 0x0F, text, last_minus);
  // The ending minus is returned as the key and not added to the text. The handler saw all five
  // keys: minus, 4, 2, Ctrl+Left, minus.
  EXPECT_EQ(k, Ch('-'));
  EXPECT_EQ(text, "-42");
  EXPECT_EQ(seen.size(), 5u);
}

TEST_F(EditorScreenTest, NumberOutsideTheBoundsIsRefusedWithItsMessage) {
  struct Case { NumberMessage message; const char* text; };
  for (const Case& c : {Case{NumberMessage::kLatin, "Invalid number. Press any key..."},
                        Case{NumberMessage::kRussian, "Число недопустимое. Нажмите клавишу..."}}) {
    FastWrite(app.con, "bottom line", 25, 1, 0x07);
    int value = 5;
    // Starts as true so that the false afterwards must have been set by EditNumber.
    bool escaped = true;
    t.io.Type("77");
    t.io.Press(kEnter);
    t.io.Press(' ');  // confirms the message
    t.io.Press(kEnter);  // "77" again: refused again
    t.io.Press(' ');
    // After a refusal the field is fresh again, so 12 replaces the 77 still standing in it.
    t.io.Type("12\n");
    const Key k = EditNumber(app, "Value ", 13, 7, 3, 0x5F, 0x5F, 1, 20, escaped, value, c.message);
    EXPECT_EQ(k, Enter());
    EXPECT_EQ(value, 12);
    EXPECT_FALSE(escaped);
    EXPECT_TRUE(t.Shows("bottom line"));  // the message's row is given back
    EXPECT_FALSE(t.Shows(c.text));
  }
}

TEST_F(EditorScreenTest, RefusalMessageStandsWhileWaitingForTheKey) {
  struct Case { NumberMessage message; const char* text; const char* other; };
  for (const Case& c : {Case{NumberMessage::kLatin, "Invalid number. Press any key...", "Число недопустимое"},
                        Case{NumberMessage::kRussian, "Число недопустимое. Нажмите клавишу...", "Invalid number"}}) {
    int value = 5;
    bool escaped = false;
    t.io.Type("0\n");
    // 0 is below the lower bound of 1. With no key to confirm the message, the exception freezes
    // the screen while it shows, and the number has not been stored.
    EXPECT_THROW(EditNumber(app, "N ", 13, 7, 3, 0x5F, 0x5F, 1, 20, escaped, value, c.message), KeysExhausted);
    EXPECT_TRUE(t.Shows(c.text));
    EXPECT_FALSE(t.Shows(c.other));
    EXPECT_EQ(value, 5);
    // Removes this message, or the next pass would find it when it checks that the other language
    // is absent.
    ClearScreenTo(app, 0);
  }
}

TEST_F(EditorScreenTest, ARightAlignedNumberStaysAgainstTheFieldsRightEdge) {
  int value = 7;
  bool escaped = false;
  t.io.Type("1");  // the first character replaces the 7
  // The exception interrupts the editing after one character, which makes the half-typed field
  // visible.
  EXPECT_THROW(EditNumber(app, "", 13, 11, 3, 0x1F, 0x70, 0, 99, escaped, value, NumberMessage::kRussian,
                          nullptr, true),
               KeysExhausted);
  // "  1" in columns 11-13, the cursor after it; then "12".
  EXPECT_EQ(t.Row(13).substr(10, 3), "  1");
  EXPECT_EQ(t.io.last_frame.cursor_x, 14);
  // The interrupted call stored nothing, so this one starts from 7 again and the 1 replaces it.
  t.io.Type("12");
  t.io.Press(kEnter);
  EditNumber(app, "", 13, 11, 3, 0x1F, 0x70, 0, 99, escaped, value, NumberMessage::kRussian, nullptr, true);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(t.Row(13).substr(10, 3), " 12");
}

TEST_F(EditorScreenTest, EscLeavesTheNumberAndSetsEscaped) {
  int value = 7;
  bool escaped = false;
  t.io.Type("3");
  t.io.Press(kEsc);
  EditNumber(app, "N ", 13, 7, 3, 0x5F, 0x5F, 1, 20, escaped, value, NumberMessage::kLatin);
  EXPECT_TRUE(escaped);
  EXPECT_EQ(value, 7);
  // The old number is drawn back over the typed 3, followed by the two blanks left of the three
  // cells.
  EXPECT_TRUE(t.Shows("N 7  "));
  // Other ending keys store the number and clear the flag.
  t.io.Type("9");
  t.io.PressExt(kScanDown);
  const Key k = EditNumber(app, "N ", 13, 7, 3, 0x5F, 0x5F, 1, 20, escaped, value, NumberMessage::kLatin);
  // The key is handed back, so a caller can tell Down from Enter after the number has been stored.
  EXPECT_EQ(k, ExtKey(kScanDown));
  EXPECT_FALSE(escaped);
  EXPECT_EQ(value, 9);
}

}  // namespace
