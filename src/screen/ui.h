// The screen context the toolkit works on: the console, the toolkit's own
// state (boxes, save slots, choice list, dialog keys) and the sound switch
// with the speaker. The program's state derives from it, so the menu hands
// its App wherever a Ui is asked for.
#pragma once
#include "platform/console.h"
#include "screen/screen_state.h"

struct Ui {
  Console con;
  ScreenState screen;
};
