// The game controllers: each one SDL knows (its own database, or SDL_GAMECONTROLLERCONFIG) is
// opened as it comes and closed as it goes; the one in use feeds the pad rules, whose keys go to
// the keyboard buffer and whose stick motion goes through a mickey counter to the mouse driver.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/gamepad_rules.h"
#include "platform/host/mickey_counter.h"

namespace sdlhost {

using host::DriverStep;
using host::MickeyCounter;
using host::PadButton;
using host::PadOutput;
using host::PadRules;
using host::StickTuning;

class ScriptedGamepad;

// Starts SDL's game controllers, to be read by Gamepads::poll at the host's own pace rather than
// by SDL's event loop, which would wake every millisecond while a pad is plugged in. False, with
// SDL's error, when SDL cannot.
bool startGamepadSubsystem();

class Gamepads {
public:
    // inUseChanged: a pad was taken or dropped (to retitle the window).
    Gamepads(StickTuning tuning, std::function<void()> inUseChanged);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Controller events; others are left alone. nowNs is the host's monotonic clock (a test's
    // virtual one), not SDL's millisecond timestamps.
    void handle(const SDL_Event& event, std::int64_t nowNs);

    // Reads the pads when they are due, so that their events follow in the queue, and lets the
    // time run for the stick's motion, the d-pad's repeats and Back's hold.
    void poll(std::int64_t nowNs);

    // The host's wait (-1: until an event), cut short for the next poll.
    std::int64_t shortenWait(std::int64_t waitNs, std::int64_t nowNs) const;

    // While not listening (the window in the background) the pads' input is ignored and what was
    // held is let go; pads still come and go.
    void setListening(bool listening);
    void forgetHeldInput();

    // For the title: "NAME: hold Back to quit" for the pad in use, or empty.
    std::string inUseNote() const;

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
    };

    void added(int deviceIndex);
    void removed(SDL_JoystickID id);
    void take(SDL_JoystickID id);
    void button(const SDL_ControllerButtonEvent& event, std::int64_t nowNs);
    void feed(const PadOutput& output);
    std::int64_t nextPollNs() const;
    const Pad* find(SDL_JoystickID id) const;

    std::function<void()> inUseChanged_;
    std::vector<Pad> pads_;
    SDL_JoystickID inUse_ = -1;
    PadRules rules_;
    MickeyCounter mickeys_;
    bool listening_ = true;
    std::int64_t lastReadNs_;
    std::unique_ptr<ScriptedGamepad> scripted_;
};

}  // namespace sdlhost
