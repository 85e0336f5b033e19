// Report files: every report is written into a numbered CP866 text file in
// the data directory (lines end with CR LF), then listed on the screen, where
// F5 prints it. Also the suit-sign conversion shared by the report writers
// and the full-screen list window.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/keys.h"

struct PrinterContext;
struct Ui;
struct Store;

enum class ReportKind : uint8_t {
  kDeal = 1,  // board results of a round
  kPair,      // per-pair board results (the caller writes its own file)
  kTable,     // printed tournament table
  kBoard,     // score forms and deal printouts
  kStatus,    // standings
  kMatch,     // round results
  kShedule,   // full schedule, round seating
  kNames,     // participant list
  kMoving,    // movement by rounds
  kDiagram,   // deal printouts (the hand records)
};

struct ReportFile {
  std::string name;  // stem "." number, e.g. "Status.005"
  TextFile file;     // open for writing after OpenReport (never for kPair)
};

// The stem of a kind's file names ("Deal", "Pair", ...).
std::string_view ReportStem(ReportKind kind);
// Stem + "." + the number in at least 3 digits (negative numbers count as 0).
std::string ReportFileName(ReportKind kind, int number);

// Builds the name and, for every kind but kPair, creates the file empty and
// opens it for writing (WriteTextLine). A file that cannot be created ends
// the program (IoError).
void OpenReport(const std::filesystem::path& dir, ReportFile& report, ReportKind kind, int number);

// Writes the lines of a report, built apart from the file, one after another.
void WriteReportLines(ReportFile& report, const std::vector<std::string>& lines);

// Closes the file and lists it in the current window (the first 79
// characters of each line, scrolling), shows the key line on the bottom row
// and waits for a key. F5 prints the file when CheckPrinter finds the printer
// ready: every line, whole, with CR LF. Returns the key for the caller
// (F1 and F6 have meanings there).
Key ShowReport(const PrinterContext& pr, ReportFile& report);
// The same with the lines the report was written from, listed as they are
// in memory; the file is closed first and F5 prints it from the disk.
Key ShowReportLines(const PrinterContext& pr, ReportFile& report, const std::vector<std::string>& lines);

// The closed report file to the printer as one job named after it, every
// line whole with CR LF; the caller has found the printer ready. False when
// the job did not get through.
bool PrintReport(const PrinterContext& pr, const ReportFile& report);

// A printout made for paper (score forms, deal sheets): closed, then listed
// in a list window like any report (F5 prints it) when every line fits the
// listing's 79 columns; a wider one is offered at once with "Печатать"
// (default Yes). An empty file is neither listed nor printed.
void ListOrPrint(const PrinterContext& pr, ReportFile& report);

// Suit signs to the screen's suit glyphs, in place: mode 2 "&" "@" "#" "$",
// mode 3 the letters C D H S (either case), to the bytes 5, 4, 3, 6 (club,
// diamond, heart, spade). Then a text shorter than 10 characters becomes 14
// blanks.
void ConvertSuitCodes(std::string& text, int mode);

// A window over the whole screen in the given colours; 50 screen rows when
// `lines` >= 23, otherwise 25 (a 50-row screen goes back to 25).
void OpenListWindow(Ui& ui, int lines, int text_colour, int background);
// The screen back to 25 rows after a list window.
void CloseListWindow(Ui& ui);
