// Score forms and deal printouts of the 9-pair fixture event, through their
// commands, against the files worked out by make_expected.py.
#include <gtest/gtest.h>

#include "reports/score_forms.h"
#include "printer/printer.h"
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

// What the printer gets of a printout file: its suit bytes as the signs of
// the downloaded characters.
std::string AsPrinted(std::string bytes) {
  for (char& c : bytes) {
    if (c == 6) c = '$';
    else if (c == 3) c = '#';
    else if (c == 4) c = '@';
    else if (c == 5) c = '&';
  }
  return bytes;
}

TEST(ScoreForms, TwoRowsOfFormsWithTheSeatingOfEachBoardsRoundListedAndPrintedWithF5) {
  FormsApp t;
  t.io.Type("2\r\r1\r3\r\r");  // 2 a row, seating yes, boards 1 and 3, then Enter on 0
  t.io.PressExt(kScanF5);        // 74 columns: listed, F5 prints
  ScoreFormsCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
  EXPECT_EQ(t.ReadFile("Board.004"), ExpectedReport("Board.forms"));
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), AsPrinted(ExpectedReport("Board.forms")));
  EXPECT_NE(t.ReadFile("LPT1.PRN").find('$'), std::string::npos) << "the deals' suits reach the printer";
}

TEST(ScoreForms, MoreRowsThanTablesOnlyWhenTheSettingAsks) {
  FormsApp t;
  t.app.config.values["form_rows"] = "7";
  t.io.Type("3\r\r7\r\rN");  // three a row are too wide to list: not printed
  ScoreFormsCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.ReadFile("Board.004"), ExpectedReport("Board.forms.7rows"));
  EXPECT_EQ(t.Size("LPT1.PRN"), -1);
  // A setting below the table count changes nothing: one form row per table.
  t.app.config.values["form_rows"] = "2";
  EXPECT_EQ(FormTableRows(t.app.tour, t.app.config), 5);
}

TEST(ScoreForms, WithoutSeatingAndWithoutDeals) {
  FormsApp t;
  t.io.Type("2\rN3\r\r");
  t.io.Press(kEsc);  // leaves the listing
  ScoreFormsWithoutDealsCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.ReadFile("Board.004"), ExpectedReport("Board.blank"));
  EXPECT_EQ(t.Size("LPT1.PRN"), -1);
}

TEST(DealPrintout, TenBoardsFourToARowGiveRowsOneToFourFiveToEightNineAndTen) {
  FormsApp t;
  t.io.Type("\r\r10\r4\rТренировка\r\r");  // ... and no analysis
  t.io.Press(kEnter);                          // too wide to list: "Печатать", Yes
  DealPrintoutCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
  const std::string file = t.ReadFile("Diagram.004");
  EXPECT_EQ(file, ExpectedReport("Diagram.deals"));
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), AsPrinted(file)) << "printed at once";
  // The heading lines of the three rows, as the file holds them.
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(t.dir, "Diagram.004", lines));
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
  t.io.Press(kEsc);  // two a row fit the listing
  DealPrintoutCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.ReadFile("Diagram.004"), ExpectedReport("Diagram.deals.bare"));
}

TEST(DealPrintout, EscAtTheFirstBoardLeavesAnEmptyFileAndListsNothing) {
  FormsApp t;
  t.io.Type("\r");
  t.io.Press(27);
  DealPrintoutCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
  EXPECT_EQ(t.Size("Diagram.004"), 0);
  EXPECT_EQ(t.Size("LPT1.PRN"), -1);
}

TEST(DealPrintout, FormsAndHandRecordsOfOneRoundKeepFilesOfTheirOwn) {
  FormsApp t;
  t.io.Type("2\r\r1\r3\r\r");
  t.io.Press(kEsc);
  ScoreFormsCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
  t.io.Type("N2\r4\r2\r\r\r");
  t.io.Press(kEsc);
  DealPrintoutCommand(PrinterOf(t.app), t.app, t.app.run.CurrentRound);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.ReadFile("Board.004"), ExpectedReport("Board.forms"));
  EXPECT_EQ(t.ReadFile("Diagram.004"), ExpectedReport("Diagram.deals.bare"));
}

}  // namespace
