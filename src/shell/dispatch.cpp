#include "shell/dispatch.h"

#include <algorithm>
#include <initializer_list>

#include "platform/cp866.h"
#include "printer/printer.h"
#include "entry/round_prompt.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "shell/item_table.h"
#include "shell/startup.h"
#include "store/fileset.h"
#include "shell/open_tournament.h"

namespace {

const std::string kGenerateFirst = Cp866("Сначала следует сгенерировать сдачи !");
const std::string kTooFewDeals = Cp866("Файл сгенерированных раскладов имеет недостаточный размер !");
const std::string kDealCountNotice = Cp866(" Число сдач в обрабатываемом файле :");

bool OneOf(uint8_t code, std::initializer_list<uint8_t> set) {
  return std::find(set.begin(), set.end(), code) != set.end();
}

}  // namespace

bool NeedsDealFile(uint8_t code) {
  return OneOf(code, {1, 4, 13, 19, 23, 24, 25, 26, 27, 28, 48, 98, 99});
}
bool NeedsEnoughDeals(uint8_t code) { return OneOf(code, {1, 4, 13, 19, 98, 99}); }
bool RunsWithoutTournament(uint8_t code) {
  return OneOf(code, {14, 19, 23, 24, 25, 26, 27, 28, 29, 30, 31, 45, 47, 48, 111});
}
bool OpensWithoutDeals(uint8_t code) { return OneOf(code, {2, 3, 16, 46, 112}); }
bool AsksRound(uint8_t code) { return OneOf(code, {1, 4, 5, 6, 9, 12, 46, 112}); }

void DispatchChoice(App& app, const MenuChoice& choice) {
  RunState& run = app.run;
  run.ItemCode = choice.item_code;
  run.select_key = choice.select_key;
  if (run.select_key != kEnter) return;

  SetStandardColors(app);
  SaveScreen(app, 2);

  if (run.NoDealFile && NeedsDealFile(run.ItemCode)) {
    MessageBox(app, 12, kGenerateFirst, 50);
    run.ItemCode = kItemNothing;
  }
  if (NeedsEnoughDeals(run.ItemCode) && run.DealCount < app.tour.wp.total_boards) {
    MessageBox(app, 12, kTooFewDeals, 50);
    run.ItemCode = kItemNothing;
  }
  if (!RunsWithoutTournament(run.ItemCode) && !run.TournamentOpen) {
    OpenTournament(app, !OpensWithoutDeals(run.ItemCode));
    if (run.end_program) return;
    if (!run.TournamentOpen) run.ItemCode = kItemNotOpen;
  }
  if (run.ItemCode == 17 || run.ItemCode == 18) {
    if (!EnsurePrinter(app)) run.ItemCode = kItemExit;
  }
  run.CurrentRound = app.tour.info.last_round;
  if (AsksRound(run.ItemCode)) AskRound(app, run.ItemCode == 1 || run.ItemCode == 12);
  if (OneOf(run.ItemCode, {23, 24, 25, 27, 29, 30})) {
    SetDealCount(app, run.DealCount);
    if (run.ItemCode < 29) ShowNotice(app, kDealCountNotice + run.deal_count_text + ".");
    ClearScreenColors(app, 1, 15);
  }
  if (Command command = CommandForItem(run.ItemCode)) command(app);
  // A spooler prints a job only when it ends: whatever the command printed goes out now.
  EndPrintJob(app);
  if (run.end_program) return;
  RestoreScreen(app, 2);
}

void RunDispatchLoop(App& app, const MenuChooser& choose) {
  RunState& run = app.run;
  for (;;) {
    SetBrightBackgrounds(app, true);
    if (OneOf(run.ItemCode, {29, 30, 41})) EraseMenu(app);
    MenuChoice choice = choose(app);
    DispatchChoice(app, choice);
    if (run.end_program) break;
    if (run.select_key == kEnter && (run.ItemCode == 98 || run.ItemCode == 99)) EraseMenu(app);
    if (run.ItemCode == kItemExit || run.select_key == kEsc) break;
  }
}
