#include "printer/printer.h"

#include <string>

#include "app/printer_state.h"
#include "platform/config.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "printer/suit_glyphs.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/sound.h"
#include "screen/ui.h"

namespace {

// The unit's texts (UTF-8 here, CP866 on the screen).
constexpr const char* kSwitchOnText = " Включите принтер";
constexpr const char* kPressKeyText = "и нажмите любую клавишу";
constexpr const char* kOkText = " OK ";
constexpr const char* kNotReadyText = "  Принтер не готов !";
constexpr const char* kPageLengthPrompt = "Введите длину страницы ";
constexpr const char* kPaperEndQuestion = "Отключить контроль конца бумаги ( нормально включен ) ";
constexpr const char* kLeftMarginPrompt = "Введите размер левого поля ";
constexpr const char* kRightMarginPrompt = "Введите размер правого поля  ";
constexpr const char* kLinesPerSheetPrompt = "Введите число строк на листе (45 - 110) ";
// Two lines of the message box (76 characters a line).
constexpr const char* kCommandRefusedText = "Команда печати из kalvado.cfg каталога данных не выполняется.";
constexpr const char* kCommandRefusedHint = "Команду можно задать в ~/.config/kalvado/kalvado.cfg или в KALVADO_PRINTER";
constexpr const char* kPathRefusedText = "Файл печати вне каталога данных из его kalvado.cfg не принят.";
constexpr const char* kPathRefusedHint = "Его можно задать в ~/.config/kalvado/kalvado.cfg или в KALVADO_PRINTER";
constexpr size_t kMessageLine = 76;

constexpr char kEscByte = 27;
constexpr int kFailureTunes = 5;
constexpr int kNotReadyWaitMs = 3000;

// Slots of the dialog shown when the destination fails in the middle of a
// job: clear of the dialogs' own slots 0-2 (and of slot 3, the lower half
// of slot 2 on a 50-row screen).
constexpr int kFaultScreenSlot = 4;
constexpr int kFaultWindowSlot = 5;

PrinterPort& Port(const PrinterContext& pr) {
  PrinterPort& port = pr.printer.port;
  if (!port.configured) {
    const ProgramSettings settings = ReadSettings(pr.config);
    ConfigurePrinterPort(port, pr.dir, settings.printer, PaperFromSetting(settings.paper));
  }
  return port;
}

bool CheckPrinterIn(const PrinterContext& pr, int window_slot) {
  Console& con = pr.ui.con;
  SaveWindowState(pr.ui, window_slot);
  OpenBox(pr.ui, {26, 14, 54, 22}, kWarningBoxStyle);
  GotoXY(con, 4, 2);
  Write(con, Cp866(kSwitchOnText));
  GotoXY(con, 2, 3);
  Write(con, Cp866(kPressKeyText));
  SetColors(pr.ui, kBlack, kYellow);
  GotoXY(con, 13, 5);
  Write(con, Cp866(kOkText));
  Key key = GetKey(con);
  bool escaped = key.ch == kEsc;
  bool ready = !escaped && PrinterReady(pr);
  if (!ready) {
    // The red of the box stays behind the line: white on it, or blinking
    // light cyan (text colour 139) where bit 7 still blinks.
    if (pr.ui.screen.bright_backgrounds)
      SetColors(pr.ui, kWarningBoxStyle.background, kWarningBoxStyle.text_colour);
    else
      SetTextAttr(con, 4 * 16 | 139);
    GotoXY(con, 5, 7);
    Write(con, Cp866(kNotReadyText));
    Present(con);  // on the screen while the tune plays
    if (!escaped) {
      if (pr.ui.screen.SoundOn)
        TuneFailure(pr.ui, kFailureTunes);
      else
        Delay(con, kNotReadyWaitMs);
    }
  }
  RestoreWindowState(pr.ui, window_slot);
  return ready;
}

// The destination failed in the middle of a job: the operator dialog over
// whatever is on the screen, then the screen as it was.
bool PrinterBackAfterFault(const PrinterContext& pr) {
  PushWindow(pr.ui, kFaultScreenSlot);
  bool ready = CheckPrinterIn(pr, kFaultWindowSlot);
  PopWindow(pr.ui, kFaultScreenSlot);
  return ready;
}

// Keeps offering the operator dialog until the job goes on (true) or the
// operator gives up (false: the rest of the job is dropped).
bool RecoverJob(const PrinterContext& pr, bool ending) {
  PrinterPort& port = Port(pr);
  for (;;) {
    if (!PrinterBackAfterFault(pr)) {
      PrinterPortDiscard(port);
      pr.printer.job_abandoned = !ending;
      return false;
    }
    if (ending ? PrinterPortEndJob(port) : PrinterPortFlush(port)) return true;
  }
}

// A numeric field of the page dialogs: true unless left with Esc.
bool AskField(const PrinterContext& pr, const char* prompt, int row, int column, uint8_t prompt_attr,
              uint8_t field_attr, int low, int high, int16_t& setting, NumberMessage message) {
  int value = setting;
  bool escaped = false;
  EditNumber(pr.ui, Cp866(prompt), row, column, 3, prompt_attr, field_attr, low, high, escaped, value,
             message);
  if (!escaped) setting = static_cast<int16_t>(value);
  return !escaped;
}

}  // namespace

void ResetPrinterState(PrinterState& p) {
  p.PageLength = 65;
  p.LeftMargin = 1;
  p.RightMargin = 80;
  p.TypefaceIndex = 5;
  p.pitch = 10;
}

uint8_t PrinterStatus(const PrinterContext& pr) { return PrinterPortStatus(Port(pr)); }

bool PrinterReady(const PrinterContext& pr) { return PrinterStatusReady(PrinterStatus(pr)); }

// A command named by the data directory's file was not taken: said once a
// run, before the first print.
void SayCommandRefused(const PrinterContext& pr) {
  const std::optional<std::string> refused = ReadSettings(pr.config).refused_printer;
  if (!refused || pr.printer.refusal_shown) return;
  pr.printer.refusal_shown = true;
  const bool command = PrinterSettingRunsCommand(*refused);
  std::string text = Cp866(command ? kCommandRefusedText : kPathRefusedText);
  text.resize(kMessageLine, ' ');
  MessageBox(pr.ui, 6, text + Cp866(command ? kCommandRefusedHint : kPathRefusedHint), 0);
}

bool CheckPrinter(const PrinterContext& pr) {
  SayCommandRefused(pr);
  bool ready = CheckPrinterIn(pr, 0);
  // A print that starts here is a new job, even when an earlier one was
  // given up and never ended.
  if (ready) pr.printer.job_abandoned = false;
  return ready;
}

bool ReadyToPrint(const PrinterContext& pr) {
  SayCommandRefused(pr);
  if (Port(pr).kind != PrinterDestination::kDevice && PrinterReady(pr)) {
    pr.printer.job_abandoned = false;
    return true;
  }
  return CheckPrinter(pr);
}

bool EnsurePrinter(const PrinterContext& pr) {
  SaveScreen(pr.ui, 1);
  // A PDF is made whatever happens at the printer: nobody switches it on.
  bool ready = PrinterMakesPdf(pr) ? ReadyToPrint(pr) : CheckPrinter(pr);
  if (ready) {
    SendEscape(pr, '8');
    ready = EndPrintJob(pr);
  }
  RestoreScreen(pr.ui, 1);
  return ready;
}

bool PrinterSend(const PrinterContext& pr, std::string_view bytes) {
  PrinterPort& port = Port(pr);
  if (pr.printer.job_abandoned) return false;
  if (PrinterPortWrite(port, bytes)) return true;
  return RecoverJob(pr, false);
}

bool SendEscape(const PrinterContext& pr, char command) {
  const char bytes[] = {kEscByte, command};
  return PrinterSend(pr, std::string_view(bytes, 2));
}

bool SendEscape(const PrinterContext& pr, char command, uint8_t parameter) {
  const char bytes[] = {kEscByte, command, static_cast<char>(parameter)};
  return PrinterSend(pr, std::string_view(bytes, 3));
}

bool PrintLine(const PrinterContext& pr, std::string_view line) {
  std::string bytes = PrinterMakesPdf(pr) ? std::string(line) : PrintableSuits(std::string(line));
  bytes += "\r\n";
  return PrinterSend(pr, bytes);
}

bool PrinterMakesPdf(const PrinterContext& pr) {
  const PrinterDestination kind = Port(pr).kind;
  return kind == PrinterDestination::kPdfFile || kind == PrinterDestination::kPdfCommand;
}

void NamePrintJob(const PrinterContext& pr, std::string_view name) { Port(pr).job_name = name; }

bool EndPrintJob(const PrinterContext& pr) {
  PrinterPort& port = Port(pr);
  if (pr.printer.job_abandoned) {
    pr.printer.job_abandoned = false;
    PrinterPortDiscard(port);
    return false;
  }
  if (PrinterPortEndJob(port)) return true;
  return RecoverJob(pr, true);
}

uint8_t LineSpacingFor(int lines) {
  if (lines < 1) lines = 1;
  // 3960 / lines - 1/2 = (7920 - lines) / (2 lines), in whole numbers so
  // that halves are exact and go to the even neighbour.
  long q = 7920L - lines, d = 2L * lines;
  long n = q / d, rest = q % d;
  if (2 * rest > d || (2 * rest == d && n % 2 != 0)) ++n;
  return static_cast<uint8_t>(n);
}

void PageLengthDialog(const PrinterContext& pr) {
  PrinterState& p = pr.printer;
  PushWindow(pr.ui, 1);
  OpenBox(pr.ui, {5, 12, 75, 15}, kPrinterFormBoxStyle);
  GotoXY(pr.ui.con, 1, 1);
  bool entered = AskField(pr, kPageLengthPrompt, 13, 7, 95, 95, 1, kMaxPageLength, p.PageLength,
                          NumberMessage::kLatin);
  if (entered && PrinterReady(pr)) {
    GotoXY(pr.ui.con, 5, 2);
    if (AskYesNo(pr.ui, Cp866(kPaperEndQuestion), 'Y')) {
      SendEscape(pr, '8');
      SendEscape(pr, 'O');
    }
    if (p.PageLength > 60) SendEscape(pr, 'C', static_cast<uint8_t>(p.PageLength));
  }
  EndPrintJob(pr);
  FullWindow(pr.ui.con);
  PopWindow(pr.ui, 1);
}

void MarginsDialog(const PrinterContext& pr) {
  PrinterState& p = pr.printer;
  PushWindow(pr.ui, 1);
  const int left_high = p.narrow_carriage ? 78 : 134;
  OpenBox(pr.ui, {12, 14, 68, 17}, kPrinterFormBoxStyle);
  if (AskField(pr, kLeftMarginPrompt, 15, 13, 95, 95, 0, left_high, p.LeftMargin, NumberMessage::kLatin) &&
      PrinterReady(pr))
    SendEscape(pr, 'l', static_cast<uint8_t>(p.LeftMargin));
  if (AskField(pr, kRightMarginPrompt, 16, 13, 95, 95, 2, 80, p.RightMargin, NumberMessage::kLatin) &&
      PrinterReady(pr))
    SendEscape(pr, 'Q', static_cast<uint8_t>(p.RightMargin));
  EndPrintJob(pr);
  FullWindow(pr.ui.con);
  SetColors(pr.ui, kBlue, kYellow);
  PopWindow(pr.ui, 1);
}

void LinesPerSheetDialog(const PrinterContext& pr) {
  PrinterState& p = pr.printer;
  PushWindow(pr.ui, 0);
  OpenBox(pr.ui, {25, 9, 74, 11}, kNoticeBoxStyle);
  // Esc keeps the page length and sends nothing: the old length may lie
  // outside 45..110, where the spacing would not fit in its byte.
  if (AskField(pr, kLinesPerSheetPrompt, 10, 28, 159, 14, 45, 110, p.PageLength, NumberMessage::kRussian)) {
    SendEscape(pr, '+', LineSpacingFor(p.PageLength));
    EndPrintJob(pr);
  }
  PopWindow(pr.ui, 0);
}
