// The victory log, PALMAR.BIN.
#pragma once

// Appends one dated entry, whole or not at all. A victory that cannot be recorded is said in one
// line on standard error; the caller is not told.
void appendVictoryLog();
