// Browsing the deal set board by board, and dropping boards from it: the
// kept boards close up and are renumbered from 1 in both deal files.
#pragma once
#include <cstdint>
#include <optional>

struct Config;
struct Store;
struct Ui;

// Menu command 23.
void ViewDeals(Ui& ui, Store& store);
// Menu command 24; guarded by the deletion access key.
void DeleteDeals(Ui& ui, Store& store, const Config& config);

// The one-character access key of deletion: `deletion_key` of the
// configuration (kalvado.cfg, or KALVADO_DELETION_KEY), as its CP866 byte
// (a file written in CP866 gives the byte itself); nothing when it is not
// set, is not a single character, or is one that code page 866 lacks.
std::optional<uint8_t> DeletionAccessKey(const Config& config);
