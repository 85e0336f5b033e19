#include "store/penalty_file.h"

#include <array>
#include <cerrno>
#include <cstdint>

#include "shell/app.h"
#include "store/fileset.h"

namespace {

constexpr size_t kEntrySize = 2;

}  // namespace

void WritePenaltyEntry(App& app, int pair, int column) {
  if (pair < 1 || pair > kMaxPairs || column < 1 || column > kMaxPairs) return;
  const std::string name = YearFileName(app, kPenaltyStem);
  // The whole table is read at the opening and its file closed; this write
  // has a file variable of its own, so the table's file stays as it was.
  RecordFile f;
  if (!OpenRecords(f, app.dir, name, kEntrySize)) {
    const int error = errno;
    throw IoError(name, error, "open " + name);
  }
  const uint16_t v = static_cast<uint16_t>(app.tour.penalty.at[pair][column]);
  const std::array<uint8_t, kEntrySize> bytes = {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
  SeekRecord(f, static_cast<long long>(pair - 1) * kMaxPairs + (column - 1));
  WriteRecord(f, bytes.data());
  CloseRecords(f);
}
