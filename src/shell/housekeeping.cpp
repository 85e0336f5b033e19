#include "shell/housekeeping.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "entry/result_save.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "platform/typed_names.h"
#include "schedule/seating.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/sound.h"
#include "shell/app.h"
#include "shell/year_files.h"
#include "store/backup.h"
#include "store/events.h"
#include "store/fileset.h"
#include "store/old_layout.h"

namespace {

const char* const kNoDataText = "Данные для указанного года отсутствуют !";
const char* const kReadText = " Данные для ";
const char* const kReadTailText = " года прочитаны";
const char* const kConvertedText = "Информация преобразована. Изменена структура файлов Tabl, Tour,Penalty !";
const char* const kNoFilesText = " Файлов турнира ";
const char* const kCreateText = " года нет. Создать их ";
const char* const kConvertFailedText = "Данные года не преобразованы, файлы не изменены: ";
const char* const kBackupPrompt = "Введите расширение для сохраняемых файлов ";
const char* const kBackupExistsText = " Файлы с этим расширением уже есть. Заменить ? ";
const char* const kBackupFailedText = "Копия не записана, прежние файлы сохранены: ";

constexpr int kFirstYear = 1900, kLastYear = 2155;  // the years a suffix can name
constexpr int kListLeft = 36, kListTop = 3, kListRight = 44;
constexpr int kMostListed = 21;  // the box keeps within the screen's 25 rows

// The years with files in the working directory, the run's own and this
// year's, ascending; the latest kept when there are more than the box holds.
std::vector<int> ListedYears(const std::filesystem::path& dir, int run_year, int this_year) {
  std::vector<int> years = YearsWithFiles(dir);
  for (int y : {run_year, this_year})
    if (std::find(years.begin(), years.end(), y) == years.end()) years.push_back(y);
  std::sort(years.begin(), years.end());
  if (years.size() > kMostListed) years.erase(years.begin(), years.end() - kMostListed);
  return years;
}

// Closes the run's year as the exit would: its parameters and match table
// written, its files closed, so nothing of it is lost and nothing of the
// other year is written over it at the end.
void CloseRunYear(Store& store) {
  RunState& run = store.run;
  if (run.TournamentOpen && !run.NoDealFile) {
    SaveUnsavedResults(store);
    SaveTournamentInfo(store);
    SaveMatchTable(store);
  }
  CloseTournamentFiles(store);
  run.TournamentOpen = false;
  CloseDealFiles(store);
}

// Reads the chosen year's tournament files (converted first when they are in
// the older layout). False when they are not all there or a conversion failed.
bool ReadYear(Ui& ui, Store& store) {
  if (!YearInCurrentLayout(store)) {
    if (const FileResult r = ConvertOldYearFiles(store); !r) {
      MessageBox(ui, 11, Cp866(kConvertFailedText) + r.Reason(), 20);
      return false;
    }
    MessageBox(ui, 12, Cp866(kConvertedText), 20);
  }
  if (!OpenTournamentFiles(store)) {
    CloseTournamentFiles(store);
    MessageBox(ui, 11, Cp866(kNoDataText), 50);
    return false;
  }
  LoadTournament(ui, store);
  // Only read: the year's files are closed again; the run on them starts anew.
  CloseTournamentFiles(store);
  store.run.TournamentOpen = false;
  return true;
}

// The backup extension typed by the director: letters, digits, "_" and "-"
// only, asked again until it is such a text; false on Esc or nothing typed.
bool AskExtension(Ui& ui, std::string& extension) {
  for (;;) {
    ClrScr(ui.con);
    std::string typed;
    const Key end = EditText(ui, Cp866(kBackupPrompt), 12, 1, 6, ui.con.text_attr, ui.con.text_attr, typed);
    if (end.Code() == kEsc || typed.empty()) return false;
    if (IsExtensionText(typed)) {
      extension = BackupExtension(typed);
      return true;
    }
    MessageBox(ui, 14, ExtensionRefusalText(), 20);
  }
}

}  // namespace

std::optional<uint16_t> ChangeYear(Ui& ui, Store& store) {
  const int run_year = store.run.CurrentYear;
  const std::vector<int> years =
      ListedYears(store.dir, run_year, std::clamp(ui.con.io->Now().year, kFirstYear, kLastYear));
  ClrScr(ui.con);
  std::vector<std::string> lines;
  for (int y : years) lines.push_back(std::to_string(y));
  SetChoiceLines(ui, lines);
  const int bottom = kListTop + static_cast<int>(years.size()) + 1;
  OpenBox(ui, {kListLeft, kListTop, kListRight, bottom}, kYearListBoxStyle);
  const auto own = std::find(years.begin(), years.end(), run_year);
  StartChoice(ui, ui.screen.highlight_attr, static_cast<int>(own - years.begin()) + 1);
  RunChoice(ui);
  const bool escaped = ui.screen.ChoiceKey == kEsc;
  const int row = std::clamp(ui.screen.ChoiceRow, 1, static_cast<int>(years.size()));
  FullWindow(ui.con);
  SetStandardColors(ui);
  // Esc leaves the run's year as it is, as does choosing it.
  if (escaped || years[row - 1] == run_year) return std::nullopt;
  const int chosen = years[row - 1];

  if (!YearHasFiles(store.dir, chosen)) {
    if (!AskYesNoInBox(ui, Cp866(kNoFilesText) + std::to_string(chosen) + Cp866(kCreateText), 'Y'))
      return std::nullopt;
    store.run.create_tournament = true;
    CloseRunYear(store);
    return static_cast<uint16_t>(chosen);
  }
  CloseRunYear(store);
  store.run.CurrentYear = static_cast<uint16_t>(chosen);
  NameYearFiles(ui, store);
  CopyParametersToWorking(store);
  // A year without a tournament yet is taken as it is; one with a
  // tournament is read (converted first when it is in the older layout).
  if (store.tour.info.pairs != 0) {
    if (!ReadYear(ui, store)) return static_cast<uint16_t>(run_year);  // back to the run's own year
    ShowNotice(ui, Cp866(kReadText) + std::to_string(chosen) + Cp866(kReadTailText));
    Fanfare(ui);
  }
  return static_cast<uint16_t>(chosen);
}

Reaction YearChangeCommand(Ui& ui, Store& store) {
  const std::optional<uint16_t> year = ChangeYear(ui, store);
  FullWindow(ui.con);
  SetStandardColors(ui);
  if (!year) return Reaction::kGoOn;
  // The run ends here and the next one starts on the chosen year's files.
  store.run.next_year = *year;
  return Reaction::kEndRun;
}

void BackupCommand(Ui& ui, Store& store) {
  std::string extension;
  if (!AskExtension(ui, extension)) return;
  const std::vector<std::string> names = BackupFileNames(extension);
  const bool exists = std::any_of(names.begin(), names.end(),
                                  [&](const std::string& n) { return FileExists(store.dir, n); });
  if (exists && !AskYesNo(ui, Cp866(kBackupExistsText), 'N')) return;
  if (const FileResult r = WriteBackup(store, extension); !r) {
    MessageBox(ui, 12, Cp866(kBackupFailedText) + r.Reason(), 20);
    return;
  }
  // The year's files are opened again: an extension that is the year's own
  // has put new files in their places, and what the run writes from now on
  // must reach those, not the replaced ones it still holds.
  CloseTournamentFiles(store);
  store.run.TournamentOpen = OpenTournamentFiles(store);
  CloseRecords(store.files.penalty);  // closed after loading, as at the opening
  PlaySample(ui);
}
