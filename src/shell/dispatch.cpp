#include "shell/dispatch.h"

#include "entry/round_prompt.h"
#include "platform/cp866.h"
#include "printer/printer.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "shell/app_parts.h"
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

namespace {

// The checks before the command, in their order; kRan when it may run.
Pass CheckItem(App& app, uint8_t code) {
  RunState& run = app.run;
  if (run.NoDealFile && ItemNeeds(code, kNeedsDealFile)) {
    MessageBox(app, 12, kGenerateFirst, 50);
    return Pass::kRefused;
  }
  if (ItemNeeds(code, kNeedsAllDeals) && run.DealCount < app.tour.wp.total_boards) {
    MessageBox(app, 12, kTooFewDeals, 50);
    return Pass::kRefused;
  }
  if (ItemNeeds(code, kNeedsTournament) && !run.TournamentOpen) {
    if (OpenTournament(app, ItemNeeds(code, kReopensDeals)) == Reaction::kEndRun) return Pass::kEndRun;
    if (!run.TournamentOpen) return Pass::kNotOpen;
  }
  // A printer that is not ready skips the command (its box has said so).
  if (ItemNeeds(code, kNeedsPrinter) && !EnsurePrinter(PrinterOf(app))) return Pass::kRefused;
  return Pass::kRan;
}

// Whether the menu is drawn anew before the choice that follows this pass:
// after the items that cover it, and after a tournament that stayed closed
// (its dialogs covered it).
bool ErasesMenuBefore(const Dispatched& last) {
  if (last.pass == Pass::kNotOpen) return true;
  return last.pass != Pass::kRefused && ItemNeeds(last.item_code, kErasesMenu);
}

}  // namespace

Dispatched DispatchChoice(App& app, const MenuChoice& choice) {
  RunState& run = app.run;
  Dispatched done{choice.item_code, Pass::kNotChosen};
  if (choice.select_key != kEnter) return done;
  const uint8_t code = choice.item_code;

  SetStandardColors(app);
  SaveScreen(app, 2);

  done.pass = CheckItem(app, code);
  if (done.pass == Pass::kEndRun) return done;
  const bool runs = done.pass == Pass::kRan;
  run.CurrentRound = app.tour.info.last_round;
  bool escaped = false;
  if (runs && ItemNeeds(code, kAsksRound)) {
    const std::optional<int> round = AskRound(app, app.tour, run.CurrentRound, ItemNeeds(code, kRoundGrid));
    if (round) run.CurrentRound = static_cast<int16_t>(*round);
    escaped = !round;
  }
  if (runs && ItemNeeds(code, kDealCount)) {
    SetDealCount(app, run.DealCount);
    if (ItemNeeds(code, kDealNotice)) ShowNotice(app, kDealCountNotice + run.deal_count_text + ".");
    ClearScreenColors(app, 1, 15);
  }
  // Esc at the round prompt: the round command does not run.
  Reaction reaction = Reaction::kGoOn;
  if (runs && !escaped) {
    if (Command command = CommandForItem(code)) reaction = command(app, run.CurrentRound);
  }
  // A spooler prints a job only when it ends: whatever the command printed goes out now.
  EndPrintJob(PrinterOf(app));
  if (reaction == Reaction::kEndRun) {
    done.pass = Pass::kEndRun;
    return done;
  }
  RestoreScreen(app, 2);
  return done;
}

Dispatched RunDispatchLoop(App& app, const MenuChooser& choose) {
  Dispatched last;
  for (;;) {
    SetBrightBackgrounds(app, true);
    if (ErasesMenuBefore(last)) EraseMenu(app);
    const MenuChoice choice = choose(app);
    last = DispatchChoice(app, choice);
    if (last.pass == Pass::kEndRun) return last;
    if (last.pass == Pass::kRan && ItemNeeds(last.item_code, kErasesMenuAfter)) EraseMenu(app);
    if (last.item_code == kItemExit && (last.pass == Pass::kRan || last.pass == Pass::kNotChosen)) return last;
    if (choice.select_key == kEsc && EndOfRunConfirmed(app)) return last;
  }
}
