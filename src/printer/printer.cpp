#include "printer/printer.h"

#include <string>

#include "app/app.h"
#include "platform/config.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "printer/suit_glyphs.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/sound.h"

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

PrinterPort& Port(App& app) {
  PrinterPort& port = app.printer.port;
  if (!port.configured) {
    const ProgramSettings settings = ReadSettings(app.config);
    ConfigurePrinterPort(port, app.dir, settings.printer, PaperFromSetting(settings.paper));
  }
  return port;
}

bool CheckPrinterIn(App& app, int window_slot) {
  Console& con = app.con;
  SaveWindowState(app, window_slot);
  OpenBox(app, {26, 14, 54, 22}, kWarningBoxStyle);
  GotoXY(con, 4, 2);
  Write(con, Cp866(kSwitchOnText));
  GotoXY(con, 2, 3);
  Write(con, Cp866(kPressKeyText));
  SetColors(app, kBlack, kYellow);
  GotoXY(con, 13, 5);
  Write(con, Cp866(kOkText));
  Key key = GetKey(con);
  bool escaped = key.ch == kEsc;
  bool ready = !escaped && PrinterReady(app);
  if (!ready) {
    // The red of the box stays behind the line: white on it, or blinking
    // light cyan (text colour 139) where bit 7 still blinks.
    if (app.screen.bright_backgrounds)
      SetColors(app, kWarningBoxStyle.background, kWarningBoxStyle.text_colour);
    else
      SetTextAttr(con, 4 * 16 | 139);
    GotoXY(con, 5, 7);
    Write(con, Cp866(kNotReadyText));
    Present(con);  // on the screen while the tune plays
    if (!escaped) {
      if (app.screen.SoundOn)
        TuneFailure(app, kFailureTunes);
      else
        Delay(con, kNotReadyWaitMs);
    }
  }
  RestoreWindowState(app, window_slot);
  return ready;
}

// The destination failed in the middle of a job: the operator dialog over
// whatever is on the screen, then the screen as it was.
bool PrinterBackAfterFault(App& app) {
  PushWindow(app, kFaultScreenSlot);
  bool ready = CheckPrinterIn(app, kFaultWindowSlot);
  PopWindow(app, kFaultScreenSlot);
  return ready;
}

// Keeps offering the operator dialog until the job goes on (true) or the
// operator gives up (false: the rest of the job is dropped).
bool RecoverJob(App& app, bool ending) {
  PrinterPort& port = Port(app);
  for (;;) {
    if (!PrinterBackAfterFault(app)) {
      PrinterPortDiscard(port);
      app.printer.job_abandoned = !ending;
      return false;
    }
    if (ending ? PrinterPortEndJob(port) : PrinterPortFlush(port)) return true;
  }
}

// A numeric field of the page dialogs: true unless left with Esc.
bool AskField(App& app, const char* prompt, int row, int column, uint8_t prompt_attr,
              uint8_t field_attr, int low, int high, int16_t& setting, NumberMessage message) {
  int value = setting;
  bool escaped = false;
  EditNumber(app, Cp866(prompt), row, column, 3, prompt_attr, field_attr, low, high, escaped, value,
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

uint8_t PrinterStatus(App& app) { return PrinterPortStatus(Port(app)); }

bool PrinterReady(App& app) { return PrinterStatusReady(PrinterStatus(app)); }

// A command named by the data directory's file was not taken: said once a
// run, before the first print.
void SayCommandRefused(App& app) {
  const std::optional<std::string> refused = ReadSettings(app.config).refused_printer;
  if (!refused || app.printer.refusal_shown) return;
  app.printer.refusal_shown = true;
  const bool command = PrinterSettingRunsCommand(*refused);
  std::string text = Cp866(command ? kCommandRefusedText : kPathRefusedText);
  text.resize(kMessageLine, ' ');
  MessageBox(app, 6, text + Cp866(command ? kCommandRefusedHint : kPathRefusedHint), 0);
}

bool CheckPrinter(App& app) {
  SayCommandRefused(app);
  bool ready = CheckPrinterIn(app, 0);
  // A print that starts here is a new job, even when an earlier one was
  // given up and never ended.
  if (ready) app.printer.job_abandoned = false;
  return ready;
}

bool ReadyToPrint(App& app) {
  SayCommandRefused(app);
  if (Port(app).kind != PrinterDestination::kDevice && PrinterReady(app)) {
    app.printer.job_abandoned = false;
    return true;
  }
  return CheckPrinter(app);
}

bool EnsurePrinter(App& app) {
  SaveScreen(app, 1);
  // A PDF is made whatever happens at the printer: nobody switches it on.
  bool ready = PrinterMakesPdf(app) ? ReadyToPrint(app) : CheckPrinter(app);
  if (ready) {
    SendEscape(app, '8');
    ready = EndPrintJob(app);
  }
  RestoreScreen(app, 1);
  return ready;
}

bool PrinterSend(App& app, std::string_view bytes) {
  PrinterPort& port = Port(app);
  if (app.printer.job_abandoned) return false;
  if (PrinterPortWrite(port, bytes)) return true;
  return RecoverJob(app, false);
}

bool SendEscape(App& app, char command) {
  const char bytes[] = {kEscByte, command};
  return PrinterSend(app, std::string_view(bytes, 2));
}

bool SendEscape(App& app, char command, uint8_t parameter) {
  const char bytes[] = {kEscByte, command, static_cast<char>(parameter)};
  return PrinterSend(app, std::string_view(bytes, 3));
}

bool PrintLine(App& app, std::string_view line) {
  std::string bytes = PrinterMakesPdf(app) ? std::string(line) : PrintableSuits(std::string(line));
  bytes += "\r\n";
  return PrinterSend(app, bytes);
}

bool PrinterMakesPdf(App& app) {
  const PrinterDestination kind = Port(app).kind;
  return kind == PrinterDestination::kPdfFile || kind == PrinterDestination::kPdfCommand;
}

void NamePrintJob(App& app, std::string_view name) { Port(app).job_name = name; }

bool EndPrintJob(App& app) {
  PrinterPort& port = Port(app);
  if (app.printer.job_abandoned) {
    app.printer.job_abandoned = false;
    PrinterPortDiscard(port);
    return false;
  }
  if (PrinterPortEndJob(port)) return true;
  return RecoverJob(app, true);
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

void PageLengthDialog(App& app) {
  PrinterState& p = app.printer;
  PushWindow(app, 1);
  OpenBox(app, {5, 12, 75, 15}, kPrinterFormBoxStyle);
  GotoXY(app.con, 1, 1);
  bool entered = AskField(app, kPageLengthPrompt, 13, 7, 95, 95, 1, kMaxPageLength, p.PageLength,
                          NumberMessage::kLatin);
  if (entered && PrinterReady(app)) {
    GotoXY(app.con, 5, 2);
    if (AskYesNo(app, Cp866(kPaperEndQuestion), 'Y')) {
      SendEscape(app, '8');
      SendEscape(app, 'O');
    }
    if (p.PageLength > 60) SendEscape(app, 'C', static_cast<uint8_t>(p.PageLength));
  }
  EndPrintJob(app);
  FullWindow(app.con);
  PopWindow(app, 1);
}

void MarginsDialog(App& app) {
  PrinterState& p = app.printer;
  PushWindow(app, 1);
  const int left_high = p.narrow_carriage ? 78 : 134;
  OpenBox(app, {12, 14, 68, 17}, kPrinterFormBoxStyle);
  if (AskField(app, kLeftMarginPrompt, 15, 13, 95, 95, 0, left_high, p.LeftMargin, NumberMessage::kLatin) &&
      PrinterReady(app))
    SendEscape(app, 'l', static_cast<uint8_t>(p.LeftMargin));
  if (AskField(app, kRightMarginPrompt, 16, 13, 95, 95, 2, 80, p.RightMargin, NumberMessage::kLatin) &&
      PrinterReady(app))
    SendEscape(app, 'Q', static_cast<uint8_t>(p.RightMargin));
  EndPrintJob(app);
  FullWindow(app.con);
  SetColors(app, kBlue, kYellow);
  PopWindow(app, 1);
}

void LinesPerSheetDialog(App& app) {
  PrinterState& p = app.printer;
  PushWindow(app, 0);
  OpenBox(app, {25, 9, 74, 11}, kNoticeBoxStyle);
  // Esc keeps the page length and sends nothing: the old length may lie
  // outside 45..110, where the spacing would not fit in its byte.
  if (AskField(app, kLinesPerSheetPrompt, 10, 28, 159, 14, 45, 110, p.PageLength, NumberMessage::kRussian)) {
    SendEscape(app, '+', LineSpacingFor(p.PageLength));
    EndPrintJob(app);
  }
  PopWindow(app, 0);
}
