// The PDF destinations: the printer stream of real printouts rendered as the
// printer would print it, read back with poppler's tools.
#include <gtest/gtest.h>

#include <algorithm>

#include "deals/deal_build.h"
#include "platform/printer_port.h"
#include "printer/printer.h"
#include "printer/suit_glyphs.h"
#include "reports/score_forms.h"
#include "schedule/schedule_report.h"
#include "schedule/seating.h"
#include "shell/item_table.h"
#include "support/setup_fixture.h"
#include "printer/pdf_tools.h"

using namespace setup_test;
using namespace pdf_test;

// fontconfig keeps allocations of its own configuration, read once per
// process when the font is looked up, without a pointer to them; none is ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// CP866 lines of a report as the PDF's text should read them.
std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp866) {
  std::vector<std::string> out;
  for (const auto& l : cp866) out.push_back(Cp866ToUtf8(l));
  return Dedented(out);
}

void NamesTyped(TestApp& t) {
  CreateThroughSchedule(t, {"8", "16", "4", false, nullptr});
  TypeFromTerminal(t, "Иванов - Петров|Москва");
  t.io.Press(kEnter);
  TypeFromTerminal(t, "Smith & Jones ╔═╗");
  t.io.PressExt(kScanF10);
  DispatchChoice(t.app, {3, kEnter});
}

}  // namespace

TEST(PdfPrinter, NamesListPrintsAsItsReportFileReads) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:out.pdf";
  NamesTyped(t);
  t.io.PressExt(kScanF5);  // a PDF needs nobody to switch it on
  DispatchChoice(t.app, {16, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  std::vector<std::string> report;
  ASSERT_TRUE(ReadTextLines(t.dir, "Names.000", report));
  ASSERT_EQ(PageCount(t.Path("out.pdf")), 1);
  auto pages = PageLines(t.Path("out.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], Utf8Lines(report));
  EXPECT_EQ(t.app.printer.port.skipped_codes, 0);
}

TEST(PdfPrinter, LongScheduleIsCutByThePageLengthAndScaledToTheSheetsWidth) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:";
  t.app.tour.wp.pairs = 32;  // 16 tables: 152 columns, 66 lines
  t.app.tour.wp.boards_per_match = 2;
  GenerateSeating(t.app);
  // "Страница": 61 lines, the paper-end question answered No (ESC C 61).
  t.io.Type("61");
  t.io.Press(kEnter);
  t.io.Type("N");
  t.app.run.ItemCode = 50;
  CommandForItem(50)(t.app);
  t.io.Press(kEnter);  // the schedule's second screen page
  t.io.Type("Y");
  FullScheduleCommand(t.app);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(std::filesystem::path(t.app.printer.port.last_pdf).filename(), "Shedule.000.pdf")
      << "named after the report, in the data directory";
  const auto pdf = t.Path("Shedule.000.pdf");
  const std::vector<std::string> printed = Utf8Lines(PrintedScheduleLines(t.app));
  ASSERT_EQ(printed.size(), 66u);
  ASSERT_EQ(PageCount(pdf), 2);
  // 152 columns of 0.1 inch brought down to the 8.07 inches of A4 between its borders.
  const double pitch = 7.2 * (8.27 - 0.2) / 15.2;
  auto pages = PageLines(pdf, pitch);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], std::vector<std::string>(printed.begin(), printed.begin() + 61));
  EXPECT_EQ(pages[1], std::vector<std::string>(printed.begin() + 61, printed.end()));
  EXPECT_EQ(Info(pdf, "Page size").substr(0, 16), "595.276 x 841.89") << "A4";
}

TEST(PdfPrinter, EveryJobGetsAFileOfItsOwnAndSettingsMakeNone) {
  struct Case {
    std::string setting;
    std::vector<std::string> files;  // of two print jobs named "Names.000"
  } cases[] = {
      {"pdf:out.pdf", {"out.pdf", "out-2.pdf"}},
      {"pdf:", {"Names.000.pdf", "Names.000-2.pdf"}},
      {"pdf:sub/", {"sub/Names.000.pdf", "sub/Names.000-2.pdf"}},
      {"pdf:sub/list", {"sub/list", "sub/list-2"}},
  };
  for (const auto& c : cases) {
    TestApp t;
    std::filesystem::create_directory(t.Path("sub"));
    t.app.config.values["printer"] = c.setting;
    t.WriteFile("LPT1.PRN", "");
    ASSERT_TRUE(EnsurePrinter((t.io.Press(kEnter), t.app)));  // ESC 8 alone: nothing printed
    for (int job = 0; job < 2; ++job) {
      NamePrintJob(t.app, "Names.000");
      ASSERT_TRUE(PrintLine(t.app, "AB"));
      ASSERT_TRUE(EndPrintJob(t.app));
    }
    std::vector<std::string> made;
    for (const auto& e : std::filesystem::recursive_directory_iterator(t.dir))
      if (e.is_regular_file() && e.path().filename() != "LPT1.PRN")
        made.push_back(std::filesystem::relative(e.path(), t.dir).string());
    std::sort(made.begin(), made.end());
    std::vector<std::string> want = c.files;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(made, want) << c.setting;
    EXPECT_EQ(PageLines(t.Path(c.files[1])), (std::vector<std::vector<std::string>>{{"AB"}})) << c.setting;
  }
}

TEST(PdfPrinter, CommandGetsTheWholePdfAndAFailingOneCountsAsNotReady) {
  TestApp t;
  t.app.config.values["printer"] = "pdf|cat > job.pdf";
  ASSERT_TRUE(PrinterReady(t.app));
  ASSERT_TRUE(PrintLine(t.app, Cp866("Итоги")));
  ASSERT_TRUE(EndPrintJob(t.app));
  EXPECT_EQ(t.ReadFile("job.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(PageLines(t.Path("job.pdf")), (std::vector<std::vector<std::string>>{{"Итоги"}}));

  // A spooler that refuses the job: the operator dialog, then Esc drops it.
  ConfigurePrinterPort(t.app.printer.port, t.dir, std::string("pdf|cat > /dev/null; exit 2"));
  t.io.Press(kEsc);
  ASSERT_TRUE(PrintLine(t.app, "AB"));
  EXPECT_FALSE(EndPrintJob(t.app));
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_TRUE(t.app.printer.port.pending.empty());
}

TEST(PdfPrinter, DownloadedSuitsAreDrawnFromTheirBitmaps) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:out.pdf";
  const std::string line = "4& 3@ 2# 1$";  // a contract line: the sign follows the level
  ASSERT_TRUE(PrintLine(t.app, line));     // before the download: the signs themselves
  ASSERT_TRUE(EndPrintJob(t.app));
  EXPECT_EQ(PageLines(t.Path("out.pdf")), (std::vector<std::vector<std::string>>{{line}}));

  t.app.run.ItemCode = 18;
  DownloadSuitGlyphs(t.app);
  EXPECT_TRUE(t.app.run.card_symbols_loaded);
  ASSERT_TRUE(PrintLine(t.app, line));
  ASSERT_TRUE(EndPrintJob(t.app));
  const auto pdf = t.Path("out-2.pdf");
  EXPECT_EQ(PageLines(pdf), (std::vector<std::vector<std::string>>{{"4  3  2  1"}})) << "the suits are drawn, not text";

  // At 360 dots per inch a cell of 10 per inch is 36 dots wide and the row
  // 60 high; the sheet's border is 36 dots at the side, 90 at the top.
  const Grey page = RenderPage(pdf, 1, 360, t.dir);
  ASSERT_GT(page.width, 0);
  auto cell = [&](int column) { return page.Inked(36 + 36 * column, 90, 36 + 36 * (column + 1), 150); };
  for (int column : {1, 4, 7, 10}) EXPECT_GT(cell(column), 150) << "suit in column " << column;
  for (int column : {2, 5, 8, 11}) EXPECT_EQ(cell(column), 0) << "blank column " << column;
  // The club's stem (column 5 of the bitmap, all eight dots) runs down the middle of its cell.
  const int stem_x = 36 + 36 + 3 * 4 + 1;
  int dark_rows = 0;
  for (int y = 90; y < 150; ++y) dark_rows += page.At(stem_x, y) < 128;
  EXPECT_GE(dark_rows, 30);
}

TEST(PdfPrinter, LetterPaperAndAnUnknownCodeLeaveNoTrace) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:out.pdf";
  t.app.config.values["paper"] = "Letter";
  ASSERT_TRUE(PrinterSend(t.app, "\x1B!\x01"));  // master select: not one the program sends
  ASSERT_TRUE(PrintLine(t.app, "AB"));
  ASSERT_TRUE(EndPrintJob(t.app));
  EXPECT_EQ(t.app.printer.port.skipped_codes, 1);
  EXPECT_EQ(PageLines(t.Path("out.pdf")), (std::vector<std::vector<std::string>>{{"AB"}}));
  EXPECT_EQ(Info(t.Path("out.pdf"), "Page size").substr(0, 9), "612 x 792");
}

TEST(PdfPrinter, PageLongerThanTheSheetIsScaledNotCut) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:out.pdf";
  std::vector<std::string> lines;
  std::string job = "\x1B" "C" "\x64";  // 100 lines of 1/6 inch: 16.7 inches
  for (int i = 1; i <= 100; ++i) {
    lines.push_back("line " + std::to_string(i));
    job += lines.back() + "\r\n";
  }
  ASSERT_TRUE(PrinterSend(t.app, job));
  ASSERT_TRUE(EndPrintJob(t.app));
  ASSERT_EQ(PageCount(t.Path("out.pdf")), 1);
  const double fit = (841.89 / 72 - 0.5) / (100.0 / 6);
  EXPECT_EQ(PageLines(t.Path("out.pdf"), 7.2 * fit), (std::vector<std::vector<std::string>>{lines}));
}

TEST(PdfPrinter, DealPrintoutReadsAsItsLinesWithTheSuitsDrawn) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:";
  t.app.run.ItemCode = 18;
  DownloadSuitGlyphs(t.app);
  DealRandom r{4711};
  std::vector<DealPicture> pictures = {DrawDealPicture(BuildBoard(r)), DrawDealPicture(BuildBoard(r))};
  const std::vector<std::string> lines = DealRowLines(1, pictures, true);
  NamePrintJob(t.app, "Board.001");
  for (const std::string& line : lines) ASSERT_TRUE(PrintLine(t.app, line));
  ASSERT_TRUE(EndPrintJob(t.app));
  // The suit signs are drawn from their bitmaps, not set as text: the text
  // has blanks where they stand.
  std::vector<std::string> expected;
  int signs = 0;
  for (std::string line : lines) {
    for (char& c : line)
      if (c == '&' || c == '@' || c == '#' || c == '$') c = ' ', ++signs;
    expected.push_back(Cp866ToUtf8(line));
  }
  EXPECT_EQ(signs, 2 * 16) << "four suits in each of four hands of two boards";
  const auto pdf = t.Path("Board.001.pdf");
  EXPECT_EQ(PageLines(pdf), (std::vector<std::vector<std::string>>{Dedented(expected)}));
  EXPECT_EQ(t.app.printer.port.skipped_codes, 0);
}
