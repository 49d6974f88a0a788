// An SDL key event as the shared key translation takes it.
#pragma once

#include <SDL.h>

#include "platform/host/key_translation.h"

namespace sdlhost {

host::KeyPress keyPressOf(const SDL_Keysym& key);

}  // namespace sdlhost
