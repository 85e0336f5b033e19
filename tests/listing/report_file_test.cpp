// Report files: names, creation, the listing with its key line, printing
// with F5, the suit-sign conversion and the list window.
#include <gtest/gtest.h>

#include <string>

#include "listing/report_file.h"
#include "platform/console.h"
#include "printer/printer.h"
#include "screen/box.h"
#include "support/test_app.h"

namespace {

// Compared as a prefix of a screen row. F1, F5 and F6 start at columns 1, 20 and 42, which the
// colour checks below count on, so a changed text moves them.
const char* kKeyLine = "F1 Результаты сдач F5 Напечатать и выйти F6 Имена Остальные клавиши Выход";

// In CP866, one byte a character: seven for the word and its space, so Numbered(40) is nine long.
// Screen checks convert it with Cp866ToUtf8 first.
std::string Numbered(int i) { return Cp866("Строка ") + std::to_string(i); }

// A report of `count` numbered lines, written as the report writers do.
ReportFile WriteReport(TestApp& t, int count, ReportKind kind = ReportKind::kStatus, int number = 5) {
  ReportFile report;
  OpenReport(t.app.dir, report, kind, number);
  for (int i = 1; i <= count; ++i) WriteTextLine(report.file, Numbered(i));
  return report;
}

TEST(ReportFile, NamesAreStemPointAndAtLeastThreeDigits) {
  struct Case {
    ReportKind kind;
    int number;
    const char* name;
  } cases[] = {
      {ReportKind::kStatus, 5, "Status.005"}, {ReportKind::kPair, 12, "Pair.012"},
      {ReportKind::kTable, 100, "Table.100"}, {ReportKind::kNames, 0, "Names.000"},
      {ReportKind::kDeal, 255, "Deal.255"},   {ReportKind::kBoard, 7, "Board.007"},
      {ReportKind::kMatch, 31, "Match.031"},  {ReportKind::kShedule, 0, "Shedule.000"},
      {ReportKind::kMoving, 9, "Moving.009"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportFileName(c.kind, c.number), c.name);
}

TEST(ReportFile, OpenReportStartsANewFileButOnlyNamesThePairFile) {
  TestApp t;
  t.WriteFile("Status.005", "an older report");
  ReportFile status;
  OpenReport(t.app.dir, status, ReportKind::kStatus, 5);
  EXPECT_EQ(status.name, "Status.005");
  EXPECT_TRUE(IsOpen(status.file));
  // The older report stands until the new one is complete, then it is
  // replaced without asking.
  WriteTextLine(status.file, "new");
  EXPECT_EQ(t.ReadFile("Status.005"), "an older report");

  ReportFile pair;
  OpenReport(t.app.dir, pair, ReportKind::kPair, 12);
  EXPECT_EQ(pair.name, "Pair.012");
  EXPECT_FALSE(IsOpen(pair.file));
  EXPECT_EQ(t.Size("Pair.012"), -1);
  CloseText(status.file);
  EXPECT_EQ(t.ReadFile("Status.005"), "new\r\n");
}

TEST(ReportFile, LinesAreCp866WithCrLf) {
  TestApp t;
  ReportFile report = WriteReport(t, 2, ReportKind::kTable, 100);
  CloseText(report.file);
  EXPECT_EQ(t.ReadFile("Table.100"), Numbered(1) + "\r\n" + Numbered(2) + "\r\n");
  // Without the cast a signed char would give -111 here and could not equal 0x91.
  EXPECT_EQ(static_cast<uint8_t>(t.ReadFile("Table.100")[0]), 0x91);  // С in CP866
}

TEST(ReportFile, FailingCreateIsAnIoError) {
  TestApp t;
  // A directory under the report's name makes the create fail, even for a user whom file
  // permissions do not hold back.
  std::filesystem::create_directory(t.Path("Names.000"));
  ReportFile report;
  EXPECT_THROW(OpenReport(t.app.dir, report, ReportKind::kNames, 0), IoError);
}

TEST(ShowReport, LongReportScrollsAndItsLastLinesRemainAboveTheKeyLine) {
  TestApp t;
  ReportFile report = WriteReport(t, 40);
  // Opened for 10 lines though the report has 40, so the screen keeps 25 rows and the list must
  // scroll; 40 would switch to 50 rows. Colours 15 and 1 make attribute 0x1F, 1 * 16 + 15.
  OpenListWindow(t.app, 10, 15, 1);
  t.io.Press(kEsc);
  Key key = ShowReport(PrinterOf(t.app), report);
  EXPECT_EQ(key, CharKey(kEsc));
  EXPECT_FALSE(IsOpen(report.file));
  // 24 lines above the key line: 17 .. 40.
  EXPECT_EQ(t.Row(24), Cp866ToUtf8(Numbered(40)) + std::string(80 - 9, ' '));
  EXPECT_TRUE(t.Row(1).rfind("Строка 17 ", 0) == 0) << t.Row(1);
  EXPECT_FALSE(t.Shows("Строка 16 "));
  EXPECT_TRUE(t.Row(25).rfind(kKeyLine, 0) == 0) << t.Row(25);
  // The labels F1, F5 and F6 in yellow on the list's blue, the rest in its white.
  for (int column : {1, 2, 20, 21, 42, 43}) EXPECT_EQ(AttrAt(t.app.con.vm, column, 25), 0x1E) << column;
  for (int column : {3, 19, 22, 44}) EXPECT_EQ(AttrAt(t.app.con.vm, column, 25), 0x1F) << column;
  EXPECT_EQ(t.Size("LPT1.PRN"), -1);
}

TEST(ShowReport, ShowsTheFirst79CharactersOfALine) {
  TestApp t;
  ReportFile report;
  OpenReport(t.app.dir, report, ReportKind::kMatch, 3);
  WriteTextLine(report.file, std::string(79, 'a') + "bcdef");
  OpenListWindow(t.app, 1, 15, 1);
  t.io.Press('q');
  EXPECT_EQ(ShowReport(PrinterOf(t.app), report), CharKey('q'));
  EXPECT_EQ(t.Row(1), std::string(79, 'a') + " ");
  // The key line holds no Latin b, so one on the screen could come only from the cut-off tail.
  EXPECT_FALSE(t.Shows("b"));
}

TEST(ShowReport, OtherKeysStayAvailableToTheCaller) {
  for (uint8_t scan : {kScanF1, kScanF6}) {
    TestApp t;
    ReportFile report = WriteReport(t, 3);
    OpenListWindow(t.app, 3, 15, 1);
    t.io.PressExt(scan);
    EXPECT_EQ(ShowReport(PrinterOf(t.app), report), ExtKey(scan));
    EXPECT_EQ(t.Size("LPT1.PRN"), -1);
  }
}

TEST(ShowReport, F5WithAReadyPrinterSendsEveryLineWhole) {
  TestApp t;
  ReportFile report;
  OpenReport(t.app.dir, report, ReportKind::kStatus, 5);
  std::string wide = std::string(100, 'w');  // printed whole, unlike on the screen
  std::string suits = std::string("4") + '\x05' + " " + Cp866("Пас");
  WriteTextLine(report.file, wide);
  WriteTextLine(report.file, "");
  WriteTextLine(report.file, suits);
  OpenListWindow(t.app, 3, 15, 1);
  t.io.PressExt(kScanF5);  // a file needs nobody to switch it on: no "Включите принтер"
  EXPECT_EQ(ShowReport(PrinterOf(t.app), report), ExtKey(kScanF5));
  EXPECT_FALSE(ScreenContains(t.io.last_frame, "Включите принтер"));
  // The club of the screen goes out as the sign of the downloaded characters.
  EXPECT_EQ(t.ReadFile("LPT1.PRN"), wide + "\r\n\r\n4& " + Cp866("Пас") + "\r\n");
  // The sign is replaced on the way to the printer; the report on disk keeps byte 05h.
  EXPECT_EQ(t.ReadFile("Status.005"), wide + "\r\n\r\n" + suits + "\r\n");
}

TEST(ShowReport, F5ThroughACommandDestination) {
  TestApp t;
  // The leading | makes the rest a command that gets the printed text as its input. The bytes
  // match the report's since its lines hold no suit codes to convert.
  t.app.config.values["printer"] = "|cat > printed.bin";
  ReportFile report = WriteReport(t, 30);
  OpenListWindow(t.app, 30, 15, 1);
  t.io.PressExt(kScanF5);  // nor a command
  ShowReport(PrinterOf(t.app), report);
  EXPECT_EQ(t.ReadFile("printed.bin"), t.ReadFile("Status.005"));
}

TEST(ShowReport, F5AsksAPrinterDeviceToBeSwitchedOn) {
  TestApp t;
  t.app.config.values["printer"] = "/dev/null";
  // Takes the place of the device's own status. With 0x90 no notice follows the Enter; with 0x80,
  // used further on, it does.
  t.app.printer.port.status_source = [] { return uint8_t{0x90}; };
  ReportFile report = WriteReport(t, 5);
  OpenListWindow(t.app, 5, 15, 1);
  t.io.PressExt(kScanF5);
  t.io.Press(kEnter);  // "и нажмите любую клавишу"
  EXPECT_EQ(ShowReport(PrinterOf(t.app), report), ExtKey(kScanF5));
  // An empty queue shows that the dialog took the Enter, as F5 alone ends the list.
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_FALSE(ScreenContains(t.io.last_frame, "Принтер не готов"));
}

TEST(ShowReport, F5WithAFileThatCannotBeWrittenShowsThePrinterBox) {
  TestApp t;
  // The missing directory makes opening the output fail. ShowReport still returns F5, so the
  // caller does not learn of the failure from the key.
  t.app.config.values["printer"] = "no-such-dir/out.prn";
  ReportFile report = WriteReport(t, 5);
  OpenListWindow(t.app, 5, 15, 1);
  t.io.PressExt(kScanF5);
  t.io.Press(kEnter);
  EXPECT_EQ(ShowReport(PrinterOf(t.app), report), ExtKey(kScanF5));
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "  Принтер не готов !"));
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(ShowReport, F5WithThePrinterNotReadyShowsTheNoticeAndSendsNothing) {
  TestApp t;
  t.app.config.values["printer"] = "/dev/null";
  t.app.printer.port.status_source = [] { return uint8_t{0x80}; };
  ReportFile report = WriteReport(t, 5);
  OpenListWindow(t.app, 5, 15, 1);
  t.io.PressExt(kScanF5);
  t.io.Press(kEnter);
  EXPECT_EQ(ShowReport(PrinterOf(t.app), report), ExtKey(kScanF5));
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "  Принтер не готов !"));
  EXPECT_EQ(t.app.printer.port.fd, -1);  // the device was never written to
  EXPECT_TRUE(t.app.printer.port.pending.empty());
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(ShowReport, F5AndEscInThePrinterDialogPrintsNothing) {
  TestApp t;
  t.app.config.values["printer"] = "/dev/null";
  // The same status as in the test without a notice, so the Esc alone makes the difference.
  t.app.printer.port.status_source = [] { return uint8_t{0x90}; };
  ReportFile report = WriteReport(t, 5);
  OpenListWindow(t.app, 5, 15, 1);
  t.io.PressExt(kScanF5);
  t.io.Press(kEsc);
  ShowReport(PrinterOf(t.app), report);
  EXPECT_EQ(t.app.printer.port.fd, -1);  // the device was never written to
  EXPECT_TRUE(t.app.printer.port.pending.empty());
  // No time passed: Esc ends the dialog without a wait for the printer.
  EXPECT_EQ(t.io.elapsed_ms, 0);
}

TEST(ListWindow, FiftyRowsFrom23LinesAndBackTo25) {
  TestApp t;
  OpenListWindow(t.app, 22, 15, 1);
  EXPECT_EQ(ScreenRows(t.app.con), 25);
  // 23 lines is the first count that gets 50 rows; 22 still leaves 25. Attribute 0x1E is 1 * 16 +
  // 14, from the two colours.
  OpenListWindow(t.app, 23, 14, 1);
  EXPECT_EQ(ScreenRows(t.app.con), 50);
  EXPECT_EQ(t.app.con.win_bottom, 50);
  EXPECT_EQ(t.app.con.text_attr, 0x1E);
  OpenListWindow(t.app, 5, 15, 1);
  EXPECT_EQ(ScreenRows(t.app.con), 25);
  OpenListWindow(t.app, 40, 15, 1);
  CloseListWindow(t.app);
  EXPECT_EQ(ScreenRows(t.app.con), 25);
  EXPECT_EQ(t.app.con.win_bottom, 25);
}

TEST(ListWindow, TallReportIsListedOnFiftyRows) {
  TestApp t;
  ReportFile report = WriteReport(t, 60);
  OpenListWindow(t.app, 60, 15, 1);
  t.io.Press(kEnter);
  ShowReport(PrinterOf(t.app), report);
  // The key line takes row 50, which leaves 49 for the report: 60 - 49 + 1 = 12 is the first line
  // in view.
  EXPECT_TRUE(t.Row(49).rfind("Строка 60 ", 0) == 0) << t.Row(49);
  EXPECT_TRUE(t.Row(1).rfind("Строка 12 ", 0) == 0) << t.Row(1);
  EXPECT_TRUE(t.Row(50).rfind(kKeyLine, 0) == 0);
}

// A text of fewer than ten characters becomes 14 blanks whatever it holds; nine still fall under
// this rule. From ten on, mode 2 turns $ # @ & into the codes 06 03 04 05, and mode 3 does the
// same with S H D C in either case.
TEST(ConvertSuitCodes, BothModesAndTheShortTextRule) {
  struct Case {
    std::string text;
    int mode;
    std::string result;
  } cases[] = {
      // A short contract becomes 14 blanks.
      {"4&", 2, std::string(14, ' ')},
      {"", 2, std::string(14, ' ')},
      {"123456789", 3, std::string(14, ' ')},
      // Signs in mode 2, letters kept.
      {"AKQ$ 10#@& CS", 2, "AKQ\x06 10\x03\x04\x05 CS"},
      // Letters of either case in mode 3, signs kept.
      {"S H D C s h d c &", 3, "\x06 \x03 \x04 \x05 \x06 \x03 \x04 \x05 &"},
      // Other modes change nothing but the length rule.
      {"$#@& SHDC x", 1, "$#@& SHDC x"},
  };
  for (auto c : cases) {
    // ConvertSuitCodes works in place, so a copy is passed and c.text stays for the failure
    // message.
    std::string text = c.text;
    ConvertSuitCodes(text, c.mode);
    EXPECT_EQ(text, c.result) << c.text << " mode " << c.mode;
  }
}

// The other side of the limit: "4& doubled" is exactly ten long, so it is converted rather than
// blanked.
TEST(ConvertSuitCodes, TenCharactersAreKept) {
  std::string text = "4& doubled";
  ConvertSuitCodes(text, 2);
  EXPECT_EQ(text, "4\x05 doubled");
}

}  // namespace
