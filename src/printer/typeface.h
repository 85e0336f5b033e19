// Typefaces, pitch and character spacing of the printer menu: each choice
// sends its ESC/P codes at once, without a readiness test.
#pragma once
#include <array>
#include <cstdint>

struct PrinterContext;

// The typeface names as 12-character fields, in index order.
extern const std::array<const char*, 7> kTypefaceNames;

// t = 0..6 (Roman, Sans Serif, Courier, Prestige, Script, Draft,
// Proportional): ESC x 1 (letter quality) or ESC x 0 (Draft), or ESC p 1 for
// Proportional; then ESC k t for a letter-quality face. Sets TypefaceIndex.
void SelectTypeface(const PrinterContext& pr, int t);

// The typeface menu: typeface t (as SelectTypeface); all but Proportional
// switch proportional spacing off (ESC p 0), Proportional records the pitch as 12.
void TypefaceCommand(const PrinterContext& pr, int t);
// The pitch menu, i = 0..2: ESC p 0, then ESC P, ESC M or ESC g (10, 12, 15 per inch).
void PitchCommand(const PrinterContext& pr, int i);
// The spacing menu, n = 0..6: extra space between characters, ESC SP n in 1/120 inch.
void SpacingCommand(const PrinterContext& pr, int n);
// Item 49 "Отменить все": ESC @ (the printer's own defaults), then the
// printer state of the start of the run.
void CancelAllSettings(const PrinterContext& pr);
