#include "store/backup.h"

#include <algorithm>

#include "store/records.h"
#include "store/store.h"

namespace {

constexpr std::string_view kBackupStems[] = {"penalty", "deals", "tours", "names", "Inf", "tabl"};
constexpr size_t kTypedLength = 5;

template <size_t N>
void Put(NewFile& f, const std::array<uint8_t, N>& bytes) {
  WriteNew(f, bytes.data(), bytes.size());
}

}  // namespace

std::string BackupExtension(std::string_view typed) {
  return "." + std::string(typed.substr(0, std::min(typed.size(), kTypedLength)));
}

std::vector<std::string> BackupFileNames(std::string_view extension) {
  std::vector<std::string> names;
  for (std::string_view stem : kBackupStems) names.push_back(std::string(stem) + std::string(extension));
  return names;
}

FileResult WriteBackup(const Store& store, std::string_view extension) {
  const Tournament& tour = store.tour;
  const TournamentShape shape = ShapeOf(tour.wp);
  const int tables = shape.tables;
  const int positions = shape.positions;
  const std::vector<std::string> names = BackupFileNames(extension);
  NewFile penalty, deals, tours, pair_names, inf, tabl;
  NewFile* files[] = {&penalty, &deals, &tours, &pair_names, &inf, &tabl};
  for (size_t i = 0; i < names.size(); ++i)
    if (const FileResult r = StartNewFile(*files[i], store.dir, names[i]); !r) return r;

  Put(inf, EncodeTournamentInfo(tour.info));
  Put(penalty, EncodeMatrix(tour.penalty));
  for (int r = 1; r <= positions; ++r) {
    RoundVp rec;
    for (int p = 1; p <= positions; ++p) rec.vp[p] = tour.round_vp.at[p][r];
    Put(tours, EncodeRoundVp(rec));
  }
  Put(tabl, EncodeMatrix(tour.match));
  for (int b = 1; b <= std::min(tour.wp.total_boards, kMaxBoards); ++b)
    for (int t = 1; t <= tables; ++t) Put(deals, EncodeTableResult(tour.grid.at(b, t)));
  for (int p = 1; p <= ShapeOf(tour.wp).pairs; ++p) Put(pair_names, EncodeName(tour.names[p]));
  return CommitNewFiles({&penalty, &deals, &tours, &pair_names, &inf, &tabl});
}
