// The PDF destinations: the printer stream of real printouts rendered as the
// printer would print it, read back with poppler's tools.
#include <gtest/gtest.h>

#include <algorithm>

#include "deals/deal_build.h"
#include "platform/printer_port.h"
#include "printer/printer.h"
#include "printer/suit_glyphs.h"
#include "reports/board_results.h"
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
  CommandForItem(50)(t.app, 0);
  t.io.Press(kEnter);  // the schedule's second screen page
  t.io.Type("Y");
  FullScheduleCommand(PrinterOf(t.app), t.app);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(std::filesystem::path(t.app.printer.port.last_pdf).filename(), "Shedule.000.pdf")
      << "named after the report, in the data directory";
  const auto pdf = t.Path("Shedule.000.pdf");
  const std::vector<std::string> printed = Utf8Lines(PrintedScheduleLines(t.app));
  ASSERT_EQ(printed.size(), 66u);
  ASSERT_EQ(PageCount(pdf), 2);
  // 152 columns of 0.1 inch brought down to A4's width less its two borders
  // of 149/360 inch (10.5 mm).
  const double pitch = 7.2 * (2976.0 - 2 * 149) / (152 * 36);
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
    ASSERT_TRUE(EnsurePrinter(PrinterOf((t.io.Press(kEnter), t.app))));  // ESC 8 alone: nothing printed
    for (int job = 0; job < 2; ++job) {
      NamePrintJob(PrinterOf(t.app), "Names.000");
      ASSERT_TRUE(PrintLine(PrinterOf(t.app), "AB"));
      ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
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
  ASSERT_TRUE(PrinterReady(PrinterOf(t.app)));
  ASSERT_TRUE(PrintLine(PrinterOf(t.app), Cp866("Итоги")));
  ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(t.ReadFile("job.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(PageLines(t.Path("job.pdf")), (std::vector<std::vector<std::string>>{{"Итоги"}}));

  // A spooler that refuses the job: the operator dialog, then Esc drops it.
  ConfigurePrinterPort(t.app.printer.port, t.dir, std::string("pdf|cat > /dev/null; exit 2"));
  t.io.Press(kEsc);
  ASSERT_TRUE(PrintLine(PrinterOf(t.app), "AB"));
  EXPECT_FALSE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_TRUE(t.app.printer.port.pending.empty());
}

TEST(PdfPrinter, DownloadedSignsAreDrawnFromTheirBitmaps) {
  // The download as the printer menu sends it to a printer.
  TestApp t;
  DownloadSuitGlyphs(PrinterOf(t.app));
  const std::string download = t.ReadFile("LPT1.PRN");
  ASSERT_EQ(download.size(), 88u);

  ConfigurePrinterPort(t.app.printer.port, t.dir, std::string("pdf:out.pdf"));
  const std::string line = "4& 3@ 2# 1$";  // a contract line: the sign follows the level
  ASSERT_TRUE(PrintLine(PrinterOf(t.app), line));     // before the download: the signs themselves
  ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(PageLines(t.Path("out.pdf")), (std::vector<std::vector<std::string>>{{line}}));

  ASSERT_TRUE(PrinterSend(PrinterOf(t.app), download));
  ASSERT_TRUE(PrintLine(PrinterOf(t.app), line));
  ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
  const auto pdf = t.Path("out-2.pdf");
  EXPECT_EQ(PageLines(pdf), (std::vector<std::vector<std::string>>{{"4  3  2  1"}})) << "the signs are drawn, not text";

  // At 360 dots per inch a cell of 10 per inch is 36 dots wide and the row
  // 60 high; the sheet's border is 149 dots on every side.
  const Grey page = RenderPage(pdf, 1, 360, t.dir);
  ASSERT_GT(page.width, 0);
  auto cell = [&](int column) { return page.Inked(149 + 36 * column, 149, 149 + 36 * (column + 1), 209); };
  for (int column : {1, 4, 7, 10}) EXPECT_GT(cell(column), 150) << "suit in column " << column;
  for (int column : {2, 5, 8, 11}) EXPECT_EQ(cell(column), 0) << "blank column " << column;
  // The club's stem (column 5 of the bitmap, all eight dots) runs down the middle of its cell.
  const int stem_x = 149 + 36 + 3 * 4 + 1;
  int dark_rows = 0;
  for (int y = 149; y < 209; ++y) dark_rows += page.At(stem_x, y) < 128;
  EXPECT_GE(dark_rows, 30);
}

TEST(PdfPrinter, SuitsAreTextInAPdfAndTheDownloadedSignsOnAPrinter) {
  // The screen's suit bytes in a contract line and a hand.
  const std::string line = Cp866("4\x06 3\x03 2\x04 1\x05  \x06 AKQ");
  TestApp t;
  t.app.config.values["printer"] = "pdf:out.pdf";
  ASSERT_TRUE(PrintLine(PrinterOf(t.app), line));
  ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
  EXPECT_EQ(PageLines(t.Path("out.pdf")), (std::vector<std::vector<std::string>>{{"4♠ 3♥ 2♦ 1♣  ♠ AKQ"}}));
  // Hearts and diamonds in red: the page has red ink, and only there.
  const std::string ppm = t.Path("colour").string();
  pdf_test::Output("pdftoppm -r 72 -singlefile " + Quoted(t.Path("out.pdf")) + " " + Quoted(ppm));
  std::ifstream in(ppm + ".ppm", std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  in.get();
  std::string rgb(static_cast<size_t>(w) * h * 3, '\0');
  in.read(rgb.data(), static_cast<std::streamsize>(rgb.size()));
  int red = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
    const int r = static_cast<uint8_t>(rgb[i]), g = static_cast<uint8_t>(rgb[i + 1]);
    red += r > 150 && g < 100;
  }
  EXPECT_GT(red, 0) << "hearts and diamonds are red";

  // The card symbols command has nothing to do for a PDF: it says so, and no file is made.
  t.io.Press(kEnter);
  DispatchChoice(t.app, {18, kEnter});
  EXPECT_TRUE(t.io.keys.empty()) << "no printer box, one key for the message";
  EXPECT_FALSE(t.app.printer.card_symbols_loaded);
  EXPECT_FALSE(std::filesystem::exists(t.Path("out-2.pdf")));

  // A printer gets the signs of the downloaded characters in their place.
  TestApp p;
  ASSERT_TRUE(PrintLine(PrinterOf(p.app), line));
  ASSERT_TRUE(EndPrintJob(PrinterOf(p.app)));
  EXPECT_EQ(p.ReadFile("LPT1.PRN"), Cp866("4$ 3# 2@ 1&  $ AKQ") + "\r\n");
}

TEST(PdfPrinter, LetterPaperAndAnUnknownCodeLeaveNoTrace) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:out.pdf";
  t.app.config.values["paper"] = "Letter";
  ASSERT_TRUE(PrinterSend(PrinterOf(t.app), "\x1B!\x01"));  // master select: not one the program sends
  ASSERT_TRUE(PrintLine(PrinterOf(t.app), "AB"));
  ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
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
  ASSERT_TRUE(PrinterSend(PrinterOf(t.app), job));
  ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
  ASSERT_EQ(PageCount(t.Path("out.pdf")), 1);
  const double fit = (4209.0 - 2 * 149) / 360 / (100.0 / 6);
  EXPECT_EQ(PageLines(t.Path("out.pdf"), 7.2 * fit), (std::vector<std::vector<std::string>>{lines}));
}

TEST(PdfPrinter, TextKeepsTenMillimetresFromEveryEdge) {
  // Office printers cannot print the outer 4 to 5 mm of a sheet.
  auto lines = [](int count, int columns, const std::string& head = "") {
    std::string job = head;
    for (int i = 0; i < count; ++i) job += std::string(static_cast<size_t>(columns), i % 2 ? 'W' : '#') + "\r\n";
    return job;
  };
  const std::string esc = "\x1B";
  struct Case {
    const char* what;
    std::string paper;
    std::string job;
  } cases[] = {
      {"the sheet's own length, 82 columns", "a4", lines(70, 82)},
      {"Letter", "letter", lines(70, 82)},
      {"page length 65, the left margin at 10", "a4", lines(65, 82, esc + "C" + "\x41" + esc + "l\x0A")},
      {"152 columns", "a4", lines(10, 152)},
      {"100 lines on one page", "letter", lines(100, 40, esc + "C" + "\x64")},
      {"condensed, 15 per inch", "a4", lines(60, 130, esc + "g")},
  };
  constexpr double kTenMm = 72 / 25.4 * 10;
  for (const auto& c : cases) {
    TestApp t;
    t.app.config.values["printer"] = "pdf:out.pdf";
    t.app.config.values["paper"] = c.paper;
    ASSERT_TRUE(PrinterSend(PrinterOf(t.app), c.job));
    ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
    const std::vector<WordBox> boxes = WordBoxes(t.Path("out.pdf"));
    ASSERT_FALSE(boxes.empty()) << c.what;
    double left = 1e9, top = 1e9, right = 1e9, bottom = 1e9;
    for (const WordBox& b : boxes) {
      left = std::min(left, b.x_min);
      top = std::min(top, b.y_min);
      right = std::min(right, b.page_width - b.x_max);
      bottom = std::min(bottom, b.page_height - b.y_max);
    }
    EXPECT_GE(left, kTenMm) << c.what;
    EXPECT_GE(top, kTenMm) << c.what;
    EXPECT_GE(right, kTenMm) << c.what;
    EXPECT_GE(bottom, kTenMm) << c.what;
  }
}

TEST(PdfPrinter, DealPrintoutReadsAsItsLinesWithTheSuits) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:";
  DealRandom r{4711};
  std::vector<DealPicture> pictures = {DrawDealPicture(BuildBoard(r)), DrawDealPicture(BuildBoard(r))};
  const std::vector<std::string> lines = DealRowLines(1, pictures, true);
  NamePrintJob(PrinterOf(t.app), "Diagram.001");
  for (const std::string& line : lines) ASSERT_TRUE(PrintLine(PrinterOf(t.app), line));
  ASSERT_TRUE(EndPrintJob(PrinterOf(t.app)));
  // Every suit where the screen shows it, the columns as on the screen.
  std::vector<std::string> expected;
  int suits = 0;
  for (const std::string& line : lines) {
    for (char c : line) suits += c >= 3 && c <= 6;
    expected.push_back(Cp866ToUtf8(line));
  }
  EXPECT_EQ(suits, 2 * 16) << "four suits in each of four hands of two boards";
  const auto pdf = t.Path("Diagram.001.pdf");
  EXPECT_EQ(PageLines(pdf), (std::vector<std::vector<std::string>>{Dedented(expected)}));
  EXPECT_EQ(t.app.printer.port.skipped_codes, 0);
}

TEST(PdfPrinter, BoardResultsWithContractsAndDealsKeepTheirSuitsAndColumns) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:";
  // 8 pairs, 2 boards a match: round 1 is boards 1 and 2 at 4 tables.
  t.app.tour.wp.pairs = 8;
  t.app.tour.wp.boards_per_match = 2;
  const char* contracts[] = {"4$", "3#x", "2@", "1&"};  // as typed: the signs
  for (int b = 1; b <= 2; ++b)
    for (int tb = 1; tb <= 4; ++tb) {
      TableResult& r = t.app.tour.grid.at(b, tb);
      r.ns_pair = static_cast<uint8_t>(tb);
      r.ew_pair = static_cast<uint8_t>(9 - tb);
      r.contract = std::string(contracts[tb - 1]) + " N  +1  ";
      r.score = static_cast<int16_t>(100 * tb);
      r.datum = 150;
      r.imps = static_cast<int16_t>(tb - 2);
    }
  DealRandom random{27};
  std::string bytes;
  for (int b = 1; b <= 2; ++b) {
    const auto rec = EncodeDealPicture(DrawDealPicture(BuildBoard(random)));
    bytes.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  }
  t.WriteFile("boards.98", bytes);
  ASSERT_TRUE(OpenRecords(t.app.files.boards, t.dir, "boards.98", kDealPictureSize));
  t.app.run.CurrentRound = 1;
  t.app.run.CurrentYear = 1998;
  t.io.Type("YY2");  // contracts, deals, two boards a row
  t.io.Press(kEnter);
  t.io.PressExt(kScanF5);
  BoardResultsCommand(PrinterOf(t.app), t.app, 1);
  EXPECT_TRUE(t.io.keys.empty());

  // The file as the screen lists it, the tabs at every 8th column as the
  // printer sets them; the suits where the screen has them.
  std::vector<std::string> file;
  ASSERT_TRUE(ReadTextLines(t.dir, "Deal.001", file));
  std::vector<std::string> expected;
  size_t widest = 0;
  int suits = 0;
  for (const std::string& line : file) {
    std::string laid;
    for (char c : line) {
      if (c == '\t') laid.resize((laid.size() / 8 + 1) * 8, ' ');
      else laid += c;
      suits += c >= 3 && c <= 6;
    }
    widest = std::max(widest, RightTrimmed(laid).size());
    expected.push_back(Cp866ToUtf8(laid));
  }
  EXPECT_EQ(suits, 2 * 4 + 2 * 16) << "a suit in each contract, four in each hand";
  const double fit = std::min(1.0, (2976.0 - 2 * 149) / (static_cast<double>(widest) * 36));
  EXPECT_EQ(PageLines(t.Path("Deal.001.pdf"), 7.2 * fit), (std::vector<std::vector<std::string>>{Dedented(expected)}));
  EXPECT_EQ(t.app.printer.port.skipped_codes, 0);
}
