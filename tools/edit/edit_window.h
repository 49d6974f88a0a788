// The editor's window: SDL with Dear ImGui on SDL's renderer.
#pragma once

struct EditSession;

// Whether there is a display to open the window on; where there is none, one line says so.
bool displayForTheWindow();

// Opens the window on the session's pack and runs until it is closed. Returns the exit status:
// 0 closed, 1 no window could be opened (one line on standard error says why).
int runEditorWindow(EditSession& session);
