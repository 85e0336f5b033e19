#include "tables/table_links.h"

#include <qrencode.h>

#include "platform/cp866.h"
#include "printer/printer.h"
#include "shell/app.h"
#include "tables/table_server.h"

namespace {

const char* const kCardTitle = "Ввод результатов со стола";
const char* const kCardTable = "Стол ";
const char* const kCardHint = "Наведите камеру телефона на код или наберите адрес:";

constexpr char kFull = '\xDB', kUpper = '\xDF', kLower = '\xDC';

}  // namespace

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
  QRcode* qr = QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M);
  if (!qr) return {};
  const int w = qr->width;
  const int side = w + 2 * margin;
  std::vector<std::vector<bool>> m(static_cast<size_t>(side), std::vector<bool>(static_cast<size_t>(side), false));
  for (int y = 0; y < w; ++y)
    for (int x = 0; x < w; ++x)
      m[static_cast<size_t>(y + margin)][static_cast<size_t>(x + margin)] = (qr->data[y * w + x] & 1) != 0;
  QRcode_free(qr);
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
  lines.push_back("");
  lines.push_back(Cp866(kCardHint));
  lines.push_back(address);
  return lines;
}

bool PrintTableCards(App& app, const std::vector<std::string>& addresses) {
  if (!ReadyToPrint(app)) return false;
  NamePrintJob(app, "Tables");
  for (size_t i = 0; i < addresses.size(); ++i) {
    if (addresses[i].empty()) continue;
    for (const std::string& line : TableCardLines(app.tour.title, static_cast<int>(i) + 1, addresses[i]))
      if (!PrintLine(app, line)) {
        EndPrintJob(app);
        return false;
      }
    PrinterSend(app, "\f");
  }
  return EndPrintJob(app);
}
