// Score forms and deal printouts, written into Board.NNN for printing (the
// file is not listed on the screen): rows of forms side by side, each with
// the seating of its board's round and the deal picture under it, and rows
// of deal pictures with their headings.
#pragma once
#include <string>
#include <vector>

#include "store/records.h"

struct App;
struct Tournament;

// A deal picture line for the printer: the suit glyph bytes become the signs
// "$", "#", "@", "&" that the printer's downloaded characters show as suits.
std::string PrintableSuits(std::string line);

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
int FormTableRows(const App& app);

// Menu commands: score forms with the deals (item 25) and without (item 26),
// and the deal printout (item 28), each into Board.<CurrentRound>.
void ScoreFormsCommand(App& app);
void ScoreFormsWithoutDealsCommand(App& app);
void DealPrintoutCommand(App& app);
