// The possible table results, against scores worked out by hand from the
// scoring rules.
#include "scoring/score_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<int> UpTo(const std::vector<int>& all, int limit) {
  std::vector<int> v;
  for (int s : all)
    if (s <= limit) v.push_back(s);
  return v;
}

}  // namespace

TEST(ScoreCheck, MadeContractsUpTo300) {
  // Undoubled partscores: 1C 70 .. 4C+3 190 by 20, 1H 80 .. 260 by 30, 1NT 90 .. 270 by 30;
  // doubled 1C 140 (+1: 240 not vulnerable), 1H 160 (+1: 260), 1NT and 2C 180 (+1: 280);
  // redoubled 1C 230. No made contract scores 100, 220, 250 or 290.
  EXPECT_EQ(UpTo(MadeContractScores(false), 300),
            (std::vector<int>{70, 80, 90, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 230, 240, 260, 270,
                              280}));
  // Vulnerable: a doubled overtrick is 200, so 280 goes (240 and 260 stay as undoubled 1NT+5 and 1H+6).
  EXPECT_EQ(UpTo(MadeContractScores(true), 300),
            (std::vector<int>{70, 80, 90, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 230, 240, 260,
                              270}));
}

// The whole sets against tests/data/score_check/possible_scores.txt, which a
// small script of its own builds from the scoring table trick by trick.
TEST(ScoreCheck, EverySetAgreesWithTheScriptsTable) {
  std::ifstream in(std::string(KALVADO_SOURCE_DIR) + "/tests/data/score_check/possible_scores.txt");
  ASSERT_TRUE(in) << "the table of possible scores";
  std::map<std::string, std::vector<int>> sets;
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    ASSERT_NE(colon, std::string::npos) << line;
    std::istringstream values(line.substr(colon + 1));
    std::vector<int>& v = sets[line.substr(0, colon)];
    for (int x; values >> x;) v.push_back(x);
  }
  EXPECT_EQ(MadeContractScores(false), sets["made not-vulnerable"]);
  EXPECT_EQ(MadeContractScores(true), sets["made vulnerable"]);
  EXPECT_EQ(PenaltyScores(false), sets["penalty not-vulnerable"]);
  EXPECT_EQ(PenaltyScores(true), sets["penalty vulnerable"]);
}

TEST(ScoreCheck, MadeContractsOfEachKind) {
  struct Made {
    int score;
    bool not_vulnerable, vulnerable;
  };
  // Worked by hand: which vulnerability can make the score, and with what.
  const std::vector<Made> cases = {
      {400, true, false},    // 3NT, 5C; vulnerable nothing lies between 380 and 540
      {420, true, false},    // 4H
      {600, false, true},    // 3NT
      {620, false, true},    // 4H
      {1440, true, true},    // 7C not vulnerable, 6NT vulnerable
      {2980, false, true},   // 7NTXX; not vulnerable it scores 2280, the highest there
      {410, false, false},   {250, false, false}, {1100, false, false}, {100, false, false},
      {2990, false, false},
  };
  for (const Made& c : cases) {
    SCOPED_TRACE(c.score);
    const auto& nv = MadeContractScores(false);
    const auto& v = MadeContractScores(true);
    EXPECT_EQ(std::binary_search(nv.begin(), nv.end(), c.score), c.not_vulnerable);
    EXPECT_EQ(std::binary_search(v.begin(), v.end(), c.score), c.vulnerable);
  }
  EXPECT_EQ(MadeContractScores(false).back(), 2280);
  EXPECT_EQ(MadeContractScores(true).back(), 3160);  // 1NTXX and six overtricks at 400
}

TEST(ScoreCheck, PenaltiesUpTo1000) {
  // Not vulnerable: undoubled 50 a trick (down 13: 650), doubled 100, 300, 500, 800,
  // redoubled 200, 600, 1000.
  EXPECT_EQ(UpTo(PenaltyScores(false), 1000),
            (std::vector<int>{50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 800, 1000}));
  // Vulnerable: undoubled 100 a trick, doubled 200, 500, 800, redoubled 400, 1000.
  EXPECT_EQ(UpTo(PenaltyScores(true), 1000),
            (std::vector<int>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  // 1100: down 5 doubled not vulnerable, down 4 doubled vulnerable; down 13
  // redoubled vulnerable is the most.
  const auto& nv = PenaltyScores(false);
  const auto& v = PenaltyScores(true);
  EXPECT_TRUE(std::binary_search(nv.begin(), nv.end(), 1100));
  EXPECT_TRUE(std::binary_search(v.begin(), v.end(), 1100));
  EXPECT_EQ(v.back(), 7600);
  EXPECT_EQ(nv.back(), 7000);  // down 13 redoubled: (100 + 2 x 200 + 10 x 300) x 2
}

TEST(ScoreCheck, BoardVulnerabilityByRotation) {
  struct Row {
    int board;
    Vulnerability v;
  };
  const std::vector<Row> rows = {
      {1, {false, false}}, {2, {true, false}},   {3, {false, true}},  {4, {true, true}},
      {5, {true, false}},  {6, {false, true}},   {7, {true, true}},   {8, {false, false}},
      {9, {false, true}},  {10, {true, true}},   {11, {false, false}}, {12, {true, false}},
      {13, {true, true}},  {14, {false, false}}, {15, {true, false}}, {16, {false, true}},
      {17, {false, false}}, {36, {true, true}},
  };
  for (const Row& r : rows) EXPECT_EQ(BoardVulnerability(r.board), r.v) << "board " << r.board;
}

TEST(ScoreCheck, ResultsFromNorthSouthsSide) {
  struct Row {
    int score;
    int board;
    bool possible;
  };
  const std::vector<Row> rows = {
      {0, 1, true},                            // passed out
      {620, 1, false},  {420, 1, true},  {-620, 1, false}, {-420, 1, true},
      {410, 1, false},  {410, 4, false}, {-410, 2, false},
      {250, 1, true},   // EW down 5 not vulnerable
      {250, 4, false},  // EW vulnerable, and no contract makes 250
      {1100, 1, true},  {1100, 4, true}, {-1100, 1, true},
      {620, 4, true},   {420, 4, false}, {-420, 4, false},
      {50, 2, true},    // NS vulnerable, EW down 1 not vulnerable
      {-50, 2, false},  // NS vulnerable go down 100 a trick
      {-620, 3, true},  {620, 3, false}, {-100, 3, true},
      {7600, 3, true},  {7600, 2, false}, {-7600, 2, true},
  };
  for (const Row& r : rows)
    EXPECT_EQ(ScorePossible(r.score, BoardVulnerability(r.board)), r.possible)
        << r.score << " on board " << r.board;
}

TEST(ScoreCheck, OutliersStandApartFromTheWholeField) {
  struct Case {
    const char* what;
    std::vector<int> imps;       // per table
    std::vector<bool> marked;
  };
  const std::vector<Case> cases = {
      {"one reversed sheet", {0, 0, 0, -13}, {false, false, false, true}},
      {"the others a little the other way", {1, 3, 0, -12}, {false, false, false, true}},
      {"positive as well", {-2, 10, 0, -1}, {false, true, false, false}},
      {"another on the same side", {1, -2, 0, -12}, {false, false, false, false}},
      {"another more than 3 away", {4, 0, 0, -12}, {false, false, false, false}},
      {"9 IMPs are not apart", {0, 0, 0, -9}, {false, false, false, false}},
      {"two alike", {0, 0, -12, -12}, {false, false, false, false}},
      {"two tables only", {0, -12}, {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TableResult> tables(c.imps.size());
    for (size_t k = 0; k < tables.size(); ++k) {
      tables[k].ns_pair = static_cast<uint8_t>(2 * k + 1);
      tables[k].ew_pair = static_cast<uint8_t>(2 * k + 2);
      tables[k].score = 420;
      tables[k].imps = static_cast<int16_t>(c.imps[k]);
    }
    EXPECT_EQ(OutlierTables(tables, 8), c.marked);
  }
  // A director's table and an unplayed one do not count: two others are too few.
  std::vector<TableResult> tables(4);
  for (size_t k = 0; k < 4; ++k) {
    tables[k].ns_pair = static_cast<uint8_t>(2 * k + 1);
    tables[k].ew_pair = static_cast<uint8_t>(2 * k + 2);
  }
  tables[0].imps = -12;
  tables[1].score = -10598;
  tables[1].imps = 5;
  tables[2].ew_pair = 9;  // facing the empty place of 7 pairs
  tables[2].imps = 7;
  EXPECT_EQ(OutlierTables(tables, 8), (std::vector<bool>{false, false, false, false}));
  tables[2].ew_pair = 6;
  tables[2].imps = 0;
  EXPECT_EQ(OutlierTables(tables, 8), (std::vector<bool>{true, false, false, false}));
}
