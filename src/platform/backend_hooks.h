// What the shared platform code tells the machine it is linked with.
#pragma once

#include <string_view>

// A DOS file was opened, or failed to open.
void machineNoteFileOpen(std::string_view dosPath, std::string_view mode, bool opened);

// The video mode was set: mode 13h, or the mode in force at start-up.
void machineNoteVideoMode(bool mode13h);
