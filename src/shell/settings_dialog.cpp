#include "shell/settings_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "entry/sheet_editor.h"
#include "platform/config.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "scoring/board_score.h"
#include "scoring/vp.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/palette.h"
#include "shell/app.h"
#include "shell/menu.h"
#include "shell/year_files.h"
#include "store/bye_file.h"
#include "store/fileset.h"
#include "store/header_file.h"
#include "store/records.h"

namespace {

// The dialog's texts.
const char* const kColourNames[16] = {
    "Black        ", "Blue         ", "Green        ", "Cyan         ", "Red          ", "Magenta      ",
    "Brown        ", "LightGray    ", "DarkGray     ", "LightBlue    ", "LightGreen   ", "LightCyan    ",
    "LightRed     ", "LightMagenta ", "Yellow       ", "White        "};
const std::string kSoundLabel = Cp866(" Звуковые эффекты  ");
const std::string kPenaltyLabel = Cp866(" Размер штрафа     ");
const std::string kOwnLabel = Cp866(" Свой учитывается  ");
const std::string kDiscardLabel = Cp866(" Отбрасываемые записи ");
const std::string kScaleLabel = Cp866(" Шкала подсчета    ");
const std::string kBackgroundLabel = Cp866(" Цвет фона         ");
const std::string kTextLabel = Cp866(" Цвет текста       ");
const std::string kCheckLabel = Cp866(" Проверка результатов ");
const std::string kTitleLabel = Cp866(" Название турнира  ");
const std::string kTitlePrompt = Cp866("Название турнира: ");
const std::string kTitleNotWritten = Cp866("Не удается записать файл ");
const std::string kByeLabel = Cp866(" Очки за отдых     ");
const std::string kByeDraw = Cp866("ничья");
const std::string kByeAverage = Cp866("среднее");
const std::string kEndLine = Cp866(" F10 - конец настройки ");
const std::string kOn = Cp866("Вкл ");
const std::string kOff = Cp866("Выкл");
const std::string kYes = Cp866("Да ");
const std::string kNo = Cp866("Нет");
const std::string kVp = Cp866(" VP");
const std::string kChange = Cp866("Измените параметры");
const std::string kHint = Cp866("Настройка : ") + "\x1A \x1B";
// The colour sample block shows this text; its words are ours.
const std::string kSample = Cp866("Образец");

constexpr int kBoxLeft = 20, kBoxTop = 11, kBoxRight = 60, kBoxBottom = 23;
constexpr int kHintRow = 24;
// The title is edited whole below the box, where the line shows its start.
constexpr int kTitleLine = 9, kTitleRow = 25, kTitleWidth = 60;
constexpr int kTitleShown = kBoxRight - kBoxLeft - 1 - 19;
constexpr int kEditBackground = kRed, kEditText = kWhite;  // the colours of kHighlightAttr
constexpr int kLines = 11;
constexpr size_t kByeWidth = 8;  // the longest value, "20.00 VP"

const std::string& LabelOf(int line) {
  static const std::string* const labels[] = {&kSoundLabel,      &kPenaltyLabel,    &kOwnLabel,   &kDiscardLabel,
                                              &kScaleLabel,      &kBackgroundLabel, &kTextLabel,  &kCheckLabel,
                                              &kTitleLabel,      &kByeLabel};
  return *labels[line - 1];
}

std::string ByeText(const SettingValues& v) {
  switch (v.bye.rule) {
    case ByeRule::kDraw: return kByeDraw;
    case ByeRule::kOwnAverage: return kByeAverage;
    case ByeRule::kFixed: break;
  }
  return VpHundredthsText(v.bye.fixed_hundredths, v.vp_scale, 0) + kVp;
}

std::string ValueOf(const SettingValues& v, int line) {
  switch (line) {
    case 1: return v.sound ? kOn : kOff;
    case 2: return FixedDecimals(v.penalty_unit, 4, 2) + kVp;
    case 3: return v.own_result_excluded == 0 ? kYes : kNo;
    case 4: return RightAligned(v.discard_count, 2);
    case 5: return RightAlignedText(ScaleName(v.vp_scale), 3);
    case 6: return ColourName(v.background);
    case 7: return ColourName(v.text_colour);
    case 8: return v.score_check ? kOn : kOff;
    case 9: return PaddedTo(v.title.substr(0, kTitleShown), kTitleShown);
    case 10: return PaddedTo(ByeText(v), kByeWidth);
  }
  return {};
}

// draw -> own average -> 0, 1, ... the most -> draw, and back.
void StepBye(SettingValues& v, int s) {
  ByeSetting& b = v.bye;
  const int most = MostVpHundredths(v.vp_scale);
  const int whole = std::clamp(b.fixed_hundredths / 100 * 100, 0, most);
  if (s > 0) {
    if (b.rule == ByeRule::kDraw)
      b = {ByeRule::kOwnAverage, 0};
    else if (b.rule == ByeRule::kOwnAverage)
      b = {ByeRule::kFixed, 0};
    else
      b = whole + 100 > most ? ByeSetting{} : ByeSetting{ByeRule::kFixed, whole + 100};
  } else {
    if (b.rule == ByeRule::kDraw)
      b = {ByeRule::kFixed, most / 100 * 100};
    else if (b.rule == ByeRule::kOwnAverage)
      b = {};
    else
      b = whole == 0 ? ByeSetting{ByeRule::kOwnAverage, 0} : ByeSetting{ByeRule::kFixed, whole - 100};
  }
}

std::vector<std::string> Lines(const SettingValues& v) {
  std::vector<std::string> lines;
  for (int line = 1; line < kLines; ++line) lines.push_back(LabelOf(line) + ValueOf(v, line));
  lines.push_back(kEndLine);
  return lines;
}

void OpenList(Ui& ui, const SettingValues& v, int row) {
  SetChoiceLines(ui, Lines(v));
  OpenBox(ui, {kBoxLeft, kBoxTop, kBoxRight, kBoxBottom}, kSettingsBoxStyle);
  StartChoice(ui, kHighlightAttr, row);
}

// The new value written over the old one on its line, in the edit colours.
void RewriteValue(Ui& ui, const SettingValues& v, int line) {
  ui.screen.choice_lines[line] = LabelOf(line) + ValueOf(v, line);
  SetColors(ui, kEditBackground, kEditText);
  GotoXY(ui.con, static_cast<int>(LabelOf(line).size()) + 1, line);
  Write(ui.con, ValueOf(v, line));
}

// An 18 x 7 block at column 60, row 2 in the chosen colours.
void DrawSample(Ui& ui, const SettingValues& v) {
  const int bg = v.background & 15, fg = v.text_colour & 15;
  const uint8_t attr = Attr(bg, fg);
  for (int y = 2; y < 2 + 7; ++y) FastWrite(ui.con, std::string(18, ' '), y, 60, attr);
  FastWrite(ui.con, kSample, 5, 60 + (18 - static_cast<int>(kSample.size())) / 2, attr);
}

// The most discards the field takes; a year without a tournament has no field yet.
int MostDiscardsOf(const SettingValues& v) {
  return v.pairs > 0 ? MostDiscards(v.pairs, v.own_result_excluded != 0) : kMostDiscardsAllowed;
}

}  // namespace

void FitDiscards(SettingValues& v) { v.discard_count = std::clamp(v.discard_count, 0, MostDiscardsOf(v)); }

std::string ColourName(int colour) {
  if (colour < 0 || colour > 15) return std::string(13, ' ');
  return kColourNames[colour];
}

void StepSetting(SettingValues& v, int line, int s) {
  switch (line) {
    case 1:
      v.sound = !v.sound;
      break;
    case 2:
      if (v.penalty_unit > 3.0) s = -1;
      if (v.penalty_unit < 0.1) s = +1;
      v.penalty_unit += s * 0.25;
      break;
    case 3:
      v.own_result_excluded = v.own_result_excluded == 1 ? 0 : 1;
      FitDiscards(v);  // leaving the own result out may leave the datum nothing
      break;
    case 4: v.discard_count = std::clamp(v.discard_count + s, 0, MostDiscardsOf(v)); break;
    case 5: {
      // 8, 12, 16, 30, 40, ... 100, then the WBF scale, and round again.
      int& k = v.vp_scale;
      if (k == kWbfScale) {
        k = s > 0 ? 8 : 100;
        break;
      }
      if (s > 0)
        k = k == 8 ? 12 : k == 12 ? 16 : k == 16 ? 30 : k == 100 ? kWbfScale : k + 10;
      else
        k = k == 30 ? 16 : k == 16 ? 12 : k == 12 ? 8 : k == 8 ? kWbfScale : k - 10;
      if (k > 100) k = 8;
      if (k < 8 && k != kWbfScale) k = 100;
      break;
    }
    case 6:
      v.background += s;
      if (v.background > v.highest_background) v.background = 0;
      if (v.background < 0) v.background = v.highest_background;
      break;
    case 7:
      v.text_colour += s;
      if (v.text_colour > 15) v.text_colour = 0;
      if (v.text_colour < 0) v.text_colour = 15;
      break;
    case 8:
      v.score_check = !v.score_check;
      break;
    case 10: StepBye(v, s); break;
  }
}

void SettingsDialog(Ui& ui, Store& store, Config& config, MenuState& menu) {
  ScreenState& scr = ui.screen;
  WorkParams& wp = store.tour.wp;
  SaveScreen(ui, 1);
  SettingValues v;
  v.highest_background = BrightBackgroundsAvailable(ui) ? 15 : 7;
  SetColors(ui, scr.std_background, scr.std_text);
  if (!(wp.PenaltyUnit >= 0 && wp.PenaltyUnit <= 3.0)) wp.PenaltyUnit = 0.25;  // also a damaged value
  v.sound = scr.SoundOn;
  v.penalty_unit = wp.PenaltyUnit;
  v.own_result_excluded = wp.own_result_excluded ? 1 : 0;
  v.discard_count = wp.discard_count;
  v.vp_scale = wp.vp_scale;
  v.background = scr.std_background;
  v.text_colour = scr.std_text;
  v.pairs = wp.pairs;
  v.score_check = ReadSettings(config).score_check;
  v.bye = store.tour.bye;
  const ByeSetting bye_before = v.bye;
  const bool score_check_before = v.score_check;
  // A count stored by an older version that leaves no result for a datum is proposed fitted.
  FitDiscards(v);
  wp.discard_count = v.discard_count;
  v.title = store.tour.title;

  SaveColours(ui, store);
  FullWindow(ui.con);
  GotoXY(ui.con, 30, 10);
  Write(ui.con, kChange);
  GotoXY(ui.con, 33, kHintRow);
  Write(ui.con, kHint);
  OpenList(ui, v, 1);

  for (;;) {
    RunChoice(ui);
    const int line = scr.ChoiceRow;
    const Key k = scr.choice_key;
    SetColors(ui, kEditBackground, kEditText);
    if (k.Extended() && (k.scan == kScanLeft || k.scan == kScanRight) && line >= 1 && line < kLines) {
      StepSetting(v, line, k.scan == kScanLeft ? -1 : +1);
      scr.SoundOn = v.sound;
      wp.PenaltyUnit = v.penalty_unit;
      wp.own_result_excluded = v.own_result_excluded != 0;
      wp.discard_count = v.discard_count;
      wp.vp_scale = v.vp_scale;
      scr.std_background = v.background;
      scr.std_text = v.text_colour;
      SetSetting(config, kScoreCheckSetting, SwitchText(v.score_check));
      store.tour.bye = v.bye;
      RewriteValue(ui, v, line);
      if (line == 3) RewriteValue(ui, v, 4);  // the discards fitted to the own-result rule
      if (v.background > 7) SetBrightBackgrounds(ui, true);
      if (line == 6 || line == 7) {
        DrawSample(ui, v);
        OpenList(ui, v, line);
      }
    }
    SetColors(ui, kSettingsBoxStyle.background, kSettingsBoxStyle.text_colour);
    if ((k.Extended() && k.scan == kScanF10) || line == kLines) break;
    if (line == kTitleLine && !k.Extended() && k.ch == kEnter) {
      std::string title = v.title;
      EditText(ui, kTitlePrompt, kTitleRow, 2, kTitleWidth, ui.con.text_attr, kHighlightAttr, title);
      if (!title.empty()) v.title = title;
      FastWrite(ui.con, std::string(VideoMemory::kCols - 1, ' '), kTitleRow, 1,
                Attr(scr.std_background, scr.std_text));
      OpenList(ui, v, line);
    }
  }

  TournamentInfo& info = store.tour.info;
  info.penalty_unit = ToSixByteReal(wp.PenaltyUnit);
  info.own_result_excluded = wp.own_result_excluded ? 1 : 0;
  info.vp_scale = static_cast<uint8_t>(wp.vp_scale);
  info.discard_count = static_cast<uint8_t>(wp.discard_count);
  info.auto_seating = wp.manual_seating ? 0 : 1;
  SaveTournamentInfo(store);
  // A year without the Bye file keeps the draw; the file is written once it is changed.
  if (!(v.bye == bye_before)) SaveByeSetting(store);
  SaveColours(ui, store);
  // Kept in the data directory's configuration file, for every year.
  if (v.score_check != score_check_before) SaveConfigValue(store.dir, kScoreCheckSetting.name, SwitchText(v.score_check));
  // The header is written only for a new title: an event left as it was keeps its files.
  if (v.title != store.tour.title) {
    if (WriteHeaderTitle(store.dir, store.run.YearSuffix, v.title))
      store.tour.title = v.title;
    else
      MessageBox(ui, kHintRow, kTitleNotWritten + YearFileName(store, kHeaderStem), 50);
  }
  RestoreScreen(ui, 1);
  FullWindow(ui.con);
  FollowSoundSetting(menu, ui);
}
