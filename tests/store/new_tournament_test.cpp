// Creating the year's tournament from the parameter form.
#include "shell/new_tournament.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/cp866.h"
#include "schedule/seating.h"
#include "shell/year_files.h"
#include "store/fileset.h"
#include "support/setup_fixture.h"

using namespace setup_test;

namespace {

// Rounds 1-7 of 8 pairs, tables 1-4 (NS, EW).
const int kEightPairSeating[7][4][2] = {
    {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, {{1, 3}, {7, 6}, {4, 2}, {8, 5}}, {{1, 7}, {8, 2}, {6, 3}, {5, 4}},
    {{1, 8}, {5, 3}, {2, 7}, {4, 6}}, {{1, 5}, {4, 7}, {3, 8}, {6, 2}}, {{1, 4}, {6, 8}, {7, 5}, {2, 3}},
    {{1, 6}, {2, 5}, {8, 4}, {3, 7}},
};

// Every round of the deals file: each board of the round seated alike, each
// pair once per round, and the pairs that meet.
struct Movement {
  std::map<std::pair<int, int>, int> meetings;  // (low, high) -> count
  std::map<int, int> ns_count;
  std::map<int, int> sit_outs;  // pair -> rounds it faces the empty place
  bool consistent = true;
};

// A complete round robin: every pair meets every other once, so an odd
// field needs one round more than an even one, each pair sitting out once.
int RoundRobinRounds(int pairs) { return pairs % 2 == 1 ? pairs : pairs - 1; }

Movement ReadMovement(const TestApp& t, int pairs, int boards_per_match) {
  const int tables = (pairs + 1) / 2;
  const std::string deals = t.ReadFile("deals.98");
  Movement m;
  for (int r = 1; r <= RoundRobinRounds(pairs); ++r) {
    std::set<int> seen;
    for (int t2 = 1; t2 <= tables; ++t2) {
      const auto seat = DealsSeat(deals, (r - 1) * boards_per_match + 1, t2, tables);
      for (int b = (r - 1) * boards_per_match + 2; b <= r * boards_per_match; ++b)
        if (DealsSeat(deals, b, t2, tables) != seat) m.consistent = false;
      if (!seen.insert(seat.first).second || !seen.insert(seat.second).second) m.consistent = false;
      if (seat.first <= pairs && seat.second <= pairs) {
        ++m.meetings[{std::min(seat.first, seat.second), std::max(seat.first, seat.second)}];
        ++m.ns_count[seat.first];
      } else {
        ++m.sit_outs[std::min(seat.first, seat.second)];
      }
    }
  }
  return m;
}

}  // namespace

TEST(NewTournament, EightPairsFromTheFormGiveTheFileSetAndTheRotatedSeating) {
  TestApp t;
  CreateThroughSchedule(t, {"8", "16", "4", true, nullptr});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_TRUE(t.app.run.TournamentOpen);
  EXPECT_TRUE(t.app.run.tournament_loaded);
  EXPECT_FALSE(t.app.run.AskAllParameters);
  EXPECT_EQ(t.Size("tours.98"), 8 * 64);
  EXPECT_EQ(t.Size("deals.98"), 28 * 4 * 24);
  EXPECT_EQ(t.Size("Tabl.98"), 2048);
  EXPECT_EQ(t.Size("penalty.98"), 2048);
  EXPECT_EQ(t.Size("names.98"), 8 * 37);
  EXPECT_EQ(t.Size("Inf.98"), 19);
  const std::string inf = t.ReadFile("Inf.98");
  ASSERT_EQ(inf.size(), 19u);
  EXPECT_EQ(inf[5], 8);    // pairs
  EXPECT_EQ(inf[12], 4);   // boards per match
  EXPECT_EQ(inf[13], 16);  // VP scale
  EXPECT_EQ(inf[14], 28);  // total boards
  EXPECT_EQ(inf[15], 1);   // automatic seating
  EXPECT_EQ(inf[16], 4);   // tables
  EXPECT_EQ(inf[17], 1);   // discard count: the default 2 would leave four tables no datum
  EXPECT_EQ(inf[18], 0);   // own result kept
  for (int r = 1; r <= 7; ++r)
    for (int b = (r - 1) * 4 + 1; b <= r * 4; ++b)
      for (int table = 1; table <= 4; ++table)
        EXPECT_EQ(DealsSeat(t, b, table, 4),
                  std::make_pair(kEightPairSeating[r - 1][table - 1][0], kEightPairSeating[r - 1][table - 1][1]))
            << "board " << b << " table " << table;
  EXPECT_TRUE(FileExists(t.dir, "Shedule.000")) << "item 2 ran after the creation";
}

TEST(NewTournament, NinePairsPlayNineRoundsEachSittingOutOnceAgainstPositionTen) {
  TestApp t;
  CreateThroughSchedule(t, {"9", "16", "2", false, nullptr});
  EXPECT_TRUE(t.io.keys.empty()) << "the missing deal file was reported";
  EXPECT_TRUE(t.app.run.NoDealFile);
  EXPECT_TRUE(t.app.run.TournamentOpen);
  EXPECT_EQ(t.Size("deals.98"), 18 * 5 * 24);
  EXPECT_EQ(t.Size("tours.98"), 10 * 64);
  EXPECT_EQ(static_cast<uint8_t>(t.ReadFile("Inf.98")[14]), 18);
  // The rotation of ten places, round after round: the pair facing 10.
  const int sitting_out[] = {9, 8, 4, 3, 1, 6, 5, 2, 7};
  for (int r = 1; r <= 9; ++r) {
    int out = 0;
    for (int table = 1; table <= 5; ++table) {
      const auto seat = DealsSeat(t, 2 * r, table, 5);
      if (seat.first == 10) out = seat.second;
      if (seat.second == 10) out = seat.first;
    }
    EXPECT_EQ(out, sitting_out[r - 1]) << "round " << r;
  }
  const Movement m = ReadMovement(t, 9, 2);
  EXPECT_TRUE(m.consistent);
  EXPECT_EQ(m.meetings.size(), 9u * 8 / 2);
  for (const auto& [match, count] : m.meetings) EXPECT_EQ(count, 1) << match.first << "-" << match.second;
  for (int p = 1; p <= 9; ++p) EXPECT_EQ(m.sit_outs.count(p) ? m.sit_outs.at(p) : 0, 1) << "pair " << p;
}

TEST(NewTournament, ElevenPairsGetElevenRoundsAndTheBoardLimitCountsThem) {
  TestApp t;
  // 170 div 11 = 15 boards a match at most: 11 x 15 = 165 boards.
  CreateThroughSchedule(t, {"11", "16", "15", false, nullptr});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(static_cast<uint8_t>(t.ReadFile("Inf.98")[14]), 165);
  EXPECT_EQ(t.Size("deals.98"), 165 * 6 * 24);
  const Movement m = ReadMovement(t, 11, 15);
  EXPECT_TRUE(m.consistent);
  EXPECT_EQ(m.meetings.size(), 11u * 10 / 2);
  for (const auto& [match, count] : m.meetings) EXPECT_EQ(count, 1) << match.first << "-" << match.second;
  for (int p = 1; p <= 11; ++p) EXPECT_EQ(m.sit_outs.count(p) ? m.sit_outs.at(p) : 0, 1) << "pair " << p;
}

TEST(NewTournament, TwentyFourPairsGetACompleteRoundRobin) {
  TestApp t;
  CreateThroughSchedule(t, {"24", "20", "2", false, nullptr});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.Size("deals.98"), 46 * 12 * 24);
  const Movement m = ReadMovement(t, 24, 2);
  EXPECT_TRUE(m.consistent);
  EXPECT_EQ(m.meetings.size(), 24u * 23 / 2);
  for (const auto& [match, count] : m.meetings) EXPECT_EQ(count, 1) << match.first << "-" << match.second;
  for (int r = 1; r <= 23; ++r) EXPECT_EQ(DealsSeat(t, 2 * r, 1, 12).first, 1) << "round " << r;
  for (int p = 2; p <= 24; ++p) EXPECT_NEAR(m.ns_count.at(p), 11.5, 0.5) << "pair " << p;
}

TEST(NewTournament, TwentySevenPairsAreSeatedByHandEvenWithAutomaticSeating) {
  TestApp t;
  CreateThroughSchedule(t, {"27", "20", "2", false, [&](TestApp& u) {
                              // Round 1: table 1 seated 2-1; every other round as proposed.
                              u.io.Type("2");
                              u.io.PressExt(kScanDown);
                              u.io.Type("1");
                              u.io.PressExt(kScanF10);
                              for (int r = 2; r <= 27; ++r) u.io.PressExt(kScanF10);
                            }});
  EXPECT_TRUE(t.io.keys.empty()) << "one seating screen per round";
  EXPECT_EQ(t.ReadFile("Inf.98")[15], 1) << "the answer Y is kept";
  EXPECT_EQ(DealsSeat(t, 1, 1, 14), std::make_pair(2, 1));
  EXPECT_EQ(DealsSeat(t, 2, 1, 14), std::make_pair(2, 1));
  const std::string deals = t.ReadFile("deals.98");
  for (int r = 2; r <= 27; ++r)
    for (int table = 1; table <= 14; ++table)
      EXPECT_EQ(DealsSeat(deals, 2 * r, table, 14), std::make_pair(2 * table - 1, 2 * table)) << r << " " << table;
}

TEST(NewTournament, TheFormRefusesAndLetsTheDirectorCorrect) {
  struct Case {
    const char* what;
    std::function<void(TestApp&)> refused;  // keys up to the refusal
    const char* message;
    std::function<void(TestApp&)> corrected;  // keys after it, to F10
    int pairs, scale, boards;
  } cases[] = {
      {"0 pairs", [](TestApp& t) { t.io.PressExt(kScanF10); }, "Число недопустимое. Нажмите клавишу...",
       [](TestApp& t) {
         t.io.Press(kEnter);
         t.io.Type("8");
         t.io.PressExt(kScanF10);
       },
       8, 8, 9},
      {"pairs raised after the boards",
       [](TestApp& t) {
         t.io.Type("8");
         t.io.Press(kEnter);
         t.io.Press(kEnter);
         t.io.Type("24");
         t.io.PressExt(kScanPgUp);
         t.io.Type("12");
         t.io.PressExt(kScanF10);
       },
       "Всего сдач 264, больше 170: уменьшите число сдач в матче",
       [](TestApp& t) {
         t.io.Press(kEnter);
         t.io.Type("5");
         t.io.PressExt(kScanF10);
       },
       12, 8, 5},
      {"25 pairs play 25 rounds of at most 6 boards (170 div 25)",
       [](TestApp& t) {
         t.io.Type("25");
         t.io.Press(kEnter);
         t.io.Press(kEnter);
         t.io.Type("7");
         t.io.Press(kEnter);
       },
       "Число недопустимое. Нажмите клавишу...",
       [](TestApp& t) {
         t.io.Press(kEnter);
         t.io.Type("6");
         t.io.PressExt(kScanF10);
       },
       25, 8, 6},
      {"scale without conversion",
       [](TestApp& t) {
         t.io.Type("8");
         t.io.Press(kEnter);
         t.io.Type("15");
         t.io.Press(kEnter);
       },
       "Для шкалы VP 15 нет таблицы VP. Допустимы 8-14, 16, 20, 30, ... 100",
       [](TestApp& t) {
         t.io.Press(kEnter);
         t.io.Type("16");
         t.io.PressExt(kScanF10);
       },
       8, 16, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TestApp t;
      Start(t);
      c.refused(t);
      EXPECT_THROW(NewTournament(t.app), KeysExhausted);
      EXPECT_TRUE(t.Shows(c.message));
      EXPECT_FALSE(FileExists(t.dir, "tours.98")) << "nothing created";
    }
    TestApp t;
    Start(t);
    c.refused(t);
    c.corrected(t);
    t.io.Press(kEnter);  // the deal file size
    t.io.Press(kEnter);  // no deal file
    NewTournament(t.app);
    EXPECT_TRUE(t.io.keys.empty());
    const std::string inf = t.ReadFile("Inf.98");
    ASSERT_EQ(inf.size(), 19u);
    EXPECT_EQ(static_cast<uint8_t>(inf[5]), c.pairs);
    EXPECT_EQ(static_cast<uint8_t>(inf[13]), c.scale);
    EXPECT_EQ(static_cast<uint8_t>(inf[12]), c.boards);
    EXPECT_EQ(static_cast<uint8_t>(inf[14]), RoundRobinRounds(c.pairs) * c.boards);
  }
}

TEST(NewTournament, F10AnnouncesTheDealFileAndOtherCommandKeysStayOnTheLine) {
  TestApp t;
  Start(t);
  t.io.Type("8");
  t.io.PressExt(kScanF5);  // another command key: line 1 again
  t.io.PressExt(kScanDown);
  t.io.Type("12");
  t.io.PressExt(kScanCtrlPgDn);  // line 2 again
  t.io.PressExt(kScanPgDn);      // line 7, the title
  t.io.PressExt(kScanUp);        // line 6
  t.io.Type("y");
  t.io.PressExt(kScanUp);  // line 5
  t.io.Type("1");
  t.io.PressExt(kScanUp);  // line 4
  t.io.Type("т");          // N on the Russian layout
  t.io.PressExt(kScanF10);
  EXPECT_THROW(NewTournament(t.app), KeysExhausted);
  EXPECT_TRUE(t.Shows("Для работы понадобится файл из 63 сдач"));
  const WorkParams& wp = t.app.tour.wp;
  EXPECT_EQ(wp.pairs, 8);
  EXPECT_EQ(wp.vp_scale, 12);
  EXPECT_EQ(wp.boards_per_match, 9);
  EXPECT_TRUE(wp.manual_seating);
  EXPECT_EQ(wp.discard_count, 1);
  EXPECT_TRUE(wp.own_result_excluded);
  EXPECT_TRUE(t.Shows("Автоматическая рассадка (Y/N) N"));
}

TEST(NewTournament, TheDiscardCountAlwaysLeavesEveryDatumAResult) {
  // Pairs, own result out, the count typed on line 5 (empty: the proposal
  // kept), and the count stored. Pairs div 2 tables play; a datum averages
  // tables - 2 * discards - (own result out) results, at least one.
  struct Case {
    const char* pairs;
    bool own_out;
    const char* typed;
    int stored;
  };
  const Case cases[] = {
      {"8", false, "", 1},   // the default 2 is proposed as 1
      {"8", false, "2", 1},  // 2 refused
      {"9", true, "", 1},
      {"10", false, "2", 2},
      {"10", true, "2", 1},  // switching the own result out brings it down
      {"12", true, "2", 2},
      {"24", false, "5", 5},
  };
  for (const Case& c : cases) {
    TestApp t;
    Start(t);
    for (const char* typed : {c.pairs, "", "2", "", ""}) {  // lines 1-5, 2 boards a match
      t.io.Type(typed);
      t.io.Press(kEnter);
    }
    t.io.Type(c.own_out ? "Y" : "N");  // line 6
    t.io.PressExt(kScanUp);            // line 5 again
    t.io.Type(c.typed);
    t.io.PressExt(kScanF10);
    if (std::string(c.typed) == "2" && c.stored < 2) {
      t.io.Press(kEnter);  // the field's refusal: "Число недопустимое"
      t.io.Type(std::to_string(c.stored));
      t.io.PressExt(kScanF10);
    }
    t.io.Press(kEnter);  // the deal file size
    t.io.Press(kEnter);  // no deal file
    NewTournament(t.app);
    ASSERT_TRUE(t.app.run.TournamentOpen) << c.pairs << " " << c.typed << ": " << t.Screen();
    EXPECT_EQ(t.ReadFile("Inf.98")[17], c.stored) << c.pairs << " pairs, typed " << c.typed;
    EXPECT_EQ(t.ReadFile("Inf.98")[18], c.own_out ? 1 : 0);
  }
}

TEST(NewTournament, DelInAYesNoAnswerKeepsTheAnswer) {
  TestApp t;
  Start(t);
  t.io.Type("8");
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanDown);  // line 4, Y
  t.io.PressExt(kScanLeft);
  t.io.PressExt(kScanDel);
  t.io.PressExt(kScanF10);
  EXPECT_THROW(NewTournament(t.app), KeysExhausted);
  EXPECT_TRUE(t.Shows("Для работы понадобится файл из 63 сдач"));
  EXPECT_FALSE(t.app.tour.wp.manual_seating);
  EXPECT_TRUE(t.Shows("Автоматическая рассадка (Y/N) Y"));
}

TEST(NewTournament, ItemFourteenWarnsAndOverwritesTheYearsTournament) {
  TestApp t;
  CreateThroughSchedule(t, {"8", "16", "4", true, nullptr});
  const std::string before = t.ReadFile("deals.98");

  t.io.Press(kEsc);
  DispatchChoice(t.app, {14, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.ReadFile("deals.98"), before) << "Esc refuses";

  t.io.Press(kEnter);      // the warning
  t.io.Type("10");         // the form proposes the current values: pairs 8 replaced
  t.io.PressExt(kScanF10);
  t.io.Press(kEnter);      // the deal file size
  DispatchChoice(t.app, {14, kEnter});
  EXPECT_TRUE(t.io.keys.empty()) << "no other question";
  EXPECT_EQ(t.Size("tours.98"), 10 * 64);
  EXPECT_EQ(t.Size("names.98"), 10 * 37);
  EXPECT_EQ(t.Size("deals.98"), 36 * 5 * 24);
  EXPECT_EQ(t.ReadFile("Inf.98")[13], 16) << "scale kept from the form's proposal";
}

namespace {

std::map<std::string, std::string> TournamentFiles(const TestApp& t) {
  std::map<std::string, std::string> files;
  for (const char* name : {"deals.98", "tours.98", "Tabl.98", "penalty.98", "names.98", "Inf.98"})
    files[name] = t.ReadFile(name);
  return files;
}

const char* const kLeaveQuestion = "Выйти без создания турнира ? (Y/N) ? N";

}  // namespace

TEST(NewTournament, EscOnAnUnchangedLineOffersTheWayOutAndYesLeavesEveryFile) {
  TestApp t;
  CreateThroughSchedule(t, {"8", "16", "4", true, nullptr});
  const auto before = TournamentFiles(t);
  t.io.Press(kEnter);           // the warning
  t.io.PressExt(kScanDown);     // line 2, unchanged
  t.io.Press(kEsc);
  t.io.Press('Y');
  const Dispatched done = DispatchChoice(t.app, {14, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_TRUE(ScreenContains(t.io.last_frame, kLeaveQuestion));
  EXPECT_EQ(TournamentFiles(t), before);
  EXPECT_TRUE(t.app.run.TournamentOpen);
  EXPECT_EQ(t.app.tour.wp.pairs, 8);
  EXPECT_NE(done.pass, Pass::kEndRun);
}

TEST(NewTournament, NoAtTheWayOutAndEscOnAChangedLineStayInTheForm) {
  TestApp t;
  CreateThroughSchedule(t, {"8", "16", "4", true, nullptr});
  t.io.Press(kEnter);   // the warning
  t.io.Press(kEsc);     // line 1 unchanged: the question
  t.io.Press(kEnter);   // No: line 1 again
  t.io.Type("9");
  t.io.Press(kEsc);     // a changed line: back to 8, no question
  t.io.PressExt(kScanDown);
  t.io.Type("12");
  t.io.PressExt(kScanF10);
  t.io.Press(kEnter);   // the deal file size
  DispatchChoice(t.app, {14, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.app.tour.wp.pairs, 8);
  EXPECT_EQ(t.ReadFile("Inf.98")[13], 12) << "created with the form's answers";
}

TEST(NewTournament, LeavingTheFormOfAFreshYearCreatesNothing) {
  TestApp t;
  MakeDealFiles(t, 170);
  Start(t);
  t.io.Press(kEnter);  // "Хотите создать сейчас": Yes
  t.io.Press(kEsc);    // the form's first line as proposed
  t.io.Press('Y');
  EXPECT_EQ(DispatchChoice(t.app, {2, kEnter}).pass, Pass::kNotOpen);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_FALSE(t.app.run.TournamentOpen);
  for (const char* name : {"deals.98", "tours.98", "Tabl.98", "penalty.98", "names.98"})
    EXPECT_EQ(t.Size(name), -1) << name;
  // The next creation shows the form again.
  t.io.Press(kEnter);
  TypeForm(t, "8", "16", "4");
  t.io.Press(kEnter);  // the deal file size
  t.io.Press(kEnter);  // the schedule not printed
  DispatchChoice(t.app, {2, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.Size("tours.98"), 8 * 64);
}

TEST(NewTournament, TheNoDealFileMessageStandsOnAClearedScreen) {
  TestApp t;
  Start(t);  // no deal files
  TypeForm(t, "8", "16", "4");
  t.io.Press(kEnter);  // the deal file size
  EXPECT_THROW(NewTournament(t.app), KeysExhausted);  // the message waits
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "Н е  с о з д а н  ф а й л   с д а ч !"));
  EXPECT_FALSE(ScreenContains(t.io.last_frame, "Создание файлов"));
  // Nothing of the creation's frame (10,13)-(70,15) around the box.
  for (int y = 13; y <= 15; ++y) {
    EXPECT_EQ(CharAt(t.io.last_frame, 10, y), ' ') << y;
    EXPECT_EQ(CharAt(t.io.last_frame, 70, y), ' ') << y;
  }
}

TEST(NewTournament, WarningTextIsTheProgramsOwn) {
  TestApp t;
  Start(t);
  EXPECT_THROW(DispatchChoice(t.app, {14, kEnter}), KeysExhausted);
  const std::string text =
      "Внимание ! Данные будут переписаны. Для изменения параметров воспользуйтесь пунктом меню \"Настройка\". "
      "Чтобы отказаться от неосторожного переписывания    информации, нажмите <ESC>.";
  // Typed 76 characters to a line from row 11, column 3, three lines in all.
  const std::string cp = Cp866(text);
  ASSERT_EQ(cp.size(), 179u);
  for (int line = 0; line < 3; ++line)
    EXPECT_EQ(Cp866(t.Row(11 + line)).substr(2, cp.substr(76 * line, 76).size()), cp.substr(76 * line, 76))
        << t.Row(11 + line);
}

TEST(NewTournament, TheTitleOfTheFormGoesIntoTheHeaderFile) {
  struct Case {
    uint16_t year;
    const char* typed;  // on line 7, or nothing
    const char* header;
    std::string bytes;  // CP866
  } cases[] = {
      {1998, "Кубок города", "header.98", Cp866("Кубок города") + "\r\n"},
      {1998, nullptr, "header.98", Cp866("Турнир 1998") + "\r\n"},
      {2026, nullptr, "header.126", Cp866("Турнир 22.12.2026") + "\r\n"},  // the test clock's day
  };
  for (const Case& c : cases) {
    TestApp t;
    StartUp(t.app, c.year);
    t.io.Type("8");
    t.io.PressExt(kScanPgDn);
    if (c.typed) t.io.Type(c.typed);
    t.io.PressExt(kScanF10);
    t.io.Press(kEnter);  // the deal file size
    t.io.Press(kEnter);  // no deal file
    NewTournament(t.app);
    EXPECT_TRUE(t.io.keys.empty());
    EXPECT_EQ(t.ReadFile(c.header), c.bytes) << c.header;
    EXPECT_EQ(t.app.tour.title, c.bytes.substr(0, c.bytes.size() - 2));
  }
}

TEST(NewTournament, TheFormProposesTheEventsOwnTitleAndKeepsItsOtherLines) {
  const std::string header = Cp866("Кубок") + "\r\n25.12.1998\r\n";
  {
    TestApp t;
    t.WriteFile("header.98", header);
    Start(t);
    t.io.Type("8");
    t.io.PressExt(kScanF10);
    EXPECT_THROW(NewTournament(t.app), KeysExhausted);  // at the deal file notice
    EXPECT_TRUE(t.Shows("Название турнира Кубок"));
  }
  TestApp t;
  t.WriteFile("header.98", header);
  Start(t);
  t.io.Type("8");
  t.io.PressExt(kScanF10);
  t.io.Press(kEnter);
  t.io.Press(kEnter);
  NewTournament(t.app);
  EXPECT_EQ(t.ReadFile("header.98"), header);
}
