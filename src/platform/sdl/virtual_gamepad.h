// Gamepads without hardware, on SDL's virtual joystick: the tests' pads, and the end-to-end test's
// pad inside the real executable.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace sdlhost {

// A test-only hook, not a player's setting: when it names a file, the host attaches a virtual pad
// named kScriptedGamepadName and plays the lines appended to that file on it, "NAME VALUE" with
// SDL's names for the buttons (a, back, start, dpleft, ...: 1 pressed, 0 released) and the axes
// (leftx ...: -32768 to 32767).
inline constexpr const char* kScriptedGamepadVariable = "BRICKFALL_TEST_GAMEPAD";
inline constexpr const char* kScriptedGamepadName = "brickfall test pad";

// A standard game controller with every button and axis, at SDL's indices for them.
class VirtualGamepad {
public:
    VirtualGamepad() = default;
    ~VirtualGamepad() { detach(); }
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // False, with SDL's error, when SDL refuses it. Its arrival is an event, as a real pad's is.
    bool attach(const char* name);
    void detach();
    SDL_JoystickID id() const { return joystick_ != nullptr ? SDL_JoystickInstanceID(joystick_) : -1; }

    // Seen by the pads' next read, as a real pad's change is.
    void setButton(SDL_GameControllerButton button, bool down);
    void setAxis(SDL_GameControllerAxis axis, Sint16 value);

private:
    SDL_Joystick* joystick_ = nullptr;
};

class ScriptedGamepad {
public:
    // The pad when kScriptedGamepadVariable names a file that can be read, else none.
    static std::unique_ptr<ScriptedGamepad> fromEnvironment();
    ~ScriptedGamepad();

    // Plays the whole lines appended since the last call, each as one report of the pad.
    void playNewLines();

private:
    explicit ScriptedGamepad(int fd) : fd_(fd) {}
    void play(const std::string& line);

    int fd_;
    std::string partial_;
    VirtualGamepad pad_;
};

}  // namespace sdlhost
