// A new tournament's files, written from the working parameters.
#include "schedule/create_tournament.h"

#include <array>
#include <iterator>

#include "app/app.h"
#include "platform/files.h"
#include "store/fileset.h"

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

bool CreateTournamentFiles(App& app, SeatingEntry enter_seating, std::string* failed_file) {
  std::string unused;
  std::string& failed = failed_file ? *failed_file : unused;
  failed.clear();
  WorkParams& wp = app.tour.wp;
  if (!Creatable(wp) || !AllWritable(app, failed)) return false;

  // The earlier tournament, in memory and with its open files, comes back
  // whole on any failure (a full disk): the director goes on with it.
  StoreFiles& f = app.files;
  const Tournament earlier = app.tour;
  const bool was_open = app.run.TournamentOpen, was_loaded = app.run.tournament_loaded;
  RecordFile* const set[] = {&f.inf, &f.tours, &f.deals, &f.penalty, &f.tabl, &f.names};
  std::array<RecordFile, std::size(set)> earlier_files;
  for (size_t i = 0; i < std::size(set); ++i) earlier_files[i] = std::move(*set[i]);
  const auto give_back = [&] {
    CloseTournamentFiles(app);  // the new files not in place are removed
    app.tour = earlier;
    // The form's answers were for the new tournament: the parameters are the earlier ones again.
    CopyParametersToWorking(app);
    for (size_t i = 0; i < std::size(set); ++i) *set[i] = std::move(earlier_files[i]);
    app.run.TournamentOpen = was_open;
    app.run.tournament_loaded = was_loaded;
    return false;
  };
  try {
    wp.total_boards = TotalBoardsFor(wp.pairs, wp.boards_per_match);

    // The new set is written beside the old one, which stays as it was until
    // every new file is complete; then they take their places together, so a
    // kill or a failure on the way leaves the earlier tournament whole.
    CopyWorkingToParameters(app);
    if (!Create(app, f.inf, kInfStem, kTournamentInfoSize, failed)) return give_back();
    SeekRecord(f.inf, 0);
    WriteRecord(f.inf, EncodeTournamentInfo(app.tour.info).data());

    GenerateSeating(app);
    const bool created = Create(app, f.tours, kToursStem, kRoundVpSize, failed) &&
                         Create(app, f.deals, kDealsStem, kTableResultSize, failed) &&
                         Create(app, f.penalty, kPenaltyStem, kMatrixSize, failed) &&
                         Create(app, f.tabl, kTablStem, kMatrixSize, failed) &&
                         Create(app, f.names, kNamesStem, kParticipantNameSize, failed);
    if (!created) return give_back();
    app.tour.names_loaded = false;
    InitTournamentTables(app, app);
    for (int board = 1; board <= wp.total_boards; ++board) InitBoardRecords(app, board, enter_seating);
    if (const FileResult r = PutRecordsInPlace({&f.inf, &f.tours, &f.deals, &f.penalty, &f.tabl, &f.names}); !r) {
      failed = YearFileName(app, kInfStem);
      return give_back();
    }
  } catch (const IoError& e) {
    // The file being written carries its hidden name until it is in place.
    failed = e.file.rfind(kNewFilePrefix, 0) == 0 ? e.file.substr(kNewFilePrefix.size()) : e.file;
    return give_back();
  }
  CloseRecords(f.penalty);  // as after loading: the penalty entry rewrites it whole
  app.run.TournamentOpen = true;
  app.run.tournament_loaded = true;
  app.run.unsaved_boards.clear();
  app.run.unsaved_rounds.clear();
  return true;
}
