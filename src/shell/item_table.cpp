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
#include "shell/app_parts.h"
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
constexpr Reaction kGoOn = Reaction::kGoOn;

// One line per item code: code, command, needs.
constexpr Item kItemTable[] = {
    {kItemRoundEntry, [](App& a, int round) { RoundEntryCommand(EntryOf(a), round); return kGoOn; }, kAllBoards | kOpens | kAsksRound | kRoundGrid},
    {kItemTableEntry, [](App& a, int round) { TableEntryCommand(EntryOf(a), round); return kGoOn; }, kAllBoards | kOpens | kAsksRound | kRoundGrid},
    {kItemFullSchedule, [](App& a, int) { FullScheduleCommand(PrinterOf(a), a); return kGoOn; }, kNeedsTournament},
    {kItemNamesEntry, [](App& a, int) { NamesEntryCommand(a, a); return kGoOn; }, kNeedsTournament},
    {kItemContracts, [](App& a, int round) { ContractEntryCommand(a, a, a.config, round); return kGoOn; }, kAllBoards | kOpens | kAsksRound},
    {kItemBoardResults, [](App& a, int round) { BoardResultsCommand(PrinterOf(a), a, round); return kGoOn; }, kOpens | kAsksRound},
    {kItemStandings, [](App& a, int round) { StandingsCommand(PrinterOf(a), a, round); return kGoOn; }, kOpens | kAsksRound},
    {kItemTablePrint, [](App& a, int round) { PrintedTableCommand(PrinterOf(a), a, round); return kGoOn; }, kOpens},
    {kItemPenalties, [](App& a, int) { PenaltiesCommand(a, a, a.scoring); return kGoOn; }, kOpens},
    {kItemMovement, [](App& a, int round) { MovementCommand(PrinterOf(a), a, round); return kGoOn; }, kOpens | kAsksRound},
    {kItemTableView, [](App& a, int round) { GraphicTableCommand(a, a, round); return kGoOn; }, kOpens},
    {kItemOutputFiles, [](App& a, int) { MakePairFiles(a, a); return kGoOn; }, kOpens},
    {kItemMatch, [](App& a, int round) { MatchCommand(PrinterOf(a), a, a.scoring, round); return kGoOn; }, kOpens | kAsksRound | kRoundGrid},
    {kItemBoardView, [](App& a, int) { BoardViewCommand(a, a, a.config); return kGoOn; }, kAllBoards | kOpens},
    {kItemParameters, [](App& a, int) { ParametersCommand(a); return kGoOn; }, 0},
    {kItemBackup, [](App& a, int) { BackupCommand(a, a); return kGoOn; }, kOpens},
    {kItemNamesList, [](App& a, int) { NamesListCommand(PrinterOf(a), a); return kGoOn; }, kNeedsTournament},
    {kItemPrinterOnly, nullptr, kOpens | kNeedsPrinter},
    {kItemSuitGlyphs, [](App& a, int) { DownloadSuitGlyphs(PrinterOf(a)); return kGoOn; }, kNeedsPrinter},
    {kItemSettings, [](App& a, int) { SettingsDialog(a, a, a.config, a.menu); return kGoOn; }, 0},
    {kItemViewDeals, [](App& a, int) { ViewDeals(a, a); return kGoOn; }, kNeedsDealFile | kShowsDealCount},
    {kItemDeleteDeals, [](App& a, int) { DeleteDeals(a, a, a.config); return kGoOn; }, kNeedsDealFile | kShowsDealCount},
    {kItemScoreForms, [](App& a, int round) { ScoreFormsCommand(PrinterOf(a), a, round); return kGoOn; }, kNeedsDealFile | kShowsDealCount},
    {kItemBlankScoreForms, [](App& a, int round) { ScoreFormsWithoutDealsCommand(PrinterOf(a), a, round); return kGoOn; }, kNeedsDealFile},
    {kItemDealStatistics, [](App& a, int) { DealStatistics(a, a); return kGoOn; }, kNeedsDealFile | kShowsDealCount},
    {kItemDealPrintout, [](App& a, int round) { DealPrintoutCommand(PrinterOf(a), a, round); return kGoOn; }, kNeedsDealFile},
    {kItemNewDealSet, [](App& a, int) { NewDealSet(a, a); return kGoOn; }, kDealCount | kErasesMenu},
    {kItemDealCountOnly, nullptr, kDealCount | kErasesMenu},
    {kItemHelp, [](App& a, int) { ShowHelp(a, a.dir, a.help_folders); return kGoOn; }, 0},
    // Two codes of the bar: Esc on Турнир leaves the menu to be drawn anew,
    // Генератор needs nothing.
    {kItemTournamentMenu, nullptr, kOpens | kErasesMenu},
    {kItemGeneratorMenu, nullptr, 0},
    {kItemSeatingEntry, [](App& a, int round) { SeatingCorrectionCommand(a, a, round); return kGoOn; }, kNeedsTournament | kAsksRound},
    {kItemExit, nullptr, 0},
    {kItemImportDeals, [](App& a, int) { ImportDeals(a, a); return kGoOn; }, 0},
    {kItemExportPbn, [](App& a, int) { ExportPbnCommand(a, a); return kGoOn; }, kNeedsDealFile},
    {kItemExportUsebio, [](App& a, int) { ExportUsebioCommand(a, a); return kGoOn; }, kOpens},
    {kItemPublish, [](App& a, int) { PublishCommand(a, a, a.config); return kGoOn; }, kOpens},
    {kItemCancelPrinterSettings, [](App& a, int) { CancelAllSettings(PrinterOf(a)); return kGoOn; }, 0},
    {kItemPageLength, [](App& a, int) { PageLengthDialog(PrinterOf(a)); return kGoOn; }, 0},
    {kItemMargins, [](App& a, int) { MarginsDialog(PrinterOf(a)); return kGoOn; }, 0},
    {kItemRoman, [](App& a, int) { TypefaceCommand(PrinterOf(a), 0); return kGoOn; }, 0},
    {kItemSansSerif, [](App& a, int) { TypefaceCommand(PrinterOf(a), 1); return kGoOn; }, 0},
    {kItemCourier, [](App& a, int) { TypefaceCommand(PrinterOf(a), 2); return kGoOn; }, 0},
    {kItemPrestige, [](App& a, int) { TypefaceCommand(PrinterOf(a), 3); return kGoOn; }, 0},
    {kItemScript, [](App& a, int) { TypefaceCommand(PrinterOf(a), 4); return kGoOn; }, 0},
    {kItemDraft, [](App& a, int) { TypefaceCommand(PrinterOf(a), 5); return kGoOn; }, 0},
    {kItemProportional, [](App& a, int) { TypefaceCommand(PrinterOf(a), 6); return kGoOn; }, 0},
    {kItemPitch10, [](App& a, int) { PitchCommand(PrinterOf(a), 0); return kGoOn; }, 0},
    {kItemPitch12, [](App& a, int) { PitchCommand(PrinterOf(a), 1); return kGoOn; }, 0},
    {kItemPitch15, [](App& a, int) { PitchCommand(PrinterOf(a), 2); return kGoOn; }, 0},
    {kItemLinesPerSheet, [](App& a, int) { LinesPerSheetDialog(PrinterOf(a)); return kGoOn; }, 0},
    {kItemSpacingStandard, [](App& a, int) { SpacingCommand(PrinterOf(a), 0); return kGoOn; }, 0},
    {kItemSpacing120, [](App& a, int) { SpacingCommand(PrinterOf(a), 1); return kGoOn; }, 0},
    {kItemSpacing60, [](App& a, int) { SpacingCommand(PrinterOf(a), 2); return kGoOn; }, 0},
    {kItemSpacing40, [](App& a, int) { SpacingCommand(PrinterOf(a), 3); return kGoOn; }, 0},
    {kItemSpacing30, [](App& a, int) { SpacingCommand(PrinterOf(a), 4); return kGoOn; }, 0},
    {kItemSpacing24, [](App& a, int) { SpacingCommand(PrinterOf(a), 5); return kGoOn; }, 0},
    {kItemSpacing20, [](App& a, int) { SpacingCommand(PrinterOf(a), 6); return kGoOn; }, 0},
    {kItemRescoreAll, [](App& a, int) { RecalculateAllBoards(PrinterOf(a), a, a.scoring); return kGoOn; }, kAllBoards | kOpens | kErasesMenuAfter},
    {kItemRescoreMatches, [](App& a, int) { RecalculateMatches(PrinterOf(a), a, a.scoring); return kGoOn; }, kAllBoards | kOpens | kErasesMenuAfter},
    {kItemYearChange, [](App& a, int) { return YearChangeCommand(a, a); }, 0},
    {kItemRoundSeating, [](App& a, int round) { RoundSeatingCommand(PrinterOf(a), a, round); return kGoOn; }, kNeedsTournament | kAsksRound},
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
