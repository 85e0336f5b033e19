#include "reports/publish_command.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

#include "deals/generator.h"
#include "platform/cp866.h"
#include "platform/typed_names.h"
#include "reports/pbn_export.h"
#include "reports/site_upload.h"
#include "reports/year_event.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/header_file.h"
#include "store/store.h"

namespace {

const char* const kFolderPrompt = " Каталог для публикации ";
const char* const kBeforePlayText = "Результатов нет. Опубликовать рассадку и сдачи ";
const char* const kCannotWrite = "Не удалось записать ";
const char* const kPublished = "Опубликовано страниц: ";
const char* const kUploading = "Загрузка сайта...";
const char* const kUploaded = ", сайт загружен";
const char* const kUploadFailed = "Сайт записан, но загрузка не удалась, код ";
const char* const kUploadNotStarted = "Сайт записан, но команду загрузки не удалось запустить";
const char* const kUploadRefused = "Команда загрузки (publish_command) из kalvado.cfg каталога данных не выполняется";

constexpr int kNameLength = 255;
constexpr size_t kWriterThreads = 8;

PublicationInput InputFor(const Tournament& tour, const std::string& title, int year, std::vector<DealCards> deals,
                          std::optional<std::vector<BoardAnalysis>> analyses, bool before_play) {
  PublicationInput in;
  in.tour = &tour;
  in.title = title;
  in.year = year;
  in.last_round = tour.info.last_round;
  in.deals = std::move(deals);
  in.analyses = std::move(analyses);
  in.before_play = before_play;
  return in;
}

}  // namespace

void SetRoundFlagsFromCards(Tournament& tour, const std::vector<DealCards>& deals) {
  const TournamentShape shape = ShapeOf(tour.wp);
  tour.RoundComplete.fill(false);
  for (int r = 1; r <= shape.rounds && shape.boards_per_match > 0; ++r) {
    bool all = shape.LastBoard(r) <= static_cast<int>(deals.size());
    for (int b = shape.FirstBoard(r); all && b <= shape.LastBoard(r); ++b)
      all = deals[static_cast<size_t>(b - 1)].scored == 1;
    tour.RoundComplete[static_cast<size_t>(r)] = all;
  }
}

std::optional<std::vector<BoardAnalysis>> StoredAnalysis(const std::filesystem::path& dir,
                                                         const std::string& year_suffix,
                                                         const std::vector<DealCards>& deals) {
  if (deals.empty()) return std::nullopt;
  const auto found = FindFile(dir, AnalysisFileName(year_suffix));
  std::string bytes;
  if (!found || !ReadWholeFile(*found, bytes)) return std::nullopt;
  return DecodeAnalysisFile(bytes, deals);
}

FileResult WriteSite(const std::filesystem::path& folder, const std::vector<SitePage>& pages, std::string& failed) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    failed = folder.string();
    return FileResult{ec ? ec.value() : ENOTDIR};
  }
  RemoveUnfinishedNewFiles(folder);  // the half-written pages of a publication that was killed
  // Each page is flushed to the disk before its rename; the pages go out on
  // a few threads so that those waits overlap.
  std::atomic<size_t> next{0};
  std::mutex fault_lock;
  FileResult fault;
  size_t fault_page = pages.size();
  const auto writer = [&] {
    for (size_t k = next++; k < pages.size(); k = next++) {
      const FileResult r = ReplaceFile(folder, pages[k].name, pages[k].text);
      if (r) continue;
      const std::lock_guard<std::mutex> hold(fault_lock);
      if (k < fault_page) {
        fault = r;
        fault_page = k;
      }
    }
  };
  std::vector<std::thread> threads;
  const size_t count = std::min<size_t>(kWriterThreads, pages.size());
  for (size_t k = 1; k < count; ++k) threads.emplace_back(writer);
  writer();
  for (std::thread& t : threads) t.join();
  if (!fault) failed = (folder / pages[fault_page].name).string();
  return fault;
}

int PublishFromCommandLine(const std::filesystem::path& dir, uint16_t year, const std::string& folder, bool before_play,
                           std::string& message, const Config& cfg) {
  YearEvent event;
  if (LoadYearEvent(dir, year, event, message) != YearEventLoad::kLoaded) return 1;
  const Tournament& tour = event.store.tour;
  auto analyses = StoredAnalysis(dir, event.store.run.YearSuffix, event.deals);
  const PublicationInput in = InputFor(tour, event.title, year, std::move(event.deals), std::move(analyses), before_play);
  const std::filesystem::path target = dir / (folder.empty() ? std::string(kDefaultSiteFolder) : folder);
  std::string failed;
  if (const FileResult r = WriteSite(target, BuildSite(in), failed); !r) {
    message = "cannot write " + failed + ": " + r.Reason();
    return 1;
  }
  if (const UploadOutcome up = UploadSite(cfg, dir, target); up.ran && up.code != 0) {
    message = "the site is in " + target.string() + ", but publish_command failed (" +
              (up.code < 0 ? std::string("not started") : "exit code " + std::to_string(up.code)) + ")" +
              (up.last_line.empty() ? "" : ": " + up.last_line) + "; its output is in " + kPublishLogName;
    return 1;
  }
  return 0;
}

void PublishCommand(Ui& ui, Store& store, const Config& config) {
  Console& con = ui.con;
  FullWindow(con);
  const uint8_t attr = con.text_attr;
  std::string name = kDefaultSiteFolder;
  if (EditText(ui, Cp866(kFolderPrompt), 20, 1, kNameLength, attr, attr, name).Code() == kEsc) return;
  if (const NameRefusal refusal = CheckTypedName(store.dir, name, NameForm::kPath); refusal != NameRefusal::kNone) {
    MessageBox(ui, 12, NameRefusalText(refusal) + " " + name, 50);
    return;
  }
  bool before_play = false;
  if (store.tour.info.last_round == 0) {
    GotoXY(con, 1, 22);
    before_play = AskYesNo(ui, Cp866(kBeforePlayText), 'N');
  }
  std::vector<DealCards> deals = CardsInUse(store);
  auto analyses = StoredAnalysis(store.dir, store.run.YearSuffix, deals);
  const std::string title = EventTitle(store.dir, store.run.YearSuffix, store.tour.title);
  const PublicationInput in =
      InputFor(store.tour, title, store.run.CurrentYear, std::move(deals), std::move(analyses), before_play);
  const std::vector<SitePage> pages = BuildSite(in);
  std::string failed;
  if (const FileResult r = WriteSite(store.dir / name, pages, failed); !r) {
    MessageBox(ui, 12, Cp866(kCannotWrite) + failed + " (" + r.Reason() + ")", 50);
    return;
  }
  if (PublishCommandRefused(config)) MessageBox(ui, 12, Cp866(kUploadRefused), 60);
  if (ReadSettings(config).publish_command) {
    FullWindow(con);
    GotoXY(con, 1, 23);
    Write(con, Cp866(kUploading));
    Present(con);
  }
  const UploadOutcome up = UploadSite(config, store.dir, store.dir / name);
  if (up.ran && up.code != 0) {
    const std::string why = up.code < 0 ? Cp866(kUploadNotStarted) : Cp866(kUploadFailed) + std::to_string(up.code);
    MessageBox(ui, 12, why + (up.last_line.empty() ? "" : ": " + Cp866(up.last_line.substr(0, 200))), 70);
    return;
  }
  ShowNotice(ui, Cp866(kPublished) + std::to_string(pages.size() - 1) + Cp866(", каталог ") + name +
                      (up.ran ? Cp866(kUploaded) : ""));
}
