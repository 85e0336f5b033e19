// The item table: every menu item code, named once, with its command and what
// the dispatcher does around it. The menu tree names its items by these codes;
// the dispatcher asks the table. A new command is one line in the table (its
// code named below) plus the command itself.
#pragma once
#include <cstdint>

#include "shell/app.h"

// The codes the menu returns.
enum ItemCode : uint8_t {
  kItemRoundEntry = 1,
  kItemFullSchedule = 2,
  kItemNamesEntry = 3,
  kItemContracts = 4,
  kItemBoardResults = 5,  // the board results printed
  kItemStandings = 6,
  kItemTablePrint = 7,
  kItemPenalties = 8,
  kItemMovement = 9,
  kItemTableView = 10,
  kItemOutputFiles = 11,
  kItemMatch = 12,
  kItemBoardView = 13,
  kItemParameters = 14,
  kItemBackup = 15,
  kItemNamesList = 16,
  kItemPrinterOnly = 17,  // no menu item: the printer check alone
  kItemSuitGlyphs = 18,
  kItemSettings = 19,
  kItemViewDeals = 23,
  kItemDeleteDeals = 24,
  kItemScoreForms = 25,        // with the deals
  kItemBlankScoreForms = 26,   // without them; no menu item
  kItemDealStatistics = 27,
  kItemDealPrintout = 28,
  kItemNewDealSet = 29,
  kItemDealCountOnly = 30,     // no menu item: the deal count formed anew
  kItemHelp = 31,
  kItemExportPbn = 32,         // the deals with their analysis as a PBN file
  kItemPublish = 33,           // the event as web pages
  kItemExportUsebio = 34,      // the results as a USEBIO document
  kItemTableEntry = 36,        // results from the tables' phones
  kItemScheduleMenu = 40,      // the bar: Расписание
  kItemTournamentMenu = 41,    // the bar: Турнир
  kItemNamesMenu = 42,
  kItemStatusMenu = 43,
  kItemPrinterMenu = 44,
  kItemGeneratorMenu = 45,     // the bar: Генератор
  kItemMiscMenu = 46,          // the bar: Разное
  kItemExit = 47,
  kItemImportDeals = 48,
  kItemCancelPrinterSettings = 49,
  kItemPageLength = 50,
  kItemMargins = 51,
  kItemTypeMenu = 52,
  kItemFontMenu = 60,
  kItemRoman = 61,  // the typefaces
  kItemSansSerif = 62,
  kItemCourier = 63,
  kItemPrestige = 64,
  kItemScript = 65,
  kItemDraft = 66,
  kItemProportional = 67,
  kItemTextMenu = 70,
  kItemPitch10 = 71,  // characters to the inch
  kItemPitch12 = 72,
  kItemPitch15 = 73,
  kItemLinesPerSheet = 80,
  kItemDensityMenu = 81,       // the printer's Плотность
  kItemSpacingMenu = 90,
  kItemSpacingStandard = 91,  // the letter spacing: standard, +1/120 .. +1/20 inch
  kItemSpacing120 = 92,
  kItemSpacing60 = 93,
  kItemSpacing40 = 94,
  kItemSpacing30 = 95,
  kItemSpacing24 = 96,
  kItemSpacing20 = 97,
  kItemRescoreAll = 98,
  kItemRescoreMatches = 99,
  kItemYearChange = 111,
  kItemRoundSeating = 112,
  kItemSeatingEntry = 113,     // the correction of a round's seating
  kItemMoreTypeMenu = 150,
  kItemRecalculateMenu = 199,
};

// What the dispatcher does around an item, in its order.
enum ItemNeed : uint16_t {
  kNeedsDealFile = 1 << 0,    // refused while there is no deal file
  kNeedsAllDeals = 1 << 1,    // refused with fewer deals than the tournament has boards
  kNeedsTournament = 1 << 2,  // the tournament is opened first
  kReopensDeals = 1 << 3,     // ... and the deal files with it
  kNeedsPrinter = 1 << 4,     // the printer must be ready, or the command is skipped
  kAsksRound = 1 << 5,        // the round prompt
  kRoundGrid = 1 << 6,        // ... with the grid of the rounds entered
  kDealCount = 1 << 7,        // the deal count formed anew, the screen cleared to blue
  kDealNotice = 1 << 8,       // ... after the notice of the deal count
  kErasesMenu = 1 << 9,       // the menu is drawn anew before the next choice
  kErasesMenuAfter = 1 << 10, // the menu is erased after the command
};

struct Item {
  uint8_t code;
  Command command;  // nullptr: runs nothing (yet)
  uint16_t needs;
};

// The line of a code; a code without one needs the tournament and the deal
// files and runs nothing.
Item ItemFor(uint8_t code);
// The command of an item code, or nullptr for a code that runs nothing.
Command CommandForItem(uint8_t code);
// Whether the item of `code` has the need.
bool ItemNeeds(uint8_t code, ItemNeed need);
