// The gamepads.
#include "platform/sdl/gamepads.h"

#include <algorithm>
#include <optional>

#include "platform/sdl/keyboard_buffer.h"
#include "platform/sdl/mouse_state.h"
#include "platform/sdl/virtual_gamepad.h"

namespace sdlhost {

namespace {

// How often the pads are read: often enough for the stick's motion to be as smooth as the game's
// fastest pass (a tick), and for a press to be seen well within a pass at the usual speeds; and,
// with no pad to read or the window away, only to notice one coming or going.
constexpr std::int64_t kStickReadNs = 5'000'000;
constexpr std::int64_t kButtonReadNs = 10'000'000;
constexpr std::int64_t kHotPlugReadNs = 500'000'000;

// Buttons without a part in the rules give nullopt, and button() feeds nothing for them, though
// pressing one on another pad still hands the game to that pad.
std::optional<PadButton> padButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::South;
    case SDL_CONTROLLER_BUTTON_START:
        return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
        return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    default:
        return std::nullopt;
    }
}

// What the pad's own maker prints on the button that SDL calls Back.
const char* backButtonLabel(SDL_GameControllerType type)
{
    switch (type) {
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return "View";
    case SDL_CONTROLLER_TYPE_PS3:
        return "Select";
    case SDL_CONTROLLER_TYPE_PS4:
        return "Share";
    case SDL_CONTROLLER_TYPE_PS5:
        return "Create";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
        return "Minus";
    default:
        return "Back";
    }
}

}  // namespace

bool startGamepadSubsystem()
{
    // With automatic updates off, the SDL_GameControllerUpdate in poll() is what reads the pads
    // and queues their events. The override priority keeps an environment variable from turning
    // the updates back on.
    SDL_SetHintWithPriority(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0", SDL_HINT_OVERRIDE);
    return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

// Setting the last read one hot-plug interval back makes the first poll due at once: with no pads
// yet, nextPollNs() gives -500 ms + 500 ms = 0.
Gamepads::Gamepads(StickTuning tuning, std::function<void()> inUseChanged)
    : inUseChanged_(std::move(inUseChanged)), rules_(tuning), lastReadNs_(-kHotPlugReadNs)
{
    // The subsystem must have been started before this object is made, or scripted_ stays null for
    // good.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
        scripted_ = ScriptedGamepad::fromEnvironment();
}

Gamepads::~Gamepads()
{
    for (const Pad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
}

void Gamepads::handle(const SDL_Event& event, std::int64_t nowNs)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        added(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        removed(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        button(event.cbutton, nowNs);
        break;
    case SDL_CONTROLLERAXISMOTION:
        // Only the pad in use is heard here: moving another pad's stick does not switch to it, a
        // button press does. Full right, 32767, becomes 1.0; full left, -32768, goes a hair beyond
        // -1.0.
        if (listening_ && event.caxis.which == inUse_ && event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
            feed(rules_.moveStick(event.caxis.value / 32767.0, nowNs));
        break;
    default:
        break;
    }
}

void Gamepads::added(int deviceIndex)
{
    // SDL's added event carries a device index, while the removed and button events carry the
    // instance ID, so the ID is looked up here and kept with the pad.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad announced twice is opened and listed once, so that one removal closes it fully.
    if (find(id) != nullptr)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr)
        return;
    pads_.push_back({controller, id});
    // The first pad is taken at once; later ones wait until a button is pressed on them or the pad
    // in use goes.
    if (inUse_ < 0)
        take(id);
}

void Gamepads::removed(SDL_JoystickID id)
{
    const auto gone = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.id == id; });
    if (gone == pads_.end())
        return;
    SDL_GameControllerClose(gone->controller);
    pads_.erase(gone);
    // The pad has left the list by now, so front() is the longest-connected of those that remain;
    // -1 means none.
    if (id == inUse_)
        take(pads_.empty() ? -1 : pads_.front().id);
}

// inUse_ is set before the callback, which may ask inUseNote() for the new title. Held input is
// dropped because button() ignores releases from a pad no longer in use, so its keys would stay
// held.
void Gamepads::take(SDL_JoystickID id)
{
    inUse_ = id;
    forgetHeldInput();
    if (inUseChanged_)
        inUseChanged_();
}

void Gamepads::button(const SDL_ControllerButtonEvent& event, std::int64_t nowNs)
{
    if (!listening_)
        return;
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (event.which != inUse_) {
        // A press on another pad hands the game to it.
        if (!down || find(event.which) == nullptr)
            return;
        // The press that switches pads is not used up by it: it goes on below and counts as input
        // too.
        take(event.which);
    }
    if (const auto padButton = padButtonOf(event.button))
        feed(down ? rules_.press(*padButton, nowNs) : rules_.release(*padButton, nowNs));
}

void Gamepads::feed(const PadOutput& output)
{
    for (const sdlmachine::Keystroke keystroke : output.keystrokes)
        sdlmachine::pushKeystroke(keystroke);
    if (output.mickeysX != 0) {
        const DriverStep step = mickeys_.add(output.mickeysX, 0);
        sdlmachine::moveHostMouse(step.dx, step.dy);
    }
}

// The next read is one interval after the last, or sooner if a key falls due. With the stick
// moving and a read at 100 ms, the next is at 105 ms; a key due at 103 ms brings it forward to 103
// ms.
std::int64_t Gamepads::nextPollNs() const
{
    const std::int64_t interval = !listening_ || pads_.empty() ? kHotPlugReadNs
                                  : rules_.stickMoving()       ? kStickReadNs
                                                               : kButtonReadNs;
    const std::int64_t nextRead = lastReadNs_ + interval;
    const auto keyDue = rules_.nextKeyDueNs();
    return keyDue ? std::min(nextRead, *keyDue) : nextRead;
}

void Gamepads::poll(std::int64_t nowNs)
{
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 || nowNs < nextPollNs())
        return;
    // The script plays first, so that the update just below can pick up what it did.
    if (scripted_)
        scripted_->playNewLines();
    SDL_GameControllerUpdate();
    lastReadNs_ = nowNs;
    // Time moves on for the rules even when no event came; the events just queued reach them
    // later, through handle().
    feed(rules_.advance(nowNs));
}

// A negative wait has no end, so the poll alone sets it: with 5 ms to go, both -1 and 8 ms become
// 5 ms, while 3 ms stays. An overdue poll gives 0. Without the subsystem the wait is returned
// untouched, and the host can sleep until an event.
std::int64_t Gamepads::shortenWait(std::int64_t waitNs, std::int64_t nowNs) const
{
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return waitNs;
    const std::int64_t untilPoll = std::max<std::int64_t>(nextPollNs() - nowNs, 0);
    return waitNs < 0 ? untilPoll : std::min(waitNs, untilPoll);
}

void Gamepads::setListening(bool listening)
{
    // The host calls this on every change of activity; only a real change may drop what the player
    // is holding.
    if (listening == listening_)
        return;
    listening_ = listening;
    forgetHeldInput();
}

void Gamepads::forgetHeldInput()
{
    rules_.reset();
    mickeys_.clear();
}

// The pointer leads into pads_, so it must not be kept across added() or removed(). An inUse_ of
// -1 matches no pad and gives null.
const Gamepads::Pad* Gamepads::find(SDL_JoystickID id) const
{
    const auto pad = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    return pad != pads_.end() ? &*pad : nullptr;
}

std::string Gamepads::inUseNote() const
{
    const Pad* pad = find(inUse_);
    if (pad == nullptr)
        return {};
    // SDL may know no name for the controller, and a null pointer must not reach std::string.
    const char* name = SDL_GameControllerName(pad->controller);
    return std::string(name != nullptr ? name : "a gamepad") + ": hold " +
           backButtonLabel(SDL_GameControllerGetType(pad->controller)) + " to quit";
}

}  // namespace sdlhost
