// The participants' names as the tournament keeps them.
#pragma once

struct Store;

// Reads names 1..pairs from the names file into the full and short names
// (a file that ends early leaves the rest empty) and marks the names loaded.
// A names file that can only be read is an IoError.
void LoadNames(Store& store);
