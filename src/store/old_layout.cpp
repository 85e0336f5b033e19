#include "store/old_layout.h"

#include <string>

#include "platform/cp866.h"
#include "platform/files.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kTooManyPairsText = "число пар больше 26, а файлы года в старом формате";

int16_t Word(std::span<const uint8_t> bytes, long long index) {
  return static_cast<int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

// The whole old file, or DamagedFile when it holds fewer than `need` bytes.
std::vector<uint8_t> ReadOld(const Store& store, std::string_view stem, long long need) {
  const std::string name = YearFileName(store, stem);
  std::string bytes;
  const auto path = FindFile(store.dir, name);
  if (path) {
    if (const FileResult r = ReadWholeFile(*path, bytes); !r) bytes.clear();
  }
  if (static_cast<long long>(bytes.size()) < need)
    throw DamagedFile(path ? path->filename().string() : name, need, static_cast<long long>(bytes.size()));
  return {bytes.begin(), bytes.end()};
}

void WriteMatrix(NewFile& f, const Matrix32& m) {
  const auto b = EncodeMatrix(m);
  WriteNew(f, b.data(), b.size());
}

}  // namespace

bool IsCurrentLayout(int year, long long penalty_file_bytes) {
  return year > 1995 && penalty_file_bytes == static_cast<long long>(kMatrixSize);
}

Matrix32 ConvertOldMatrix(std::span<const uint8_t> old, int pairs) {
  Matrix32 m;
  for (int row = 1; row <= kOldMaxPairs; ++row)
    for (int col = 1; col <= kOldMaxPairs; ++col) {
      const int16_t v = Word(old, (row - 1) * kOldMaxPairs + (col - 1));
      m.at[row][col] = (row > pairs && col > pairs) ? 0 : v;
    }
  return m;
}

std::vector<RoundVp> ConvertOldTours(std::span<const uint8_t> old, int pairs) {
  const int tables = TablesFor(pairs);
  std::vector<RoundVp> records(static_cast<size_t>(2 * tables));
  for (int r = 1; r <= pairs && r <= static_cast<int>(records.size()); ++r)
    for (int p = 1; p <= pairs && p <= kOldMaxPairs; ++p)
      records[r - 1].vp[p] = Word(old, static_cast<long long>(r - 1) * kOldMaxPairs + (p - 1));
  return records;
}

bool YearInCurrentLayout(const Store& store) {
  const long long penalty = FileBytes(store.dir, YearFileName(store, kPenaltyStem));
  const long long tabl = FileBytes(store.dir, YearFileName(store, kTablStem));
  const long long record = static_cast<long long>(kMatrixSize);
  if (penalty == record && tabl == record) return true;
  return IsCurrentLayout(store.run.CurrentYear, penalty);
}

FileResult ConvertOldYearFiles(Store& store) {
  const int pairs = store.tour.info.pairs;
  if (pairs > kOldMaxPairs) throw DamagedFile(YearFileName(store, kInfStem), Cp866(kTooManyPairsText));
  // Every file is read and checked before anything is written.
  const auto tabl = ReadOld(store, kTablStem, kOldMatrixBytes);
  const auto tours = ReadOld(store, kToursStem, OldToursBytes(pairs));
  const auto penalty = ReadOld(store, kPenaltyStem, kOldMatrixBytes);

  for (std::string_view stem : {kTablStem, kToursStem, kPenaltyStem}) {
    const std::string name = YearFileName(store, stem);
    const auto path = FindFile(store.dir, name);
    if (const FileResult r = CopyFile(store.dir, path->filename().string(), name + ".OLD"); !r) return r;
  }

  store.tour.match = ConvertOldMatrix(tabl, pairs);
  store.tour.penalty = ConvertOldMatrix(penalty, pairs);
  const std::vector<RoundVp> rounds = ConvertOldTours(tours, pairs);
  store.tour.round_vp = {};
  for (size_t r = 0; r < rounds.size(); ++r)
    for (int p = 1; p <= kMaxPairs; ++p) store.tour.round_vp.at[p][r + 1] = rounds[r].vp[p];

  NewFile new_tabl, new_tours, new_penalty;
  for (auto [file, stem] : {std::pair{&new_tabl, kTablStem}, {&new_tours, kToursStem}, {&new_penalty, kPenaltyStem}})
    if (const FileResult r = StartNewFile(*file, store.dir, YearFileName(store, stem)); !r) return r;
  WriteMatrix(new_tabl, store.tour.match);
  for (const RoundVp& rec : rounds) {
    const auto b = EncodeRoundVp(rec);
    WriteNew(new_tours, b.data(), b.size());
  }
  WriteMatrix(new_penalty, store.tour.penalty);
  return CommitNewFiles({&new_tabl, &new_tours, &new_penalty});
}
