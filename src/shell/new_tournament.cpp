#include "shell/new_tournament.h"

#include <algorithm>
#include <array>
#include <string>

#include "entry/round_flags.h"
#include "platform/cp866.h"
#include "schedule/create_tournament.h"
#include "schedule/seating_entry.h"
#include "scoring/board_score.h"
#include "scoring/vp.h"
#include "screen/box.h"
#include "screen/box_style.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/sound.h"
#include "shell/app.h"
#include "shell/year_files.h"
#include "store/fileset.h"
#include "store/header_file.h"

namespace {

const char* const kHelpLines[] = {
    " Программа рассчитана на 8, 12 или 16-сдачную шкалу подсчета.",
    " При вводе шкалы >= 30 результат матча считаeтся в IMPах,",
    " но с обрезанием итогов сверху и снизу до введенного значения.",
    " Так, при шкале 40 выигрыш 13 IMP даст счет 33:7, а 20 и более",
    " соответственно счет 40:0 и т.д.",
};
const char* const kEnterDataText = "Введите данные. Клавиши курсора - выбор";
const char* const kPressF10Text = "Нажмите <F10> для окончания ввода";
const char* const kPairsLabel = "Количество участников ";
const char* const kScaleLabel = "Шкала VP ";
const char* const kBoardsLabel = "Число сдач в матче ";
const char* const kSeatingLabel = "Автоматическая рассадка (Y/N) Y";
const char* const kDiscardLabel = "Отбрасываемые сверху и снизу записи ";
const char* const kOwnResultLabel = "Отбрасывается ли свой результат (Y/N) ";
const char* const kTitleLabel = "Название турнира ";
const char* const kDealFileText = "Для работы понадобится файл из ";
const char* const kDealFileTailText = " сдач ";
const char* const kCreatingText = "Создание файлов. Минуточку... ";
const char* const kNoDealFileText = " Н е  с о з д а н  ф а й л   с д а ч !";
const char* const kLeaveFormQuestion = "Выйти без создания турнира ? ";
const char* const kWarningText =
    "Внимание ! Данные будут переписаны. Для изменения параметров воспользуйтесь пунктом меню ";
const char* const kSettingsItemText = "Настройка";
const char* const kWarningTailText =
    ". Чтобы отказаться от неосторожного переписывания    информации, нажмите <ESC>.";
// The form's own refusals.
const char* const kTooManyBoardsText = "Всего сдач ";
const char* const kTooManyBoardsTailText = ", больше 170: уменьшите число сдач в матче";
const char* const kNoScaleText = "Для шкалы VP ";
const char* const kNoScaleTailText = " нет таблицы VP. Допустимы 8-14, 16, 20, 30, ... 100";
const char* const kBadPairsText = "Число участников должно быть от 8 до 32";
const char* const kTooManyDiscardsText = "Слишком мало результатов для среднего: при ";
const char* const kTooManyDiscardsMidText = " парах отбрасывается не больше ";
const char* const kNotCreatedText = "Параметры турнира недопустимы: файлы не созданы";
const char* const kNotWritableText = "Не удается записать файл ";
const char* const kNotWritableTailText = ": турнир не создан";
const char* const kTitleNotWrittenText = ": название турнира не записано";

constexpr int kLines = 7;
constexpr int kFirstRow = 14;
constexpr int kLabelColumn = 12;
constexpr std::array<int, kLines + 1> kAnswerColumn = {0, 35, 25, 35, 42, 48, 51, 29};
constexpr int kTitleWidth = 46;  // to the box's right side
constexpr int kMessageRow = 22;

// The most discards the form takes: every table's datum keeps a result.
// Before the number of pairs is valid there is no field to fit.
int FormMostDiscards(const FormValues& v) {
  return PairsAllowed(v.pairs) ? MostDiscards(v.pairs, v.own_result_excluded) : kMostDiscardsAllowed;
}

// Brings the discard count within the field; true when it changed.
bool FitDiscards(FormValues& v) {
  const int fitted = std::clamp(v.discard_count, 0, FormMostDiscards(v));
  if (fitted == v.discard_count) return false;
  v.discard_count = fitted;
  return true;
}


FormValues FromWorking(const WorkParams& wp) {
  FormValues v;
  v.pairs = wp.pairs;
  v.vp_scale = wp.vp_scale;
  v.boards_per_match = wp.boards_per_match;
  v.automatic = true;  // the seating question always proposes Y
  v.discard_count = wp.discard_count;
  v.own_result_excluded = wp.own_result_excluded;
  return v;
}

void ToWorking(const FormValues& v, WorkParams& wp) {
  wp.pairs = v.pairs;
  wp.vp_scale = v.vp_scale;
  wp.boards_per_match = v.boards_per_match;
  wp.manual_seating = !v.automatic;
  wp.discard_count = v.discard_count;
  wp.own_result_excluded = v.own_result_excluded;
  wp.total_boards = TotalBoardsFor(v.pairs, v.boards_per_match);
}

std::string ScaleRefusal(int scale) {
  if (ScaleHasConversion(scale)) return {};
  return Cp866(kNoScaleText) + std::to_string(scale) + Cp866(kNoScaleTailText);
}

// The Y/N answer: a one-letter field; Y or N (and the Russian letters on the
// same keys) replace it, other keys are ignored (Del or Backspace never leave
// it empty), the editor's ending keys end it.
Key EditYesNo(Ui& ui, int row, int column, bool& answer, bool& touched) {
  LineField f = StartField(answer ? "Y" : "N", 1);
  const Key k = RunField(ui, f, column, row, StandardFieldAttr(ui.screen), [&](LineField& field, Key& key) {
    if (EndsField(key)) return FieldVerdict::kPass;
    touched = true;
    if (key.Extended()) return FieldVerdict::kConsumed;
    if (const char letter = YesNoLetter(key.ch)) {
      field.text = std::string(1, letter);
      field.pos = 1;
      field.fresh = false;
    }
    return FieldVerdict::kConsumed;
  });
  if (!IsChar(k, kEsc)) answer = f.text == "Y";
  return k;
}

std::string ValueText(const FormValues& v, const std::string& title, int line) {
  switch (line) {
    case 1: return std::to_string(v.pairs);
    case 2: return ScaleName(v.vp_scale);
    case 3: return std::to_string(v.boards_per_match);
    case 4: return v.automatic ? "Y" : "N";
    case 5: return std::to_string(v.discard_count);
    case 6: return v.own_result_excluded ? "Y" : "N";
    case 7: return title;
  }
  return {};
}

int FieldWidth(int line) {
  static constexpr std::array<int, kLines + 1> kWidth = {0, 2, 3, 2, 1, 1, 1, kTitleWidth};
  return kWidth[static_cast<size_t>(line)];
}

void DrawValue(Ui& ui, const FormValues& v, const std::string& title, int line) {
  std::string text = ValueText(v, title, line);
  text.resize(static_cast<size_t>(std::max<int>(FieldWidth(line), static_cast<int>(text.size()))), ' ');
  FastWrite(ui.con, text, kFirstRow + line - 1, kAnswerColumn[static_cast<size_t>(line)], ui.con.text_attr);
}

// Edits one line of the form; returns the key that ended the edit.
// `touched`: a key other than the ending one was pressed on the line.
Key EditLine(Ui& ui, FormValues& v, std::string& title, int line, bool& touched) {
  const int row = kFirstRow + line - 1;
  const int column = kAnswerColumn[static_cast<size_t>(line)];
  const uint8_t attr = ui.con.text_attr;
  bool escaped = false;
  touched = false;
  const FieldKeyHandler notice_keys = [&touched](LineField&, Key& k) {
    if (!EndsField(k)) touched = true;
    return FieldVerdict::kPass;
  };
  Key k{};
  switch (line) {
    case 1:
      k = EditNumber(ui, "", row, column, 2, attr, StandardFieldAttr(ui.screen), kMinPairs, kMaxPairs, escaped, v.pairs,
                     NumberMessage::kRussian, notice_keys);
      break;
    case 2:
      k = EditNumber(ui, "", row, column, 3, attr, StandardFieldAttr(ui.screen), 8, 100, escaped, v.vp_scale,
                     NumberMessage::kRussian, notice_keys);
      break;
    case 3:
      k = EditNumber(ui, "", row, column, 2, attr, StandardFieldAttr(ui.screen), 2, kMaxBoards / std::max(RoundsFor(v.pairs), 1),
                     escaped, v.boards_per_match, NumberMessage::kRussian, notice_keys);
      break;
    case 4: k = EditYesNo(ui, row, column, v.automatic, touched); break;
    case 5:
      k = EditNumber(ui, "", row, column, 1, attr, StandardFieldAttr(ui.screen), 0, FormMostDiscards(v), escaped, v.discard_count,
                     NumberMessage::kRussian, notice_keys);
      break;
    case 6: k = EditYesNo(ui, row, column, v.own_result_excluded, touched); break;
    case 7: k = EditText(ui, "", row, column, kTitleWidth, attr, StandardFieldAttr(ui.screen), title, notice_keys); break;
  }
  DrawValue(ui, v, title, line);
  // The pairs and the own-result rule decide how many results a datum can spare.
  if ((line == 1 || line == 6) && FitDiscards(v)) DrawValue(ui, v, title, 5);
  return k;
}

// Esc on a line left as it was: the way out of the form without a new
// tournament (after the warning of the menu item, F10 would overwrite it).
bool LeaveFormConfirmed(Ui& ui) {
  const std::string question = Cp866(kLeaveFormQuestion);
  PushWindow(ui, 1);
  FullWindow(ui.con);
  GotoXY(ui.con, (VideoMemory::kCols - static_cast<int>(question.size()) - 9) / 2 + 1, kMessageRow);
  const bool yes = AskYesNo(ui, question, 'N');
  PopWindow(ui, 1);
  return yes;
}

// The title the form proposes: the event's own, else the date of the day
// for this year's event, or the year for another's.
std::string ProposedTitle(Ui& ui, Store& store) {
  if (const auto title = ReadHeaderTitle(store.dir, store.run.YearSuffix)) return *title;
  const DateTime now = ui.con.io->Now();
  if (now.year == store.run.CurrentYear) return DefaultTitle(EventDate{now.year, now.month, now.day});
  return DefaultTitle(store.run.CurrentYear);
}

// The form; the working parameters receive its answers and `title` the
// event's title when it ends with F10 (true). False when the director left
// it without a tournament.
bool ParameterForm(Ui& ui, Store& store, std::string& title) {
  ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
  OpenBox(ui, {8, 2, 72, 8}, StandardFormBoxStyle(ui.screen));
  for (size_t i = 0; i < std::size(kHelpLines); ++i)
    FastWrite(ui.con, Cp866(kHelpLines[i]), 3 + static_cast<int>(i), 9, ui.con.text_attr);
  FullWindow(ui.con);
  FastWrite(ui.con, Cp866(kEnterDataText), 11, 20, ui.con.text_attr);
  FastWrite(ui.con, Cp866(kPressF10Text), 12, 23, ui.con.text_attr);
  OpenBox(ui, {4, 13, 76, 21}, StandardFormBoxStyle(ui.screen));
  FullWindow(ui.con);

  FormValues v = FromWorking(store.tour.wp);
  FitDiscards(v);  // a count stored by an older version is proposed fitted
  title = ProposedTitle(ui, store);
  const char* const labels[kLines + 1] = {nullptr,       kPairsLabel,   kScaleLabel,     kBoardsLabel,
                                          kSeatingLabel, kDiscardLabel, kOwnResultLabel, kTitleLabel};
  for (int line = 1; line <= kLines; ++line) {
    FastWrite(ui.con, Cp866(labels[line]), kFirstRow + line - 1, kLabelColumn, ui.con.text_attr);
    if (line != 4) DrawValue(ui, v, title, line);
  }

  int line = 0;
  Key last = CharKey(kEnter);
  for (;;) {
    const int before = line;
    if (IsChar(last, kEnter) || IsExt(last, kScanDown)) {
      if (line < kLines) ++line;
    } else if (IsExt(last, kScanUp)) {
      if (line > 1) --line;
    } else if (IsExt(last, kScanPgUp)) {
      line = 1;
    } else if (IsExt(last, kScanPgDn)) {
      line = kLines;
    }
    if (line != before && before != 0) Click(ui);
    if (IsExt(last, kScanF10)) {
      // The boards limit holds only while line 3 is edited: raising the pairs
      // afterwards is caught here.
      const std::string refusal = FormRefusal(v);
      if (refusal.empty()) break;
      MessageBox(ui, kMessageRow, refusal, 50);
      line = !ScaleHasConversion(v.vp_scale)         ? 2
             : !PairsAllowed(v.pairs)                ? 1
             : v.discard_count > FormMostDiscards(v) ? 5
                                                     : 3;
    }
    bool touched = false;
    last = EditLine(ui, v, title, line, touched);
    if (IsChar(last, kEsc) && !touched && LeaveFormConfirmed(ui)) {
      store.run.AskAllParameters = true;  // the next creation asks again
      return false;
    }
    store.run.AskAllParameters = false;
    if (line == 2 && !IsChar(last, kEsc)) {
      const std::string refusal = ScaleRefusal(v.vp_scale);
      if (!refusal.empty()) {
        MessageBox(ui, kMessageRow, refusal, 50);
        last = CharKey(kEsc);  // the same line again
      }
    }
  }
  ToWorking(v, store.tour.wp);
  if (title.empty()) title = ProposedTitle(ui, store);
  MessageBox(ui, kMessageRow,
             Cp866(kDealFileText) + std::to_string(store.tour.wp.total_boards) + Cp866(kDealFileTailText), 50);
  return true;
}

}  // namespace

std::string FormRefusal(const FormValues& v) {
  if (!PairsAllowed(v.pairs)) return Cp866(kBadPairsText);
  const int total = TotalBoardsFor(v.pairs, v.boards_per_match);
  if (total > kMaxBoards)
    return Cp866(kTooManyBoardsText) + std::to_string(total) + Cp866(kTooManyBoardsTailText);
  if (const int most = FormMostDiscards(v); v.discard_count > most)
    return Cp866(kTooManyDiscardsText) + std::to_string(v.pairs) + Cp866(kTooManyDiscardsMidText) +
           std::to_string(most);
  return ScaleRefusal(v.vp_scale);
}

void NewTournament(App& app) {
  NameYearFiles(app, app);
  const bool asked = app.run.AskAllParameters;
  std::string title;
  if (asked && !ParameterForm(app, app, title)) return;

  ClearScreenColors(app, app.screen.std_background, app.screen.std_text);
  DrawFrame(app, 10, 13, 70, 15, 2);
  HideCursor(app.con);
  const std::string creating = Cp866(kCreatingText);
  FastWrite(app.con, creating, 14, 11 + (59 - static_cast<int>(creating.size())) / 2,
            static_cast<uint8_t>((app.con.text_attr & 0x70) | 0x80 | 12));
  SetBrightBackgrounds(app, false);

  std::string failed_file;
  const bool created = CreateTournamentFiles(app, app, EnterSeatingAtCreation, &failed_file);
  // The messages stand where the frame was: it goes first.
  ClearScreenColors(app, app.screen.std_background, app.screen.std_text);
  if (!created) {
    SetBrightBackgrounds(app, true);
    MessageBox(app, 13,
               failed_file.empty() ? Cp866(kNotCreatedText)
                                   : Cp866(kNotWritableText) + failed_file + Cp866(kNotWritableTailText),
               50);
    return;
  }
  if (asked) {
    // The title belongs to the event: written with its files, read by every heading.
    if (WriteHeaderTitle(app.dir, app.run.YearSuffix, title))
      app.tour.title = title;
    else
      MessageBox(app, 13, Cp866(kNotWritableText) + YearFileName(app, kHeaderStem) + Cp866(kTitleNotWrittenText), 50);
  }
  if (app.run.NoDealFile) {
    MessageBox(app, 13, Cp866(kNoDealFileText), 50);
  } else {
    SetBrightBackgrounds(app, true);
    RefreshRoundFlags(app);
    app.run.CurrentRound = 1;
  }
}

void ParametersCommand(App& app) {
  MessageBox(app, 10, Cp866(kWarningText) + "\"" + Cp866(kSettingsItemText) + "\"" + Cp866(kWarningTailText), 50);
  if (app.screen.LastKey == kEsc) return;
  app.run.AskAllParameters = true;
  NewTournament(app);
}
