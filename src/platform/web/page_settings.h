// The page's settings: the query of its address, in the settings file's names
// ("?display.aspect=square&mouse.sensitivity=2").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host/settings.h"

namespace webpage {

// The settings the query gives, the defaults for the rest; `problems` gets one line for each
// item that cannot be understood.
host::Settings settingsOfQuery(std::string_view query, std::vector<std::string>& problems);

}  // namespace webpage
