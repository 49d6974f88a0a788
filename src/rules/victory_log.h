// The victory log, PALMAR.BIN.
#pragma once

// Appends one dated entry; a log that cannot be opened is left alone, silently.
void appendVictoryLog();
