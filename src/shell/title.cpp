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

void Centred(App& app, const std::string& text, int row, uint8_t attr) {
  const int col = (VideoMemory::kCols - static_cast<int>(text.size())) / 2 + 1;
  FastWrite(app.con, text, row, col < 1 ? 1 : col, attr);
}

}  // namespace

void ShowTitleScreen(App& app, std::string_view event_name) {
  SetBrightBackgrounds(app, true);
  ClearScreenColors(app, 9, 15);
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= VideoMemory::kCols; ++x) PutCell(app.con.vm, x, y, kLightShade, AttrAt(app.con.vm, x, y));
  Centred(app, kRunning + std::string(event_name), 11, kTitleAttr);
  Centred(app, kVersion, 12, kTitleAttr);
  Centred(app, kChooseMode, 15, kChooseAttr);
  SetColors(app, kLightBlue, kYellow);
  DrawFrame(app, 23, 10, 58, 16, 2);
}
