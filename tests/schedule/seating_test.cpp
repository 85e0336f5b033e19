#include "schedule/seating.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/files.h"
#include "support/test_app.h"

namespace {

void SetUpTournament(App& app, int pairs, int boards_per_match, bool manual) {
  app.tour.wp.pairs = pairs;
  app.tour.wp.boards_per_match = boards_per_match;
  app.tour.wp.manual_seating = manual;
  app.tour.wp.total_boards = (pairs - 1) * boards_per_match;
}

std::string RoundText(const App& app, int round, int tables) {
  std::ostringstream out;
  for (int t = 1; t <= tables; ++t)
    out << (t > 1 ? " " : "") << int(app.tour.seating[round][t].ns) << "-" << int(app.tour.seating[round][t].ew);
  return out.str();
}

TEST(Seating, EightPairsRotateRoundPairOneAtTableOne) {
  TestApp t;
  SetUpTournament(t.app, 8, 2, false);
  GenerateSeating(t.app);
  const char* expected[] = {"1-2 3-4 5-6 7-8", "1-3 7-6 4-2 8-5", "1-7 8-2 6-3 5-4", "1-8 5-3 2-7 4-6",
                            "1-5 4-7 3-8 6-2", "1-4 6-8 7-5 2-3", "1-6 2-5 8-4 3-7"};
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(RoundText(t.app, r, 4), expected[r - 1]) << "round " << r;
}

TEST(Seating, NinePairsSitOutAgainstPositionTen) {
  TestApp t;
  SetUpTournament(t.app, 9, 2, false);
  GenerateSeating(t.app);
  EXPECT_EQ(RoundText(t.app, 1, 5), "1-2 3-4 5-6 7-8 9-10");
  EXPECT_EQ(RoundText(t.app, 2, 5), "1-9 4-2 8-10 6-3 7-5");
  const int sits_out[] = {9, 8, 4, 3, 1, 6, 5, 2};
  for (int r = 1; r <= 8; ++r) {
    int idle = 0;
    for (int tb = 1; tb <= 5; ++tb) {
      const Seat s = t.app.tour.seating[r][tb];
      if (s.ns == 10) idle = s.ew;
      if (s.ew == 10) idle = s.ns;
    }
    EXPECT_EQ(idle, sits_out[r - 1]) << "round " << r;
  }
  EXPECT_EQ(t.app.tour.seating[9][1].ns, 0) << "only pairs - 1 rounds are filled";
}

// Every even position count the automatic seating serves: the fixed table
// (8-22) and the circle method (24, 26).
TEST(Seating, EveryRotationIsACompleteRoundRobin) {
  for (int p = 8; p <= 26; p += 2) {
    SCOPED_TRACE("positions " + std::to_string(p));
    TestApp t;
    SetUpTournament(t.app, p, 2, false);
    GenerateSeating(t.app);
    std::set<std::pair<int, int>> met;
    std::vector<int> ns_count(p + 1, 0);
    for (int r = 1; r <= p - 1; ++r) {
      std::set<int> seen;
      EXPECT_EQ(t.app.tour.seating[r][1].ns, 1) << "round " << r;
      for (int tb = 1; tb <= p / 2; ++tb) {
        const int a = t.app.tour.seating[r][tb].ns, b = t.app.tour.seating[r][tb].ew;
        ASSERT_TRUE(a >= 1 && a <= p && b >= 1 && b <= p);
        EXPECT_TRUE(seen.insert(a).second && seen.insert(b).second) << "a position twice in round " << r;
        EXPECT_TRUE(met.insert({std::min(a, b), std::max(a, b)}).second) << a << " and " << b << " meet again";
        ++ns_count[a];
      }
    }
    EXPECT_EQ(met.size(), size_t(p * (p - 1) / 2));
    for (int q = 2; q <= p; ++q) EXPECT_EQ(ns_count[q], p / 2 - 1) << "NS count of position " << q;
    // P - 1 applications bring the row back to the first round.
    const std::vector<int> rot = RotationRow(p);
    std::vector<int> w(p + 1);
    for (int s = 1; s <= p; ++s) w[s] = s;
    for (int k = 0; k < p - 1; ++k) {
      std::vector<int> next(p + 1);
      for (int s = 1; s <= p; ++s) next[s] = w[rot[s]];
      w = next;
    }
    for (int s = 1; s <= p; ++s) EXPECT_EQ(w[s], s);
  }
}

TEST(Seating, ManualSeatingComesFromTheLastBoardOfEachRound) {
  for (int pairs : {10, 28}) {  // chosen by hand, or forced by more than 26 pairs
    SCOPED_TRACE(pairs);
    TestApp t;
    SetUpTournament(t.app, pairs, 3, pairs == 10);
    auto& g = t.app.tour.grid;
    g.at(3, 1) = {4, 7};
    g.at(2, 1) = {9, 9};  // not the round's last board: ignored
    g.at(6, 2) = {0, 5};  // an empty place survives
    GenerateSeating(t.app);
    EXPECT_EQ(RoundText(t.app, 1, 1), "4-7");
    EXPECT_EQ(t.app.tour.seating[2][2].ns, 0);
    EXPECT_EQ(t.app.tour.seating[2][2].ew, 5);
  }
}

TEST(Seating, SeatRoundCopiesIntoEveryBoardOfTheRound) {
  TestApp t;
  SetUpTournament(t.app, 8, 3, false);
  GenerateSeating(t.app);
  SeatRound(t.app, 2);
  for (int b = 4; b <= 6; ++b) {
    EXPECT_EQ(t.app.tour.grid.at(b, 2).ns_pair, 7);
    EXPECT_EQ(t.app.tour.grid.at(b, 2).ew_pair, 6);
  }
  EXPECT_EQ(t.app.tour.grid.at(7, 2).ns_pair, 0) << "round 3 untouched";
  EXPECT_EQ(t.app.tour.grid.at(3, 2).ns_pair, 0) << "round 1 untouched";
}

TEST(Seating, DamagedParametersStayInsideTheTables) {
  TestApp t;
  SetUpTournament(t.app, 200, 60, true);  // values no form accepts
  t.app.tour.grid.at(120, 16) = {5, 6};
  GenerateSeating(t.app);
  EXPECT_EQ(t.app.tour.seating[2][16].ns, 5) << "round 2 ends with board 120";
  EXPECT_EQ(t.app.tour.seating[31][16].ns, 0) << "board 1860 lies outside the grid";
  SeatRound(t.app, 31);
  SetUpTournament(t.app, 5, 0, false);  // 6 positions: no table row, the circle method
  GenerateSeating(t.app);
  EXPECT_EQ(RoundText(t.app, 2, 3), "1-3 5-2 6-4");
}

TEST(Seating, CreationWritesTablesAndBoardRecords) {
  TestApp t;
  SetUpTournament(t.app, 9, 2, false);
  App& app = t.app;
  ASSERT_TRUE(CreateRecords(app.files.tours, app.dir, "tours.98", kRoundVpSize));
  ASSERT_TRUE(CreateRecords(app.files.names, app.dir, "names.98", kParticipantNameSize));
  ASSERT_TRUE(CreateRecords(app.files.tabl, app.dir, "Tabl.98", kMatrixSize));
  ASSERT_TRUE(CreateRecords(app.files.penalty, app.dir, "penalty.98", kMatrixSize));
  ASSERT_TRUE(CreateRecords(app.files.deals, app.dir, "deals.98", kTableResultSize));
  app.tour.penalty.at[3][3] = 7;
  GenerateSeating(app);
  InitTournamentTables(app, app);
  for (int b = 1; b <= 16; ++b) InitBoardRecords(app, app, b);
  for (RecordFile* f : {&app.files.tours, &app.files.names, &app.files.tabl, &app.files.penalty, &app.files.deals})
    CloseRecords(*f);

  EXPECT_EQ(t.Size("tours.98"), 10 * 64);
  EXPECT_EQ(t.ReadFile("tours.98"), std::string(640, '\0'));
  EXPECT_EQ(t.Size("names.98"), 10 * 37);
  std::string blank_name(37, '\0');
  blank_name[0] = 1;
  blank_name[1] = ' ';
  EXPECT_EQ(t.ReadFile("names.98").substr(37 * 9), blank_name);
  EXPECT_EQ(app.tour.names[9], " ");
  EXPECT_EQ(app.tour.short_names[32], " ");
  const std::string tabl = t.ReadFile("Tabl.98");
  ASSERT_EQ(tabl.size(), 2048u);
  EXPECT_EQ(tabl.substr(0, 4), std::string("\xFF\xFF\xFF\xFF", 4));               // [1,1], [1,2]
  EXPECT_EQ(tabl.substr(64 * 9 + 18, 2), std::string("\xFF\xFF", 2));             // [10,10]
  EXPECT_EQ(tabl.substr(64 * 9 + 20, 2), std::string("\0\0", 2));                 // [10,11]: beyond the positions
  EXPECT_EQ(t.ReadFile("penalty.98"), std::string(2048, '\0'));
  // 16 boards x 5 tables, ordered board by board; board 3 (round 2) table 3 seats 8-10.
  const std::string deals = t.ReadFile("deals.98");
  ASSERT_EQ(deals.size(), 16u * 5 * 24);
  const std::string rec = deals.substr(24 * ((3 - 1) * 5 + 2), 24);
  const std::string expected("\x08\x0A\0\0\0\0\x0F               \0\0", 24);
  EXPECT_EQ(rec, expected);
}

TEST(Seating, ManualCreationRunsTheSeatingEntryOncePerRound) {
  TestApp t;
  SetUpTournament(t.app, 8, 2, true);
  App& app = t.app;
  ASSERT_TRUE(CreateRecords(app.files.deals, app.dir, "deals.98", kTableResultSize));
  static std::vector<int> asked;
  asked.clear();
  auto entry = [](Ui&, Store& store, int round) {
    asked.push_back(round);
    store.tour.seating[round][1] = {static_cast<uint8_t>(round), 8};
  };
  for (int b = 1; b <= 14; ++b) InitBoardRecords(app, app, b, entry);
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(app.tour.grid.at(6, 1).ns_pair, 3);
  EXPECT_EQ(app.tour.grid.at(6, 2).ns_pair, 3) << "other tables keep the plain positions";
  EXPECT_EQ(app.tour.grid.at(6, 2).ew_pair, 4);
  CloseRecords(app.files.deals);
}

}  // namespace
