// Start-up of a run: the year from the command line, the year's parameter,
// colour and deal files, the title screen; then the dispatch loop and the
// exit save.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/config.h"
#include "shell/dispatch.h"

struct App;
struct Store;

// Prepares the run state in start-up order, opens the year's files and shows
// the title screen. `year_argument` is the year of the command line, if one
// was given (already checked by the command line's parser).
void StartUp(App& app, std::optional<uint16_t> year_argument);

// Probes the deal picture and card files of the year, as the start-up does
// before the menu.
void ProbeDealFiles(Store& store);

// A whole run: start-up, the dispatch loop with the main menu, the exit save
// (also when the terminal goes away or the program is told to stop).
// `choose` is the main menu in the program, a scripted chooser in tests.
void RunKalvado(App& app, std::optional<uint16_t> year_argument, const MenuChooser& choose);

// Exit codes of a run.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitIoError = 3;
inline constexpr int kExitDamagedFile = 4;

// A run as the program's main runs it: RunKalvado, where an I/O error on an
// open file or a damaged year file ends the run at once, with nothing saved.
// Returns the exit code; `message` (UTF-8) then says what happened: the file
// and the system's error, or the file and the size it should have.
int RunToExitCode(App& app, std::optional<uint16_t> year_argument, const MenuChooser& choose,
                  std::string& message);

// The exit save: parameters and match table written, tournament and deal
// files closed, screen cleared to black.
void ExitSave(Ui& ui, Store& store);

// What every run of an event folder is made from.
struct RunSetting {
  std::filesystem::path dir;  // the event's folder
  Config config;
  Backend* io = nullptr;      // the terminal
  std::vector<std::filesystem::path> help_folders;  // where read.me is looked for after the folder
};
// The runs of one folder: the first on `year` (nullopt: the date's), each
// change of year ending one run and starting the next on its year (with the
// parameter form first when the year's files were to be created). The exit
// code and message of the last run, as RunToExitCode gives them.
int RunEventYears(const RunSetting& setting, std::optional<uint16_t> year, bool create_tournament,
                  const MenuChooser& choose, std::string& message);
