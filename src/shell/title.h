// The title screen, shown once at start-up under the menu.
#pragma once
#include <string_view>

struct Ui;

// The light-blue screen with a light-shade field and the framed title: the
// program's name with the event's name (CP866), its version and the call to
// choose a mode of work.
void ShowTitleScreen(Ui& ui, std::string_view event_name);
