#include "store/deal_set.h"

#include <array>

#include "store/fileset.h"
#include "store/records.h"
#include "store/store.h"

namespace {

// The scored flag of every record of the card file just opened, the file
// left at its start.
void ReadScoredFlags(Store& store) {
  RecordFile& cards = store.files.statist;
  const long long n = RecordCount(cards);
  std::vector<uint8_t> bytes(static_cast<size_t>(n) * kDealCardsSize);
  SeekRecord(cards, 0);
  ReadRecords(cards, bytes.data(), n);
  store.files.scored.assign(static_cast<size_t>(n), 0);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i)
    store.files.scored[i] = DecodeDealCards(bytes.data() + i * kDealCardsSize).scored;
  SeekRecord(cards, 0);
}

// The name of an open file relative to the data directory, or `fallback` when it is closed.
std::string OpenFileName(const Store& store, const RecordFile& f, const std::string& fallback) {
  if (!IsOpen(f)) return fallback;
  return f.path.lexically_relative(store.dir).string();
}

void CloseCardFile(Store& store) {
  CloseRecords(store.files.statist);
  store.files.scored.clear();
}

}  // namespace

std::string PictureFileName(const Store& store) { return YearFileName(store, kBoardsStem); }
std::string CardFileName(const Store& store) { return YearFileName(store, kStatistStem); }

std::string PictureFileInUse(const Store& store) {
  return OpenFileName(store, store.files.boards, PictureFileName(store));
}

std::string CardFileInUse(const Store& store) { return OpenFileName(store, store.files.statist, CardFileName(store)); }

bool OpenDealFiles(Store& store) {
  // The picture file keeps the name it is bound to: an import binds it to its
  // output for the rest of the run, the generator to the year's name again.
  const std::filesystem::path bound = store.files.boards.path;
  const std::filesystem::path picture_dir = bound.empty() ? store.dir : bound.parent_path();
  const std::string picture_name = bound.empty() ? PictureFileName(store) : bound.filename().string();
  CloseDealFiles(store);
  if (!OpenPictureFile(store, picture_dir, picture_name) || !OpenCardFile(store, store.dir, CardFileName(store))) {
    CloseDealFiles(store);
    return false;
  }
  SetDealCount(store, RecordCount(store.files.boards));
  return true;
}

FileResult OpenYearDealFiles(Store& store, std::string& failed) {
  CloseDealFiles(store);
  FileResult r = OpenPictureFile(store, store.dir, PictureFileName(store));
  failed = PictureFileName(store);
  if (r) {
    r = OpenCardFile(store, store.dir, CardFileName(store));
    failed = CardFileName(store);
  }
  if (r) {
    failed.clear();
  } else {
    CloseDealFiles(store);
  }
  return r;
}

FileResult OpenPictureFile(Store& store, const std::filesystem::path& dir, std::string_view name) {
  return OpenRecords(store.files.boards, dir, name, kDealPictureSize);
}

FileResult OpenCardFile(Store& store, const std::filesystem::path& dir, std::string_view name) {
  store.files.scored.clear();
  const FileResult r = OpenRecords(store.files.statist, dir, name, kDealCardsSize);
  if (r) ReadScoredFlags(store);
  return r;
}

void ClosePictureFile(Store& store) { CloseRecords(store.files.boards); }

void CloseDealFiles(Store& store) {
  ClosePictureFile(store);
  CloseCardFile(store);
}

DealPicture ReadPictureRecord(Store& store, int board) {
  std::array<uint8_t, kDealPictureSize> bytes{};
  ReadPictureBytes(store, board, bytes);
  return DecodeDealPicture(bytes.data());
}

void ReadPictureBytes(Store& store, int board, std::array<uint8_t, kDealPictureSize>& bytes) {
  SeekRecord(store.files.boards, board - 1);
  ReadRecord(store.files.boards, bytes.data());
}

void ReadCardBytes(Store& store, int board, std::array<uint8_t, kDealCardsSize>& bytes) {
  SeekRecord(store.files.statist, board - 1);
  ReadRecord(store.files.statist, bytes.data());
}

long long CardRecordCount(const Store& store) {
  return IsOpen(store.files.statist) ? RecordCount(store.files.statist) : 0;
}

FileResult CopyPictureFile(Store& store, std::string_view copy_name) {
  RecordFile& pictures = store.files.boards;
  NewFile copy;
  FileResult r = StartNewFile(copy, store.dir, copy_name);
  if (r) {
    std::array<uint8_t, kDealPictureSize> record{};
    const long long n = RecordCount(pictures);
    SeekRecord(pictures, 0);
    for (long long i = 0; i < n; ++i) {
      ReadRecord(pictures, record.data());
      WriteNew(copy, record.data(), record.size());
    }
    r = CommitNewFile(copy);
  }
  SeekRecord(pictures, 0);
  return r;
}

bool BoardScored(const Store& store, int board) {
  const std::vector<uint8_t>& flags = store.files.scored;
  if (!IsOpen(store.files.statist) || board < 1 || static_cast<size_t>(board) > flags.size()) return false;
  return flags[static_cast<size_t>(board - 1)] == 1;
}

bool AnyBoardFlagged(const Store& store) {
  if (!IsOpen(store.files.statist)) return false;
  for (const uint8_t flag : store.files.scored)
    if (flag != 0) return true;
  return false;
}

void SetBoardScored(Store& store, int board) {
  RecordFile& cards = store.files.statist;
  if (!IsOpen(cards) || board < 1 || board > RecordCount(cards)) return;
  std::array<uint8_t, kDealCardsSize> bytes{};
  SeekRecord(cards, board - 1);
  ReadRecord(cards, bytes.data());
  DealCards deal = DecodeDealCards(bytes.data());
  deal.scored = 1;
  bytes = EncodeDealCards(deal);
  SeekRecord(cards, board - 1);
  WriteRecord(cards, bytes.data());
  std::vector<uint8_t>& flags = store.files.scored;
  if (static_cast<size_t>(board) > flags.size()) flags.resize(static_cast<size_t>(board), 0);
  flags[static_cast<size_t>(board - 1)] = 1;
}

void TakeScoredFlags(const Store& store, std::vector<DealCards>& deals) {
  if (!IsOpen(store.files.statist)) return;
  const std::vector<uint8_t>& flags = store.files.scored;
  for (size_t k = 0; k < deals.size() && k < flags.size(); ++k) deals[k].scored = flags[k];
}
