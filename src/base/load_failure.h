// Why the last load failed: the one line that a failed start-up prints on standard error.
#pragma once

#include <string>
#include <string_view>

// Notes that loading `dosName` failed because of `problem` ("cannot open: no such file", ...).
// A name with blanks at either end is shown in quotes.
void noteLoadFailure(std::string_view dosName, std::string_view problem);

// "data\BRIQUE1.PCX: cannot open: no such file", or empty when nothing failed.
const std::string& lastLoadFailure();

// Its two halves, for the level checker: what failed ("data\BRIQUE1.PCX", "DATA.BIN line 5")
// and why ("cannot open: no such file").
const std::string& lastLoadFailureName();
const std::string& lastLoadFailureProblem();
