// The year's file set: names, opening, loading and writing back the
// tournament, and the parameter and colour files.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct App;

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

// "." + the decimal of year - 1900: 1998 -> ".98", 2003 -> ".103", 1900 -> ".0".
std::string FormYearSuffix(int year);
// stem + YearSuffix of the current year.
std::string YearFileName(const App& app, std::string_view stem);

// Forms YearSuffix from CurrentYear, then opens or creates the parameter and colour files.
void NameYearFiles(App& app);
// Reads Inf into TournamentInfo or creates it with the default record (AskAllParameters
// then set); reads Colors into the saved colours or creates it with background 7, text 15.
void OpenParameterFiles(App& app);
// The working parameters from TournamentInfo (tables and rounds derived from pairs).
void CopyParametersToWorking(App& app);
// Rewrites the Colors file with the saved colours.
void SaveColours(App& app);
// Opens the deal picture file (under the name it is bound to, at first the
// year's) and the card file anew; sets DealCount. False when either is missing.
bool OpenDealFiles(App& app);
// DealCount (at most 32767) and its text, right-aligned in 3.
void SetDealCount(App& app, long long deals);
// Opens penalty, tours, deals, Tabl and Inf (stopping at the first missing one) and the
// header title; true when all opened. One of them that can only be read is an IoError.
bool OpenTournamentFiles(App& app);
// Reads names, MatchTable, RoundVpTable, ResultGrid and PenaltyTable, rebuilds the seating,
// closes the penalty file. Throws DamagedFile (nothing read) when a file is too short.
void LoadTournament(App& app);
// Writes MatchTable over the single record of the Tabl file.
void SaveMatchTable(App& app);
// Rewrites the Inf file with TournamentInfo.
void SaveTournamentInfo(App& app);
// Closes tours, penalty, deals, Inf, names and Tabl; the tournament is closed.
void CloseTournamentFiles(App& app);

// Record index of a table result in the deals file.
long long TableResultIndex(const App& app, int board, int table);
// Writes every table result of the round's boards, then closes and reopens the deals file.
void WriteRoundResults(App& app, int round);
// Writes one table result from ResultGrid to its record.
void WriteTableResult(App& app, int board, int table);
// Writes the round's RoundVp record (tours record round - 1) from RoundVpTable.
void WriteRoundVp(App& app, int round);
