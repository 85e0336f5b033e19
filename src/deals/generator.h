// The generator command: a new deal set for the working year, written to the
// picture file ("boards" + YearSuffix, 555-byte DealPicture records) and the
// card file ("statist" + YearSuffix, 53-byte DealCards records), board k at
// record k - 1 of both.
#pragma once
#include <string>

#include "platform/files.h"
#include "store/deal_set.h"

struct Store;
struct Ui;

// Asks for the number of boards (1..999) and generates them, seeded from the
// time of day. Once a board of the set in use is scored, the replacement is
// asked first ("Результаты уже введены. Заменить набор сдач ? ", default
// No). No, or Esc at the prompt, leaves the deal files as they were and
// returns false. Otherwise both files are re-created and left open at their
// start, DealCount = the number generated, true.
bool GenerateDeals(Ui& ui, Store& store);

// Copies the picture file record by record to "Hands." + extension.
// False (with a message) when the copy cannot be created.
bool CopyDealFile(Ui& ui, Store& store, const std::string& extension);

// Menu command 29: the generator, then the files marked present and rewound,
// and the offer of a backup copy of the picture file.
void NewDealSet(Ui& ui, Store& store);

// Whether two names (relative to the data directory, or absolute) are one
// file: the same folder and the same name but for letter case, as opening
// matches names.
bool SameDataFile(const Store& store, const std::filesystem::path& a, const std::filesystem::path& b);
bool SameDataFile(const std::filesystem::path& dir, const std::filesystem::path& a, const std::filesystem::path& b);
