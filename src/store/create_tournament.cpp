// A new tournament's files, written from the working parameters.
#include "store/create_tournament.h"

#include "shell/app.h"
#include "store/fileset.h"

namespace {

bool Creatable(const WorkParams& wp) {
  return wp.pairs >= 8 && wp.pairs <= kMaxPairs && wp.boards_per_match >= 1 &&
         (wp.pairs - 1) * wp.boards_per_match <= kMaxBoards;
}

// Every existing file of the set must take writing before any is replaced:
// stopping half-way would leave the parameters of one tournament with the
// files of another.
bool AllWritable(App& app) {
  for (const std::string_view stem : {kInfStem, kToursStem, kDealsStem, kPenaltyStem, kTablStem, kNamesStem}) {
    RecordFile probe;
    if (!OpenRecords(probe, app.dir, YearFileName(app, stem), 1)) continue;
    const bool writable = probe.write_error == 0;
    CloseRecords(probe);
    if (!writable) return false;
  }
  return true;
}

}  // namespace

bool CreateTournamentFiles(App& app, SeatingEntry enter_seating) {
  WorkParams& wp = app.tour.wp;
  if (!Creatable(wp) || !AllWritable(app)) return false;
  wp.tables = (wp.pairs + 1) / 2;
  wp.positions = 2 * wp.tables;
  wp.rounds = wp.pairs - 1;
  wp.total_boards = wp.rounds * wp.boards_per_match;

  TournamentInfo& info = app.tour.info;  // last round, last board and the names flag are kept
  info.pairs = static_cast<uint8_t>(wp.pairs);
  info.boards_per_match = static_cast<uint8_t>(wp.boards_per_match);
  info.vp_scale = static_cast<uint8_t>(wp.vp_scale);
  info.penalty_unit = ToSixByteReal(wp.PenaltyUnit);
  info.total_boards = static_cast<uint8_t>(wp.total_boards);
  info.auto_seating = wp.manual_seating ? 0 : 1;
  info.tables = static_cast<uint8_t>(wp.tables);
  info.own_result_excluded = wp.own_result_excluded ? 1 : 0;
  info.discard_count = static_cast<uint8_t>(wp.discard_count);
  wp.tables_field = wp.tables;
  if (!CreateRecords(app.files.inf, app.dir, YearFileName(app, kInfStem), kTournamentInfoSize)) return false;
  SaveTournamentInfo(app);

  GenerateSeating(app);
  StoreFiles& f = app.files;
  const bool created = CreateRecords(f.tours, app.dir, YearFileName(app, kToursStem), kRoundVpSize) &&
                       CreateRecords(f.deals, app.dir, YearFileName(app, kDealsStem), kTableResultSize) &&
                       CreateRecords(f.penalty, app.dir, YearFileName(app, kPenaltyStem), kMatrixSize) &&
                       CreateRecords(f.tabl, app.dir, YearFileName(app, kTablStem), kMatrixSize) &&
                       CreateRecords(f.names, app.dir, YearFileName(app, kNamesStem), kParticipantNameSize);
  if (!created) {
    CloseTournamentFiles(app);
    return false;
  }
  app.tour.names_loaded = false;
  InitTournamentTables(app);
  for (int board = 1; board <= wp.total_boards; ++board) InitBoardRecords(app, board, enter_seating);
  CloseRecords(f.penalty);  // as after loading: the penalty entry rewrites it whole
  app.run.TournamentOpen = true;
  app.run.tournament_loaded = true;
  return true;
}
