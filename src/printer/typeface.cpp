#include "printer/typeface.h"

#include "app/app.h"
#include "printer/printer.h"

const std::array<const char*, 7> kTypefaceNames = {
    "   Roman    ", " Sans Serif ", "  Courier   ", "  Prestige  ",
    "   Script   ", "   Draft    ", "Proportional",
};

namespace {

constexpr int kDraft = 5;
constexpr int kProportional = 6;

}  // namespace

void SelectTypeface(App& app, int t) {
  PrinterState& p = app.printer;
  if (t < 0 || t > kProportional) return;
  if (t < kProportional) {
    SendEscape(app, 'x', t == kDraft ? 0 : 1);
    p.TypefaceIndex = static_cast<uint8_t>(t);
  } else {
    p.TypefaceIndex = kProportional;
    SendEscape(app, 'p', 1);
  }
  if (p.TypefaceIndex < kDraft) SendEscape(app, 'k', p.TypefaceIndex);
}

void TypefaceCommand(App& app, int t) {
  if (t < 0 || t > kProportional) return;
  SelectTypeface(app, t);
  if (t < kProportional)
    SendEscape(app, 'p', 0);
  else
    app.printer.pitch = 12;
  EndPrintJob(app);
}

void PitchCommand(App& app, int i) {
  struct Pitch {
    char code;
    int cpi;
  };
  static constexpr Pitch kPitches[] = {{'P', 10}, {'M', 12}, {'g', 15}};
  if (i < 0 || i > 2) return;
  SendEscape(app, 'p', 0);
  SendEscape(app, kPitches[i].code);
  app.printer.pitch = kPitches[i].cpi;
  EndPrintJob(app);
}

void SpacingCommand(App& app, int n) {
  if (n < 0 || n > 6) return;
  SendEscape(app, ' ', static_cast<uint8_t>(n));
  EndPrintJob(app);
}

void CancelAllSettings(App& app) {
  SendEscape(app, '@');
  EndPrintJob(app);
  ResetPrinterState(app.printer);
}
