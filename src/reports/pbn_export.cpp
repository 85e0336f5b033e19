#include "reports/pbn_export.h"

#include <cstdio>

#include "deals/analysis.h"
#include "deals/generator.h"
#include "deals/pbn.h"
#include "platform/config.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/typed_names.h"
#include "reports/pbn_results.h"
#include "reports/year_event.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/header_file.h"
#include "store/store.h"

namespace {

const char* const kFilePrompt = " Введите имя файла PBN ";
const char* const kProgress = "Анализ сдач...";
const char* const kStopped = "Анализ сдач прерван, файл не записан";
const char* const kNoSolver = "Анализ сдач невозможен: не загружается ";
const char* const kProtected = "Этот файл нельзя переписать, выберите другое имя: ";
const char* const kExistsText = "Файл ";
const char* const kOverwriteText = " уже есть. Переписать его ";
const char* const kCannotWrite = "Не удалось записать файл ";
const char* const kWritten = "Записан файл PBN ";
const char* const kNoDeals = "Сначала следует сгенерировать сдачи !";

constexpr int kNameLength = 255;
constexpr uint8_t kEscKey = 27;

}  // namespace

bool ReadCardFile(const std::filesystem::path& dir, std::string_view name, std::vector<DealCards>& deals,
                  std::string& error) {
  deals.clear();
  std::string bytes;
  const auto found = FindFile(dir, name);
  if (!found || !ReadWholeFile(*found, bytes) || bytes.size() < kDealCardsSize) {
    error = Cp866(kNoDeals);
    return false;
  }
  for (size_t at = 0; at + kDealCardsSize <= bytes.size(); at += kDealCardsSize) {
    deals.push_back(DecodeDealCards(reinterpret_cast<const uint8_t*>(bytes.data() + at)));
    if (!CheckDealCards(deals.back())) {
      error = Cp866("Сдача " + std::to_string(deals.size()) + ": запись карт в файле ") + std::string(name) +
              Cp866(" испорчена");
      deals.clear();
      return false;
    }
  }
  return true;
}

std::vector<DealCards> CardsInUse(const Store& store) {
  std::vector<DealCards> deals;
  std::string error;
  if (!ReadCardFile(store.dir, CardFileInUse(store), deals, error)) deals.clear();
  TakeScoredFlags(store, deals);
  return deals;
}

bool IsProtectedFile(const std::filesystem::path& dir, std::string_view year_suffix,
                     const std::filesystem::path& name) {
  for (std::string_view kept : kWorkFiles)
    if (SameDataFile(dir, name, kept)) return true;
  if (SameDataFile(dir, name, kConfigFileName) || SameDataFile(dir, name, kHelpFileName)) return true;
  for (std::string_view stem : {kBoardsStem, kStatistStem})
    if (SameDataFile(dir, name, std::string(stem) + std::string(year_suffix))) return true;
  for (std::string_view stem : kTournamentStems)
    if (SameDataFile(dir, name, std::string(stem) + std::string(year_suffix))) return true;
  return SameDataFile(dir, name, AnalysisFileName(year_suffix));
}

bool JobFileRefused(const std::filesystem::path& dir, uint16_t year, const std::string& file, std::string& message) {
  const NameRefusal why = CheckTypedName(dir, file, NameForm::kPath);
  if (why == NameRefusal::kEmpty || why == NameRefusal::kProgramFile || why == NameRefusal::kControl ||
      IsProtectedFile(dir, FormYearSuffix(year), file)) {
    message = "refusing to write over " + (file.empty() ? std::string("an empty name") : file);
    return true;
  }
  return false;
}

std::string DealSetPbn(std::string_view title_cp866, int year, const DateTime& today,
                       const std::vector<DealCards>& deals, const std::vector<BoardAnalysis>& analyses,
                       const Tournament* tour) {
  // The event was played in its year; the day is known only when it is this year's.
  const std::string date = today.year == year ? PbnDate(year, today.month, today.day) : PbnDate(year, 0, 0);
  return PbnFile(Cp866ToUtf8(title_cp866), date, deals, analyses,
                 tour ? EventPbnTables(*tour, deals) : std::vector<std::vector<PbnTable>>{});
}

int ExportPbnFromCommandLine(const std::filesystem::path& dir, uint16_t year, const DateTime& today,
                             const std::string& file, std::string& message) {
  if (JobFileRefused(dir, year, file, message)) return 2;
  const std::string suffix = FormYearSuffix(year);
  std::vector<DealCards> deals;
  std::string error;
  if (!ReadCardFile(dir, std::string(kStatistStem) + suffix, deals, error)) {
    message = "no deals for " + std::to_string(year) + ": " + Cp866ToUtf8(error);
    return 1;
  }
  std::optional<std::vector<BoardAnalysis>> analyses;
  try {
    analyses = CachedAnalysis(dir, AnalysisFileName(suffix), deals, [](int, int) { return true; });
  } catch (const SolverMissing& e) {
    message = "double-dummy analysis unavailable: cannot load the solver library " + e.library +
              " (Debian package " + kSolverPackage + "): " + e.what();
    return 1;
  } catch (const SolverError& e) {
    message = std::string("double-dummy analysis failed: ") + e.what();
    return 1;
  }
  const std::string title = EventTitle(dir, suffix, Tournament{}.title);
  // The results go with the deals they were played with; the deals go out
  // on their own when the year has no tournament that can be read.
  YearEvent event;
  std::string unread;
  const Tournament* tour =
      LoadYearEvent(dir, year, event, unread) == YearEventLoad::kLoaded ? &event.store.tour : nullptr;
  if (const FileResult r = ReplaceFile(dir, file, DealSetPbn(title, year, today, deals, *analyses, tour)); !r) {
    message = "cannot write " + file + ": " + r.Reason();
    return 1;
  }
  return 0;
}

std::optional<std::vector<BoardAnalysis>> AnalyseYearDeals(Ui& ui, const Store& store, std::vector<DealCards>& deals) {
  std::string error;
  const std::string cards = CardFileInUse(store);
  if (!ReadCardFile(store.dir, cards, deals, error)) {
    MessageBox(ui, 12, error, 50);
    return std::nullopt;
  }
  Console& con = ui.con;
  FullWindow(con);
  ProgressStart(ui, 24, Cp866(kProgress));
  const auto step = [&](int done, int total) {
    ProgressStep(ui, 24, done, total);
    GotoXY(con, 58, 25);
    Write(con, std::to_string(done) + " / " + std::to_string(total));
    Present(con);
    return !(PollKey(ui) && ui.screen.LastKey == kEscKey);
  };
  std::optional<std::vector<BoardAnalysis>> result;
  try {
    result = CachedAnalysis(store.dir, AnalysisFileName(store.run.YearSuffix), deals, step);
  } catch (const SolverMissing& e) {
    MessageBox(ui, 12, Cp866(kNoSolver) + e.library + Cp866(" (пакет ") + kSolverPackage + ")", 50);
    return std::nullopt;
  } catch (const SolverError& e) {
    MessageBox(ui, 12, Cp866("Ошибка анализа сдач: ") + e.what(), 50);
    return std::nullopt;
  }
  if (!result) MessageBox(ui, 12, Cp866(kStopped), 50);
  return result;
}

bool AskExportFile(Ui& ui, const Store& store, const std::string& prompt, std::string& name) {
  Console& con = ui.con;
  FullWindow(con);
  const uint8_t attr = con.text_attr;
  name.clear();
  if (EditText(ui, prompt, 20, 1, kNameLength, attr, attr, name).Code() == kEsc) return false;
  if (const NameRefusal why = CheckTypedName(store.dir, name, NameForm::kPath); why != NameRefusal::kNone) {
    MessageBox(ui, 12, NameRefusalText(why) + name, 50);
    return false;
  }
  if (IsProtectedFile(store.dir, store.run.YearSuffix, name) || SameDataFile(store, name, store.files.boards.path)) {
    MessageBox(ui, 12, Cp866(kProtected) + name, 50);
    return false;
  }
  // A file of that name is the director's own: it is replaced only on a Yes.
  if (FileExists(store.dir, name)) {
    GotoXY(con, 1, 21);
    if (!AskYesNo(ui, Cp866(kExistsText) + name + Cp866(kOverwriteText), 'N')) return false;
  }
  return true;
}

void ExportPbnCommand(Ui& ui, Store& store) {
  std::string name;
  if (!AskExportFile(ui, store, Cp866(kFilePrompt), name)) return;
  std::vector<DealCards> deals;
  const auto analyses = AnalyseYearDeals(ui, store, deals);
  if (!analyses) return;
  const std::string title = EventTitle(store.dir, store.run.YearSuffix, store.tour.title);
  // The results of the open tournament, or of the year's files when it is not open.
  YearEvent event;
  std::string why;
  const Tournament* tour = store.run.TournamentOpen ? &store.tour : nullptr;
  if (!tour && LoadYearEvent(store.dir, store.run.CurrentYear, event, why) == YearEventLoad::kLoaded)
    tour = &event.store.tour;
  if (!ReplaceFile(store.dir, name,
                   DealSetPbn(title, store.run.CurrentYear, ui.con.io->Now(), deals, *analyses, tour))) {
    MessageBox(ui, 12, Cp866(kCannotWrite) + name, 50);
    return;
  }
  ShowNotice(ui, Cp866(kWritten) + name + Cp866(", сдач: ") + std::to_string(deals.size()));
}
