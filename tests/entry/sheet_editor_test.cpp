// The score sheet of one board, driven key by key: the automatic last zero,
// last minus, copy-down, director's scores, the exit check, the last row,
// unplayed tables, and the screen.
#include "entry/sheet_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "store/deal_set.h"
#include "support/test_app.h"

namespace {

constexpr int kBoard = 3;

// A board of an event with `pairs` pairs; table k seats 2k - 1 against 2k.
// The check of impossible scores is off unless a test switches it on.
void Event(TestApp& t, int pairs, bool check_scores = false) {
  t.app.config.values[kScoreCheckSetting.name] = check_scores ? "on" : "off";
  WorkParams& wp = t.app.tour.wp;
  wp.pairs = pairs;
  for (int k = 1; k <= TablesFor(pairs); ++k) {
    t.app.tour.grid.at(kBoard, k).ns_pair = static_cast<uint8_t>(2 * k - 1);
    t.app.tour.grid.at(kBoard, k).ew_pair = static_cast<uint8_t>(2 * k);
  }
}

// The card file with the board's scored flag set: the sheet opens in
// correction mode.
void MarkScored(TestApp& t) {
  DealCards cards;
  cards.scored = 1;
  const auto bytes = EncodeDealCards(cards);
  std::string file;
  for (int b = 1; b <= kBoard; ++b) file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  t.WriteFile("statist.126", file);
  ASSERT_TRUE(OpenCardFile(t.app, t.dir, "statist.126"));
}

// Keys from a small script: characters as typed, and {name} for a key.
std::vector<Key> Keys(const std::string& script) {
  std::vector<Key> keys;
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      keys.push_back(CharKey(static_cast<uint8_t>(script[i])));
      continue;
    }
    const size_t end = script.find('}', i);
    const std::string name = script.substr(i + 1, end - i - 1);
    i = end;
    if (name == "Enter") keys.push_back(CharKey(kEnter));
    else if (name == "Esc") keys.push_back(CharKey(kEsc));
    else if (name == "BS") keys.push_back(CharKey(kBackspace));
    else if (name == "Up") keys.push_back(ExtKey(kScanUp));
    else if (name == "Down") keys.push_back(ExtKey(kScanDown));
    else if (name == "PgUp") keys.push_back(ExtKey(kScanPgUp));
    else if (name == "PgDn") keys.push_back(ExtKey(kScanPgDn));
    else if (name == "Left") keys.push_back(ExtKey(kScanLeft));
    else if (name == "Home") keys.push_back(ExtKey(kScanHome));
    else if (name == "F1") keys.push_back(ExtKey(kScanF1));
    else if (name == "F2") keys.push_back(ExtKey(kScanF2));
    else if (name == "F3") keys.push_back(ExtKey(kScanF3));
    else if (name == "F4") keys.push_back(ExtKey(kScanF4));
    else if (name == "F5") keys.push_back(ExtKey(kScanF5));
    else if (name == "F6") keys.push_back(ExtKey(kScanF6));
    else if (name == "F7") keys.push_back(ExtKey(kScanF7));
    else if (name == "F8") keys.push_back(ExtKey(kScanF8));
    else if (name == "F9") keys.push_back(ExtKey(kScanF9));
    else if (name == "F10") keys.push_back(ExtKey(kScanF10));
    else if (name == "AltX") keys.push_back(ExtKey(kScanAltX));
    else ADD_FAILURE() << "no key " << name;
  }
  return keys;
}

void Queue(TestApp& t, const std::string& script) {
  for (Key k : Keys(script)) t.io.Press(k);
}

std::vector<int> Scores(const TestApp& t) {
  std::vector<int> s;
  for (int k = 1; k <= ShapeOf(t.app.tour.wp).tables; ++k) s.push_back(t.app.tour.grid.at(kBoard, k).score);
  return s;
}

// `count` cells of a screen row from `column`, as UTF-8.
std::string Cells(const TestApp& t, int row, int column, int count) {
  return Cp866ToUtf8(Cp866(t.Row(row)).substr(static_cast<size_t>(column - 1), static_cast<size_t>(count)));
}

struct SavedCase {
  const char* what;
  bool scored;              // the board was scored before: correction mode
  std::vector<int> before;  // the tables' scores when the sheet opens
  const char* keys;         // ending with a key that leaves with saving
  std::vector<int> after;
};

}  // namespace

TEST(SheetEditor, TypedScoresAreStoredAsTheRulesSay) {
  const std::vector<SavedCase> cases = {
      {"42 gives 420 and the next row 420, Enter keeps it, 5 gives 50", false, {0, 0, 0, 0},
       "42{Enter}{Enter}5{Enter}{F10}", {420, 420, 50, 50}},
      {"last minus: 42- and -42 Enter give -420, 42+ gives 420", false, {0, 0, 0, 0},
       "42--42{Enter}42+{F10}", {-420, -420, 420, 420}},
      {"last minus: + or - at the start of the field does nothing", false, {0, 0, 0, 0},
       "42{Home}-{Enter}{F10}", {420, 420, 0, 0}},
      {"Down moves on without a zero and copies nothing", false, {0, 0, 0, 0},
       "42{Down}{F10}", {42, 0, 0, 0}},
      {"correction: untouched 420 stays, 45 gives 450, Backspace on 420 gives 420", true, {420, 420, 420, 0},
       "{PgUp}{Enter}45{Enter}{BS}{Enter}{AltX}", {420, 450, 420, 0}},
      {"correction starts on the last row; Up and Enter change nothing", true, {100, 200, 300, 400},
       "{Up}{Enter}{F10}", {100, 200, 300, 400}},
      {"director's scores take no zero and are not copied into", false, {0, 0, 0, 0},
       "5/-2{Enter}3/{Enter}1{Enter}{F10}", {-10598, -10303, 10, 10}},
      {"copy-down steps over a director's row", true, {0, -10598, 0, 0},
       "{PgUp}{F5}{Enter}7{Enter}{F10}", {0, -10598, 70, 70}},
      {"7800 and -7800 are accepted", false, {0, 0, 0, 0}, "780{Enter}-780{Enter}{F10}", {7800, -7800, -7800, 0}},
      {"F5 back to initial input copies down again", true, {0, 0, 0, 0},
       "{PgUp}{F5}9{Enter}{F10}", {90, 90, 0, 0}},
  };
  for (const SavedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    Event(t, 8);
    for (int k = 1; k <= 4; ++k) t.app.tour.grid.at(kBoard, k).score = static_cast<int16_t>(c.before[k - 1]);
    if (c.scored) MarkScored(t);
    Queue(t, c.keys);
    EditBoardSheet(t.app, t.app, t.app.config, kBoard);
    EXPECT_EQ(Scores(t), c.after);
    EXPECT_TRUE(t.io.keys.empty()) << "the sheet was left before its last key";
  }
}

TEST(SheetEditor, DirectorsScoresSetTheImpsOfNs) {
  TestApp t;
  Event(t, 8);
  t.app.tour.grid.at(kBoard, 3).imps = 7;
  // Row 4 receives the copy of row 3.
  Queue(t, "5/-2{Enter}3/{Enter}-3/-3{Enter}{F10}");
  EditBoardSheet(t.app, t.app, t.app.config, kBoard);
  EXPECT_EQ(Scores(t), (std::vector<int>{-10598, -10303, -19797, -19797}));
  EXPECT_EQ(t.app.tour.grid.at(kBoard, 1).imps, 5);
  EXPECT_EQ(t.app.tour.grid.at(kBoard, 2).imps, 3);
  EXPECT_EQ(t.app.tour.grid.at(kBoard, 3).imps, -3);
}

TEST(SheetEditor, ParseDirectorScoreReadsTwoCharactersAPart) {
  struct Row {
    const char* text;
    bool ok;
    int score, imps;
  };
  const std::vector<Row> rows = {
      {"5/-2", true, -10598, 5}, {"3/", true, -10303, 3},   {"-3/-3", true, -19797, -3},
      {"24/-9", true, -12491, 24}, {"0/0", true, -10000, 0}, {"30/", false, 0, 99},
      {"a/b", false, 0, 99},       {"/5", false, 0, 99},      {"5/-10", false, 0, 99},
      {"5/2/1", false, 0, 99},     {"-/1", false, 0, 99},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    TableResult t;
    t.imps = 99;
    EXPECT_EQ(ParseDirectorScore(r.text, t), r.ok);
    EXPECT_EQ(t.score, r.score);
    EXPECT_EQ(t.imps, r.imps);
  }
}

TEST(SheetEditor, AWrongTextCannotLeaveTheSheet) {
  struct Refused {
    const char* what;
    const char* keys;  // ending with the key that tries to leave
    int table;         // the row the cursor is sent to
    bool help;         // the help box: the refusing key came in initial input
  };
  const std::vector<Refused> cases = {
      {"8000", "800{Enter}{F10}", 1, true},
      {"30/", "1{Enter}30/{Enter}{F10}", 2, true},
      {"a/b", "1{Enter}{Enter}a/b{Enter}{F10}", 3, true},
      {"last minus off: 42- gives 42-0", "{F7}42-{Enter}{F10}", 1, true},
      {"leaving without saving", "1{Enter}{Enter}{Enter}800{Enter}{Down}{Enter}{Esc}{Down}{Enter}", 4, false},
      {"finishing on the last row", "1{Enter}{Enter}{Enter}x{Enter}{Enter}", 4, true},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    Event(t, 8);
    t.app.screen.SoundOn = true;
    Queue(t, c.keys);
    EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
    EXPECT_EQ(Scores(t), (std::vector<int>{0, 0, 0, 0})) << "nothing stored";
    EXPECT_EQ(t.app.con.vm.cursor_y, c.table + 4) << "the cursor on the refused row";
    EXPECT_NE(std::find(t.io.tones.begin(), t.io.tones.end(), ToneEvent{700, 500}), t.io.tones.end())
        << "the beep";
    EXPECT_EQ(t.Shows("Р е ж и м   к о р р е к т и р о в к и"), c.help);
    if (!c.help) {
      EXPECT_EQ(Cells(t, 24, 2, 30), "Включен режим корректировки   ");
    }
  }
}

TEST(SheetEditor, TheTextCorrectedAfterARefusalIsStored) {
  TestApp t;
  Event(t, 8);
  // 8000 is refused on row 1 and copied to the others; each is retyped.
  Queue(t, "800{Enter}{F10}45{Enter}{F10}0{Enter}0{Enter}0{Enter}{Enter}");
  EditBoardSheet(t.app, t.app, t.app.config, kBoard);
  EXPECT_EQ(Scores(t), (std::vector<int>{450, 0, 0, 0}));
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(SheetEditor, LeavingWithoutSavingKeepsTheScoresButNotThePairs) {
  TestApp t;
  Event(t, 8);
  t.app.tour.grid.at(kBoard, 1).score = 110;
  // Table 1 swapped with F2, then 42 typed and the sheet left without saving.
  Queue(t, "{F2}42{Enter}{Esc}{Down}{Enter}");
  EditBoardSheet(t.app, t.app, t.app.config, kBoard);
  EXPECT_EQ(Scores(t), (std::vector<int>{110, 0, 0, 0}));
  EXPECT_EQ(t.app.tour.grid.at(kBoard, 1).ns_pair, 2);
  EXPECT_EQ(t.app.tour.grid.at(kBoard, 1).ew_pair, 1);
}

TEST(SheetEditor, UpFromTheLastRowSwitchesToCorrection) {
  TestApp t;
  Event(t, 8);
  t.app.screen.SoundOn = true;
  Queue(t, "{Down}{Down}{Down}{Up}");
  EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
  EXPECT_EQ(Cells(t, 24, 2, 30), "Включен режим корректировки   ");
  EXPECT_EQ(t.app.con.vm.cursor_y, 7);
  ASSERT_FALSE(t.io.tones.empty()) << "the correction sound";
  EXPECT_EQ(t.io.tones.front().hz, 12000);
  // In correction mode Enter copies nothing down.
  TestApp u;
  Event(u, 8);
  Queue(u, "{Down}{Down}{Down}{Up}{PgUp}42{Enter}{F10}");
  EditBoardSheet(u.app, u.app, u.app.config, kBoard);
  EXPECT_EQ(Scores(u), (std::vector<int>{420, 0, 0, 0}));
}

TEST(SheetEditor, TheScreenShowsTablesModeAndKeys) {
  TestApp t;
  Event(t, 8);
  t.app.tour.grid.at(kBoard, 2).score = -1100;
  t.app.tour.grid.at(kBoard, 3).score = -10598;
  Queue(t, "42{Enter}{F7}");
  EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
  // Table in 3, NS in 6, EW in 4, the text right-aligned in 7 from column 15.
  EXPECT_EQ(t.Row(5).substr(0, 21), "  1     1   2     420");
  EXPECT_EQ(t.Row(7).substr(0, 21), "  3     5   6    5/-2");
  EXPECT_EQ(t.Row(8).substr(0, 21), "  4     7   8       0");
  EXPECT_EQ(Cells(t, 6, 15, 7), "420    ") << "the copy in the field being edited";
  EXPECT_EQ(Cells(t, 24, 2, 30), "Включен режим начального ввода");
  EXPECT_EQ(Cells(t, 24, 56, 24), "Последний минус выключен");
  EXPECT_EQ(Cells(t, 25, 1, 74), "F1 Помощь F2 Оси F3 NS F4 EW F5 Режим F6 Имена F7 Минус F9 A+/A- F10 Выход");
  const VideoMemory& vm = t.app.con.vm;
  const auto attr = [&](int x, int y) { return vm.cells[CellOffset(x, y) + 1]; };
  // Every key name in bright white, the words between in the text colour.
  for (int x : {1, 2, 11, 12, 18, 24, 30, 39, 48, 57, 58, 66, 67, 68}) EXPECT_EQ(attr(x, 25) & 15, 15) << x;
  for (int x : {3, 4, 13, 20, 59, 60, 65, 69, 70}) EXPECT_EQ(attr(x, 25) & 15, t.app.screen.std_text) << x;
  EXPECT_EQ(attr(2, 24) & 15, 10) << "initial input in light green";
  EXPECT_EQ(attr(56, 24) & 15, 12) << "last minus off in light red";
}

TEST(SheetEditor, PairNumbersAndNames) {
  TestApp t;
  Event(t, 8);
  t.app.tour.short_names[1] = "Alpha";
  t.app.tour.short_names[2] = "Beta";
  // F3 makes table 1's NS pair 7, F4 its EW pair 3; F6 shows the names.
  Queue(t, "{F3}7{Enter}{F4}3{Enter}{F2}{F6}");
  EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
  EXPECT_EQ(t.app.tour.grid.at(kBoard, 1).ns_pair, 3);
  EXPECT_EQ(t.app.tour.grid.at(kBoard, 1).ew_pair, 7);
  EXPECT_EQ(t.Row(5).substr(0, 13), "  1     3   7");
  TestApp u;
  Event(u, 8);
  u.app.tour.short_names[1] = "Alpha";
  u.app.tour.short_names[2] = "Beta";
  Queue(u, "{F6}");
  EXPECT_THROW(EditBoardSheet(u.app, u.app, u.app.config, kBoard), KeysExhausted);
  EXPECT_EQ(Cells(u, 5, 28, 31), "Alpha                    : Beta");
  EXPECT_EQ(Cells(u, 9, 28, 53), "             Нажмите любую клавишу                   ");
}

TEST(SheetEditor, UnplayedTablesAreSteppedOverAndNeverCopiedInto) {
  // 7 pairs: table 4 seats pair 7 against the empty place 8; table 2 has an
  // empty NS place.
  TestApp t;
  Event(t, 7);
  t.app.tour.grid.at(kBoard, 2).ns_pair = 0;
  Queue(t, "42{Enter}{Enter}{Enter}");  // row 1, row 3, then the last-row step: finish
  EditBoardSheet(t.app, t.app, t.app.config, kBoard);
  EXPECT_EQ(Scores(t), (std::vector<int>{420, 0, 420, 0}));
  EXPECT_EQ(t.Row(8).substr(0, 21), "  4     7           0");  // place 8, the sit-out, stands blank
  EXPECT_TRUE(t.io.keys.empty());

  // Reached with Down, an unplayed row takes no typing; F3 to a real pair
  // makes it an ordinary table.
  TestApp u;
  Event(u, 7);
  u.app.tour.grid.at(kBoard, 2).ns_pair = 0;
  Queue(u, "{Down}5{F3}3{Enter}5{Enter}{F10}");
  EditBoardSheet(u.app, u.app, u.app.config, kBoard);
  EXPECT_EQ(u.app.tour.grid.at(kBoard, 2).ns_pair, 3);
  EXPECT_EQ(Scores(u), (std::vector<int>{0, 50, 50, 0}));
  // Enter on an unplayed row moves on to the next played one and copies nothing.
  TestApp v;
  Event(v, 7);
  v.app.tour.grid.at(kBoard, 2).ns_pair = 0;
  v.app.tour.grid.at(kBoard, 3).score = 110;
  Queue(v, "{Down}{Enter}{F10}");
  EditBoardSheet(v.app, v.app, v.app.config, kBoard);
  EXPECT_EQ(Scores(v), (std::vector<int>{0, 0, 110, 0}));
}

TEST(SheetEditor, HelpSoundSwitchAndSweeps) {
  TestApp t;
  Event(t, 8);
  // F1 shows the help until a key and gives the screen back.
  Queue(t, "{F1}");
  t.io.Press(kEnter);  // the key that closes the help
  t.io.PressExt(kScanF8);  // sound on
  t.io.PressExt(kScanCtrlLeft);
  t.io.PressExt(kScanCtrlRight);
  t.io.PressExt(kScanF8);  // sound off again
  t.io.PressExt(kScanCtrlLeft);
  t.io.PressExt(kScanF1);
  EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
  EXPECT_TRUE(t.Shows("Р е ж и м   н а ч а л ь н о г о   в в о д а"));
  EXPECT_TRUE(t.Shows("F10 - выход.  Нажмите любую клавишу..."));
  const std::vector<ToneEvent> up = {{200, 25}, {240, 25}, {280, 25}, {320, 25}, {360, 25}, {400, 25}, {440, 25}};
  const std::vector<ToneEvent> down = {{450, 55}, {410, 55}, {370, 55}, {330, 55}, {290, 55}, {250, 55}, {210, 55}};
  std::vector<ToneEvent> both = up;
  both.insert(both.end(), down.begin(), down.end());
  std::vector<ToneEvent> heard;
  for (const ToneEvent& e : t.io.tones)
    if (e.ms > 0) heard.push_back(e);
  EXPECT_EQ(heard, both) << "the sweeps with sound on, none after F8 again";
  EXPECT_FALSE(t.app.screen.SoundOn);

  // After the help the sheet is as before.
  TestApp u;
  Event(u, 8);
  Queue(u, "{F1}{Enter}");
  EXPECT_THROW(EditBoardSheet(u.app, u.app, u.app.config, kBoard), KeysExhausted);
  EXPECT_FALSE(u.Shows("Нажмите любую клавишу"));
  EXPECT_EQ(Cells(u, 24, 2, 30), "Включен режим начального ввода");
}

// Board 3: East-West vulnerable, North-South not. +620 cannot occur there
// (NS make 420 in four hearts; EW concede multiples of 100 at the level of 600).
TEST(SheetEditor, AnImpossibleScoreWarnsUntilCorrectedOrLeftAloneWithDown) {
  TestApp t;
  Event(t, 8, true);
  t.app.screen.SoundOn = true;
  Queue(t, "62{Enter}42{Enter}");
  EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
  const auto attr = [&](int x, int y) { return t.app.con.vm.cells[CellOffset(x, y) + 1]; };
  EXPECT_EQ(Cells(t, 5, 15, 7), "    620");
  EXPECT_EQ(attr(21, 5), 0x4E) << "row 1 in the warning colour";
  EXPECT_NE(attr(21, 6), 0x4E) << "row 2's 420 is possible";
  EXPECT_EQ(Cells(t, 23, 2, 41), "Такого результата не бывает при этой зоне");
  EXPECT_NE(std::find(t.io.tones.begin(), t.io.tones.end(), ToneEvent{782, 70}), t.io.tones.end())
      << "the warning signal";

  struct Clears {
    const char* what;
    const char* keys;
    bool warned;
  };
  const std::vector<Clears> cases = {
      {"corrected", "62{Enter}{PgUp}42{Enter}", false},
      {"left alone with Down", "62{Enter}42{Enter}{PgUp}{Down}", false},
      {"left with Up, unchanged: still warned", "62{Enter}42{Enter}{PgUp}{Enter}{Up}", true},
      {"a director's score is not checked", "5/7{Enter}{PgUp}", false},
      {"-620: EW vulnerable make 620", "-62{Enter}{PgUp}", false},
      {"410 anywhere", "41{Enter}{PgUp}", true},
  };
  for (const Clears& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp u;
    Event(u, 8, true);
    Queue(u, c.keys);
    EXPECT_THROW(EditBoardSheet(u.app, u.app, u.app.config, kBoard), KeysExhausted);
    EXPECT_EQ(u.Shows("Такого результата не бывает при этой зоне"), c.warned);
  }
}

TEST(SheetEditor, ImpossibleScoresAreQuestionedOnceAtTheExit) {
  const std::string question = "Есть невозможные результаты. Всё равно сохранить ? ";
  {
    // No (the default): the first such row, in correction mode.
    TestApp t;
    Event(t, 8, true);
    Queue(t, "42{Enter}62{Enter}{F10}{Enter}");
    EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
    EXPECT_EQ(Scores(t), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(t.app.con.vm.cursor_y, 6) << "row 2, the first 620";
    EXPECT_EQ(Cells(t, 24, 2, 30), "Включен режим корректировки   ");
  }
  {
    // Yes: stored exactly as without the check.
    TestApp t;
    Event(t, 8, true);
    Queue(t, "62{Enter}{F10}");
    t.io.Type("y");
    EditBoardSheet(t.app, t.app, t.app.config, kBoard);
    EXPECT_EQ(Scores(t), (std::vector<int>{620, 620, 0, 0}));
    EXPECT_TRUE(t.io.keys.empty());
  }
  {
    // Through the exit menu and the last-row step as well; leaving without
    // saving asks nothing.
    for (const char* keys : {"62{Enter}{Esc}{Enter}", "62{Enter}{Enter}{Enter}{Enter}{Enter}"}) {
      SCOPED_TRACE(keys);
      TestApp t;
      Event(t, 8, true);
      Queue(t, keys);
      EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
      EXPECT_EQ(Cells(t, 23, 2, 60), question + "(Y/N) ? N");
    }
    TestApp t;
    Event(t, 8, true);
    Queue(t, "62{Enter}{Esc}{Down}{Enter}");
    EditBoardSheet(t.app, t.app, t.app.config, kBoard);
    EXPECT_EQ(Scores(t), (std::vector<int>{0, 0, 0, 0}));
  }
  {
    // With the check off: no warning, no question.
    TestApp t;
    Event(t, 8, false);
    Queue(t, "62{Enter}{F10}");
    EditBoardSheet(t.app, t.app, t.app.config, kBoard);
    EXPECT_EQ(Scores(t), (std::vector<int>{620, 620, 0, 0}));
    EXPECT_FALSE(t.Shows("Такого результата"));
  }
}

// F9 on a row: the five adjusted scores, NS first; each stores exactly the
// record that typing its director's score gives.
TEST(SheetEditor, AdjustedScoresUnderF9AreTheDirectorsScoresTyped) {
  struct Case {
    int downs;
    const char* typed;  // the director's score the choice makes
    int score;          // by hand: -(10000 + 100 a' + b'), a negative part plus 100
    int imps;
  } cases[] = {
      {0, "3/-3", -10397, 3}, {1, "-3/3", -19703, -3}, {2, "3/", -10303, 3},
      {3, "0/0", -10000, 0},  {4, "-3/-3", -19797, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TestApp chosen;
    Event(chosen, 8);
    chosen.app.tour.grid.at(kBoard, 2).score = 420;
    // Table 2: a 4 typed over its 420, then F9, Down in the list, Enter.
    std::string keys = "{Down}4{F9}";
    for (int i = 0; i < c.downs; ++i) keys += "{Down}";
    Queue(chosen, keys + "{Enter}{F10}");
    EditBoardSheet(chosen.app, chosen.app, chosen.app.config, kBoard);

    TestApp typed;
    Event(typed, 8);
    typed.app.tour.grid.at(kBoard, 2).score = 420;
    Queue(typed, std::string("{Down}") + c.typed + "{F10}");
    EditBoardSheet(typed.app, typed.app, typed.app.config, kBoard);
    for (int k = 1; k <= 4; ++k) {
      const TableResult& a = chosen.app.tour.grid.at(kBoard, k);
      const TableResult& b = typed.app.tour.grid.at(kBoard, k);
      EXPECT_EQ(a.score, b.score) << k;
      EXPECT_EQ(a.imps, b.imps) << k;
    }
    EXPECT_EQ(chosen.app.tour.grid.at(kBoard, 2).score, c.score);
    EXPECT_EQ(chosen.app.tour.grid.at(kBoard, 2).imps, c.imps);
  }
}

TEST(SheetEditor, F9ShowsTheGradesAndEscLeavesTheRowAsItWas) {
  TestApp t;
  Event(t, 8);
  t.app.tour.grid.at(kBoard, 2).score = 420;
  Queue(t, "{Down}4{F9}");
  EXPECT_THROW(EditBoardSheet(t.app, t.app, t.app.config, kBoard), KeysExhausted);
  const char* grades[] = {"A+ / A-", "A- / A+", "A+ / A+", "A / A", "A- / A-"};
  for (int i = 0; i < 5; ++i) EXPECT_NE(t.Row(10 + i).find(std::string(" ") + grades[i]), std::string::npos) << i;

  // Esc in the choice: the row keeps 420, the 4 typed before F9 dropped.
  TestApp u;
  Event(u, 8);
  u.app.tour.grid.at(kBoard, 2).score = 420;
  Queue(u, "{Down}4{F9}{Esc}{F10}");
  EditBoardSheet(u.app, u.app, u.app.config, kBoard);
  EXPECT_EQ(Scores(u), (std::vector<int>{0, 420, 0, 0}));

  // A choice is shown on the sheet as the director's score it makes.
  TestApp v;
  Event(v, 8);
  Queue(v, "{F9}{Enter}{Down}");
  EXPECT_THROW(EditBoardSheet(v.app, v.app, v.app.config, kBoard), KeysExhausted);
  EXPECT_EQ(v.Row(5).substr(0, 21), "  1     1   2    3/-3");
}
