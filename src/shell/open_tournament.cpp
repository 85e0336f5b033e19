// Opening the tournament: the deal files, the tournament files and their
// loading, or the offer to create them when they are missing.
#include "shell/open_tournament.h"

#include <string>
#include <vector>

#include "entry/round_flags.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/sound.h"
#include "shell/app.h"
#include "shell/new_tournament.h"
#include "shell/year_files.h"
#include "store/fileset.h"

namespace {

const char* const kNoDataText = "Данные для ";
const char* const kNoDataRestartText = " отсутствуют. Перезапустите программу";
const char* const kNoDataParamText = " c параметром ";  // Latin "c", as the program always wrote it
// The command as it is started here.
const char* const kNoDataProgramText = " :    kalvado ";
const char* const kNotPreparedText = "Не подготовлены служебные данные для ";
const char* const kNotPreparedYearText = " года ";
const char* const kCreateNowText = "Хотите создать сейчас ";
const char* const kMissingText = "Нет файлов: ";
const char* const kOverwrittenText = "Эти файлы турнира есть и будут переписаны:";
const char* const kOverwriteText = "Переписать их ";
const char* const kReadingText = " Чтение служебной информации. Подождите минуточку...       ";

std::string YearText(const Store& store) { return RightAligned(store.run.CurrentYear, 4); }

Reaction EndProgram(Ui& ui) {
  ClearScreenTo(ui, 0);
  return Reaction::kEndRun;
}

// The tournament files of the year that the creation would write: those
// there are and those missing (the names file may be missing in a tournament).
struct SetOnDisk {
  std::vector<std::string> present, missing;
};

SetOnDisk TournamentFilesOnDisk(const Store& store) {
  SetOnDisk set;
  for (const std::string_view stem : {kPenaltyStem, kToursStem, kDealsStem, kTablStem, kNamesStem}) {
    const std::string name = YearFileName(store, stem);
    if (FileExists(store.dir, name)) {
      set.present.push_back(name);
    } else if (stem != kNamesStem) {
      set.missing.push_back(name);
    }
  }
  return set;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

// The missing-files box; true when the user wants the tournament created.
// With none of the files there it proposes Yes. When some are there (a set
// cut short, not a new year) it names the missing ones and proposes No, and
// a second question, again No unless answered, confirms that the files still
// there will be overwritten.
bool OfferCreation(Ui& ui, Store& store, const std::string& year) {
  const SetOnDisk set = TournamentFilesOnDisk(store);
  PushWindow(ui, 1);
  if (set.present.empty()) {
    OpenBox(ui, {16, 17, 64, 20}, kMessageBoxStyle);
    Write(ui.con, Cp866(kNotPreparedText) + year + Cp866(kNotPreparedYearText));
    GotoXY(ui.con, 1, 2);
    const bool yes = AskYesNo(ui, Cp866(kCreateNowText), 'Y');
    PopWindow(ui, 1);
    return yes;
  }
  OpenBox(ui, {6, 14, 74, 22}, kMessageBoxStyle);
  Write(ui.con, Cp866(kNotPreparedText) + year + Cp866(kNotPreparedYearText));
  GotoXY(ui.con, 1, 2);
  Write(ui.con, Cp866(kMissingText) + Joined(set.missing));
  GotoXY(ui.con, 1, 3);
  bool yes = AskYesNo(ui, Cp866(kCreateNowText), 'N');
  if (yes) {
    GotoXY(ui.con, 1, 4);
    Write(ui.con, Cp866(kOverwrittenText));
    GotoXY(ui.con, 1, 5);
    Write(ui.con, Joined(set.present));
    GotoXY(ui.con, 1, 6);
    yes = AskYesNo(ui, Cp866(kOverwriteText), 'N');
  }
  PopWindow(ui, 1);
  return yes;
}

}  // namespace

Reaction OpenTournament(App& app, bool need_deals) {
  const std::string year = YearText(app);
  HideCursor(app.con);
  NameYearFiles(app, app);

  if (need_deals && !app.run.new_deal_set) {
    if (OpenDealFiles(app)) {
      app.run.NoDealFile = false;
    } else {
      app.run.NoDealFile = true;
      MessageBox(app, 13,
                 Cp866(kNoDataText) + year + Cp866(kNoDataRestartText) + Cp866(kNoDataParamText) + year +
                     Cp866(kNoDataProgramText) + year,
                 50);
    }
  }

  bool saved = false;
  if (!app.run.tournament_loaded) {
    const bool opened = OpenTournamentFiles(app);
    if (!opened) {
      CloseTournamentFiles(app);
      if (!OfferCreation(app, app, year)) return EndProgram(app);
      NewTournament(app);  // leaves the tournament open and loaded, or says why not
      if (!app.run.TournamentOpen) return Reaction::kGoOn;
    } else {
      PushWindow(app, 0);
      saved = true;
      OpenBox(app, {10, 13, 70, 15}, StandardFormBoxStyle(app.screen));
      Write(app.con, Cp866(kReadingText));
      if (need_deals) RefreshRoundFlags(app);
      LoadTournament(app, app);
      SetBrightBackgrounds(app, true);
    }
  }

  if (saved) PopWindow(app, 0);
  app.run.TournamentOpen = true;
  Zap(app);
  app.run.CurrentRound = 1;
  return Reaction::kGoOn;
}
