#include "reports/year_event.h"

#include "platform/cp866.h"
#include "reports/pbn_export.h"
#include "reports/publish_command.h"
#include "store/fileset.h"

YearEventLoad LoadYearEvent(const std::filesystem::path& dir, uint16_t year, YearEvent& event, std::string& message) {
  Store& store = event.store;
  store.dir = dir;
  store.run.CurrentYear = year;
  store.run.YearSuffix = FormYearSuffix(year);
  if (!FindFile(dir, YearFileName(store, kInfStem))) {
    message = "no tournament for " + std::to_string(year) + " in " + dir.string();
    return YearEventLoad::kNoTournament;
  }
  try {
    SavedColours colours;
    OpenParameterFiles(store, colours);
    CopyParametersToWorking(store);
    // The parameter file alone is made at the first start of a year.
    if (store.tour.info.pairs == 0) {
      message = "no tournament for " + std::to_string(year) + " in " + dir.string();
      return YearEventLoad::kNoTournament;
    }
    if (!OpenTournamentFiles(store)) {
      message = "the tournament files of " + std::to_string(year) + " are incomplete";
      return YearEventLoad::kFailed;
    }
    LoadTournament(store, {});
  } catch (const DamagedFile& e) {
    message = "damaged file " + e.file + ": " + Cp866ToUtf8(e.what());
    return YearEventLoad::kFailed;
  }
  std::string error;
  if (!ReadCardFile(dir, CardFileName(store), event.deals, error)) event.deals.clear();
  SetRoundFlagsFromCards(store.tour, event.deals);
  event.title = EventTitle(dir, store.run.YearSuffix, Tournament{}.title);
  return YearEventLoad::kLoaded;
}
