// The exit menu of the editor screens: leave with saving, leave without
// saving, or go on working.
#pragma once

struct Ui;

enum class ExitChoice { kSave, kDiscard, kContinue };

// A three-line choice box in the middle of the screen; Esc (or any key that
// ends the choice but Enter) counts as going on. The screen under the box is
// restored (slot 1).
ExitChoice ExitMenu(Ui& ui);
