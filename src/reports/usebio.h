// The event as a USEBIO 1.3 results document (XML, UTF-8) for a national
// body: the event, the pairs with their players' names, the final ranking,
// every round's matches in VP and every board's traveller lines. The board
// scoring is IMPs across the field against the datum, the match scoring VP.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "store/records.h"
#include "store/tournament.h"

struct Store;
struct Ui;

// The document of the tournament `t` (its round flags set); the deals give
// the scored flags of the boards. `title` is CP866.
std::string UsebioDocument(const Tournament& t, const std::string& title, int year, const DateTime& today,
                           const std::vector<DealCards>& deals);

// kalvado --export-usebio [year] FILE: the year's event to FILE without a
// screen. 0, or a non-zero code and `message` (UTF-8).
int ExportUsebioFromCommandLine(const std::filesystem::path& dir, uint16_t year, const DateTime& today,
                                const std::string& file, std::string& message);

// Menu command "Экспорт USEBIO": asks for the file name and writes the file.
void ExportUsebioCommand(Ui& ui, Store& store);
