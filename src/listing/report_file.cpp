#include "listing/report_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/console.h"
#include "platform/cp866.h"
#include "printer/printer.h"
#include "screen/ui.h"
#include "store/board.h"
#include "screen/box.h"
#include "screen/dialogs.h"

namespace {

constexpr const char* kKeyLine =
    "F1 Результаты сдач F5 Напечатать и выйти F6 Имена Остальные клавиши Выход";

constexpr std::array<std::string_view, 10> kStems = {
    "Deal", "Pair", "Table", "Board", "Status", "Match", "Shedule", "Names", "Moving", "Diagram",
};

constexpr const char* kPrintQuestion = "Печатать ";

constexpr size_t kListWidth = 79;
constexpr size_t kShortText = 10;
constexpr size_t kBlankText = 14;
constexpr int kTallList = 23;

}  // namespace

std::string_view ReportStem(ReportKind kind) {
  size_t i = static_cast<size_t>(kind) - 1;
  return i < kStems.size() ? kStems[i] : std::string_view("Report");
}

std::string ReportFileName(ReportKind kind, int number) {
  std::string digits = std::to_string(number < 0 ? 0 : number);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return std::string(ReportStem(kind)) + "." + digits;
}

void OpenReport(const std::filesystem::path& dir, ReportFile& report, ReportKind kind, int number) {
  CloseText(report.file);
  report.name = ReportFileName(kind, number);
  if (kind == ReportKind::kPair) return;
  if (const FileResult r = CreateText(report.file, dir, report.name); !r)
    throw IoError(report.name, r.error, "create " + report.name + ": " + r.Reason());
}

void WriteReportLines(ReportFile& report, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) WriteTextLine(report.file, line);
}

Key ShowReport(const PrinterContext& pr, ReportFile& report) {
  CloseText(report.file);
  std::vector<std::string> lines;
  ReadTextLines(pr.dir, report.name, lines);
  return ShowReportLines(pr, report, lines);
}

Key ShowReportLines(const PrinterContext& pr, ReportFile& report, const std::vector<std::string>& lines) {
  Console& con = pr.ui.con;
  CloseText(report.file);
  for (const std::string& line : lines) {
    Write(con, std::string_view(line).substr(0, kListWidth));
    WriteLn(con);
  }
  const std::string key_line = Cp866(kKeyLine);
  FastWrite(con, key_line, ScreenRows(con), 1, con.text_attr);
  // The key labels stand out in yellow.
  for (const char* label : {"F1", "F5", "F6"})
    if (const size_t at = key_line.find(label); at != std::string::npos)
      ChangeAttr(con, ScreenRows(con), static_cast<int>(at) + 1, 2, static_cast<uint8_t>((con.text_attr & 0xF0) | 14));
  Key key = GetKey(con);
  if (key == ExtKey(kScanF5) && ReadyToPrint(pr)) PrintReport(pr, report);
  return key;
}

bool PrintReport(const PrinterContext& pr, const ReportFile& report) {
  // The file again from the start: what is printed is what is on disk.
  std::vector<std::string> lines;
  if (!ReadTextLines(pr.dir, report.name, lines)) lines.clear();
  NamePrintJob(pr, report.name);
  for (const std::string& line : lines)
    if (!PrintLine(pr, line)) break;
  return EndPrintJob(pr);
}

void ListOrPrint(const PrinterContext& pr, ReportFile& report) {
  CloseText(report.file);
  std::vector<std::string> lines;
  if (!ReadTextLines(pr.dir, report.name, lines) || lines.empty()) return;
  const bool fits =
      std::all_of(lines.begin(), lines.end(), [](const std::string& l) { return l.size() <= kListWidth; });
  if (fits) {
    OpenListWindow(pr.ui, static_cast<int>(lines.size()), pr.ui.screen.std_text, pr.ui.screen.std_background);
    ShowReport(pr, report);
    CloseListWindow(pr.ui);
    SetStandardColors(pr.ui);
  } else if (AskYesNoInBox(pr.ui, Cp866(kPrintQuestion), 'Y') && ReadyToPrint(pr)) {
    PrintReport(pr, report);
  }
}

void ConvertSuitCodes(std::string& text, int mode) {
  // The printable signs or the letters of the suits become their glyphs.
  const char* from = mode == 2 ? kSuitTyped : mode == 3 ? kSuitLetters : nullptr;
  if (from) {
    for (char& c : text) {
      char key = mode == 3 ? static_cast<char>(Cp866Upper(static_cast<uint8_t>(c))) : c;
      for (int suit = kClubs; suit >= kSpades; --suit)
        if (key == from[suit]) c = static_cast<char>(kSuitSign[suit]);
    }
  }
  if (text.size() < kShortText) text.assign(kBlankText, ' ');
}

void OpenListWindow(Ui& ui, int lines, int text_colour, int background) {
  int rows = lines >= kTallList ? 50 : 25;
  if (ScreenRows(ui.con) != rows) SetScreenRows(ui.con, rows);
  OpenBox(ui, {1, 1, 80, rows}, PlainBoxStyle(background, text_colour, text_colour));
}

void CloseListWindow(Ui& ui) {
  if (ScreenRows(ui.con) != 25) SetScreenRows(ui.con, 25);
  FullWindow(ui.con);
}
