// What the entry of results works on: the screen, the tournament's store,
// the scoring state, the settings and the printer stream a computed round is
// listed to. Built by the menu for the commands that use all of them; a
// helper below such a command takes only the parts it uses.
#pragma once
#include "printer/printer.h"

struct Config;
struct ScoringState;
struct Store;
struct Ui;

struct EntryDesk {
  Ui& ui;
  Store& store;
  ScoringState& scoring;
  const Config& config;
  PrinterContext printer;
};
