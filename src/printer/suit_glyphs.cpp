#include "printer/suit_glyphs.h"

#include <string>

#include "app/printer_state.h"
#include "platform/cp866.h"
#include "printer/printer.h"
#include "screen/dialogs.h"
#include "store/records.h"

namespace {

constexpr const char* kPdfNeedsNoGlyphsText = "В PDF масти рисуются всегда: загружать символы не нужно";

}  // namespace

const std::array<SuitGlyph, 4> SuitGlyphs = {{
    {'&', kClubs, 0x8B, {0x38, 0x10, 0x10, 0x51, 0xFF, 0x51, 0x10, 0x10, 0x38, 0x00, 0x00}},  // club
    {'@', kDiamonds, 0x8B, {0x00, 0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00, 0x00, 0x00}},  // diamond
    {'#', kHearts, 0x8B, {0x20, 0x50, 0xA8, 0x54, 0x2A, 0x54, 0xA8, 0x50, 0x20, 0x00, 0x00}},  // heart
    {'$', kSpades, 0x8B, {0x08, 0x18, 0x39, 0x7A, 0xFF, 0x7A, 0x39, 0x18, 0x08, 0x00, 0x00}},  // spade
}};

std::string PrintableSuits(std::string line) {
  for (char& c : line)
    for (const SuitGlyph& g : SuitGlyphs)
      if (static_cast<uint8_t>(c) == kSuitSign[g.suit]) {
        c = static_cast<char>(g.sign);
        break;
      }
  return line;
}

void DownloadSuitGlyphs(const PrinterContext& pr) {
  if (PrinterMakesPdf(pr)) return MessageBox(pr.ui, 12, Cp866(kPdfNeedsNoGlyphsText), 50);
  std::string bytes;
  auto esc = [&bytes](std::initializer_list<uint8_t> codes) {
    bytes += '\x1B';
    for (uint8_t c : codes) bytes += static_cast<char>(c);
  };
  esc({':', 0, 0, 0});  // ROM characters of typeface 0 into the user-defined area
  esc({'%', 1});        // the user-defined set
  esc({'x', 0});        // draft
  esc({':', 0, 0, 0});  // again, now in draft
  esc({'%', 1, 0});     // the older 9-pin form of the selection
  for (const SuitGlyph& g : SuitGlyphs) {
    esc({'&', 0, g.sign, g.sign, g.attribute});
    for (uint8_t c : g.columns) bytes += static_cast<char>(c);
  }
  PrinterSend(pr, bytes);
  if (EndPrintJob(pr)) pr.printer.card_symbols_loaded = true;
}
