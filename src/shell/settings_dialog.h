// The settings dialog ("Настройка"): sound, penalty size, the own-result
// rule, the discard count, the VP scale, the screen colours, the check of
// results and the score of a sit-out, changed with Left and Right; the
// event's title, edited with Enter; F10 (or any ending key on the last
// line) ends it and the parameter and colour files are rewritten.
#pragma once
#include <cstdint>
#include <string>

#include "store/tournament.h"

struct Config;
struct MenuState;
struct Store;
struct Ui;

// The values the dialog steps, with what the rules depend on.
struct SettingValues {
  bool sound = false;
  bool score_check = true;     // "Проверка результатов": impossible scores on the score sheet
  double penalty_unit = 0.25;
  uint8_t own_result_excluded = 0;
  int discard_count = 2;
  int vp_scale = 8;
  int background = 7;
  int text_colour = 15;
  int pairs = 0;               // the field the discard count must leave a datum in
  int highest_background = 15; // 15 with bright backgrounds, else 7
  std::string title;           // "Название турнира", edited whole with Enter (CP866)
  ByeSetting bye;              // "Очки за отдых": how a sit-out is scored
};

// One step (-1 Left, +1 Right) of dialog line 1..10. The discard count
// stays within what leaves every table's datum a result (MostDiscards), also
// when the own result is switched. The sit-out's score steps through the
// draw, the own average and a fixed 0, 1, ... VP up to the most a match
// gives on the scale.
void StepSetting(SettingValues& v, int line, int step);
// The discard count brought within that limit.
void FitDiscards(SettingValues& v);

// The 13-character name of a colour 0-15; blanks for any other value.
std::string ColourName(int colour);

// The menu command.
void SettingsDialog(Ui& ui, Store& store, Config& config, MenuState& menu);
