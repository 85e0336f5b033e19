// The per-pair result files of the 9-pair fixture event, compared byte for
// byte with the files worked out independently
// (tests/data/reports/make_expected.py), and their lines as the lookup shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/pair_files.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "reports/event_fixture.h"
#include "store/records.h"
#include "support/test_app.h"

namespace {

// A test application holding the fixture event, the round prompt answered.
struct EventApp : TestApp {
  explicit EventApp(int round) {
    app.tour = LoadEvent();
    app.run.CurrentRound = static_cast<int16_t>(round);
    app.run.CurrentYear = 1998;
  }
};

}  // namespace

TEST(PairFiles, EveryPairsFileHoldsItsBoardsAndIsReadBackByRound) {
  EventApp t(4);
  MakePairFiles(t.app, t.app);
  for (int p = 1; p <= 9; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(t.ReadFile(PairFileName(p)), ExpectedReport(PairFileName(p)));
  }
  EXPECT_TRUE(t.Shows("   Пара   9 готова "));
  // Two boards a round: round 3 of pair 5 is lines 5 and 6 of its file.
  std::vector<std::string> file;
  ASSERT_TRUE(ReadTextLines(t.dir, "Pair.005", file));
  ASSERT_EQ(file.size(), 8u);
  auto round3 = ReadPairRoundLines(t.dir, 5, 3, 2);
  ASSERT_TRUE(round3);
  EXPECT_EQ(*round3, (std::vector<std::string>{file[4], file[5]}));
  // A round beyond the file gives empty lines; a pair without a file nothing.
  auto round6 = ReadPairRoundLines(t.dir, 5, 6, 2);
  ASSERT_TRUE(round6);
  EXPECT_EQ(*round6, (std::vector<std::string>{"", ""}));
  EXPECT_FALSE(ReadPairRoundLines(t.dir, 12, 1, 2));
}

TEST(PairFiles, BeforeAnyBoardIsEnteredTheFilesAreEmpty) {
  EventApp t(0);
  t.app.tour.info.last_board = 0;
  MakePairFiles(t.app, t.app);
  for (int p = 1; p <= 9; ++p) EXPECT_EQ(t.Size(PairFileName(p)), 0);
  auto lines = ReadPairRoundLines(t.dir, 4, 1, 2);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"", ""}));
}

TEST(PairFiles, LineLayout) {
  TableResult r;
  r.ns_pair = 3;
  r.ew_pair = 10;
  r.score = -10397;  // a director's score, as stored
  r.datum = 9999;
  r.imps = 3;
  r.contract = "4" + std::string(1, '\x06') + " S +1        ";
  EXPECT_EQ(PairFileLine(17, r), " 17  3 10-10397 4\x06 S +1     9999   3");
  EXPECT_EQ(PairFileLine(17, r).size(), 36u);
}

TEST(PairFiles, TheLookupShowsADirectorsScoreAsThePairsOwnPart) {
  // Board 11: pair 3 NS against pair 1, "3/-3" stored as -10397; "5/-75" as -10525.
  const std::string director = " 11  3  1-10397 4\x06 S +1     9999   3";
  const struct {
    std::string line;
    int pair;
    std::string shown;
  } cases[] = {
      {director, 3, " 11  3  1" + Cp866("Суд  3") + " 4\x06 S +1     9999   3"},
      {director, 1, " 11  3  1" + Cp866("Суд -3") + " 4\x06 S +1     9999   3"},
      {" 12  3  1-10525 3NT W        9999   5", 1, " 12  3  1" + Cp866("Суд-75") + " 3NT W        9999   5"},
      {" 12  3  1   420 4H N          205   6", 1, " 12  3  1   420 4H N          205   6"},
      {" 12  3  1-1039", 3, " 12  3  1-1039"},  // too short for a line of the file
      {" 13  9        0                 0   0", 9, " 13  9        0                 0   0"},  // the sit-out
  };
  for (const auto& c : cases) EXPECT_EQ(PairLookupLine(c.line, c.pair), c.shown) << c.line << " for " << c.pair;
}
