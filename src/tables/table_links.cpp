#include "tables/table_links.h"

#include <qrencode.h>

#include "platform/cp866.h"
#include "platform/shared_library.h"
#include "printer/printer.h"
#include "store/tournament.h"
#include "tables/table_server.h"

namespace {

const char* const kCardTitle = "Ввод результатов со стола";
const char* const kCardTable = "Стол ";
const char* const kCardHint = "Наведите камеру телефона на код или наберите адрес:";

constexpr char kFull = '\xDB', kUpper = '\xDF', kLower = '\xDC';

// The QR encoder (libqrencode), loaded at the first code drawn and kept to
// the exit; a library that cannot be loaded is not looked for again.
struct QrLibrary {
  decltype(&QRcode_encodeString8bit) encode = nullptr;
  decltype(&QRcode_free) free = nullptr;
  std::string missing;  // why there is none; empty once loaded
};

const QrLibrary& Qr() {
  static const QrLibrary qr = [] {
    QrLibrary q;
    std::string why;
    std::optional<SharedLibrary> lib = OpenSharedLibrary(KALVADO_QRENCODE_SONAME, why);
    if (lib && FindFunction(*lib, "QRcode_encodeString8bit", q.encode, why) &&
        FindFunction(*lib, "QRcode_free", q.free, why)) {
      KeepLoaded(*lib);
      return q;
    }
    return QrLibrary{nullptr, nullptr, MissingLibraryText(KALVADO_QRENCODE_SONAME, "libqrencode4", why)};
  }();
  return qr;
}

}  // namespace

std::string QrLibraryProblem() { return Qr().missing; }

std::string TableLinksText(const TableCodes& codes, int tables, const std::string& host, int port) {
  std::string text;
  for (int t = 1; t <= std::min(tables, kMaxTables); ++t) {
    const std::string& code = codes[static_cast<size_t>(t)];
    if (!code.empty()) text += std::to_string(t) + "\t" + TableAddress(host, port, t, code) + "\r\n";
  }
  return text;
}

FileResult WriteTableLinks(const std::filesystem::path& dir, const std::string& text) {
  return ReplaceFile(dir, kTableLinksFile, text);
}

std::vector<std::vector<bool>> QrModules(const std::string& text, int margin) {
  const QrLibrary& lib = Qr();
  if (!lib.encode) return {};
  QRcode* qr = lib.encode(text.c_str(), 0, QR_ECLEVEL_M);
  if (!qr) return {};
  const int w = qr->width;
  const int side = w + 2 * margin;
  std::vector<std::vector<bool>> m(static_cast<size_t>(side), std::vector<bool>(static_cast<size_t>(side), false));
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < w; ++x)
      m[static_cast<size_t>(y + margin)][static_cast<size_t>(x + margin)] = (qr->data[y * w + x] & 1) != 0;
  lib.free(qr);
  return m;
}

std::vector<std::string> HalfBlockRows(const std::vector<std::vector<bool>>& modules, bool ink_dark) {
  std::vector<std::string> rows;
  for (size_t y = 0; y < modules.size(); y += 2) {
    std::string row;
    for (size_t x = 0; x < modules[y].size(); ++x) {
      const bool top = modules[y][x] == ink_dark;
      const bool bottom = y + 1 < modules.size() ? modules[y + 1][x] == ink_dark : !ink_dark;  // below: the light quiet zone
      row += top && bottom ? kFull : top ? kUpper : bottom ? kLower : ' ';
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> TableCardLines(const std::string& title, int table, const std::string& address) {
  std::vector<std::string> lines = {title, "", Cp866(kCardTitle), Cp866(kCardTable) + std::to_string(table), ""};
  for (std::string& row : HalfBlockRows(QrModules(address), true)) lines.push_back("    " + row);
  if (const std::string problem = QrLibraryProblem(); !problem.empty()) lines.push_back("    " + problem);
  lines.push_back("");
  lines.push_back(Cp866(kCardHint));
  lines.push_back(address);
  return lines;
}

bool PrintTableCards(const PrinterContext& pr, const Tournament& tour, const std::vector<std::string>& addresses) {
  if (!ReadyToPrint(pr)) return false;
  NamePrintJob(pr, "Tables");
  for (size_t i = 0; i < addresses.size(); ++i) {
    if (addresses[i].empty()) continue;
    for (const std::string& line : TableCardLines(tour.title, static_cast<int>(i) + 1, addresses[i]))
      if (!PrintLine(pr, line)) {
        EndPrintJob(pr);
        return false;
      }
    PrinterSend(pr, "\f");
  }
  return EndPrintJob(pr);
}
