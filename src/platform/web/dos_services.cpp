// The file-open and video-mode notes of the web machine (its clock, rand() and heap are the hosts' shared ones).
#include "platform/backend_hooks.h"
#include "platform/web/saved_files.h"

// A file opened for appending is one the player made (the victory log): it goes to the
// browser's storage once written.
void machineNoteFileOpen(std::string_view dosPath, std::string_view mode, bool opened)
{
    if (opened && mode.front() == 'a')
        webpage::noteFileAppended(dosPath);
}

// The picture leaves this machine at its idle, whatever the mode.
void machineNoteVideoMode(bool) {}
