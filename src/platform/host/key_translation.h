// Host keys to the PC keyboard: characters as typed, extended keys as 0 and their scan code, and
// the host's own keys (fullscreen, mouse release, screenshot), which never reach the game.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sdl/keyboard_buffer.h"

namespace host {

enum class HostKey { ToggleFullscreen, ReleaseMouse, Screenshot };

struct KeyTranslation {
    enum class Kind {
        Keystroke,    // `keystroke` goes to the game; any text event that follows is not its own
        Host,         // `host` is the host's; nothing reaches the game
        TextFollows,  // the character comes with the text event, typed as the layout gives it
    };
    Kind kind = Kind::TextFollows;
    sdlmachine::Keystroke keystroke{};
    HostKey host = HostKey::Screenshot;
};

// What a key press (or the host's repeat of it) means.
KeyTranslation translateKeyDown(const SDL_Keysym& key);

// The characters of a text event that the game can see: printable ASCII.
std::vector<std::uint8_t> gameCharactersOf(std::string_view utf8);

}  // namespace host
