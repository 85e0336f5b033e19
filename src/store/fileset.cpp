// The year's file set on disk and the tournament's images in memory.
#include "store/fileset.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/cp866.h"
#include "schedule/names_store.h"
#include "schedule/seating.h"
#include "screen/box.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "shell/app.h"

namespace {

const char* const kDamagedText = "Файл %s поврежден: в нем должно быть не меньше %s байт, а в нем %s.";
const char* const kDamagedContentsText = "Файл %s поврежден: %s.";
const char* const kStopText = " Работа программы прекращена, файлы не изменены.";
const char* const kBadPairsText = "число пар больше 32";
const char* const kBadBoardsText = "в турнире больше 170 сдач";

std::string Fill(std::string text, std::initializer_list<std::string> args) {
  for (const auto& a : args) {
    const auto at = text.find("%s");
    if (at == std::string::npos) break;
    text.replace(at, 2, a);
  }
  return text;
}

long long BytesOf(const RecordFile& f) {
  return FileBytes(f.path.parent_path(), f.path.filename().string());
}

std::string NameOf(const RecordFile& f) { return f.path.filename().string(); }

// The file must hold at least `records` records; otherwise nothing may be read from it.
void RequireRecords(const RecordFile& f, long long records) {
  if (RecordCount(f) < records)
    throw DamagedFile(NameOf(f), records * static_cast<long long>(f.record_size), BytesOf(f));
}

void ReadInfo(App& app) {
  RecordFile& inf = app.files.inf;
  RequireRecords(inf, 1);
  std::array<uint8_t, kTournamentInfoSize> b{};
  SeekRecord(inf, 0);
  ReadRecord(inf, b.data());
  app.tour.info = DecodeTournamentInfo(b.data());
}

void WriteInfo(App& app) {
  const auto b = EncodeTournamentInfo(app.tour.info);
  SeekRecord(app.files.inf, 0);
  WriteRecord(app.files.inf, b.data());
  TruncateRecords(app.files.inf);
}

void WriteColours(App& app) {
  RecordFile& f = app.files.colors;
  if (!CreateRecords(f, app.dir, YearFileName(app, kColorsStem), kColourRecordSize)) return;
  const auto bg = EncodeColourWord(static_cast<int16_t>(app.screen.std_background));
  const auto fg = EncodeColourWord(static_cast<int16_t>(app.screen.std_text));
  WriteRecord(f, bg.data());
  WriteRecord(f, fg.data());
  CloseRecords(f);
}

void ReopenDeals(App& app) {
  const std::filesystem::path path = app.files.deals.path;
  CloseRecords(app.files.deals);
  if (const FileResult r = OpenRecords(app.files.deals, path.parent_path(), path.filename().string(),
                                       kTableResultSize);
      !r) {
    const std::string name = path.filename().string();
    throw IoError(name, r.error, "Reopening " + name + ": " + r.Reason());
  }
}

// The parameters loading relies on; a record no form could write stops the loading.
void CheckParameters(const App& app) {
  const std::string inf = NameOf(app.files.inf).empty() ? YearFileName(app, kInfStem) : NameOf(app.files.inf);
  if (app.tour.wp.pairs > kMaxPairs) throw DamagedFile(inf, Cp866(kBadPairsText));
  if (app.tour.wp.total_boards > kMaxBoards) throw DamagedFile(inf, Cp866(kBadBoardsText));
}

}  // namespace

DamagedFile::DamagedFile(std::string f, long long e, long long a)
    : std::runtime_error("damaged file " + f), file(std::move(f)), expected(e), actual(a) {}

DamagedFile::DamagedFile(std::string f, std::string d)
    : std::runtime_error("damaged file " + f), file(std::move(f)), detail(std::move(d)) {}

std::string DamagedFileMessage(const DamagedFile& e) {
  std::string text = e.detail.empty()
                         ? Fill(Cp866(kDamagedText), {e.file, std::to_string(e.expected), std::to_string(e.actual)})
                         : Fill(Cp866(kDamagedContentsText), {e.file, e.detail});
  return text + Cp866(kStopText);
}

std::string FormYearSuffix(int year) { return "." + std::to_string(year - 1900); }

std::string YearFileName(const App& app, std::string_view stem) { return std::string(stem) + app.run.YearSuffix; }

void NameYearFiles(App& app) {
  app.run.YearSuffix = FormYearSuffix(app.run.CurrentYear);
  OpenParameterFiles(app);
}

void OpenParameterFiles(App& app) {
  app.run.YearSuffix = FormYearSuffix(app.run.CurrentYear);
  RecordFile& inf = app.files.inf;
  const std::string inf_name = YearFileName(app, kInfStem);
  if (OpenRecords(inf, app.dir, inf_name, kTournamentInfoSize)) {
    ReadInfo(app);
  } else {
    app.tour.info = TournamentInfo{};
    app.tour.wp.own_result_excluded = false;
    if (CreateRecords(inf, app.dir, inf_name, kTournamentInfoSize)) {
      WriteInfo(app);
      CloseRecords(inf);
      OpenRecords(inf, app.dir, inf_name, kTournamentInfoSize);
    }
    app.run.AskAllParameters = true;
  }

  RecordFile& colors = app.files.colors;
  if (OpenRecords(colors, app.dir, YearFileName(app, kColorsStem), kColourRecordSize)) {
    RequireRecords(colors, 2);
    std::array<uint8_t, kColourRecordSize> b{};
    SeekRecord(colors, 0);
    ReadRecord(colors, b.data());
    app.screen.std_background = DecodeColourWord(b.data());
    ReadRecord(colors, b.data());
    app.screen.std_text = DecodeColourWord(b.data());
    CloseRecords(colors);
  } else {
    ClearScreenColors(app, 7, 15);
    app.screen.std_background = 7;
    app.screen.std_text = 15;
    WriteColours(app);
  }
}

void CopyParametersToWorking(App& app) {
  const TournamentInfo& info = app.tour.info;
  WorkParams& wp = app.tour.wp;
  wp.pairs = info.pairs;
  wp.PenaltyUnit = FromSixByteReal(info.penalty_unit);
  wp.own_result_excluded = info.own_result_excluded != 0;
  wp.boards_per_match = info.boards_per_match;
  wp.manual_seating = info.auto_seating == 0;
  wp.vp_scale = info.vp_scale;
  wp.total_boards = info.total_boards;
  wp.tables = (wp.pairs + 1) / 2;
  wp.tables_field = info.tables;
  wp.discard_count = info.discard_count;
  if (wp.pairs > 0) wp.rounds = wp.pairs - 1;
}

void SaveColours(App& app) { WriteColours(app); }

bool OpenDealFiles(App& app) {
  // The picture file keeps the name it is bound to: an import binds it to its
  // output for the rest of the run, the generator to the year's name again.
  const std::filesystem::path bound = app.files.boards.path;
  const std::filesystem::path picture_dir = bound.empty() ? app.dir : bound.parent_path();
  const std::string picture_name = bound.empty() ? YearFileName(app, kBoardsStem) : bound.filename().string();
  CloseRecords(app.files.boards);
  CloseRecords(app.files.statist);
  if (!OpenRecords(app.files.boards, picture_dir, picture_name, kDealPictureSize) ||
      !OpenRecords(app.files.statist, app.dir, YearFileName(app, kStatistStem), kDealCardsSize)) {
    CloseRecords(app.files.boards);
    CloseRecords(app.files.statist);
    return false;
  }
  SetDealCount(app, RecordCount(app.files.boards));
  return true;
}

void SetDealCount(App& app, long long deals) {
  app.run.DealCount = static_cast<int16_t>(std::clamp<long long>(deals, 0, INT16_MAX));
  app.run.deal_count_text = RightAligned(app.run.DealCount, 3);
}

bool OpenTournamentFiles(App& app) {
  StoreFiles& f = app.files;
  const bool opened = OpenRecords(f.penalty, app.dir, YearFileName(app, kPenaltyStem), kMatrixSize) &&
                      OpenRecords(f.tours, app.dir, YearFileName(app, kToursStem), kRoundVpSize) &&
                      OpenRecords(f.deals, app.dir, YearFileName(app, kDealsStem), kTableResultSize) &&
                      OpenRecords(f.tabl, app.dir, YearFileName(app, kTablStem), kMatrixSize) &&
                      OpenRecords(f.inf, app.dir, YearFileName(app, kInfStem), kTournamentInfoSize);
  // A file the system lets the program only read would stop it at the first
  // write-back, after the director's entries since the opening: stop now.
  if (opened)
    for (const RecordFile* file : {&f.penalty, &f.tours, &f.deals, &f.tabl, &f.inf})
      if (file->write_error)
        throw IoError(NameOf(*file), file->write_error,
                      "Opening " + NameOf(*file) + " for writing: " + std::strerror(file->write_error));
  std::vector<std::string> lines;
  // The title is a string of at most 255 characters.
  if (ReadTextLines(app.dir, YearFileName(app, kHeaderStem), lines) && !lines.empty())
    app.run.title = lines[0].substr(0, 255);
  return opened;
}

void LoadTournament(App& app) {
  Tournament& tour = app.tour;
  StoreFiles& f = app.files;
  CheckParameters(app);
  const int tables = std::min((tour.wp.pairs + 1) / 2, kMaxTables);
  const int positions = 2 * tables;
  const int total_boards = std::max(0, tour.wp.total_boards);
  tour.wp.positions = positions;
  // Every size first: a short file stops the loading before anything is read.
  RequireRecords(f.tabl, 1);
  RequireRecords(f.tours, positions);
  RequireRecords(f.deals, static_cast<long long>(total_boards) * tables);
  RequireRecords(f.penalty, 1);

  LoadNames(app);
  std::vector<uint8_t> buf(kMatrixSize);
  SeekRecord(f.tabl, 0);
  ReadRecord(f.tabl, buf.data());
  tour.match = DecodeMatrix(buf.data());

  tour.round_vp = {};
  SeekRecord(f.tours, 0);
  for (int r = 1; r <= positions; ++r) {
    ReadRecord(f.tours, buf.data());
    const RoundVp rec = DecodeRoundVp(buf.data());
    for (int p = 1; p <= kMaxPairs; ++p) tour.round_vp.at[p][r] = rec.vp[p];
    Blip(app);
  }

  SeekRecord(f.deals, 0);
  for (int b = 1; b <= total_boards; ++b) {
    for (int t = 1; t <= tables; ++t) {
      ReadRecord(f.deals, buf.data());
      tour.grid.at(b, t) = DecodeTableResult(buf.data());
    }
    if (b % 3 == 0) Blip(app);
  }
  GenerateSeating(app);

  SeekRecord(f.penalty, 0);
  ReadRecord(f.penalty, buf.data());
  tour.penalty = DecodeMatrix(buf.data());
  CloseRecords(f.penalty);
  ReopenDeals(app);
}

void SaveMatchTable(App& app) {
  RecordFile& f = app.files.tabl;
  if (!IsOpen(f) && !OpenRecords(f, app.dir, YearFileName(app, kTablStem), kMatrixSize) &&
      !CreateRecords(f, app.dir, YearFileName(app, kTablStem), kMatrixSize))
    return;
  const auto b = EncodeMatrix(app.tour.match);
  SeekRecord(f, 0);
  WriteRecord(f, b.data());
}

void SaveTournamentInfo(App& app) {
  RecordFile& f = app.files.inf;
  const std::string name = YearFileName(app, kInfStem);
  if (!IsOpen(f) && !OpenRecords(f, app.dir, name, kTournamentInfoSize) &&
      !CreateRecords(f, app.dir, name, kTournamentInfoSize))
    return;
  WriteInfo(app);
}

void CloseTournamentFiles(App& app) {
  StoreFiles& f = app.files;
  for (RecordFile* file : {&f.tours, &f.penalty, &f.deals, &f.inf, &f.names, &f.tabl}) CloseRecords(*file);
  app.run.TournamentOpen = false;
}

long long TableResultIndex(const App& app, int board, int table) {
  const int tables = std::min((app.tour.wp.pairs + 1) / 2, kMaxTables);
  return static_cast<long long>(board - 1) * tables + (table - 1);
}

void WriteTableResult(App& app, int board, int table) {
  // A table beyond the tournament's would land on the next board's record.
  const int tables = std::min((app.tour.wp.pairs + 1) / 2, kMaxTables);
  if (board < 1 || board > kMaxBoards || table < 1 || table > tables) return;
  const auto b = EncodeTableResult(app.tour.grid.at(board, table));
  SeekRecord(app.files.deals, TableResultIndex(app, board, table));
  WriteRecord(app.files.deals, b.data());
}

void WriteRoundResults(App& app, int round) {
  const int per_match = app.tour.wp.boards_per_match;
  const int tables = std::min((app.tour.wp.pairs + 1) / 2, kMaxTables);
  for (int b = (round - 1) * per_match + 1; b <= round * per_match; ++b)
    for (int t = 1; t <= tables; ++t) WriteTableResult(app, b, t);
  ReopenDeals(app);
}

void WriteRoundVp(App& app, int round) {
  if (round < 1 || round > kMaxPairs) return;
  RoundVp rec;
  for (int p = 1; p <= kMaxPairs; ++p) rec.vp[p] = app.tour.round_vp.at[p][round];
  const auto b = EncodeRoundVp(rec);
  SeekRecord(app.files.tours, round - 1);
  WriteRecord(app.files.tours, b.data());
}
