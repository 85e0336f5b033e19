// The deal printout with the analysis beside each deal.
#include <gtest/gtest.h>

#include "deals/deal_build.h"
#include "deals/deal_fixtures.h"
#include "platform/cp866.h"
#include "printer/printer.h"
#include "reports/analysis_printout.h"
#include "reports/score_forms.h"
#include "support/test_app.h"

namespace {

// West spades, North hearts, East diamonds, South clubs: whoever's side
// holds the trumps takes all 13, no trump gives declarer nothing; par on
// board 1 (nobody vulnerable) is East-West 7S, 1510.
DealCards WholeSuits() { return MakeDeal(WholeSuit(1), WholeSuit(2), WholeSuit(3), WholeSuit(4)); }

BoardAnalysis WholeSuitsAnalysis() {
  BoardAnalysis a;
  for (int hand : {kWest, kEast}) a.tricks.tricks[hand - 1] = {13, 0, 13, 0, 0};
  for (int hand : {kNorth, kSouth}) a.tricks.tricks[hand - 1] = {0, 13, 0, 13, 0};
  a.par = {-1510, {{7, 0, ParSeats::kEastWest, 0, 0}}};
  return a;
}

const std::string kHeading = "   " + Cp866("БК") + "  \x06  \x03  \x04  \x05";

}  // namespace

TEST(AnalysisPrintout, GridAndParLines) {
  EXPECT_EQ(AnalysisLines(WholeSuitsAnalysis()),
            (std::vector<std::string>{kHeading, "N   0  0 13  0 13", "S   0  0 13  0 13", "E   0 13  0 13  0",
                                      "W   0 13  0 13  0", Cp866("Пар -1510: EW 7\x06")}));
  BoardAnalysis passed;
  EXPECT_EQ(AnalysisLines(passed).back(), Cp866("Пар: пас"));
  // Contracts that do not fit go on to the next line.
  BoardAnalysis two;
  two.par = {460, {{3, kNoTrump, ParSeats::kNorth, 0, 1}, {5, 3, ParSeats::kNorthSouth, 0, 0}, {4, 1, ParSeats::kSouth, 0, 0}}};
  const auto lines = AnalysisLines(two);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[5], Cp866("Пар +460: N 3БК+1,"));
  EXPECT_EQ(lines[6], Cp866(" NS 5\x05, S 4\x03"));
  for (const auto& l : lines) EXPECT_LE(l.size(), static_cast<size_t>(kAnalysisColumns - 2));
}

TEST(AnalysisPrintout, YesPutsTheAnalysisBesideEachDeal) {
  TestApp t;
  const DealCards d = WholeSuits();
  const auto card = EncodeDealCards(d);
  const auto picture = EncodeDealPicture(DrawDealPicture(d));
  t.WriteFile("boards.100", std::string(picture.begin(), picture.end()) + std::string(picture.begin(), picture.end()));
  t.WriteFile("statist.100", std::string(card.begin(), card.end()) + std::string(card.begin(), card.end()));
  ASSERT_TRUE(OpenRecords(t.app.files.boards, t.dir, "boards.100", kDealPictureSize));
  ASSERT_TRUE(OpenRecords(t.app.files.statist, t.dir, "statist.100", kDealCardsSize));
  t.app.run.DealCount = 2;
  t.app.run.NoDealFile = false;
  t.io.Type("\r\r\r2\r\rY");  // headings, boards 1 to 2, two a row, no title, analysis
  // Two a row with the analysis are too wide to list: the file is complete
  // when "Печатать" asks.
  EXPECT_THROW(DealPrintoutCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound), KeysExhausted);
  EXPECT_TRUE(t.Shows("Печатать (Y/N) ? Y"));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(t.dir, "Diagram.000", lines));
  const DealPicture drawn = DrawDealPicture(d);
  auto beside = [&](int row, const std::string& text) {
    std::string block = drawn.rows[static_cast<size_t>(row)] + "  " + text;
    block.resize(36 + kAnalysisColumns, ' ');
    return "   " + block;
  };
  // Title, empty line, headings, then the picture's first drawn row: North's spades.
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(lines[3], beside(1, kHeading) + beside(1, kHeading));
  EXPECT_EQ(lines[4], beside(2, "N   0  0 13  0 13") + beside(2, "N   0  0 13  0 13"));
  EXPECT_EQ(lines[6], beside(4, "E   0 13  0 13  0") + beside(4, "E   0 13  0 13  0"));
  EXPECT_EQ(lines[7], beside(6, "W   0 13  0 13  0") + beside(6, "W   0 13  0 13  0"));
  // Board 1: nobody vulnerable, 1510; board 2: North-South vulnerable, East-West still not: 1510.
  EXPECT_EQ(lines[8], beside(7, Cp866("Пар -1510: EW 7\x06")) + beside(7, Cp866("Пар -1510: EW 7\x06")));
  EXPECT_EQ(lines[9], beside(8, "") + beside(8, ""));
}

TEST(AnalysisPrintout, PicturesNotDrawnFromTheCardsArePrintedWithoutIt) {
  TestApp t;
  MakeDealSet(t.app, 2);  // numbered pictures that no card record draws
  t.io.Type("\r\r\r1\r\rY");
  EXPECT_THROW(DealPrintoutCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound), KeysExhausted);  // the message waits, the file written
  EXPECT_TRUE(t.Shows("печатаются без анализа"));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(t.dir, "Diagram.000", lines));
  int pictures = 0;
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find(Cp866("Пар")), std::string::npos) << l;
    if (l.starts_with("   board ")) {
      ++pictures;
      EXPECT_EQ(l.size(), 3u + 36 + kAnalysisColumns) << l;  // widened like the others
    }
  }
  EXPECT_EQ(pictures, 2);
}
