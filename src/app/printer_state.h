// The run state of the printer unit, a member of App: the page settings and
// typeface of this run (never saved; reset at every start) and the port the
// printer stream goes to. It lies in the folder below the printer's own,
// with the run state of the menu.
#pragma once
#include <cstdint>

#include "platform/printer_port.h"

struct PrinterState {
  int16_t PageLength = 65;  // lines
  int16_t LeftMargin = 1;   // columns
  int16_t RightMargin = 80;
  uint8_t TypefaceIndex = 5;  // 0 Roman .. 4 Script, 5 Draft, 6 Proportional
  // Characters per inch of the printer's text: 10 (Pica), 12 (Elite), 15.
  int pitch = 10;
  // The left margin's upper bound: 134 (wide carriage) or 78.
  bool narrow_carriage = false;
  // The operator gave up the current print job after a failure: the rest of
  // the job is not sent.
  bool job_abandoned = false;
  // The refusal of the data directory's printer command has been shown.
  bool refusal_shown = false;
  // The printer holds the suit glyphs of this run.
  bool card_symbols_loaded = false;
  PrinterPort port;
};
