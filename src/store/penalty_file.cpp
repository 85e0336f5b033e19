#include "store/penalty_file.h"

#include <array>
#include <cstdint>

#include "store/fileset.h"
#include "store/store.h"

namespace {

constexpr size_t kEntrySize = 2;

}  // namespace

void WritePenaltyEntry(Store& store, int pair, int column) {
  if (pair < 1 || pair > kMaxPairs || column < 1 || column > kMaxPairs) return;
  const std::string name = YearFileName(store, kPenaltyStem);
  // The whole table is read at the opening and its file closed; this write
  // has a file variable of its own, so the table's file stays as it was.
  RecordFile f;
  if (const FileResult r = OpenRecords(f, store.dir, name, kEntrySize); !r)
    throw IoError(name, r.error, "open " + name + ": " + r.Reason());
  const uint16_t v = static_cast<uint16_t>(store.tour.penalty.at[pair][column]);
  const std::array<uint8_t, kEntrySize> bytes = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
  SeekRecord(f, static_cast<long long>(pair - 1) * kMaxPairs + (column - 1));
  WriteRecord(f, bytes.data());
  CloseRecords(f);
}

FileResult SavePenaltyTable(const Store& store) {
  const auto bytes = EncodeMatrix(store.tour.penalty);
  return ReplaceFile(store.dir, YearFileName(store, kPenaltyStem),
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
