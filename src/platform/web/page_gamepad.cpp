// The page's gamepad.
#include "platform/web/page_gamepad.h"

#include <emscripten.h>

#include <cstdint>
#include <optional>

#include "platform/host/gamepad_rules.h"
#include "platform/host/mickey_counter.h"
#include "platform/web/page_library.h"
#include "platform/web/web_machine.h"

namespace webpage {

namespace {

// Turns polled readings of a pad into keystrokes and mouse movement for the web machine. Each
// reading is compared with the last one kept here, and only the differences go to the rules as
// presses, releases and stick moves. What the rules answer goes out through feed. Readings are
// dropped until startGamepads has set up the rules, and while listening is off.
constexpr double kNanosecondsPerMs = 1e6;
constexpr host::PadButton kButtons[] = {host::PadButton::South,        host::PadButton::Start,
                                        host::PadButton::Back,         host::PadButton::LeftShoulder,
                                        host::PadButton::RightShoulder, host::PadButton::DpadLeft,
                                        host::PadButton::DpadRight};

std::optional<host::PadRules> rules;
host::MickeyCounter mickeys;
std::function<void()> acted;
bool listening = true;
int padInUse = -1;
unsigned held = 0;
double stick = 0.0;

void feed(const host::PadOutput& output)
{
    if (!output.keystrokes.empty() && acted)
        acted();
    for (const host::Keystroke keystroke : output.keystrokes)
        webmachine::pushKeystroke(keystroke);
    if (output.mickeysX != 0) {
        const host::DriverStep step = mickeys.add(output.mickeysX, 0);
        webmachine::moveHostMouse(step.dx, step.dy);
    }
}

void letGo()
{
    // There are no rules yet if the pads were never started. With held at 0, a button still down
    // at the next reading counts as a fresh press.
    if (rules)
        rules->reset();
    mickeys.clear();
    held = 0;
    stick = 0.0;
}

}  // namespace

void startGamepads(const host::Settings& settings, std::function<void()> playerActed)
{
    if (!settings.gamepad)
        return;
    rules.emplace(host::StickTuning{settings.stickSpeed, settings.stickDeadZone});
    acted = std::move(playerActed);
    brickfall_page_read_gamepads();
}

void setGamepadsListening(bool listen)
{
    if (listen == listening)
        return;
    listening = listen;
    letGo();
}

// The pad in use's buttons (bit i for kButtons[i]) and the left stick across, at `nowMs`.
void readGamepad(int pad, unsigned buttons, double stickX, double nowMs)
{
    if (!rules || !listening)
        return;
    // Another pad's bits must not be compared with what the last pad held.
    if (pad != padInUse) {
        letGo();
        padInUse = pad;
    }
    const auto nowNs = static_cast<std::int64_t>(nowMs * kNanosecondsPerMs);
    for (unsigned i = 0; i < std::size(kButtons); ++i) {
        const unsigned bit = 1u << i;
        // With held at 01 and buttons at 11, only bit 1 differs: Start is pressed and South stays
        // held.
        if ((buttons & bit) != (held & bit))
            feed((buttons & bit) != 0 ? rules->press(kButtons[i], nowNs) : rules->release(kButtons[i], nowNs));
    }
    held = buttons;
    if (stickX != stick) {
        stick = stickX;
        feed(rules->moveStick(stickX, nowNs));
    }
    // Runs even when nothing changed, since a stick or button held still brings no event of its
    // own.
    feed(rules->advance(nowNs));
}

}  // namespace webpage

extern "C" EMSCRIPTEN_KEEPALIVE void brickfall_page_gamepad(int pad, unsigned buttons, double stickX, double nowMs)
{
    webpage::readGamepad(pad, buttons, stickX, nowMs);
}
