/*
 * Offers three ways to go on in a shadowed menu, saves the screen in slot 1 around it, and treats
 * leaving without Enter as a wish to continue.
 */
#include "screen/exit_menu.h"

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/keys.h"
#include "screen/box.h"
#include "screen/ui.h"

namespace {

const char* const kSaveText = " Выход с сохранением данных";
const char* const kDiscardText = " Выход без сохранения данных";
const char* const kContinueText = " Продолжение работы";

constexpr int kLeft = 25, kTop = 10, kRight = 56, kBottom = 14;

}  // namespace

ExitChoice ExitMenu(Ui& ui) {
  PushWindow(ui, 1);
  // Filled before OpenBox, which writes the lines in list mode.
  SetChoiceLines(ui, {Cp866(kSaveText), Cp866(kDiscardText), Cp866(kContinueText)});
  OpenBox(ui, {kLeft, kTop, kRight, kBottom}, kMenuBoxStyle);
  ChooseFromList(ui, ui.screen.highlight_attr);
  // ChoiceKey may also be a scan code, so the whole key is checked too.
  const bool chosen = ui.screen.ChoiceKey == kEnter && !ui.screen.choice_key.Extended();
  const int row = ui.screen.ChoiceRow;
  PopWindow(ui, 1);
  if (!chosen) return ExitChoice::kContinue;
  if (row == 1) return ExitChoice::kSave;
  if (row == 2) return ExitChoice::kDiscard;
  return ExitChoice::kContinue;
}
