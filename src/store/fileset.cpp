// The year's file set on disk and the tournament's images in memory.
#include "store/fileset.h"
#include "store/header_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/cp866.h"
#include "platform/text.h"
#include "store/bye_file.h"
#include "store/names_store.h"
#include "store/store.h"

namespace {

const char* const kDamagedText = "Файл %s поврежден: в нем должно быть не меньше %s байт, а в нем %s.";
const char* const kDamagedContentsText = "Файл %s поврежден: %s.";
const char* const kStopText = " Работа программы прекращена, файлы не изменены.";
const char* const kBadPairsText = "число пар больше 32";
const char* const kFewPairsText = "число пар меньше 8";
const char* const kBadBoardsText = "в турнире больше 170 сдач";
const char* const kFewPerMatchText = "в матче меньше 2 сдач";
const char* const kBadTotalText = "всего сдач %s, а при %s парах по %s сдачи в матче их %s";
const char* const kBadTablesText = "столов %s, а при %s парах их %s";
const char* const kNoInfText = "его нет, а файлы турнира есть";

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

void ReadInfo(Store& store) {
  RecordFile& inf = store.files.inf;
  RequireRecords(inf, 1);
  std::array<uint8_t, kTournamentInfoSize> b{};
  SeekRecord(inf, 0);
  ReadRecord(inf, b.data());
  const TournamentInfo info = DecodeTournamentInfo(b.data());
  // A record the parameter form could never have written would open an
  // empty or wrong tournament, which the next form would then overwrite.
  if (const std::string wrong = ImpossibleParameters(info); !wrong.empty()) throw DamagedFile(NameOf(inf), wrong);
  store.tour.info = info;
}

// A tournament file of the year exists.
bool AnyTournamentFile(const Store& store) {
  for (const std::string_view stem : {kToursStem, kDealsStem, kTablStem, kPenaltyStem, kNamesStem})
    if (FileExists(store.dir, YearFileName(store, stem))) return true;
  return false;
}

std::string_view Bytes(const auto& array) {
  return {reinterpret_cast<const char*>(array.data()), array.size()};
}

// Replaces the Inf file whole with TournamentInfo (under the spelling it has)
// and leaves it open on the new content. The old file stays on a failure.
FileResult WriteInfo(Store& store) {
  RecordFile& f = store.files.inf;
  const bool in_dir = IsOpen(f) && f.path.parent_path() == store.dir;
  const std::string name = in_dir ? NameOf(f) : YearFileName(store, kInfStem);
  CloseRecords(f);
  if (const FileResult r = ReplaceFile(store.dir, name, Bytes(EncodeTournamentInfo(store.tour.info))); !r) return r;
  return OpenRecords(f, store.dir, name, kTournamentInfoSize);
}

void WriteColours(Store& store, const SavedColours& colours) {
  CloseRecords(store.files.colors);
  const auto bg = EncodeColourWord(static_cast<int16_t>(colours.background));
  const auto fg = EncodeColourWord(static_cast<int16_t>(colours.text));
  // Colours that cannot be saved are only not kept for the next run.
  ReplaceFile(store.dir, YearFileName(store, kColorsStem), std::string(Bytes(bg)) + std::string(Bytes(fg)));
}

void ReopenDeals(Store& store) {
  const std::filesystem::path path = store.files.deals.path;
  CloseRecords(store.files.deals);
  if (const FileResult r = OpenRecords(store.files.deals, path.parent_path(), path.filename().string(),
                                       kTableResultSize);
      !r) {
    const std::string name = path.filename().string();
    throw IoError(name, r.error, "Reopening " + name + ": " + r.Reason());
  }
}

// The parameters loading relies on; a record no form could write stops the loading.
void CheckParameters(const Store& store) {
  const std::string inf = NameOf(store.files.inf).empty() ? YearFileName(store, kInfStem) : NameOf(store.files.inf);
  if (store.tour.wp.pairs > kMaxPairs) throw DamagedFile(inf, Cp866(kBadPairsText));
  if (store.tour.wp.total_boards > kMaxBoards) throw DamagedFile(inf, Cp866(kBadBoardsText));
  // The tournament files exist: a record without a tournament cannot go with them.
  if (const std::string wrong = ImpossibleParameters(store.tour.info, true); !wrong.empty())
    throw DamagedFile(inf, wrong);
}

}  // namespace

std::string ImpossibleParameters(const TournamentInfo& info, bool tournament_exists) {
  const int pairs = info.pairs;
  if (pairs == 0 && !tournament_exists) return {};  // the form has not run yet for the year
  if (pairs > kMaxPairs) return Cp866(kBadPairsText);
  if (pairs < kMinPairs) return Cp866(kFewPairsText);
  const int per_match = info.boards_per_match;
  if (per_match < 2) return Cp866(kFewPerMatchText);
  // An odd field's event may also have been set up with pairs - 1 rounds.
  const int total = RoundsOf(pairs, per_match, info.total_boards) * per_match;
  if (total > kMaxBoards) return Cp866(kBadBoardsText);
  if (info.total_boards != total)
    return Fill(Cp866(kBadTotalText), {std::to_string(info.total_boards), std::to_string(pairs),
                                       std::to_string(per_match), std::to_string(total)});
  const int tables = TablesFor(pairs);
  if (info.tables != tables)
    return Fill(Cp866(kBadTablesText), {std::to_string(info.tables), std::to_string(pairs), std::to_string(tables)});
  return {};
}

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

std::string YearFileName(const Store& store, std::string_view stem) { return std::string(stem) + store.run.YearSuffix; }

bool NameYearFiles(Store& store, SavedColours& colours) {
  store.run.YearSuffix = FormYearSuffix(store.run.CurrentYear);
  return OpenParameterFiles(store, colours);
}

MissingParameterFiles ReadParameterFiles(Store& store, SavedColours& colours) {
  store.run.YearSuffix = FormYearSuffix(store.run.CurrentYear);
  MissingParameterFiles missing;
  RecordFile& inf = store.files.inf;
  const std::string inf_name = YearFileName(store, kInfStem);
  if (OpenRecords(inf, store.dir, inf_name, kTournamentInfoSize)) {
    ReadInfo(store);
  } else {
    // Without its parameters an existing tournament cannot be read, and a
    // new parameter record would let the next form overwrite it.
    if (AnyTournamentFile(store)) throw DamagedFile(inf_name, Cp866(kNoInfText));
    store.tour.info = TournamentInfo{};
    store.tour.wp.own_result_excluded = false;
    store.run.AskAllParameters = true;
    missing.info = true;
  }
  store.tour.bye = ReadByeSetting(store);

  RecordFile& colors = store.files.colors;
  if (OpenRecords(colors, store.dir, YearFileName(store, kColorsStem), kColourRecordSize)) {
    RequireRecords(colors, 2);
    std::array<uint8_t, kColourRecordSize> b{};
    SeekRecord(colors, 0);
    ReadRecord(colors, b.data());
    colours.background = DecodeColourWord(b.data());
    ReadRecord(colors, b.data());
    colours.text = DecodeColourWord(b.data());
    CloseRecords(colors);
  } else {
    colours = SavedColours{};
    missing.colours = true;
  }
  return missing;
}

void CreateParameterFiles(Store& store, MissingParameterFiles missing, const SavedColours& colours) {
  if (missing.info) WriteInfo(store);  // in a directory that takes no file the run goes on without it
  if (missing.colours) WriteColours(store, colours);
}

bool OpenParameterFiles(Store& store, SavedColours& colours) {
  const MissingParameterFiles missing = ReadParameterFiles(store, colours);
  CreateParameterFiles(store, missing, colours);
  return missing.colours;
}

void CopyParametersToWorking(Store& store) {
  const TournamentInfo& info = store.tour.info;
  WorkParams& wp = store.tour.wp;
  wp.pairs = info.pairs;
  wp.PenaltyUnit = FromSixByteReal(info.penalty_unit);
  wp.own_result_excluded = info.own_result_excluded != 0;
  wp.boards_per_match = info.boards_per_match;
  wp.manual_seating = info.auto_seating == 0;
  wp.vp_scale = info.vp_scale;
  wp.total_boards = info.total_boards;
  wp.tables_field = info.tables;
  wp.discard_count = info.discard_count;
}

void CopyWorkingToParameters(Store& store) {
  WorkParams& wp = store.tour.wp;
  TournamentInfo& info = store.tour.info;  // last round, last board and the names flag are kept
  info.pairs = static_cast<uint8_t>(wp.pairs);
  info.boards_per_match = static_cast<uint8_t>(wp.boards_per_match);
  info.vp_scale = static_cast<uint8_t>(wp.vp_scale);
  info.penalty_unit = ToSixByteReal(wp.PenaltyUnit);
  info.total_boards = static_cast<uint8_t>(wp.total_boards);
  info.auto_seating = wp.manual_seating ? 0 : 1;
  info.tables = static_cast<uint8_t>(TablesFor(wp.pairs));
  info.own_result_excluded = wp.own_result_excluded ? 1 : 0;
  info.discard_count = static_cast<uint8_t>(wp.discard_count);
  wp.tables_field = info.tables;
}

void SaveColours(Store& store, const SavedColours& colours) { WriteColours(store, colours); }

void SetDealCount(Store& store, long long deals) {
  store.run.DealCount = static_cast<int16_t>(std::clamp<long long>(deals, 0, INT16_MAX));
  store.run.deal_count_text = RightAligned(store.run.DealCount, 3);
}

bool OpenTournamentFiles(Store& store) {
  StoreFiles& f = store.files;
  const bool opened = OpenRecords(f.penalty, store.dir, YearFileName(store, kPenaltyStem), kMatrixSize) &&
                      OpenRecords(f.tours, store.dir, YearFileName(store, kToursStem), kRoundVpSize) &&
                      OpenRecords(f.deals, store.dir, YearFileName(store, kDealsStem), kTableResultSize) &&
                      OpenRecords(f.tabl, store.dir, YearFileName(store, kTablStem), kMatrixSize) &&
                      OpenRecords(f.inf, store.dir, YearFileName(store, kInfStem), kTournamentInfoSize);
  // A file the system lets the program only read would stop it at the first
  // write-back, after the director's entries since the opening: stop now.
  // The card file takes the scored flags in place: it may not lead out of the directory either.
  if (opened)
    for (const RecordFile* file : {&f.penalty, &f.tours, &f.deals, &f.tabl, &f.inf, &f.statist})
      if (file->write_error && (file != &f.statist || file->write_error == kOutsideDirectory))
        throw IoError(NameOf(*file), file->write_error,
                      "Opening " + NameOf(*file) + " for writing: " + ErrorText(file->write_error));
  if (const auto title = ReadHeaderTitle(store.dir, store.run.YearSuffix)) store.tour.title = *title;
  return opened;
}

void LoadTournament(Store& store, const std::function<void()>& tick) {
  Tournament& tour = store.tour;
  StoreFiles& f = store.files;
  CheckParameters(store);
  const TournamentShape shape = ShapeOf(tour.wp);
  const int tables = shape.tables;
  const int positions = shape.positions;
  const int total_boards = std::max(0, tour.wp.total_boards);
  // Every size first: a short file stops the loading before anything is read.
  RequireRecords(f.tabl, 1);
  RequireRecords(f.tours, positions);
  RequireRecords(f.deals, static_cast<long long>(total_boards) * tables);
  RequireRecords(f.penalty, 1);

  LoadNames(store);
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
    if (tick) tick();
  }

  SeekRecord(f.deals, 0);
  for (int b = 1; b <= total_boards; ++b) {
    for (int t = 1; t <= tables; ++t) {
      ReadRecord(f.deals, buf.data());
      tour.grid.at(b, t) = DecodeTableResult(buf.data());
    }
    if (b % 3 == 0 && tick) tick();
  }

  SeekRecord(f.penalty, 0);
  ReadRecord(f.penalty, buf.data());
  tour.penalty = DecodeMatrix(buf.data());
  CloseRecords(f.penalty);
  ReopenDeals(store);
}

void SaveMatchTable(Store& store) {
  RecordFile& f = store.files.tabl;
  if (!IsOpen(f) && !OpenRecords(f, store.dir, YearFileName(store, kTablStem), kMatrixSize) &&
      !CreateRecords(f, store.dir, YearFileName(store, kTablStem), kMatrixSize))
    return;
  const auto b = EncodeMatrix(store.tour.match);
  SeekRecord(f, 0);
  WriteRecord(f, b.data());
}

void SaveTournamentInfo(Store& store) {
  if (const FileResult r = WriteInfo(store); !r) {
    const std::string name = YearFileName(store, kInfStem);
    throw IoError(name, r.error, "Writing " + name + ": " + r.Reason());
  }
}

void CloseTournamentFiles(Store& store) {
  StoreFiles& f = store.files;
  for (RecordFile* file : {&f.tours, &f.penalty, &f.deals, &f.inf, &f.names, &f.tabl}) CloseRecords(*file);
  store.run.TournamentOpen = false;
}

bool ResultsOpen(const Store& store) { return IsOpen(store.files.deals); }

void SyncResults(Store& store) { SyncRecords(store.files.deals); }

long long TableResultIndex(const Store& store, int board, int table) {
  const int tables = ShapeOf(store.tour.wp).tables;
  return static_cast<long long>(board - 1) * tables + (table - 1);
}

void WriteTableResult(Store& store, int board, int table) {
  // A table beyond the tournament's would land on the next board's record.
  const int tables = ShapeOf(store.tour.wp).tables;
  if (board < 1 || board > kMaxBoards || table < 1 || table > tables) return;
  const auto b = EncodeTableResult(store.tour.grid.at(board, table));
  SeekRecord(store.files.deals, TableResultIndex(store, board, table));
  WriteRecord(store.files.deals, b.data());
}

void WriteBoardResults(Store& store, int board) {
  const int tables = ShapeOf(store.tour.wp).tables;
  for (int t = 1; t <= tables; ++t) WriteTableResult(store, board, t);
}

void WriteNewTournamentRecords(Store& store, int positions) {
  StoreFiles& f = store.files;
  const auto zero_round = EncodeRoundVp(RoundVp{});
  SeekRecord(f.tours, 0);
  for (int i = 1; i <= positions; ++i) WriteRecord(f.tours, zero_round.data());
  const auto blank = EncodeName(" ");
  SeekRecord(f.names, 0);
  for (int i = 1; i <= positions; ++i) WriteRecord(f.names, blank.data());
  const auto match = EncodeMatrix(store.tour.match);
  SeekRecord(f.tabl, 0);
  WriteRecord(f.tabl, match.data());
  const auto penalty = EncodeMatrix(store.tour.penalty);
  SeekRecord(f.penalty, 0);
  WriteRecord(f.penalty, penalty.data());
}

void WriteRoundResults(Store& store, int round) {
  const TournamentShape shape = ShapeOf(store.tour.wp);
  for (int b = shape.FirstBoard(round); b <= shape.LastBoard(round); ++b) WriteBoardResults(store, b);
  ReopenDeals(store);
}

void WriteRoundVp(Store& store, int round) {
  if (round < 1 || round > kMaxPairs) return;
  RoundVp rec;
  for (int p = 1; p <= kMaxPairs; ++p) rec.vp[p] = store.tour.round_vp.at[p][round];
  const auto b = EncodeRoundVp(rec);
  SeekRecord(store.files.tours, round - 1);
  WriteRecord(store.files.tours, b.data());
}
