#include "printer/typeface.h"

#include "app/printer_state.h"
#include "printer/printer.h"

const std::array<const char*, 7> kTypefaceNames = {
    "   Roman    ", " Sans Serif ", "  Courier   ", "  Prestige  ",
    "   Script   ", "   Draft    ", "Proportional",
};

namespace {

constexpr int kDraft = 5;
constexpr int kProportional = 6;

}  // namespace

void SelectTypeface(const PrinterContext& pr, int t) {
  PrinterState& p = pr.printer;
  if (t < 0 || t > kProportional) return;
  if (t < kProportional) {
    SendEscape(pr, 'x', t == kDraft ? 0 : 1);
    p.TypefaceIndex = static_cast<uint8_t>(t);
  } else {
    p.TypefaceIndex = kProportional;
    SendEscape(pr, 'p', 1);
  }
  if (p.TypefaceIndex < kDraft) SendEscape(pr, 'k', p.TypefaceIndex);
}

void TypefaceCommand(const PrinterContext& pr, int t) {
  if (t < 0 || t > kProportional) return;
  SelectTypeface(pr, t);
  if (t < kProportional)
    SendEscape(pr, 'p', 0);
  else
    pr.printer.pitch = 12;
  EndPrintJob(pr);
}

void PitchCommand(const PrinterContext& pr, int i) {
  struct Pitch {
    char code;
    int cpi;
  };
  static constexpr Pitch kPitches[] = {{'P', 10}, {'M', 12}, {'g', 15}};
  if (i < 0 || i > 2) return;
  SendEscape(pr, 'p', 0);
  SendEscape(pr, kPitches[i].code);
  pr.printer.pitch = kPitches[i].cpi;
  EndPrintJob(pr);
}

void SpacingCommand(const PrinterContext& pr, int n) {
  if (n < 0 || n > 6) return;
  SendEscape(pr, ' ', static_cast<uint8_t>(n));
  EndPrintJob(pr);
}

void CancelAllSettings(const PrinterContext& pr) {
  SendEscape(pr, '@');
  EndPrintJob(pr);
  ResetPrinterState(pr.printer);
}
