// The virtual gamepads.
#include "platform/sdl/virtual_gamepad.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace sdlhost {

// Drives an SDL virtual joystick and, for tests, feeds it from a script of text lines. When the
// environment names a script, the pad is attached, and each call to playNewLines collects the
// bytes that have arrived, cuts them into lines and turns each valid one into a button or axis
// change. A non-null joystick_ marks an attached pad: setting a button or axis without one does
// nothing, and attaching again drops the earlier pad first.
bool VirtualGamepad::attach(const char* name)
{
    detach();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // With every button and axis there, SDL maps each to the joystick's index of the same number.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
        return false;
    joystick_ = SDL_JoystickOpen(index);
    if (joystick_ == nullptr) {
        // The device was attached though it could not be opened, so it is removed here; detach()
        // would return at once on the null joystick_.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    return true;
}

void VirtualGamepad::detach()
{
    if (joystick_ == nullptr)
        return;
    // Taken before the close, since id() gives -1 once joystick_ is null. Device indices shift as
    // other pads come and go, so the instance id is what finds the device to detach.
    const SDL_JoystickID instance = id();
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == instance) {
            SDL_JoystickDetachVirtual(index);
            return;
        }
}

void VirtualGamepad::setButton(SDL_GameControllerButton button, bool down)
{
    if (joystick_ != nullptr)
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
}

void VirtualGamepad::setAxis(SDL_GameControllerAxis axis, Sint16 value)
{
    if (joystick_ != nullptr)
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
}

std::unique_ptr<ScriptedGamepad> ScriptedGamepad::fromEnvironment()
{
    const char* path = std::getenv(kScriptedGamepadVariable);
    if (path == nullptr || path[0] == '\0')
        return nullptr;
    // A FIFO that the test writes to, read without waiting (POSIX only; Windows reads a file).
#ifdef O_NONBLOCK
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
#else
    const int fd = ::open(path, O_RDONLY);
#endif
    if (fd < 0) {
        std::fprintf(stderr, "brickfall: cannot open the test gamepad's script %s\n", path);
        return nullptr;
    }
    // The object owns the descriptor from here on, so the failure return below closes it through
    // the destructor.
    std::unique_ptr<ScriptedGamepad> scripted(new ScriptedGamepad(fd));
    if (!scripted->pad_.attach(kScriptedGamepadName)) {
        std::fprintf(stderr, "brickfall: cannot attach the test gamepad: %s\n", SDL_GetError());
        return nullptr;
    }
    return scripted;
}

ScriptedGamepad::~ScriptedGamepad() { ::close(fd_); }

void ScriptedGamepad::playNewLines()
{
    char chunk[256];
    ssize_t got = 0;
    // Ends at end of file, or on an error such as a FIFO with nothing waiting. An unfinished line
    // stays in partial_ for a later call: of "a 1", a newline and "b", the first is played and "b"
    // waits for its rest.
    while ((got = ::read(fd_, chunk, sizeof chunk)) > 0)
        partial_.append(chunk, static_cast<std::size_t>(got));
    // Each line is a report of its own, so that a press and its release read together both count.
    for (auto end = partial_.find('\n'); end != std::string::npos; end = partial_.find('\n')) {
        play(partial_.substr(0, end));
        partial_.erase(0, end + 1);
        SDL_JoystickUpdate();
    }
}

void ScriptedGamepad::play(const std::string& line)
{
    std::istringstream words(line);
    std::string name;
    long value = 0;
    if (words >> name >> value) {
        if (const auto button = SDL_GameControllerGetButtonFromString(name.c_str()); button != SDL_CONTROLLER_BUTTON_INVALID) {
            pad_.setButton(button, value != 0);
            return;
        }
        if (const auto axis = SDL_GameControllerGetAxisFromString(name.c_str()); axis != SDL_CONTROLLER_AXIS_INVALID) {
            // Clamped before the narrowing: 40000 becomes 32767, where the cast alone would wrap
            // it to -25536.
            pad_.setAxis(axis, static_cast<Sint16>(std::clamp(value, -32768L, 32767L)));
            return;
        }
    }
    std::fprintf(stderr, "brickfall: the test gamepad cannot play '%s'\n", line.c_str());
}

}  // namespace sdlhost
