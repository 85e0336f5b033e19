/*
 * Plays scripted keys into the modal dialogs and checks what they return, what they leave in
 * app.screen and how they look. The keys must be queued before the call, since a dialog reads
 * until it has its answer and an empty queue throws KeysExhausted. Some tests use that exception
 * to stop a dialog while it still waits. MessageBox puts the screen back before it returns, so its
 * appearance is read from t.io.last_frame, not from the live video memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/round_prompt.h"
#include "platform/cp866.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "support/test_app.h"

namespace {

struct DialogTest : ::testing::Test {
  TestApp t;
  App& app = t.app;
  void SetUp() override { InitScreenToolkit(app); }

  // Takes the video memory as an argument, so it reads the live screen and a kept frame alike.
  std::string Cell(const VideoMemory& vm, int x, int y) const {
    return Cp866ToUtf8(std::string(1, static_cast<char>(CharAt(vm, x, y))));
  }
};

// The keys must be exactly as many as the dialog reads: too few throw KeysExhausted, and a key
// left over fails the check for an empty queue.
struct YesNoCase {
  char def;
  std::vector<Key> keys;
  bool result;
  const char* shown;  // the letter left on the screen
};

TEST_F(DialogTest, AskYesNoAnswers) {
  // The CP866 letters т, Т, н and Н. On a Russian keyboard layout т lies on the N key and н on the
  // Y key, so they answer no and yes although they look like other letters.
  const Key te = CharKey(0xE2), Te = CharKey(0x92), en = CharKey(0xAD), En = CharKey(0x8D);
  // With default N, other letters are echoed and the dialog keeps waiting, so q stays visible as Q
  // when Esc ends it. With default Y, keys such as x or Up end it with false at once. The default
  // may be given in lower case.
  const std::vector<YesNoCase> cases = {
      {'N', {CharKey(kEnter)}, false, "N"},
      {'N', {CharKey('X'), CharKey('y')}, true, "Y"},
      {'N', {te}, false, "N"},
      {'N', {Te}, false, "N"},
      {'N', {en}, true, "Y"},
      {'N', {ExtKey(kScanF1), CharKey('1'), CharKey(kEsc)}, false, "N"},
      {'N', {CharKey('q'), CharKey(kEsc)}, false, "Q"},
      {'Y', {CharKey(kEnter)}, true, "Y"},
      {'Y', {CharKey(kEsc)}, false, "Y"},
      {'Y', {En}, true, "Y"},
      {'Y', {CharKey('x')}, false, "X"},
      {'Y', {ExtKey(kScanUp)}, false, "Y"},
      {'n', {CharKey('x'), CharKey('n')}, false, "N"},
  };
  for (const YesNoCase& c : cases) {
    ClearScreenTo(app, 0);
    GotoXY(app.con, 5, 3);
    for (Key k : c.keys) t.io.Press(k);
    EXPECT_EQ(AskYesNo(app, Cp866("Сосчитать тур ? "), c.def), c.result) << c.def << " " << c.keys.size();
    EXPECT_TRUE(t.io.keys.empty());
    // The prompt starts at the cursor, column 5, and must not touch the four columns before it.
    EXPECT_EQ(t.Row(3).substr(0, 4), "    ");
    EXPECT_TRUE(t.Shows(std::string("Сосчитать тур ? (Y/N) ? ") + c.shown)) << t.Row(3);
    EXPECT_TRUE(app.con.vm.cursor_visible);
  }
}

TEST_F(DialogTest, AskYesNoWithDefaultNoEchoesOtherLettersAndWaits) {
  t.io.Press('x');
  // The exception shows that x was not taken as an answer and that another key was asked for.
  EXPECT_THROW(AskYesNo(app, "Go ", 'N'), KeysExhausted);
  EXPECT_TRUE(t.Shows("Go (Y/N) ? X"));
}

// The length of the text in characters, the outer columns of the frame, and the height with the
// frame included.
struct BoxGeometry {
  int length;
  int left, right, rows;
};

TEST_F(DialogTest, MessageBoxGeometry) {
  // A short text gets a box four columns wider than itself: 10 characters take columns 35 to 48.
  // From 75 on the box has the full width, and it is a row higher than for 74 although 75
  // characters still fit on one line of 76.
  for (const BoxGeometry& g : {BoxGeometry{74, 3, 80, 4}, BoxGeometry{75, 1, 80, 5}, BoxGeometry{10, 35, 48, 4},
                               BoxGeometry{179, 1, 80, 6}}) {
    std::string text;
    for (int i = 0; i < g.length; ++i) text += static_cast<char>('a' + i % 26);
    t.io.Press('k');
    MessageBox(app, 10, text, 50);
    const VideoMemory& shown = t.io.last_frame;  // the screen while it waited
    // Four rows from row 10 end on row 13; the request for a key stands on the row just above the
    // lower frame.
    const int bottom = 10 + g.rows - 1;
    EXPECT_EQ(Cell(shown, g.left, 10), "╔") << g.length;
    EXPECT_EQ(Cell(shown, g.right, 10), "╗") << g.length;
    EXPECT_EQ(Cell(shown, g.left, bottom), "╚") << g.length;
    EXPECT_EQ(Cell(shown, g.right, bottom), "╝") << g.length;
    EXPECT_EQ(AttrAt(shown, g.left + 1, 11), 0x4E) << g.length;
    if (g.left > 1) {
      EXPECT_EQ(Cell(shown, g.left - 1, 10), " ");
    }
    EXPECT_EQ(Cell(shown, g.left, bottom + 1), " ");
    // The text from column left + 2, 76 characters to a line.
    const std::string first = RowBytes(shown, 11).substr(static_cast<size_t>(g.left + 1), std::min(g.length, 76));
    EXPECT_EQ(first, text.substr(0, std::min(g.length, 76))) << g.length;
    if (g.length > 76) {
      EXPECT_EQ(RowBytes(shown, 12).substr(2, std::min(g.length - 76, 76)), text.substr(76, std::min(g.length - 76, 76)));
    }
    EXPECT_NE(RowText(shown, bottom - 1).find("Нажмите любую клавишу..."), std::string::npos) << g.length;
    EXPECT_FALSE(t.Shows("Нажмите любую клавишу..."));  // restored
    EXPECT_EQ(app.screen.LastKey, 'k');
  }
}

TEST_F(DialogTest, MessageBoxLongerThanTheScreenStaysOnTheScreen) {
  t.io.Press('k');
  // 2500 characters are more than the 2000 cells of the screen, so the box gives up the requested
  // row 20 and takes the whole screen from row 1.
  MessageBox(app, 20, std::string(2500, 'x'), 0);
  const VideoMemory& shown = t.io.last_frame;
  EXPECT_EQ(Cell(shown, 1, 1), "╔");
  EXPECT_EQ(Cell(shown, 80, 25), "╝");
  EXPECT_EQ(app.screen.LastKey, 'k');
}

TEST_F(DialogTest, MessageBoxTypesAtItsPaceAndRestoresTheScreen) {
  FastWrite(app.con, "under the box", 12, 30, 0x07);
  const std::string before = t.Screen();
  const long long start = t.io.elapsed_ms;
  t.io.Press(kEsc);
  MessageBox(app, 11, "ab cd", 100);
  // The sum is exact because only the four letters are waited for; the blank costs no time, and
  // the answer is already in the queue.
  EXPECT_EQ(t.io.elapsed_ms - start, 4 * 100);
  EXPECT_EQ(t.Screen(), before);
  EXPECT_EQ(app.screen.LastKey, 27);
  // The window is back to the full screen width as well, not just the picture.
  EXPECT_EQ(app.con.win_right, 80);
  t.io.PressExt(kScanF1);
  MessageBox(app, 11, "ab cd", 0);
  EXPECT_EQ(app.screen.LastKey, 59);
}

TEST_F(DialogTest, AKeyWhileTheMessageIsTypedCompletesItAndIsUsedUp) {
  const std::string text(150, 'm');  // 7.5 s at 50 ms a character
  for (bool sound : {false, true}) {
    // A new TestApp hides the fixture's own, so each pass starts with its clock at zero; the times
    // given to PressAt and the limit of 2600 ms depend on that.
    TestApp t;
    InitScreenToolkit(t.app);
    t.app.screen.SoundOn = sound;
    t.io.PressAt(500, CharKey('x'));     // while the text is typed
    t.io.PressAt(2000, CharKey(kEnter));  // the answer to the box
    MessageBox(t.app, 10, text, 50);
    EXPECT_EQ(t.app.screen.LastKey, kEnter) << sound;
    EXPECT_LT(t.io.elapsed_ms, 2600) << sound;
    // The whole text stood in the box while it waited.
    EXPECT_TRUE(ScreenContains(t.io.last_frame, std::string(76, 'm'))) << sound;
    EXPECT_TRUE(ScreenContains(t.io.last_frame, std::string(74, 'm'))) << sound;
    // No key clicks after the key (a click is 602 tones).
    if (sound) {
      EXPECT_LT(t.io.tones.size(), 75u * 602u);
    }
  }
  // A key that was waiting before the typing began is the box's answer.
  t.io.Press('k');
  const long long start = t.io.elapsed_ms;
  MessageBox(app, 10, "abcd", 50);
  EXPECT_EQ(t.io.elapsed_ms - start, 4 * 50);
  EXPECT_EQ(app.screen.LastKey, 'k');
}

TEST_F(DialogTest, MessageBoxWithSoundClicksAndCallsUntilAKey) {
  app.screen.SoundOn = true;
  t.io.Press('z');
  MessageBox(app, 12, "ab", 0);
  // Two key clicks of 602 tones, then one attention signal (5 calls) before the key was found.
  ASSERT_EQ(t.io.tones.size(), 2u * 602u + 5u * 4u);
  // The clicks fill indexes 0 to 1203 and the signal starts at 1204, so this is its second tone.
  EXPECT_EQ(t.io.tones[2 * 602 + 1], (ToneEvent{782, 70}));
  EXPECT_EQ(app.screen.LastKey, 'z');
}

TEST_F(DialogTest, NoticeBoxAndItsKey) {
  const std::string text = Cp866(" Число сдач в обрабатываемом файле :153.");
  t.io.Press('n');
  ShowNotice(app, text);
  EXPECT_EQ(app.screen.NoticeKey, 'n');
  // The notice is still on the live screen after the call, since ShowNotice does not put the old
  // picture back as MessageBox does. Its key goes to NoticeKey.
  EXPECT_EQ(Cell(app.con.vm, 11, 18), "╔");
  EXPECT_EQ(Cell(app.con.vm, 69, 20), "╝");
  EXPECT_TRUE(t.Shows("║ Число сдач в обрабатываемом файле :153. Нажмите клавишу"));
  EXPECT_EQ(AttrAt(app.con.vm, 12, 19), 0x1F);  // light blue counts as blue with blinking on
  EXPECT_FALSE(app.con.vm.cursor_visible);
}

TEST_F(DialogTest, AskNumberColoursFollowTheStandardBackground) {
  struct Case { int bg; uint8_t prompt, field; };
  // The high half of each attribute repeats the background: on 4 the prompt is 73 = 0x49 and the
  // field 65 = 0x41, on 1 they are 20 = 0x14 and 27 = 0x1B.
  for (const Case& c : {Case{4, 73, 65}, Case{1, 20, 27}, Case{7, 0x74, 0x71}}) {
    app.screen.std_background = c.bg;
    ClearScreenTo(app, c.bg);
    int value = 3;
    // The 5 replaces the proposed 3 because it is the first character typed; the newline acts as
    // Enter.
    t.io.Type("5\n");
    EXPECT_TRUE(AskNumber(app, Cp866("Номер тура "), 0, 7, value));
    EXPECT_EQ(value, 5);
    // "Номер тура " is 11 characters: w = 17, left = 31, the frame 31..50.
    EXPECT_EQ(Cell(app.con.vm, 31, 12), "╔");
    EXPECT_EQ(Cell(app.con.vm, 50, 14), "╝");
    EXPECT_TRUE(t.Shows("║ Номер тура  5    ║")) << t.Row(13);
    EXPECT_EQ(AttrAt(app.con.vm, 33, 13), c.prompt) << c.bg;
    EXPECT_EQ(AttrAt(app.con.vm, 45, 13), c.field) << c.bg;
    EXPECT_EQ(AttrAt(app.con.vm, 47, 13), c.field) << c.bg;
  }
  int value = 3;
  t.io.Press(kEsc);
  // Esc is reported by the return value alone, and the caller's number keeps its old value.
  EXPECT_FALSE(AskNumber(app, "N", 0, 7, value));
  EXPECT_EQ(value, 3);
}

TEST_F(DialogTest, KeyReaders) {
  t.io.PressExt(kScanF2);
  t.io.Press('a');
  GotoXY(app.con, 1, 5);
  // For an extended key the scan code is returned, for an ordinary one the character code.
  EXPECT_EQ(WaitKey(app), kScanF2);
  EXPECT_TRUE(t.Shows("Нажмите любую клавишу..."));
  EXPECT_EQ(ReadKeyCode(app), 'a');
  // A leftover value is planted so that the 0 afterwards can only come from PollKey, which clears
  // LastKey when no key is waiting.
  app.screen.LastKey = 99;
  EXPECT_FALSE(PollKey(app));
  EXPECT_EQ(app.screen.LastKey, 0);
  t.io.PressExt(kScanF1);
  EXPECT_TRUE(PollKey(app));
  EXPECT_EQ(app.screen.LastKey, 59);
  EXPECT_TRUE(t.io.keys.empty());
}

TEST_F(DialogTest, RoundPromptWithTheGridOfCompleteRounds) {
  app.tour.wp.pairs = 8;  // 7 rounds
  app.tour.RoundComplete[2] = true;
  app.tour.RoundComplete[3] = true;
  app.screen.std_background = 1;
  app.screen.std_text = 15;
  // End keeps the proposed 3 and Backspace then deletes it, the long way round instead of typing
  // over it.
  t.io.PressExt(kScanEnd);
  t.io.Press(kBackspace);
  t.io.Type("4\n");
  EXPECT_EQ(AskRound(app, app.tour, 3, true), 4);
  EXPECT_TRUE(t.Shows("Введенные туры отмечены зеленым цветом. "));
  EXPECT_TRUE(t.Shows("Для прерывания ввода введите 0 или <ESC>"));
  const auto [x, y] = FindOnScreen(app.con.vm, "  1  2  3  4  5  6  7");
  ASSERT_EQ(y, 23);
  // Each round takes three columns with its digit last, so round n is at x + 3 * n - 1: 2, 5, 8
  // and 11 to the right of x.
  EXPECT_EQ(AttrAt(app.con.vm, x + 2, 23), 0x1F);  // round 1 white
  EXPECT_EQ(AttrAt(app.con.vm, x + 5, 23), 0x1A);  // round 2 light green
  EXPECT_EQ(AttrAt(app.con.vm, x + 8, 23), 0x1A);
  EXPECT_EQ(AttrAt(app.con.vm, x + 11, 23), 0x1F);

  // Without the grid, and left with Esc: no round.
  t.io.Press(kEsc);
  // Esc gives an empty optional, which callers can tell from a typed 0, returned as 0.
  EXPECT_EQ(AskRound(app, app.tour, 4, false), std::nullopt);
  EXPECT_TRUE(t.Shows("Нажмите <ESC> для прерывания "));
  EXPECT_FALSE(t.Shows("Введенные туры"));

  // Beyond the last round the prompt refuses the number.
  t.io.Type("8\n");
  // The refusal waits for a key to confirm it; none is queued, so the exception leaves the message
  // standing.
  EXPECT_THROW(AskRound(app, app.tour, 4, false), KeysExhausted);
  EXPECT_TRUE(t.Shows("Invalid number. Press any key..."));
}

TEST_F(DialogTest, RoundGridOfThirtyOneRoundsFitsTheLine) {
  app.tour.wp.pairs = 32;  // 31 rounds
  app.tour.RoundComplete[31] = true;
  t.io.Type("0\n");
  // At three columns a round, as in the grid of 7, 31 rounds would need 93 columns, more than the
  // 80 of a line, so this grid has to be closer set.
  EXPECT_EQ(AskRound(app, app.tour, 0, true), 0);
  const auto [x, y] = FindOnScreen(app.con.vm, " 10 11");
  ASSERT_EQ(y, 23);
  EXPECT_TRUE(t.Shows(" 29 30 31"));
  const auto [x31, y31] = FindOnScreen(app.con.vm, " 31");
  EXPECT_LE(x31 + 2, 80);
  // Only the text colour is compared, 10 for a complete round, because this test does not set a
  // standard background.
  EXPECT_EQ(AttrAt(app.con.vm, x31 + 2, 23) & 0x0F, 10);
  EXPECT_GE(x, 2);
}

}  // namespace
