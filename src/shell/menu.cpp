// The pull-down menu engine: drawing, key handling, saving and restoring the
// screen under the bar, the help row and each open submenu.
#include "shell/menu.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/layout.h"
#include "platform/video.h"
#include "screen/box.h"
#include "screen/sound.h"
#include "shell/app.h"

namespace {

// Colours: white on blue like the title screen's frame, hot letters yellow,
// the highlight black on cyan with a red hot letter.
constexpr uint8_t kNormalAttr = 0x1F;
constexpr uint8_t kHotAttr = 0x1E;
constexpr uint8_t kChosenAttr = 0x30;
constexpr uint8_t kChosenHotAttr = 0x34;
constexpr uint8_t kFrameAttr = 0x1E;
constexpr uint8_t kHelpAttr = 0x3F;
constexpr uint8_t kShadowAttr = 0x08;

uint8_t Byte(char c) { return static_cast<uint8_t>(c); }

// The same key in the other layout, as an upper-case character; 0 if none.
uint8_t OtherLayout(uint8_t key) {
  const uint8_t up = Cp866Upper(key);
  for (const LayoutKey& k : kRussianLayout) {
    const uint8_t cyr = UnicodeToCp866(k.upper).value_or(0);
    if (key == Byte(k.latin) || key == Byte(k.latin_shift)) return cyr;
    if (up == cyr) return Cp866Upper(Byte(k.latin));
  }
  return 0;
}

int NameWidth(const Menu& m) {
  size_t w = 0;
  for (const auto& it : m.items) w = std::max(w, it.name.size());
  return static_cast<int>(w);
}

int HelpRow(const Ui& ui) { return ScreenRows(ui.con); }

SavedCells Save(const Ui& ui, int left, int top, int right, int bottom) {
  SavedCells s;
  s.left = std::max(left, 1);
  s.top = std::max(top, 1);
  s.right = std::min(right, VideoMemory::kCols);
  s.bottom = std::min(bottom, ScreenRows(ui.con));
  for (int y = s.top; y <= s.bottom; ++y)
    for (int x = s.left; x <= s.right; ++x) {
      s.bytes.push_back(CharAt(ui.con.vm, x, y));
      s.bytes.push_back(AttrAt(ui.con.vm, x, y));
    }
  return s;
}

void Restore(Ui& ui, const SavedCells& s) {
  size_t i = 0;
  for (int y = s.top; y <= s.bottom; ++y)
    for (int x = s.left; x <= s.right; ++x, i += 2)
      if (i + 1 < s.bytes.size()) PutCell(ui.con.vm, x, y, s.bytes[i], s.bytes[i + 1]);
}

// One item's text with its hot letter marked, at a screen position.
void DrawItem(Ui& ui, const MenuItem& it, int col, int row, int width, bool chosen) {
  std::string text = it.name;
  if (static_cast<int>(text.size()) < width) text.append(width - text.size(), ' ');
  FastWrite(ui.con, text, row, col, chosen ? kChosenAttr : kNormalAttr);
  const int pos = it.select_pos;
  if (pos >= 1 && pos <= static_cast<int>(it.name.size()))
    ChangeAttr(ui.con, row, col + pos - 1, 1, chosen ? kChosenHotAttr : kHotAttr);
}

void DrawBar(App& app) {
  const Menu& bar = app.menu.menus[0];
  FastWrite(app.con, std::string(VideoMemory::kCols, ' '), 1, 1, kNormalAttr);
  for (size_t i = 0; i < bar.items.size(); ++i) {
    const auto& it = bar.items[i];
    DrawItem(app, it, it.col, 1, static_cast<int>(it.name.size()), static_cast<int>(i) == bar.current);
  }
}

void DrawHelp(Ui& ui, const std::string& help) {
  const int row = HelpRow(ui);
  std::string line = " " + help;
  line.resize(VideoMemory::kCols, ' ');
  FastWrite(ui.con, line, row, 1, kHelpAttr);
}

void DrawSubmenuItems(Ui& ui, const Menu& m) {
  const MenuBox b = SubmenuBox(m);
  for (size_t i = 0; i < m.items.size(); ++i) {
    const bool chosen = static_cast<int>(i) == m.current;
    FastWrite(ui.con, " ", b.top + 1 + static_cast<int>(i), b.left + 1, chosen ? kChosenAttr : kNormalAttr);
    DrawItem(ui, m.items[i], b.left + 2, b.top + 1 + static_cast<int>(i), b.right - b.left - 2, chosen);
  }
}

void DrawSubmenu(Ui& ui, const Menu& m) {
  const MenuBox b = SubmenuBox(m);
  const FrameStyle& f = FrameStyles[2];
  const auto ch = [](uint8_t c) { return std::string(1, static_cast<char>(c)); };
  std::string top = ch(f.top_left), bottom = ch(f.bottom_left);
  top.append(b.right - b.left - 1, static_cast<char>(f.horizontal));
  bottom.append(b.right - b.left - 1, static_cast<char>(f.horizontal));
  top += ch(f.top_right);
  bottom += ch(f.bottom_right);
  FastWrite(ui.con, top, b.top, b.left, kFrameAttr);
  FastWrite(ui.con, bottom, b.bottom, b.left, kFrameAttr);
  for (int y = b.top + 1; y < b.bottom; ++y) {
    FastWrite(ui.con, ch(f.vertical), y, b.left, kFrameAttr);
    FastWrite(ui.con, ch(f.vertical), y, b.right, kFrameAttr);
  }
  DrawSubmenuItems(ui, m);
  if (m.shadow) {
    // The cells right of and below the box darken; their characters stay.
    const int rows = ScreenRows(ui.con);
    for (int y = b.top + 1; y <= std::min(b.bottom + 1, rows); ++y)
      for (int x = std::max(b.left + 2, b.right + 1); x <= std::min(b.right + 2, VideoMemory::kCols); ++x)
        ChangeAttr(ui.con, y, x, 1, kShadowAttr);
    if (b.bottom + 1 <= rows)
      for (int x = b.left + 2; x <= std::min(b.right, VideoMemory::kCols); ++x)
        ChangeAttr(ui.con, b.bottom + 1, x, 1, kShadowAttr);
  }
}

void OpenSubmenu(App& app, int index) {
  MenuState& ms = app.menu;
  const MenuBox b = SubmenuBox(ms.menus[index]);
  ms.under_open.push_back(Save(app, b.left, b.top, b.right + 2, b.bottom + 1));
  ms.open.push_back(index);
  DrawSubmenu(app, ms.menus[index]);
}

void CloseSubmenu(App& app) {
  MenuState& ms = app.menu;
  if (ms.open.empty()) return;
  Restore(app, ms.under_open.back());
  ms.under_open.pop_back();
  ms.open.pop_back();
}

void DrawAll(App& app) {
  MenuState& ms = app.menu;
  const std::vector<int> open = ms.open;
  ms.open.clear();
  ms.under_open.clear();
  ms.under_bar = Save(app, 1, 1, VideoMemory::kCols, 1);
  ms.under_help = Save(app, 1, HelpRow(app), VideoMemory::kCols, HelpRow(app));
  DrawBar(app);
  for (int index : open) OpenSubmenu(app, index);
  ms.drawn = true;
}

int ActiveMenu(const MenuState& ms) { return ms.open.empty() ? 0 : ms.open.back(); }

void Redraw(App& app, int index) {
  if (index == 0)
    DrawBar(app);
  else
    DrawSubmenuItems(app, app.menu.menus[index]);
}

// The items of a menu whose hot key the pressed byte stands for.
std::vector<int> HotKeyItems(const Menu& m, uint8_t key) {
  std::vector<int> found;
  for (size_t i = 0; i < m.items.size(); ++i) {
    const auto& it = m.items[i];
    if (it.select_pos >= 1 && it.select_pos <= static_cast<int>(it.name.size()) &&
        HotKeyMatches(key, Byte(it.name[it.select_pos - 1])))
      found.push_back(static_cast<int>(i));
  }
  return found;
}

}  // namespace

bool HotKeyMatches(uint8_t key, uint8_t hot) {
  if (key == 0) return false;
  const uint8_t want = Cp866Upper(hot);
  if (Cp866Upper(key) == want) return true;
  const uint8_t other = OtherLayout(key);
  return other != 0 && other == want;
}

MenuBox SubmenuBox(const Menu& menu) {
  const int width = NameWidth(menu) + 3;  // a blank before the name and two after
  MenuBox b{menu.col, menu.row, menu.col + width + 1, menu.row + static_cast<int>(menu.items.size()) + 1};
  if (b.right > VideoMemory::kCols) {  // keep a box that would run off the screen on it
    const int shift = b.right - VideoMemory::kCols;
    b.left -= shift;
    b.right -= shift;
  }
  return b;
}

void EraseMenu(App& app) {
  MenuState& ms = app.menu;
  if (!ms.drawn) return;
  for (size_t i = ms.under_open.size(); i-- > 0;) Restore(app, ms.under_open[i]);
  ms.under_open.clear();
  Restore(app, ms.under_help);
  Restore(app, ms.under_bar);
  ms.drawn = false;
}

void FollowSoundSetting(MenuState& menu, const Ui& ui) { menu.noise = ui.screen.SoundOn; }

MenuChoice RunMainMenu(App& app) {
  MenuState& ms = app.menu;
  if (ms.menus.empty()) BuildMainMenu(app);
  if (!ms.drawn) DrawAll(app);
  HideCursor(app.con);

  for (;;) {
    const int active = ActiveMenu(ms);
    Menu& m = ms.menus[active];
    DrawHelp(app, m.items[m.current].help);
    const Key k = GetKey(app.con);
    if (ms.noise) Click(app);

    const int n = static_cast<int>(m.items.size());
    int choose = -1;  // the item of `m` to act on
    if (k.Extended()) {
      const bool prev = m.horizontal ? k.scan == kScanLeft : k.scan == kScanUp;
      const bool next = m.horizontal ? k.scan == kScanRight : k.scan == kScanDown;
      if (prev || next) {
        m.current = (m.current + (next ? 1 : n - 1)) % n;
        Redraw(app, active);
      } else if (k.scan == kScanHome || k.scan == kScanEnd) {
        m.current = k.scan == kScanHome ? 0 : n - 1;
        Redraw(app, active);
      } else if (m.horizontal && k.scan == kScanDown) {
        // Down pulls a submenu down; a leaf on the bar is chosen only by Enter or its hot key.
        if (m.items[m.current].submenu >= 0) choose = m.current;
      } else if (!m.horizontal && (k.scan == kScanLeft || k.scan == kScanRight)) {
        // To the neighbour on the top bar, with its submenu open.
        while (!ms.open.empty()) CloseSubmenu(app);
        Menu& bar = ms.menus[0];
        const int bn = static_cast<int>(bar.items.size());
        bar.current = (bar.current + (k.scan == kScanRight ? 1 : bn - 1)) % bn;
        DrawBar(app);
        if (bar.items[bar.current].submenu >= 0) OpenSubmenu(app, bar.items[bar.current].submenu);
      }
    } else if (k.ch == kEnter) {
      choose = m.current;
    } else if (k.ch == kEsc) {
      if (m.horizontal) return {m.items[m.current].code, kEsc};
      CloseSubmenu(app);
    } else {
      const std::vector<int> hits = HotKeyItems(m, k.ch);
      if (hits.size() == 1) {
        m.current = hits[0];
        Redraw(app, active);
        choose = hits[0];
      } else if (hits.size() > 1) {
        // A shared letter steps through its items; Enter then chooses.
        auto after = std::find_if(hits.begin(), hits.end(), [&](int i) { return i > m.current; });
        m.current = after != hits.end() ? *after : hits[0];
        Redraw(app, active);
      }
    }

    if (choose >= 0) {
      const MenuItem& it = m.items[choose];
      if (it.submenu >= 0) {
        OpenSubmenu(app, it.submenu);
      } else {
        DrawHelp(app, it.help);
        return {it.code, kEnter};
      }
    }
  }
}
