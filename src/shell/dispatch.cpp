#include "shell/dispatch.h"

#include "entry/round_prompt.h"
#include "platform/cp866.h"
#include "printer/printer.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "shell/item_table.h"
#include "shell/open_tournament.h"
#include "shell/startup.h"
#include "store/fileset.h"

namespace {

const std::string kGenerateFirst = Cp866("Сначала следует сгенерировать сдачи !");
const std::string kTooFewDeals = Cp866("Файл сгенерированных раскладов имеет недостаточный размер !");
const std::string kDealCountNotice = Cp866(" Число сдач в обрабатываемом файле :");
const std::string kEndRunQuestion = Cp866("Закончить работу ? ");

// Esc on the top bar: a director backing out of the menus by Esc may have
// pressed it once too often, so the end of the run is asked (Enter or Y
// ends it; Esc and the other keys stay).
bool EndOfRunConfirmed(App& app) {
  PushWindow(app, 1);
  OpenBox(app, {24, 11, 57, 13}, kMessageBoxStyle);
  GotoXY(app.con, 2, 1);
  const bool yes = AskYesNo(app, kEndRunQuestion, 'Y');
  PopWindow(app, 1);
  return yes;
}

}  // namespace

void DispatchChoice(App& app, const MenuChoice& choice) {
  RunState& run = app.run;
  run.ItemCode = choice.item_code;
  run.select_key = choice.select_key;
  if (run.select_key != kEnter) return;

  SetStandardColors(app);
  SaveScreen(app, 2);

  if (run.NoDealFile && ItemNeeds(run.ItemCode, kNeedsDealFile)) {
    MessageBox(app, 12, kGenerateFirst, 50);
    run.ItemCode = kItemNothing;
  }
  if (ItemNeeds(run.ItemCode, kNeedsAllDeals) && run.DealCount < app.tour.wp.total_boards) {
    MessageBox(app, 12, kTooFewDeals, 50);
    run.ItemCode = kItemNothing;
  }
  if (ItemNeeds(run.ItemCode, kNeedsTournament) && !run.TournamentOpen) {
    OpenTournament(app, ItemNeeds(run.ItemCode, kReopensDeals));
    if (run.end_program) return;
    if (!run.TournamentOpen) run.ItemCode = kItemNotOpen;
  }
  // A printer that is not ready skips the command (its box has said so).
  if (ItemNeeds(run.ItemCode, kNeedsPrinter)) {
    if (!EnsurePrinter(app)) run.ItemCode = kItemNothing;
  }
  run.CurrentRound = app.tour.info.last_round;
  if (ItemNeeds(run.ItemCode, kAsksRound)) AskRound(app, ItemNeeds(run.ItemCode, kRoundGrid));
  if (ItemNeeds(run.ItemCode, kDealCount)) {
    SetDealCount(app, run.DealCount);
    if (ItemNeeds(run.ItemCode, kDealNotice)) ShowNotice(app, kDealCountNotice + run.deal_count_text + ".");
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
    if (ItemNeeds(run.ItemCode, kErasesMenu)) EraseMenu(app);
    MenuChoice choice = choose(app);
    DispatchChoice(app, choice);
    if (run.end_program) break;
    if (run.select_key == kEnter && ItemNeeds(run.ItemCode, kErasesMenuAfter)) EraseMenu(app);
    if (run.ItemCode == kItemExit) break;
    if (run.select_key == kEsc && EndOfRunConfirmed(app)) break;
  }
}
