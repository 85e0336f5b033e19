#include "shell/event_list.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/palette.h"
#include "screen/ui.h"

namespace fs = std::filesystem;

namespace {

const char* const kHeading = "Турниры";
const char* const kColumns = "  Название турнира                        Дата    Пар Туров Изменен";
const char* const kEmpty = "Турниров пока нет. Новый турнир - клавиша <Ins>.";
const char* const kKeys = " <Enter> - открыть  <Ins> - новый турнир  <Del> - в корзину  <Esc> - выход";
const char* const kNewHeading = " Новый турнир ";
const char* const kDatePrompt = "Дата (ДД.ММ.ГГГГ): ";
const char* const kTitlePrompt = "Название турнира: ";
const char* const kBadDate = "Дата пишется так: 25.12.2026";
const char* const kNotCreated = "Папка турнира не создана: ";
const char* const kTrashQuestion = " Переместить в корзину турнир ";
const char* const kAllYears = " Все годы папки уйдут в корзину вместе с ним.";
const char* const kNotTrashed = "Турнир не перемещен: ";
const char* const kHereRefused = "Этот турнир лежит в самой папке данных: в корзину его не переместить";
const char* const kBusy = "С этим турниром уже работает другая программа Kalvado";

constexpr int kListTop = 4, kListBottom = 22;  // the frame; lines inside it
constexpr int kRows = kListBottom - kListTop - 1;
constexpr int kTitleWidth = 36;
constexpr uint8_t kListAttr = Attr(kBlue, kWhite);
constexpr uint8_t kHeadAttr = Attr(kBlue, kYellow);
constexpr uint8_t kFieldAttr = Attr(kCyan, kBlack);

std::string LastChangeText(std::time_t t) {
  if (t == 0) return std::string(16, ' ');
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  if (std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M", &local) == 0) return std::string(16, ' ');
  return buf;
}

void Draw(Ui& ui, const fs::path& data_dir, const std::vector<EventSummary>& events, const ListView& v) {
  Console& con = ui.con;
  ClearScreenColors(ui, kBlue, kWhite);
  FastWrite(con, PaddedTo(" " + Cp866(kHeading) + ": " + data_dir.string(), 80), 1, 1, kHeadAttr);
  FastWrite(con, Cp866(kColumns), kListTop - 1, 1, kHeadAttr);
  SetColors(ui, kBlue, kWhite);
  DrawFrame(ui, 1, kListTop, 80, kListBottom, 2);
  if (events.empty()) {
    const std::string empty = Cp866(kEmpty);
    FastWrite(con, empty, (kListTop + kListBottom) / 2, (80 - static_cast<int>(empty.size())) / 2 + 1, kListAttr);
  }
  for (int row = 0; row < kRows && v.top + row < static_cast<int>(events.size()); ++row) {
    const int i = v.top + row;
    FastWrite(con, EventLine(events[static_cast<size_t>(i)]), kListTop + 1 + row, 2,
              i == v.selected ? kHighlightAttr : kListAttr);
  }
  FastWrite(con, PaddedTo(Cp866(kKeys), 80), 24, 1, kHeadAttr);
  HideCursor(con);
  Present(con);
}

// The date and the title of a new event, asked in a box; nullopt on Esc.
std::optional<std::pair<EventDate, std::string>> AskNewEvent(Ui& ui) {
  PushWindow(ui, 1);
  OpenBox(ui, {8, 9, 73, 14}, kEventListBoxStyle);
  FullWindow(ui.con);
  FastWrite(ui.con, Cp866(kNewHeading), 9, 34, Attr(kCyan, kBlack));
  const DateTime now = ui.con.io->Now();
  std::string date_text = DateText({now.year, now.month, now.day});
  std::optional<EventDate> date;
  for (;;) {
    const Key k = EditText(ui, Cp866(kDatePrompt), 11, 10, 10, Attr(kCyan, kBlack), kFieldAttr, date_text);
    if (IsChar(k, kEsc)) break;
    if ((date = ParseDate(date_text))) break;
    MessageBox(ui, 16, Cp866(kBadDate), 20);
  }
  std::optional<std::pair<EventDate, std::string>> result;
  if (date) {
    std::string title = DefaultTitle(*date);
    const Key k = EditText(ui, Cp866(kTitlePrompt), 12, 10, 45, Attr(kCyan, kBlack), kFieldAttr, title);
    if (!IsChar(k, kEsc)) result.emplace(*date, title.empty() ? DefaultTitle(*date) : title);
  }
  PopWindow(ui, 1);
  return result;
}

// Del on an event: asked, then its folder moved into the trash folder.
void TrashAsked(Ui& ui, const fs::path& data_dir, const EventSummary& e,
                const std::function<bool(const fs::path&)>& open_elsewhere) {
  if (e.folder == kHereFolder) {
    MessageBox(ui, 12, Cp866(kHereRefused), 20);
    return;
  }
  if (open_elsewhere(e.path)) {
    MessageBox(ui, 12, Cp866(kBusy), 20);
    return;
  }
  const bool several = YearsWithFiles(e.path).size() > 1;
  std::string question = Cp866(kTrashQuestion) + e.title.substr(0, 30) + " ";
  if (several) MessageBox(ui, 12, Cp866(kAllYears), 20);
  if (!AskYesNoInBox(ui, question, 'N')) return;
  std::string reason;
  if (!TrashEvent(data_dir, e.folder, reason)) MessageBox(ui, 12, Cp866(kNotTrashed) + Cp866(reason), 20);
}

}  // namespace

bool ListMoveKey(ListView& v, int count, int rows, Key k) {
  if (!k.Extended()) return false;
  const int last = std::max(0, count - 1);
  switch (k.scan) {
    case kScanUp: v.selected = std::max(0, v.selected - 1); break;
    case kScanDown: v.selected = std::min(last, v.selected + 1); break;
    case kScanHome: v.selected = 0; break;
    case kScanEnd: v.selected = last; break;
    case kScanPgUp: v.selected = std::max(0, v.selected - rows); break;
    case kScanPgDn: v.selected = std::min(last, v.selected + rows); break;
    default: return false;
  }
  if (v.selected < v.top) v.top = v.selected;
  if (v.selected >= v.top + rows) v.top = v.selected - rows + 1;
  return true;
}

std::string EventLine(const EventSummary& e) {
  const std::string date = e.date ? DateText(*e.date) : RightAligned(e.year, 10);
  std::string line = " " + PaddedTo(e.title, kTitleWidth) + " " + date + " " + RightAligned(e.pairs, 3) + " " +
                     RightAligned(e.rounds_computed, 4) + "  " + LastChangeText(e.last_change);
  return PaddedTo(line, 78);
}

std::optional<EventChoice> ChooseEvent(Ui& ui, const fs::path& data_dir,
                                       const std::function<bool(const fs::path&)>& open_elsewhere) {
  ListView v;
  for (;;) {
    const std::vector<EventSummary> events = ListEvents(data_dir);
    const int count = static_cast<int>(events.size());
    v.selected = std::clamp(v.selected, 0, std::max(0, count - 1));
    v.top = std::clamp(v.top, 0, v.selected);
    if (v.selected >= v.top + kRows) v.top = v.selected - kRows + 1;
    Draw(ui, data_dir, events, v);
    const Key k = GetKey(ui.con);
    if (ListMoveKey(v, count, kRows, k)) continue;
    if (IsChar(k, kEsc)) return std::nullopt;
    if (IsChar(k, kEnter) && count > 0) {
      const EventSummary& e = events[static_cast<size_t>(v.selected)];
      if (open_elsewhere(e.path)) {
        MessageBox(ui, 12, Cp866(kBusy), 20);
        continue;
      }
      return EventChoice{e.path, e.year, false};
    }
    if (IsExt(k, kScanDel) && count > 0) TrashAsked(ui, data_dir, events[static_cast<size_t>(v.selected)], open_elsewhere);
    if (IsExt(k, kScanIns)) {
      const auto asked = AskNewEvent(ui);
      if (!asked) continue;
      std::string reason;
      if (const auto folder = CreateEvent(data_dir, asked->second, asked->first, reason))
        return EventChoice{data_dir / *folder, asked->first.year, true};
      MessageBox(ui, 12, Cp866(kNotCreated) + Cp866(reason), 20);
    }
  }
}
