#include "shell/startup.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "entry/result_save.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "printer/printer.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/sound.h"
#include "shell/dispatch.h"
#include "shell/ignored_settings.h"
#include "shell/menu.h"
#include "shell/new_tournament.h"
#include "shell/title.h"
#include "shell/year_files.h"
#include "store/fileset.h"
#include "store/header_file.h"

namespace {

constexpr const char* kEventName = "Dudize Dozar  ";

}  // namespace

void ProbeDealFiles(Store& store) {
  RunState& run = store.run;
  // The picture and card files belong together: without the card file the
  // deals cannot be scored, so the set counts as missing.
  if (!OpenDealFiles(store)) {
    run.NoDealFile = true;
    SetDealCount(store, 0);
    return;
  }
  run.NoDealFile = false;
}

void StartUp(App& app, std::optional<uint16_t> year_argument) {
  RunState& run = app.run;
  // A replacement of the deal set that a kill interrupted is settled before
  // any file of the directory is read.
  FinishReplacements(app.dir);
  CalibrateSound(app);
  InitScreenToolkit(app);
  app.screen.LastKey = 0;
  run.CurrentYear = static_cast<uint16_t>(std::clamp(app.con.io->Now().year, 1900, 2155));
  app.tour.info.last_round = 0;
  app.tour.info.last_board = 0;
  run.AskAllParameters = true;
  if (year_argument) run.CurrentYear = *year_argument;
  run.YearSuffix = FormYearSuffix(run.CurrentYear);
  ResetPrinterState(app.printer);

  run.tournament_loaded = false;
  run.new_deal_set = false;
  run.TournamentOpen = false;
  app.printer.card_symbols_loaded = false;

  OpenParameterFilesAfterTitle(app, app);
  CopyParametersToWorking(app);
  SetStandardColors(app);
  ProbeDealFiles(app);
  // The title heads the reports and stands in the settings from the start.
  app.tour.title = ReadHeaderTitle(app.dir, run.YearSuffix).value_or(std::string(kUntitled));
  ShowTitleScreen(app, kEventName);
  SayIgnoredSettings(app);
  BuildMainMenu(app);
}

void ExitSave(Ui& ui, Store& store) {
  RunState& run = store.run;
  if (run.TournamentOpen && !run.NoDealFile) {
    SaveUnsavedResults(store);
    SaveTournamentInfo(store);
    SaveMatchTable(store);
    CloseTournamentFiles(store);
    run.TournamentOpen = false;
    ClosePictureFile(store);
  }
  ClearScreenTo(ui, 0);
}

void RunKalvado(App& app, std::optional<uint16_t> year_argument, const MenuChooser& choose) {
  try {
    StartUp(app, year_argument);
    if (app.run.create_tournament) {
      // A year just chosen without files: its tournament is made first.
      app.run.create_tournament = false;
      Present(app.con);
      DoShownWork(app.con);
      SaveScreen(app, 2);
      NewTournament(app);
      RestoreScreen(app, 2);
    }
    RunDispatchLoop(app, choose);
  } catch (const TerminalClosed&) {
    // The terminal went away or the program was told to stop: end as on Exit.
  } catch (...) {
    // What the first screen left to do is done on every way out.
    DoShownWork(app.con);
    throw;
  }
  DoShownWork(app.con);
  ExitSave(app, app);
}

int RunToExitCode(App& app, std::optional<uint16_t> year_argument, const MenuChooser& choose,
                  std::string& message) {
  message.clear();
  try {
    RunKalvado(app, year_argument, choose);
  } catch (const IoError& e) {
    message = std::string("input/output error: ") + e.what();
    return kExitIoError;
  } catch (const DamagedFile& e) {
    message = Cp866ToUtf8(DamagedFileMessage(e));
    return kExitDamagedFile;
  }
  return kExitNormal;
}

int RunEventYears(const RunSetting& setting, std::optional<uint16_t> year, bool create_tournament,
                  const MenuChooser& choose, std::string& message) {
  for (;;) {
    auto app = std::make_unique<App>();
    app->dir = setting.dir;
    app->config = setting.config;
    app->con.io = setting.io;
    app->help_folders = setting.help_folders;
    app->run.create_tournament = create_tournament;
    const int code = RunToExitCode(*app, year, choose, message);
    if (code != kExitNormal || !app->run.next_year) return code;
    year = app->run.next_year;
    create_tournament = app->run.create_tournament;
  }
}
