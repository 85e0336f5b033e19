#include "shell/item_table.h"

#include <utility>

#include "deals/generator.h"
#include "deals/import.h"
#include "deals/statistics.h"
#include "deals/view_delete.h"
#include "entry/round_entry.h"
#include "printer/printer.h"
#include "printer/suit_glyphs.h"
#include "printer/typeface.h"
#include "reports/cross_table.h"
#include "reports/movement.h"
#include "reports/pair_files.h"
#include "reports/score_forms.h"
#include "reports/standings.h"
#include "schedule/names_entry.h"
#include "schedule/schedule_report.h"
#include "schedule/seating_entry.h"
#include "scoring/round_compute.h"
#include "shell/help.h"
#include "shell/settings_dialog.h"
#include "shell/new_tournament.h"

// Each subsystem's commands, declared where they are built.
namespace {

struct ItemEntry {
  uint8_t code;
  Command command;
};

// One line per item code that runs a command.
constexpr ItemEntry kItemTable[] = {
    {1, RoundEntryCommand},
    {2, FullScheduleCommand},
    {3, NamesEntryCommand},
    {6, StandingsCommand},
    {7, PrintedTableCommand},
    {9, MovementCommand},
    {11, MakePairFiles},
    {12, MatchCommand},
    {14, ParametersCommand},
    {16, NamesListCommand},
    {18, DownloadSuitGlyphs},
    {19, SettingsDialog},
    {23, ViewDeals},
    {24, DeleteDeals},
    {25, ScoreFormsCommand},
    {26, ScoreFormsWithoutDealsCommand},
    {27, DealStatistics},
    {28, DealPrintoutCommand},
    {29, NewDealSet},
    {31, ShowHelp},
    {46, SeatingCorrectionCommand},
    {48, ImportDeals},
    {49, CancelAllSettings},
    {50, PageLengthDialog},
    {51, MarginsDialog},
    {61, TypefaceCommand},
    {62, TypefaceCommand},
    {63, TypefaceCommand},
    {64, TypefaceCommand},
    {65, TypefaceCommand},
    {66, TypefaceCommand},
    {67, TypefaceCommand},
    {71, PitchCommand},
    {72, PitchCommand},
    {73, PitchCommand},
    {80, LinesPerSheetDialog},
    {91, SpacingCommand},
    {92, SpacingCommand},
    {93, SpacingCommand},
    {94, SpacingCommand},
    {95, SpacingCommand},
    {96, SpacingCommand},
    {97, SpacingCommand},
    {98, RecalculateAllBoards},
    {99, RecalculateMatches},
    {112, RoundSeatingCommand},
};

}  // namespace

Command CommandForItem(uint8_t code) {
  for (const auto& e : kItemTable)
    if (e.code == code && e.command) return e.command;
  return nullptr;
}
