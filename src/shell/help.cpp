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
bool ReadHelp(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& help_folders,
              std::vector<std::string>& lines) {
  if (ReadTextLines(dir, kHelpFileName, lines)) return true;
  // An event's folder shares the help text of the data directory it lies in.
  if (ReadTextLines(dir.parent_path(), kHelpFileName, lines)) return true;
  for (const std::filesystem::path& folder : help_folders)
    if (ReadTextLines(folder, kHelpFileName, lines)) return true;
  return false;
}

// The missing-file message stays for its time or until a key, which closes
// it and is not left for the menu.
void HoldMessage(Ui& ui) {
  constexpr int kHoldMs = 3000, kStepMs = 50;
  if (ui.screen.SoundOn) {
    Fanfare(ui);
  } else {
    for (int waited = 0; waited < kHoldMs && !KeyPressed(ui.con); waited += kStepMs) Delay(ui.con, kStepMs);
  }
  if (KeyPressed(ui.con)) GetKey(ui.con);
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

void ShowHelp(Ui& ui, const std::filesystem::path& dir, const std::vector<std::filesystem::path>& help_folders) {
  PushWindow(ui, 0);
  SetBrightBackgrounds(ui, true);
  int page = 1;
  Glide(ui, true, 20);
  OpenBox(ui, {kBoxLeft, kBoxTop, kBoxRight, kBoxBottom}, kHelpBoxStyle);
  HideCursor(ui.con);
  const int width = ui.screen.inner_width - kLineColumn + 1;

  uint8_t key = kEnter;
  for (;;) {
    std::vector<std::string> lines;
    if (!ReadHelp(dir, help_folders, lines)) break;
    switch (key) {
      case kPgUp:
        if (page > 1) {
          --page;
          GlideDown(ui);
        }
        break;
      case kPgDn:
        if (page < kPages) {
          ++page;
          GlideUp(ui);
        }
        break;
      case kCtrlPgUp:
        page = 1;
        Siren(ui);
        break;
      case kCtrlPgDn:
        page = kPages;
        Siren(ui);
        break;
    }
    SetColors(ui, kYellow, kRed);
    ClrScr(ui.con);
    GotoXY(ui.con, 6, 17);
    Write(ui.con, kKeysLine);
    SetColors(ui, kYellow, kBlack);
    for (int i = kPageLines * (page - 1) + 1; i <= kPageLines * page; ++i) {
      if (i > static_cast<int>(lines.size())) break;  // past the end the lines are empty
      const int row = i % kPageLines == 0 ? kPageLines : i % kPageLines;
      GotoXY(ui.con, kLineColumn, row);
      Write(ui.con, Fitted(lines[i - 1], width));
    }
    key = ReadKeyCode(ui);
    if (key == kEsc) {
      Glide(ui, false, 20);
      PopWindow(ui, 0);
      NormalCursor(ui.con);
      return;
    }
  }

  // No help file.
  GotoXY(ui.con, 1, 1);
  Write(ui.con, kNoFile);
  HoldMessage(ui);
  PopWindow(ui, 0);
  NormalCursor(ui.con);
}
