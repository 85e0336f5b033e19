// The run state of this subsystem, a member of App.
#pragma once

struct MenuState {
};
