// The run state of the program's top level: the year, the deal set and the
// tournament as far as they are open, the menu's last choice.
#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>


struct RunState {
  uint16_t CurrentYear = 2000;
  std::string YearSuffix = ".100";
  bool NoDealFile = true;
  int16_t DealCount = 0;
  std::string deal_count_text = "  0";  // DealCount right-aligned in 3
  bool TournamentOpen = false;
  bool tournament_loaded = false;       // created in this run: already in memory
  bool new_deal_set = false;            // generated in this run: deal files already open
  int16_t CurrentRound = 0;
  bool AskAllParameters = true;
  std::optional<uint16_t> next_year;    // the year the next run starts on (the year change)
  bool create_tournament = false;       // the next run starts with the parameter form
  // Boards and rounds whose save failed (a full disk): they stand in memory
  // and the next save of result entry, or the exit, writes them first.
  std::set<int> unsaved_boards;
  std::set<int> unsaved_rounds;
};

