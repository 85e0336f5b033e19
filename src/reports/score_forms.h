// Score forms (Board.NNN) and deal printouts (Diagram.NNN), each in its own
// report file, listed with F5 to print where their lines fit the screen and
// offered for printing at once where they do not: rows of forms side by
// side, each with the seating of its board's round and the deal picture
// under it, and rows of deal pictures with their headings. The suits stay
// the screen's bytes; printing turns them into what the destination prints.
#pragma once
#include <string>
#include <vector>

#include "store/records.h"

struct Config;
struct PrinterContext;
struct Store;
struct Tournament;

// What goes on one row of score forms.
struct FormRow {
  int first_board = 1;
  std::vector<DealPicture> pictures;  // one per board of the row, from first_board on
  bool fill_seating = true;
  int table_rows = 0;                 // rows of each form; those beyond the tables stay empty
  bool with_deals = true;
};
std::vector<std::string> ScoreFormLines(const Tournament& tour, const FormRow& row);

// One row of deal pictures from first_board on, with or without the heading lines.
std::vector<std::string> DealRowLines(int first_board, const std::vector<DealPicture>& pictures, bool headings);

// The rows of table_rows for a tournament: its table count, or more when the
// installation setting form_rows asks for more (at most 40).
int FormTableRows(const Tournament& tour, const Config& config);

// Menu commands: score forms with the deals (item 25) and without (item 26),
// into Board.<round>, and the deal printout (item 28) into Diagram.<round>
// (the round: the last one entered).
void ScoreFormsCommand(const PrinterContext& pr, Store& store, int round);
void ScoreFormsWithoutDealsCommand(const PrinterContext& pr, Store& store, int round);
void DealPrintoutCommand(const PrinterContext& pr, Store& store, int round);
