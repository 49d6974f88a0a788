// What the shared platform code tells the backend it is linked with.
#pragma once

#include <string_view>

// A DOS file was opened, or failed to open.
void machineNoteFileOpen(std::string_view dosPath, std::string_view mode, bool opened);
