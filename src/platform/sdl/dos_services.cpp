// The file-open note of the SDL machine (its clock, rand() and heap are the hosts' shared ones).
#include "platform/backend_hooks.h"

// Nothing on this machine watches the files opened.
void machineNoteFileOpen(std::string_view, std::string_view, bool) {}
