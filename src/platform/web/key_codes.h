// The browser's KeyboardEvent.code names, as the physical keys the shared key translation takes.
#pragma once

#include <string_view>

#include "platform/host/key_translation.h"

namespace webpage {

// PhysicalKey::Unknown for a key the translation does not tell apart.
host::PhysicalKey physicalKeyOf(std::string_view code);

}  // namespace webpage
