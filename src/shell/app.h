// The application state: everything a run of Kalvado knows, handed to every
// command. A test builds a fresh one on a temporary directory with the
// headless backend.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "deals/deal_state.h"
#include "entry/entry_state.h"
#include "platform/config.h"
#include "platform/console.h"
#include "printer/printer_state.h"
#include "reports/report_state.h"
#include "schedule/schedule_state.h"
#include "scoring/scoring_state.h"
#include "screen/screen_state.h"
#include "shell/menu_state.h"
#include "store/tournament.h"

// The run state of the program's top level.
struct RunState {
  uint16_t CurrentYear = 2000;
  std::string YearSuffix = ".100";
  bool NoDealFile = true;
  int16_t DealCount = 0;
  std::string deal_count_text = "  0";  // DealCount right-aligned in 3
  bool TournamentOpen = false;
  bool tournament_loaded = false;       // created in this run: already in memory
  bool new_deal_set = false;            // generated in this run: deal files already open
  bool card_symbols_loaded = false;     // the printer holds the suit glyphs
  uint8_t ItemCode = 0;
  uint8_t select_key = 0;
  int16_t CurrentRound = 0;
  std::string title = " I n v i t a t i o n a l";  // CP866
  bool AskAllParameters = true;
  bool end_program = false;             // a command asked to end the run (year change, refusal)
};

struct App {
  std::filesystem::path dir;  // the working directory: every file of the program lives here
  Config config;
  Console con;
  RunState run;
  Tournament tour;
  StoreFiles files;
  ScreenState screen;
  MenuState menu;
  PrinterState printer;
  DealState deals;
  ScheduleState schedule;
  EntryState entry;
  ReportState reports;
  ScoringState scoring;
};

// A command of the menu.
using Command = void (*)(App&);
