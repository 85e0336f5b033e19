// Loading the names file into the full names and their ShortName.
#include "store/names_store.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "store/fileset.h"
#include "store/store.h"

namespace {

std::string NameOfNamesFile(const RecordFile& f) { return f.path.filename().string(); }

}  // namespace

void LoadNames(Store& store) {
  Tournament& tour = store.tour;
  RecordFile& f = store.files.names;
  const int pairs = ShapeOf(tour.wp).pairs;
  const bool opened = static_cast<bool>(OpenRecords(f, store.dir, YearFileName(store, kNamesStem), kParticipantNameSize));
  // The names entry rewrites the file: one that can only be read would lose
  // every name typed, so the opening stops here.
  if (opened && f.write_error)
    throw IoError(NameOfNamesFile(f), f.write_error,
                  "Opening " + NameOfNamesFile(f) + " for writing: " + ErrorText(f.write_error));
  const long long stored = opened ? RecordCount(f) : 0;
  std::array<uint8_t, kParticipantNameSize> b{};
  if (opened) SeekRecord(f, 0);
  for (int p = 1; p <= pairs; ++p) {
    if (p <= stored) {
      ReadRecord(f, b.data());
      tour.names[p] = DecodeName(b.data());
    } else {
      tour.names[p].clear();
    }
    tour.short_names[p] = tour.names[p].substr(0, 25);
  }
  // The positions that belong to no pair (the empty place of an odd field)
  // read as the creation left them, a single blank, in every run.
  for (int p = pairs + 1; p <= kMaxPairs; ++p) {
    tour.names[p].assign(1, ' ');
    tour.short_names[p].assign(1, ' ');
  }
  tour.names_loaded = true;
}
