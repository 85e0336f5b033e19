#include "shell/help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/palette.h"
#include "screen/sound.h"
#include "shell/app.h"
#include "store/fileset.h"

namespace {

const std::string kKeysLine = Cp866("PgUp/PgDn - листание текста, <ESC> - выход");
const std::string kNoFile = Cp866("В каталоге нет файла Read.me !");

constexpr int kPageLines = 16;
constexpr int kPages = 17;
constexpr int kLineColumn = 3;  // within the box
constexpr int kBoxLeft = 5, kBoxTop = 6, kBoxRight = 75, kBoxBottom = 24;

constexpr uint8_t kPgUp = 73, kPgDn = 81, kCtrlPgUp = 132, kCtrlPgDn = 118;

// A line as it fits between the text column and the box's right side.
std::string Fitted(std::string line, int width) {
  std::replace(line.begin(), line.end(), '\t', ' ');
  if (static_cast<int>(line.size()) > width) line.resize(width);
  return line;
}

// The help text's lines from the first place that has it.
bool ReadHelp(const App& app, std::vector<std::string>& lines) {
  if (ReadTextLines(app.dir, kHelpFileName, lines)) return true;
  // An event's folder shares the help text of the data directory it lies in.
  if (ReadTextLines(app.dir.parent_path(), kHelpFileName, lines)) return true;
  for (const std::filesystem::path& folder : app.help_folders)
    if (ReadTextLines(folder, kHelpFileName, lines)) return true;
  return false;
}

// The missing-file message stays for its time or until a key, which closes
// it and is not left for the menu.
void HoldMessage(App& app) {
  constexpr int kHoldMs = 3000, kStepMs = 50;
  if (app.screen.SoundOn) {
    Fanfare(app);
  } else {
    for (int waited = 0; waited < kHoldMs && !KeyPressed(app.con); waited += kStepMs) Delay(app.con, kStepMs);
  }
  if (KeyPressed(app.con)) GetKey(app.con);
}

}  // namespace

std::vector<std::filesystem::path> HelpFolders(const std::filesystem::path& program,
                                               const std::filesystem::path& build_dir,
                                               const std::filesystem::path& source_data) {
  const std::filesystem::path bin = program.parent_path().lexically_normal();
  std::vector<std::filesystem::path> folders{(bin.parent_path() / "share" / "kalvado").lexically_normal()};
  std::filesystem::path build = build_dir.lexically_normal();
  if (!build.empty() && !build.has_filename()) build = build.parent_path();
  if (!build.empty() && bin == build) folders.push_back(source_data);
  return folders;
}

void ShowHelp(App& app) {
  PushWindow(app, 0);
  SetBrightBackgrounds(app, true);
  int page = 1;
  Glide(app, true, 20);
  OpenBox(app, {kBoxLeft, kBoxTop, kBoxRight, kBoxBottom}, kHelpBoxStyle);
  HideCursor(app.con);
  const int width = app.screen.inner_width - kLineColumn + 1;

  uint8_t key = kEnter;
  for (;;) {
    std::vector<std::string> lines;
    if (!ReadHelp(app, lines)) break;
    switch (key) {
      case kPgUp:
        if (page > 1) {
          --page;
          GlideDown(app);
        }
        break;
      case kPgDn:
        if (page < kPages) {
          ++page;
          GlideUp(app);
        }
        break;
      case kCtrlPgUp:
        page = 1;
        Siren(app);
        break;
      case kCtrlPgDn:
        page = kPages;
        Siren(app);
        break;
    }
    SetColors(app, kYellow, kRed);
    ClrScr(app.con);
    GotoXY(app.con, 6, 17);
    Write(app.con, kKeysLine);
    SetColors(app, kYellow, kBlack);
    for (int i = kPageLines * (page - 1) + 1; i <= kPageLines * page; ++i) {
      if (i > static_cast<int>(lines.size())) break;  // past the end the lines are empty
      const int row = i % kPageLines == 0 ? kPageLines : i % kPageLines;
      GotoXY(app.con, kLineColumn, row);
      Write(app.con, Fitted(lines[i - 1], width));
    }
    key = ReadKeyCode(app);
    if (key == kEsc) {
      Glide(app, false, 20);
      PopWindow(app, 0);
      NormalCursor(app.con);
      return;
    }
  }

  // No help file.
  GotoXY(app.con, 1, 1);
  Write(app.con, kNoFile);
  HoldMessage(app);
  PopWindow(app, 0);
  NormalCursor(app.con);
}
