// Score forms and deal printouts of the 9-pair fixture event, through their
// commands, against the files worked out by make_expected.py.
#include <gtest/gtest.h>

#include "reports/score_forms.h"
#include "support/test_app.h"
#include "event_fixture.h"

namespace {

// The fixture event with its ten deal pictures in the open deal file.
struct FormsApp : TestApp {
  FormsApp() {
    app.tour = LoadEvent();
    app.run.TournamentOpen = true;
    app.run.CurrentRound = 4;
    std::string bytes;
    for (const DealPicture& p : LoadPictures()) {
      const auto rec = EncodeDealPicture(p);
      bytes.append(reinterpret_cast<const char*>(rec.data()), rec.size());
    }
    WriteFile("boards.98", bytes);
    EXPECT_TRUE(OpenRecords(app.files.boards, dir, "boards.98", kDealPictureSize));
    app.run.DealCount = 10;
    app.run.NoDealFile = false;
  }
};

TEST(ScoreForms, TwoRowsOfFormsWithTheSeatingOfEachBoardsRound) {
  FormsApp t;
  t.io.Type("2\r\r1\r3\r\r");  // 2 a row, seating yes, boards 1 and 3, then Enter on 0
  ScoreFormsCommand(t.app);
  EXPECT_EQ(t.ReadFile("Board.004"), ExpectedReport("Board.forms"));
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(ScoreForms, MoreRowsThanTablesOnlyWhenTheSettingAsks) {
  FormsApp t;
  t.app.config.values["form_rows"] = "7";
  t.io.Type("3\r\r7\r\r");
  ScoreFormsCommand(t.app);
  EXPECT_EQ(t.ReadFile("Board.004"), ExpectedReport("Board.forms.7rows"));
  // A setting below the table count changes nothing: one form row per table.
  t.app.config.values["form_rows"] = "2";
  EXPECT_EQ(FormTableRows(t.app), 5);
}

TEST(ScoreForms, WithoutSeatingAndWithoutDeals) {
  FormsApp t;
  t.io.Type("2\rN3\r\r");
  ScoreFormsWithoutDealsCommand(t.app);
  EXPECT_EQ(t.ReadFile("Board.004"), ExpectedReport("Board.blank"));
}

TEST(DealPrintout, TenBoardsFourToARowGiveRowsOneToFourFiveToEightNineAndTen) {
  FormsApp t;
  t.io.Type("\r\r10\r4\rТренировка\r\r");  // ... and no analysis
  DealPrintoutCommand(t.app);
  const std::string file = t.ReadFile("Board.004");
  EXPECT_EQ(file, ExpectedReport("Board.deals"));
  EXPECT_TRUE(t.io.keys.empty());  // the analysis question took its Enter
  // The heading lines of the three rows, as the file holds them.
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(t.dir, "Board.004", lines));
  std::vector<std::string> headings;
  for (const auto& l : lines)
    if (l.find(Cp866("Сдача")) != std::string::npos) headings.push_back(l);
  ASSERT_EQ(headings.size(), 3u);
  EXPECT_NE(headings[0].find(Cp866("Сдача  N   4")), std::string::npos);
  EXPECT_EQ(headings[1].find(Cp866("Сдача  N   5")), 5u);
  EXPECT_NE(headings[2].find(Cp866("Сдача  N  10")), std::string::npos);
  EXPECT_EQ(headings[2].find(Cp866("Сдача  N  11")), std::string::npos);
}

TEST(DealPrintout, WithoutHeadingsOnlyThePictures) {
  FormsApp t;
  t.io.Type("N2\r4\r2\r\r\r");
  DealPrintoutCommand(t.app);
  EXPECT_EQ(t.ReadFile("Board.004"), ExpectedReport("Board.deals.bare"));
}

TEST(DealPrintout, EscAtTheFirstBoardLeavesAnEmptyFile) {
  FormsApp t;
  t.io.Type("\r");
  t.io.Press(27);
  DealPrintoutCommand(t.app);
  EXPECT_EQ(t.Size("Board.004"), 0);
}

TEST(PrintableSuits, GlyphBytesBecomeThePrintersSigns) {
  EXPECT_EQ(PrintableSuits(std::string("\x06 AK \x03 Q \x04 J \x05 X")), "$ AK # Q @ J & X");
}

}  // namespace
