/*
 * Lays a three-line choice box over the screen and turns the chosen row into an ExitChoice,
 * reading the key and row that ChooseFromList leaves in app.screen.
 */
#include "entry/exit_menu.h"

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/keys.h"
#include "screen/box.h"
#include "shell/app.h"

namespace {

const char* const kSaveText = " Выход с сохранением данных";
const char* const kDiscardText = " Выход без сохранения данных";
const char* const kContinueText = " Продолжение работы";

constexpr int kLeft = 25, kTop = 10, kRight = 56, kBottom = 14;

}  // namespace

ExitChoice ExitMenu(App& app) {
  PushWindow(app, 1);
  SetChoiceLines(app, {Cp866(kSaveText), Cp866(kDiscardText), Cp866(kContinueText)});
  OpenBox(app, {kLeft, kTop, kRight, kBottom}, kMenuBoxStyle);
  ChooseFromList(app, app.screen.highlight_attr);
  // Comparing the code alone is not enough; an extended key with the same code must not count as
  // Enter and start a save or a discard.
  const bool chosen = app.screen.ChoiceKey == kEnter && !app.screen.choice_key.Extended();
  const int row = app.screen.ChoiceRow;
  PopWindow(app, 1);
  if (!chosen) return ExitChoice::kContinue;
  if (row == 1) return ExitChoice::kSave;
  if (row == 2) return ExitChoice::kDiscard;
  return ExitChoice::kContinue;
}
