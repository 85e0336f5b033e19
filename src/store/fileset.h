// The year's file set: names, opening, loading and writing back the
// tournament, and the parameter and colour files.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/deal_set.h"

struct Store;

// The two colour words of the Colors file: the standard background and text.
struct SavedColours {
  int background = 7;
  int text = 15;
};
struct TournamentInfo;

// File stems; a created file gets exactly this spelling, opening ignores case.
inline constexpr std::string_view kBoardsStem = "boards";
inline constexpr std::string_view kStatistStem = "statist";
inline constexpr std::string_view kDealsStem = "deals";
inline constexpr std::string_view kToursStem = "tours";
inline constexpr std::string_view kTablStem = "Tabl";
inline constexpr std::string_view kPenaltyStem = "penalty";
inline constexpr std::string_view kNamesStem = "names";
inline constexpr std::string_view kHeaderStem = "header";
inline constexpr std::string_view kInfStem = "Inf";
inline constexpr std::string_view kColorsStem = "Colors";
// The tournament's files of the year: the whole set but the two deal files.
inline constexpr std::array<std::string_view, 8> kTournamentStems = {
    kDealsStem, kToursStem, kTablStem, kPenaltyStem, kNamesStem, kHeaderStem, kInfStem, kColorsStem};

// The work files of the data directory (their names carry no year).
inline constexpr std::string_view kDeletionPictureWork = "brd";  // the names a deletion once worked under
inline constexpr std::string_view kDeletionCardWork = "tmp1";
inline constexpr std::string_view kStatisticsFileName = "Stat98.txt";
inline constexpr std::string_view kHelpFileName = "read.me";
// The work files a typed output name must never replace.
inline constexpr std::array<std::string_view, 3> kWorkFiles = {kDeletionPictureWork, kDeletionCardWork,
                                                               kStatisticsFileName};

// A year file too short (or with impossible parameters) to be loaded. Thrown
// before anything is read into memory or written; the top level shows
// DamagedFileMessage and stops without saving.
struct DamagedFile : std::runtime_error {
  DamagedFile(std::string file, long long expected, long long actual);  // too short
  DamagedFile(std::string file, std::string detail);                     // impossible contents
  std::string file;
  long long expected = 0;  // bytes the file must hold at least
  long long actual = 0;    // bytes it holds
  std::string detail;      // CP866, for impossible contents
};
// The CP866 message for the user: the file, the size it should have and the size it has.
std::string DamagedFileMessage(const DamagedFile& e);
// What in a parameter record the parameter form could never have written
// (CP866, for DamagedFile), or empty. Pairs 0 is the record of a year
// without a tournament, impossible only when its files exist.
std::string ImpossibleParameters(const TournamentInfo& info, bool tournament_exists = false);

// "." + the decimal of year - 1900: 1998 -> ".98", 2003 -> ".103", 1900 -> ".0".
std::string FormYearSuffix(int year);
// stem + YearSuffix of the current year.
std::string YearFileName(const Store& store, std::string_view stem);

// Forms YearSuffix from CurrentYear, then opens or creates the parameter and colour files.
bool NameYearFiles(Store& store, SavedColours& colours);
// Reads Inf into TournamentInfo or creates it with the default record (AskAllParameters
// then set); reads Colors into `colours`, or creates it with background 7, text 15
// and returns true. (shell/year_files.h: the same with the screen, and for the
// start with the creation after its first screen.)
bool OpenParameterFiles(Store& store, SavedColours& colours);
// The same in two steps: reading (what is missing gets its default record in
// memory and is named in the result), then creating the missing files with
// those records, which may wait until the first screen is shown.
struct MissingParameterFiles {
  bool info = false;
  bool colours = false;
};
MissingParameterFiles ReadParameterFiles(Store& store, SavedColours& colours);
void CreateParameterFiles(Store& store, MissingParameterFiles missing, const SavedColours& colours);
// The working parameters from TournamentInfo (tables and rounds derived from pairs).
void CopyParametersToWorking(Store& store);
// The other way: TournamentInfo from the working parameters (its last round,
// last board and names flag kept); the tables field follows.
void CopyWorkingToParameters(Store& store);
// Rewrites the Colors file with the saved colours.
void SaveColours(Store& store, const SavedColours& colours);
// DealCount (at most 32767) and its text, right-aligned in 3.
void SetDealCount(Store& store, long long deals);
// Opens penalty, tours, deals, Tabl and Inf (stopping at the first missing one) and the
// header title; true when all opened. One of them that can only be read is an IoError.
bool OpenTournamentFiles(Store& store);
// Reads names, MatchTable, RoundVpTable, ResultGrid and PenaltyTable and closes the
// penalty file; `tick` runs after each RoundVp record and every third board
// (the loading sounds). Throws DamagedFile (nothing read) when a file is too
// short. The seating is not rebuilt here (shell/year_files.h: LoadTournament
// with the screen does both).
void LoadTournament(Store& store, const std::function<void()>& tick);
// Writes MatchTable over the single record of the Tabl file.
void SaveMatchTable(Store& store);
// Replaces the Inf file whole with TournamentInfo and keeps it open; a
// failure is an I/O error, with the old file left as it was.
void SaveTournamentInfo(Store& store);
// Closes tours, penalty, deals, Inf, names and Tabl; the tournament is closed.
void CloseTournamentFiles(Store& store);

// Whether the result file (TableResult records) is open.
bool ResultsOpen(const Store& store);
// Flushes the result file to the disk; a failure is an I/O error.
void SyncResults(Store& store);
// Record index of a table result in the deals file.
long long TableResultIndex(const Store& store, int board, int table);
// Writes every table result of the round's boards, then closes and reopens the deals file.
void WriteRoundResults(Store& store, int round);
// Writes one table result from ResultGrid to its record.
void WriteTableResult(Store& store, int board, int table);
// Writes every table result of one board.
void WriteBoardResults(Store& store, int board);
// The records a new tournament starts with, for its `positions`: a zero
// RoundVp and a blank name for each, then MatchTable and PenaltyTable as the
// tournament holds them.
void WriteNewTournamentRecords(Store& store, int positions);
// Writes the round's RoundVp record (tours record round - 1) from RoundVpTable.
void WriteRoundVp(Store& store, int round);
