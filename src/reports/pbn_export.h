// The hand records of a deal set for the players and for other programs:
// the year's deals with their double-dummy analysis as a PBN file, from the
// menu or from the command line.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deals/analysis.h"
#include "platform/backend.h"
#include "store/records.h"
#include "store/tournament.h"

struct Store;
struct Ui;

// Every record of a card file; false with a CP866 message when the file is
// missing or empty, or a record is not a full pack (board named).
bool ReadCardFile(const std::filesystem::path& dir, std::string_view name, std::vector<DealCards>& deals,
                  std::string& error);
// The cards of the deal set in use with the scored flags the store keeps;
// none when its card file cannot be read.
std::vector<DealCards> CardsInUse(const Store& store);

// Whether a file of that name may not be written over: the year's files,
// the side file, the work files and the installation settings.
bool IsProtectedFile(const std::filesystem::path& dir, std::string_view year_suffix,
                     const std::filesystem::path& name);
// Whether a command-line job may not write `file` for `year`: a script may
// name any path, only an empty name, the data files and the program's own
// files are kept from being written over. True with the refusal in `message`.
bool JobFileRefused(const std::filesystem::path& dir, uint16_t year, const std::string& file, std::string& message);

// The PBN text of a deal set (event title CP866, converted to UTF-8), with
// the results of `tour` when it is given.
std::string DealSetPbn(std::string_view title_cp866, int year, const DateTime& today,
                       const std::vector<DealCards>& deals, const std::vector<BoardAnalysis>& analyses,
                       const Tournament* tour = nullptr);

// kalvado --export-pbn [year] FILE: the year's deals to FILE, analysed on
// every core, with the results when the year has a tournament, without a
// screen. 0, or a non-zero code and `message` (UTF-8).
int ExportPbnFromCommandLine(const std::filesystem::path& dir, uint16_t year, const DateTime& today,
                             const std::string& file, std::string& message);

// The analysis of the year's deal set with the progress bar on the bottom
// rows ("Анализ сдач..." and the board count); Esc stops it. Reads the card
// file; a fault is shown in a message box. nullopt when stopped or refused.
std::optional<std::vector<BoardAnalysis>> AnalyseYearDeals(Ui& ui, const Store& store, std::vector<DealCards>& deals);

// The name of a file an export writes, typed after `prompt` (CP866) on a
// cleared screen: a name outside the data directory or one of the program's
// own files is refused in a message box, an existing file is replaced only
// on a Yes. False when the director gave up or the name was refused.
bool AskExportFile(Ui& ui, const Store& store, const std::string& prompt, std::string& name);

// Menu command "Экспорт PBN": asks for the file name and writes the file.
void ExportPbnCommand(Ui& ui, Store& store);
