#include "shell/title.h"

#include <string>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/video.h"
#include "screen/box.h"
#include "shell/app.h"

namespace {

const std::string kRunning = Cp866("  Работает программа ");
const std::string kVersion = Cp866("          Версия  6.03             ");
const std::string kChooseMode = Cp866("      Выберите режим работы        ");

constexpr uint8_t kLightShade = 176;
constexpr uint8_t kTitleAttr = 155;   // light cyan on light blue
constexpr uint8_t kChooseAttr = 158;  // yellow on light blue

void Centred(Ui& ui, const std::string& text, int row, uint8_t attr) {
  const int col = (VideoMemory::kCols - static_cast<int>(text.size())) / 2 + 1;
  FastWrite(ui.con, text, row, col < 1 ? 1 : col, attr);
}

}  // namespace

void ShowTitleScreen(Ui& ui, std::string_view event_name) {
  SetBrightBackgrounds(ui, true);
  ClearScreenColors(ui, 9, 15);
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= VideoMemory::kCols; ++x) PutCell(ui.con.vm, x, y, kLightShade, AttrAt(ui.con.vm, x, y));
  Centred(ui, kRunning + std::string(event_name), 11, kTitleAttr);
  Centred(ui, kVersion, 12, kTitleAttr);
  Centred(ui, kChooseMode, 15, kChooseAttr);
  SetColors(ui, kLightBlue, kYellow);
  DrawFrame(ui, 23, 10, 58, 16, 2);
}
