// The names entry screen, the names list and the names in the round seating.
#include "schedule/names_entry.h"

#include <gtest/gtest.h>

#include "store/fileset.h"
#include "store/names_store.h"
#include "support/setup_fixture.h"

using namespace setup_test;

namespace {

std::string NameRecordOf(const std::string& cp866) {
  std::string r(37, '\0');
  r[0] = static_cast<char>(cp866.size());
  r.replace(1, cp866.size(), cp866);
  return r;
}

std::string Padded(const std::string& utf8) {
  std::string s = Cp866(utf8);
  s.resize(36, ' ');
  return s;
}

}  // namespace

TEST(Names, TypedInCyrillicTheySurviveARestartAndShowInTheRoundSeating) {
  TestApp t;
  CreateThroughSchedule(t, {"8", "16", "4", false, nullptr});
  TypeFromTerminal(t, "Иванов - Петров|Москва");
  t.io.Press(kEnter);
  TypeFromTerminal(t, "Пётр€ Сидоров");  // the euro sign has no place in the code page
  t.io.PressExt(kScanF10);
  DispatchChoice(t.app, {3, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.Size("names.98"), 8 * 37);
  const std::string names = t.ReadFile("names.98");
  EXPECT_EQ(names.substr(0, 37), NameRecordOf(Padded("Иванов - Петров|Москва")));
  EXPECT_EQ(names.substr(37, 37), NameRecordOf(Padded("Пётр Сидоров")));
  EXPECT_EQ(names.substr(2 * 37, 37), NameRecordOf(std::string(36, ' ')));
  EXPECT_EQ(t.app.tour.info.names_entered, 1);

  const std::string table1 = "  1  1.Иванов - Петров|Москва    -  2.Пётр Сидоров" + std::string(13, ' ');
  t.io.Type("1");
  t.io.Press(kEnter);  // the round prompt
  t.io.Press(kEsc);    // the report
  DispatchChoice(t.app, {112, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_TRUE(ScreenContains(t.io.last_frame, table1)) << "short names refreshed at once";

  TestApp u;  // the next run on the same directory
  u.app.dir = t.dir;
  Start(u);
  u.io.Type("1");
  u.io.Press(kEnter);
  u.io.Press(kEsc);
  DispatchChoice(u.app, {112, kEnter});
  EXPECT_TRUE(u.io.keys.empty());
  EXPECT_TRUE(ScreenContains(u.io.last_frame, "Р А С С А Д К А   Н А  1  Т У Р"));
  EXPECT_TRUE(ScreenContains(u.io.last_frame, table1));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(t.dir, "Shedule.001", lines));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], Cp866("Стол NS                             EW"));
  EXPECT_EQ(lines[3], Cp866(table1));
}

TEST(Names, EditKeysKeepDiscardAndBeep) {
  TestApp t;
  t.app.run.YearSuffix = ".98";
  t.app.tour.wp.pairs = 3;
  t.io.Type("Абвгдеёжзийклмнопрст");  // 20 characters
  t.io.Press(kEnter);
  t.io.Type("Discarded");
  t.io.PressExt(kScanPgDn);  // line 3; line 2 loses its edit
  t.io.Press(kEsc);          // a beep, line 3 stays
  t.io.Type("Третий");
  t.io.PressExt(kScanUp);  // kept; line 2
  t.io.PressExt(kScanF10);
  NamesEntryCommand(t.app, t.app);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.ReadFile("names.98"), NameRecordOf(Padded("Абвгдеёжзийклмнопрст")) +
                                        NameRecordOf(std::string(36, ' ')) + NameRecordOf(Padded("Третий")));
  EXPECT_NE(std::find(t.io.tones.begin(), t.io.tones.end(), ToneEvent{700, 500}), t.io.tones.end())
      << "Esc beeps with sound off";
  EXPECT_TRUE(t.app.tour.names_loaded);
  EXPECT_EQ(t.app.tour.short_names[1], Cp866("Абвгдеёжзийклмнопрст") + std::string(5, ' '));
  EXPECT_EQ(ScreenRows(t.app.con), 25);

  // Loaded names come back into the screen; PgUp on line 1 keeps nothing typed.
  t.io.Type("xx");
  t.io.PressExt(kScanPgUp);
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanF10);
  NamesEntryCommand(t.app, t.app);
  EXPECT_TRUE(t.Shows(" 1.Абвгдеёжзийклмнопрст"));
  EXPECT_TRUE(t.Shows(" 3.Третий"));
  EXPECT_EQ(t.ReadFile("names.98").substr(0, 37), NameRecordOf(Padded("Абвгдеёжзийклмнопрст")));
}

TEST(Names, ManyPairsUseTheTallScreen) {
  // From 23 pairs the list needs more than 25 rows: the key line below the
  // last pair stays on the screen while the names are edited.
  for (int pairs : {23, 24, 26}) {
    SCOPED_TRACE(pairs);
    TestApp t;
    t.app.run.YearSuffix = ".98";
    t.app.tour.wp.pairs = pairs;
    t.io.PressExt(kScanPgDn);
    t.io.Type("Последняя");
    EXPECT_THROW(NamesEntryCommand(t.app, t.app), KeysExhausted);
    EXPECT_EQ(ScreenRows(t.app.con), 50);
    EXPECT_EQ(t.Row(pairs + 2).substr(0, 10), std::string(10, ' '));
    EXPECT_NE(t.Row(pairs + 2).find("<F10> - конец корректировки"), std::string::npos);
    EXPECT_NE(t.Row(pairs + 1).find(std::to_string(pairs) + ".Последняя"), std::string::npos);
  }
}

TEST(Names, ListOfANewTournamentHasOneBlankPerPair) {
  TestApp t;
  CreateThroughSchedule(t, {"8", "16", "4", false, nullptr});
  t.io.Press(kEsc);
  DispatchChoice(t.app, {16, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  std::string expected = Cp866("     Н О М Е Р А    П А Р") + "\r\n";
  for (int p = 1; p <= 8; ++p) expected += " " + std::to_string(p) + ". \r\n";
  expected += "\r\n";
  EXPECT_EQ(t.ReadFile("Names.000"), expected);
}
