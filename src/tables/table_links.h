// The tables' addresses as the players reach them: the file of links, the
// QR code of an address in half-block characters, and the printed table
// cards.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tables/table_desk.h"

struct PrinterContext;
struct Tournament;

inline constexpr const char* kTableLinksFile = "table-links.txt";

// One line per table with a code: the table number, a tab, the address.
std::string TableLinksText(const TableCodes& codes, int tables, const std::string& host, int port);
FileResult WriteTableLinks(const std::filesystem::path& dir, const std::string& text);

// The dark modules of the QR code of `text`, a quiet zone of `margin`
// modules around; empty when the text cannot be encoded.
std::vector<std::vector<bool>> QrModules(const std::string& text, int margin = 2);
// Why no QR code can be drawn (the encoder library cannot be loaded);
// empty when codes can be drawn.
std::string QrLibraryProblem();
// Two module rows to a text row in CP866 half blocks: a cell shows ink
// (full block, upper or lower half) where its modules are `ink_dark` dark
// (the printer) or light (a screen drawing light on dark).
std::vector<std::string> HalfBlockRows(const std::vector<std::vector<bool>>& modules, bool ink_dark);

// The card of one table as printed lines (CP866): the title, the table, its
// QR code and its address.
std::vector<std::string> TableCardLines(const std::string& title, int table, const std::string& address);
// "Печать карточек столов": one card per table, each on its own page, to the
// printer destination. False when the printer was not ready or the job failed.
bool PrintTableCards(const PrinterContext& pr, const Tournament& tour, const std::vector<std::string>& addresses);
