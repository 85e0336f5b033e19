// The printer stream: ESC/P codes and text to the configured printer port,
// the readiness test, the operator's printer-not-ready dialog and the page
// dialogs of the printer menu.
//
// Output is written in jobs: whatever sends to the printer ends its job with
// EndPrintJob (a spooler command prints the job when it ends). When the
// destination fails in the middle of a job the operator dialog comes up; once
// the printer is back the job goes on, on Esc (or a printer still off) the
// rest of the job is dropped and every further send of the job returns false
// until EndPrintJob.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

struct Config;
struct PrinterState;
struct Ui;

// What the printer stream works on: the screen for the operator's dialogs,
// the run's printer state, the settings that name the destination and the
// data directory a destination file is placed in.
struct PrinterContext {
  Ui& ui;
  PrinterState& printer;
  const Config& config;
  const std::filesystem::path& dir;
};

// Printer state to the start-of-run defaults: page length 65, margins 1 and
// 80, Draft, 10 characters per inch. Sends nothing.
void ResetPrinterState(PrinterState& printer);

// The BIOS status byte of the configured printer.
uint8_t PrinterStatus(const PrinterContext& pr);
// Ready by the status rule: none of time-out, I/O error, out of paper, and
// not the bare 80h.
bool PrinterReady(const PrinterContext& pr);
// "Включите принтер": waits for a key; true when it was not Esc and the
// printer is ready, otherwise "  Принтер не готов !" with the failure tune
// (or a 3-second wait; neither after Esc). The caller saves the screen.
// A ready printer starts a new job (a job given up before is forgotten).
bool CheckPrinter(const PrinterContext& pr);
// Before a printout: a printer device is asked for with CheckPrinter; a file
// or a command, which need nobody to switch them on, only when they cannot
// be opened.
bool ReadyToPrint(const PrinterContext& pr);
// CheckPrinter in screen slot 1 (a PDF destination is not asked for); a
// ready printer gets ESC "8" (paper-end sensor off). The dispatcher runs it
// before items 17 and 18.
bool EnsurePrinter(const PrinterContext& pr);

// ESC and the command byte (and its parameter byte).
bool SendEscape(const PrinterContext& pr, char command);
bool SendEscape(const PrinterContext& pr, char command, uint8_t parameter);
// Raw bytes to the printer stream.
bool PrinterSend(const PrinterContext& pr, std::string_view bytes);
// A CP866 line followed by CR LF. The screen's suit bytes (3 to 6) go out as
// the destination prints suits: a PDF draws them itself, a printer gets the
// signs its downloaded characters replace ("$", "#", "@", "&").
bool PrintLine(const PrinterContext& pr, std::string_view line);
// The destination makes a PDF (a file or a command's input): it needs no
// downloaded characters and nobody to switch it on.
bool PrinterMakesPdf(const PrinterContext& pr);
// Names the current job after the report it prints (e.g. "Names.000"):
// the name of its PDF file where the destination makes one.
void NamePrintJob(const PrinterContext& pr, std::string_view name);
// Ends the current job; false when it was dropped or did not get through.
bool EndPrintJob(const PrinterContext& pr);

// The line spacing (n/360 inch) that spreads `lines` lines over an 11-inch
// sheet: 3960 / lines - 0.5 rounded to the nearest, halves to even.
uint8_t LineSpacingFor(int lines);

// Menu commands 50, 51 and 80.
// The page length ESC "C" can carry: 1 to 127 lines (the code takes 7 bits).
inline constexpr int kMaxPageLength = 127;
void PageLengthDialog(const PrinterContext& pr);
void MarginsDialog(const PrinterContext& pr);
void LinesPerSheetDialog(const PrinterContext& pr);
