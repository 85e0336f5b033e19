#include "shell/item_table.h"

#include "deals/generator.h"
#include "deals/import.h"
#include "deals/statistics.h"
#include "deals/view_delete.h"
#include "entry/contract_entry.h"
#include "entry/pair_files.h"
#include "entry/penalty_screen.h"
#include "entry/round_compute.h"
#include "entry/round_entry.h"
#include "printer/printer.h"
#include "printer/suit_glyphs.h"
#include "printer/typeface.h"
#include "reports/board_results.h"
#include "reports/cross_table.h"
#include "reports/graphic_table.h"
#include "reports/movement.h"
#include "reports/pbn_export.h"
#include "reports/publish_command.h"
#include "reports/score_forms.h"
#include "reports/standings.h"
#include "reports/usebio.h"
#include "schedule/names_entry.h"
#include "schedule/schedule_report.h"
#include "schedule/seating_entry.h"
#include "shell/help.h"
#include "shell/housekeeping.h"
#include "shell/new_tournament.h"
#include "shell/settings_dialog.h"
#include "tables/table_screen.h"

namespace {

// The tournament opened, with its deal files.
constexpr uint16_t kOpens = kNeedsTournament | kReopensDeals;
// The deal checks of the commands that work on every board.
constexpr uint16_t kAllBoards = kNeedsDealFile | kNeedsAllDeals;
constexpr uint16_t kShowsDealCount = kDealCount | kDealNotice;

// One line per item code: code, command, needs.
constexpr Item kItemTable[] = {
    {kItemRoundEntry, RoundEntryCommand, kAllBoards | kOpens | kAsksRound | kRoundGrid},
    {kItemTableEntry, TableEntryCommand, kAllBoards | kOpens | kAsksRound | kRoundGrid},
    {kItemFullSchedule, FullScheduleCommand, kNeedsTournament},
    {kItemNamesEntry, NamesEntryCommand, kNeedsTournament},
    {kItemContracts, ContractEntryCommand, kAllBoards | kOpens | kAsksRound},
    {kItemBoardResults, BoardResultsCommand, kOpens | kAsksRound},
    {kItemStandings, StandingsCommand, kOpens | kAsksRound},
    {kItemTablePrint, PrintedTableCommand, kOpens},
    {kItemPenalties, PenaltiesCommand, kOpens},
    {kItemMovement, MovementCommand, kOpens | kAsksRound},
    {kItemTableView, GraphicTableCommand, kOpens},
    {kItemOutputFiles, MakePairFiles, kOpens},
    {kItemMatch, MatchCommand, kOpens | kAsksRound | kRoundGrid},
    {kItemBoardView, BoardViewCommand, kAllBoards | kOpens},
    {kItemParameters, ParametersCommand, 0},
    {kItemBackup, BackupCommand, kOpens},
    {kItemNamesList, NamesListCommand, kNeedsTournament},
    {kItemPrinterOnly, nullptr, kOpens | kNeedsPrinter},
    {kItemSuitGlyphs, DownloadSuitGlyphs, kNeedsPrinter},
    {kItemSettings, SettingsDialog, 0},
    {kItemViewDeals, ViewDeals, kNeedsDealFile | kShowsDealCount},
    {kItemDeleteDeals, DeleteDeals, kNeedsDealFile | kShowsDealCount},
    {kItemScoreForms, ScoreFormsCommand, kNeedsDealFile | kShowsDealCount},
    {kItemBlankScoreForms, ScoreFormsWithoutDealsCommand, kNeedsDealFile},
    {kItemDealStatistics, DealStatistics, kNeedsDealFile | kShowsDealCount},
    {kItemDealPrintout, DealPrintoutCommand, kNeedsDealFile},
    {kItemNewDealSet, NewDealSet, kDealCount | kErasesMenu},
    {kItemDealCountOnly, nullptr, kDealCount | kErasesMenu},
    {kItemHelp, ShowHelp, 0},
    {kItemTournamentMenu, nullptr, kOpens | kErasesMenu},
    {kItemGeneratorMenu, nullptr, 0},
    {kItemSeatingEntry, SeatingCorrectionCommand, kNeedsTournament | kAsksRound},
    {kItemExit, nullptr, 0},
    {kItemImportDeals, ImportDeals, 0},
    {kItemExportPbn, ExportPbnCommand, kNeedsDealFile},
    {kItemExportUsebio, ExportUsebioCommand, kOpens},
    {kItemPublish, PublishCommand, kOpens},
    {kItemCancelPrinterSettings, CancelAllSettings, 0},
    {kItemPageLength, PageLengthDialog, 0},
    {kItemMargins, MarginsDialog, 0},
    {kItemRoman, [](App& app) { TypefaceCommand(app, 0); }, 0},
    {kItemSansSerif, [](App& app) { TypefaceCommand(app, 1); }, 0},
    {kItemCourier, [](App& app) { TypefaceCommand(app, 2); }, 0},
    {kItemPrestige, [](App& app) { TypefaceCommand(app, 3); }, 0},
    {kItemScript, [](App& app) { TypefaceCommand(app, 4); }, 0},
    {kItemDraft, [](App& app) { TypefaceCommand(app, 5); }, 0},
    {kItemProportional, [](App& app) { TypefaceCommand(app, 6); }, 0},
    {kItemPitch10, [](App& app) { PitchCommand(app, 0); }, 0},
    {kItemPitch12, [](App& app) { PitchCommand(app, 1); }, 0},
    {kItemPitch15, [](App& app) { PitchCommand(app, 2); }, 0},
    {kItemLinesPerSheet, LinesPerSheetDialog, 0},
    {kItemSpacingStandard, [](App& app) { SpacingCommand(app, 0); }, 0},
    {kItemSpacing120, [](App& app) { SpacingCommand(app, 1); }, 0},
    {kItemSpacing60, [](App& app) { SpacingCommand(app, 2); }, 0},
    {kItemSpacing40, [](App& app) { SpacingCommand(app, 3); }, 0},
    {kItemSpacing30, [](App& app) { SpacingCommand(app, 4); }, 0},
    {kItemSpacing24, [](App& app) { SpacingCommand(app, 5); }, 0},
    {kItemSpacing20, [](App& app) { SpacingCommand(app, 6); }, 0},
    {kItemRescoreAll, RecalculateAllBoards, kAllBoards | kOpens | kErasesMenuAfter},
    {kItemRescoreMatches, RecalculateMatches, kAllBoards | kOpens | kErasesMenuAfter},
    {kItemYearChange, YearChangeCommand, 0},
    {kItemRoundSeating, RoundSeatingCommand, kNeedsTournament | kAsksRound},
};

// The codes that open submenus are never run; like any code without a line
// they would need the tournament.
constexpr Item kUnlisted = {0, nullptr, kOpens};

}  // namespace

Item ItemFor(uint8_t code) {
  for (const Item& item : kItemTable)
    if (item.code == code) return item;
  Item unlisted = kUnlisted;
  unlisted.code = code;
  return unlisted;
}

Command CommandForItem(uint8_t code) { return ItemFor(code).command; }

bool ItemNeeds(uint8_t code, ItemNeed need) { return (ItemFor(code).needs & need) != 0; }
