// The file-open and video-mode notes of the SDL machine (its clock, rand() and heap are the hosts' shared ones).
#include "platform/backend_hooks.h"

// Nothing on this machine watches the files opened.
void machineNoteFileOpen(std::string_view, std::string_view, bool) {}

// The picture leaves this machine at its idle, whatever the mode.
void machineNoteVideoMode(bool) {}
