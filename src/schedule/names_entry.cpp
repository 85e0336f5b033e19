#include "schedule/names_entry.h"

#include <algorithm>
#include <vector>

#include "listing/report_file.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "screen/box.h"
#include "screen/box_style.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/sound.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kHeadText = "Номер            П А Р А   | Город";
const char* const kKeysText = "<F10> - конец корректировки";
const char* const kListTitleText = "     Н О М Е Р А    П А Р";
const char* const kNotSavedText = "Имена не записаны, прежний файл сохранен: ";

constexpr int kNameLength = 36;
constexpr int kShortLength = 25;
constexpr int kNameColumn = 4;
constexpr int kLineEnd = 43;  // a rewritten line is blanked up to here

int Pairs(const Store& store) { return ShapeOf(store.tour.wp).pairs; }



// The name at column 4 of its line, blanked to column 43.
void RewriteLine(Ui& ui, const std::string& name, int line) {
  std::string shown = name.substr(0, kLineEnd - kNameColumn + 1);
  shown.resize(static_cast<size_t>(kLineEnd - kNameColumn + 1), ' ');
  FastWrite(ui.con, shown, line + 1, kNameColumn, ui.con.text_attr);
}

void SaveNames(Ui& ui, Store& store, const std::vector<std::string>& names) {
  Tournament& tour = store.tour;
  const int pairs = Pairs(store);
  PlaySample(ui);
  std::string bytes;
  for (int p = 1; p <= pairs; ++p) {
    tour.names[p] = PaddedName(names[static_cast<size_t>(p)]);
    tour.short_names[p] = tour.names[p].substr(0, kShortLength);
    const auto rec = EncodeName(tour.names[p]);
    bytes.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  }
  tour.names_loaded = true;
  // The names file is replaced whole, only once the new one is on the disk;
  // the names typed stay in memory when it cannot be written.
  CloseRecords(store.files.names);
  const std::string name = YearFileName(store, kNamesStem);
  if (const FileResult r = ReplaceFile(store.dir, name, bytes); !r) {
    MessageBox(ui, 12, Cp866(kNotSavedText) + name + ": " + r.Reason(), 50);
    return;
  }
  tour.info.names_entered = 1;
}

}  // namespace

std::string PaddedName(const std::string& name) { return PaddedTo(name, kNameLength); }

void NamesEntryCommand(Ui& ui, Store& store) {
  Tournament& tour = store.tour;
  const int pairs = Pairs(store);
  if (pairs < 1) return;
  OpenListWindow(ui, pairs, ui.screen.std_text, ui.screen.std_background);
  const uint8_t attr = ui.con.text_attr;
  FastWrite(ui.con, Cp866(kHeadText), 1, 1, attr);
  FastWrite(ui.con, Cp866(kKeysText), pairs + 2, 11, attr);

  std::vector<std::string> names(static_cast<size_t>(pairs) + 1);
  for (int p = 1; p <= pairs; ++p) {
    if (tour.names_loaded) {
      // Trailing blanks are the file's padding, not part of the text.
      std::string n = tour.names[p];
      n.erase(n.find_last_not_of(' ') + 1);
      names[static_cast<size_t>(p)] = n;
    }
    FastWrite(ui.con, RightAligned(p, 2) + ".", p + 1, 1, attr);
    RewriteLine(ui, names[static_cast<size_t>(p)], p);
  }
  // The editing window: the whole screen, 50 rows from 25 pairs. The screen
  // itself keeps the rows of the list window (50 from 23 pairs), so the key
  // line below the last pair stays in sight.
  const int rows = pairs > 24 ? 50 : 25;
  Window(ui.con, 1, 1, 80, std::min(rows, ScreenRows(ui.con)));

  int q = 1;
  for (;;) {
    LineField f = StartField(names[static_cast<size_t>(q)], kNameLength);
    const Key k = RunField(ui, f, kNameColumn, q + 1, StandardFieldAttr(ui.screen));
    const int left = q;
    if (IsChar(k, kEnter) || IsExt(k, kScanDown)) {
      names[static_cast<size_t>(q)] = f.text;
      if (q < pairs) {
        ++q;
        Click(ui);
      }
    } else if (IsExt(k, kScanUp)) {
      names[static_cast<size_t>(q)] = f.text;
      if (q > 1) {
        --q;
        Click(ui);
      }
    } else if (IsExt(k, kScanPgUp)) {
      q = 1;
    } else if (IsExt(k, kScanPgDn)) {
      q = pairs;
    } else if (IsExt(k, kScanF10)) {
      names[static_cast<size_t>(q)] = f.text;
      RewriteLine(ui, names[static_cast<size_t>(q)], q);
      break;
    } else if (IsChar(k, kEsc)) {
      Beep(ui, true);
    } else {
      // Any other ending key keeps what was typed and stays on the line.
      names[static_cast<size_t>(q)] = f.text;
    }
    RewriteLine(ui, names[static_cast<size_t>(left)], left);
  }
  SaveNames(ui, store, names);
  CloseListWindow(ui);
  SetStandardColors(ui);
}

void NamesListCommand(const PrinterContext& pr, Store& store) {
  const int pairs = Pairs(store);
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kNames, 0);
  WriteTextLine(report.file, Cp866(kListTitleText));
  for (int p = 1; p <= pairs; ++p) WriteTextLine(report.file, RightAligned(p, 2) + "." + store.tour.names[p]);
  WriteTextLine(report.file, "");
  OpenListWindow(pr.ui, pairs + 3, pr.ui.screen.std_text, pr.ui.screen.std_background);
  ShowReport(pr, report);
  CloseListWindow(pr.ui);
  SetStandardColors(pr.ui);
}
