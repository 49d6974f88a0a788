// What a gamepad gives the game, free of any host library so that the desktop and the page share it: the left stick as
// mickeys, the d-pad as arrow keys repeating as a PC keyboard repeats, the buttons as the keys the
// game knows, and Back as Escape only once it has been held for a second.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host/keystroke.h"

namespace host {

enum class PadButton { South, Start, Back, LeftShoulder, RightShoulder, DpadLeft, DpadRight };

struct StickTuning {
    double speed = 1.0;     // screen widths a second with the stick pushed all the way
    double deadZone = 0.2;  // the share of the stick's travel, from the centre, that moves nothing
};

// The AT keyboard's typematic as the BIOS leaves it: a first repeat after 500 ms, then 10.9 a second.
inline constexpr std::int64_t kRepeatDelayNs = 500'000'000;
inline constexpr std::int64_t kRepeatPeriodNs = 91'743'119;
// How long Back must be held to quit, so that a stray press does not end the game.
inline constexpr std::int64_t kQuitHoldNs = 1'000'000'000;
// Worn and cheap sticks seldom reach their very end: this much counts as all the way.
inline constexpr double kFullDeflection = 0.95;

// Mickeys a second for a deflection from -1 (all the way left) to 1 (right): none inside the dead
// zone, then growing with the square of the way past it, so that a small push creeps and a full
// one crosses the screen's 640 mickeys `speed` times a second.
double stickMickeysPerSecond(double deflection, const StickTuning& tuning);

struct PadOutput {
    std::vector<Keystroke> keystrokes;
    int mickeysX = 0;  // whole mickeys across; the fraction is kept for the next time
};

// One pad's state. Every call first lets the time run up to nowNs (the stick's motion, the repeats
// that fell due, Back's hold) and then applies its change; what it gives is for the game at once.
class PadRules {
public:
    explicit PadRules(StickTuning tuning) : tuning_(tuning) {}

    PadOutput press(PadButton button, std::int64_t nowNs);
    PadOutput release(PadButton button, std::int64_t nowNs);
    PadOutput moveStick(double deflection, std::int64_t nowNs);
    PadOutput advance(std::int64_t nowNs);

    // When advance next has a key to give (a repeat, Back's Escape), if any is coming.
    std::optional<std::int64_t> nextKeyDueNs() const;
    bool stickMoving() const { return mickeysPerSecond_ != 0.0; }

    // Lets go of everything held, the stick included, as when the window goes to the background.
    void reset();

private:
    static unsigned bit(PadButton button) { return 1u << static_cast<unsigned>(button); }

    StickTuning tuning_;
    std::int64_t timeNs_ = 0;
    double mickeysPerSecond_ = 0.0;
    double mickeyRest_ = 0.0;
    unsigned held_ = 0;
    std::optional<PadButton> repeating_;
    std::int64_t nextRepeatNs_ = 0;
    std::optional<std::int64_t> quitDueNs_;
};

}  // namespace host
