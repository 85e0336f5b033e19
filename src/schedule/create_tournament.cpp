// A new tournament's files, written from the working parameters.
#include "schedule/create_tournament.h"

#include <array>
#include <iterator>

#include "platform/files.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

bool Creatable(const WorkParams& wp) {
  return PairsAllowed(wp.pairs) && wp.boards_per_match >= 1 &&
         TotalBoardsFor(wp.pairs, wp.boards_per_match) <= kMaxBoards;
}

// Every existing file of the set must take writing before any is replaced:
// stopping half-way would leave the parameters of one tournament with the
// files of another.
bool AllWritable(Store& store, std::string& failed_file) {
  for (const std::string_view stem : {kInfStem, kToursStem, kDealsStem, kPenaltyStem, kTablStem, kNamesStem}) {
    RecordFile probe;
    if (!OpenRecords(probe, store.dir, YearFileName(store, stem), 1)) continue;
    const bool writable = probe.write_error == 0;
    CloseRecords(probe);
    if (!writable) {
      failed_file = YearFileName(store, stem);
      return false;
    }
  }
  return true;
}

// Starts one file of the new set beside the file of its name, noting the name
// when that fails.
bool Create(Store& store, RecordFile& f, std::string_view stem, size_t record_size, std::string& failed_file) {
  if (CreateRecordsBeside(f, store.dir, YearFileName(store, stem), record_size)) return true;
  failed_file = YearFileName(store, stem);
  return false;
}

}  // namespace

bool CreateTournamentFiles(Ui& ui, Store& store, SeatingEntry enter_seating, std::string* failed_file) {
  std::string unused;
  std::string& failed = failed_file ? *failed_file : unused;
  failed.clear();
  WorkParams& wp = store.tour.wp;
  if (!Creatable(wp) || !AllWritable(store, failed)) return false;

  // The earlier tournament, in memory and with its open files, comes back
  // whole on any failure (a full disk): the director goes on with it.
  StoreFiles& f = store.files;
  const Tournament earlier = store.tour;
  const bool was_open = store.run.TournamentOpen, was_loaded = store.run.tournament_loaded;
  RecordFile* const set[] = {&f.inf, &f.tours, &f.deals, &f.penalty, &f.tabl, &f.names};
  std::array<RecordFile, std::size(set)> earlier_files;
  for (size_t i = 0; i < std::size(set); ++i) earlier_files[i] = std::move(*set[i]);
  const auto give_back = [&] {
    CloseTournamentFiles(store);  // the new files not in place are removed
    store.tour = earlier;
    // The form's answers were for the new tournament: the parameters are the earlier ones again.
    CopyParametersToWorking(store);
    for (size_t i = 0; i < std::size(set); ++i) *set[i] = std::move(earlier_files[i]);
    store.run.TournamentOpen = was_open;
    store.run.tournament_loaded = was_loaded;
    return false;
  };
  try {
    wp.total_boards = TotalBoardsFor(wp.pairs, wp.boards_per_match);

    // The new set is written beside the old one, which stays as it was until
    // every new file is complete; then they take their places together, so a
    // kill or a failure on the way leaves the earlier tournament whole.
    CopyWorkingToParameters(store);
    if (!Create(store, f.inf, kInfStem, kTournamentInfoSize, failed)) return give_back();
    SeekRecord(f.inf, 0);
    WriteRecord(f.inf, EncodeTournamentInfo(store.tour.info).data());

    GenerateSeating(store);
    const bool created = Create(store, f.tours, kToursStem, kRoundVpSize, failed) &&
                         Create(store, f.deals, kDealsStem, kTableResultSize, failed) &&
                         Create(store, f.penalty, kPenaltyStem, kMatrixSize, failed) &&
                         Create(store, f.tabl, kTablStem, kMatrixSize, failed) &&
                         Create(store, f.names, kNamesStem, kParticipantNameSize, failed);
    if (!created) return give_back();
    store.tour.names_loaded = false;
    InitTournamentTables(ui, store);
    for (int board = 1; board <= wp.total_boards; ++board) InitBoardRecords(ui, store, board, enter_seating);
    if (const FileResult r = PutRecordsInPlace({&f.inf, &f.tours, &f.deals, &f.penalty, &f.tabl, &f.names}); !r) {
      failed = YearFileName(store, kInfStem);
      return give_back();
    }
  } catch (const IoError& e) {
    // The file being written carries its hidden name until it is in place.
    failed = e.file.rfind(kNewFilePrefix, 0) == 0 ? e.file.substr(kNewFilePrefix.size()) : e.file;
    return give_back();
  }
  CloseRecords(f.penalty);  // as after loading: the penalty entry rewrites it whole
  store.run.TournamentOpen = true;
  store.run.tournament_loaded = true;
  store.run.unsaved_boards.clear();
  store.run.unsaved_rounds.clear();
  return true;
}
