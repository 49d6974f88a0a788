// The gamepad's rules.
#include "platform/host/gamepad_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/host/mickey_counter.h"
#include "platform/host/mouse_driver_state.h"

namespace host {

namespace {

// The driver's whole range across, in the mickeys that make it.
constexpr double kScreenMickeys = (kDriverMaxX + 1) / kUnitsPerMickeyX;

constexpr Keystroke kSpace{' ', 0};
constexpr Keystroke kEnter{'\r', 0};  // the game ignores it in play; it ends a dialog
constexpr Keystroke kMinus{'-', 0};
constexpr Keystroke kPlus{'+', 0};
constexpr Keystroke kEscape{27, 0};
constexpr Keystroke kLeftArrow{0, 75};
constexpr Keystroke kRightArrow{0, 77};

Keystroke arrowOf(PadButton button) { return button == PadButton::DpadLeft ? kLeftArrow : kRightArrow; }

}  // namespace

double stickMickeysPerSecond(double deflection, const StickTuning& tuning)
{
    const double magnitude = std::min(std::fabs(deflection), 1.0);
    if (!(magnitude > tuning.deadZone) || tuning.deadZone >= kFullDeflection)
        return 0.0;
    const double past = std::min((magnitude - tuning.deadZone) / (kFullDeflection - tuning.deadZone), 1.0);
    return std::copysign(kScreenMickeys * tuning.speed * past * past, deflection);
}

PadOutput PadRules::advance(std::int64_t nowNs)
{
    PadOutput out;
    if (nowNs > timeNs_) {
        mickeyRest_ += mickeysPerSecond_ * static_cast<double>(nowNs - timeNs_) / 1e9;
        const double whole = std::trunc(mickeyRest_);
        mickeyRest_ -= whole;
        out.mickeysX = static_cast<int>(whole);
        timeNs_ = nowNs;
    }
    // Repeats keep to their own beat, however late the host comes to give them.
    while (repeating_ && nextRepeatNs_ <= nowNs) {
        out.keystrokes.push_back(arrowOf(*repeating_));
        nextRepeatNs_ += kRepeatPeriodNs;
    }
    if (quitDueNs_ && *quitDueNs_ <= nowNs) {
        out.keystrokes.push_back(kEscape);
        quitDueNs_.reset();
    }
    return out;
}

PadOutput PadRules::press(PadButton button, std::int64_t nowNs)
{
    PadOutput out = advance(nowNs);
    if ((held_ & bit(button)) != 0)
        return out;
    held_ |= bit(button);
    switch (button) {
    case PadButton::South:
        out.keystrokes.push_back(kSpace);
        break;
    case PadButton::Start:
        out.keystrokes.push_back(kEnter);
        break;
    case PadButton::LeftShoulder:
        out.keystrokes.push_back(kMinus);
        break;
    case PadButton::RightShoulder:
        out.keystrokes.push_back(kPlus);
        break;
    case PadButton::DpadLeft:
    case PadButton::DpadRight:
        // As on the PC's keyboard, the key pressed last is the one that repeats.
        out.keystrokes.push_back(arrowOf(button));
        repeating_ = button;
        nextRepeatNs_ = nowNs + kRepeatDelayNs;
        break;
    case PadButton::Back:
        quitDueNs_ = nowNs + kQuitHoldNs;
        break;
    }
    return out;
}

PadOutput PadRules::release(PadButton button, std::int64_t nowNs)
{
    PadOutput out = advance(nowNs);
    if ((held_ & bit(button)) == 0)
        return out;
    held_ &= ~bit(button);
    // Letting go of the repeating key stops the repeat, even with the other one still held.
    if (repeating_ == button)
        repeating_.reset();
    if (button == PadButton::Back)
        quitDueNs_.reset();
    return out;
}

PadOutput PadRules::moveStick(double deflection, std::int64_t nowNs)
{
    PadOutput out = advance(nowNs);
    mickeysPerSecond_ = stickMickeysPerSecond(deflection, tuning_);
    return out;
}

std::optional<std::int64_t> PadRules::nextKeyDueNs() const
{
    if (repeating_ && quitDueNs_)
        return std::min(nextRepeatNs_, *quitDueNs_);
    if (repeating_)
        return nextRepeatNs_;
    return quitDueNs_;
}

void PadRules::reset()
{
    mickeysPerSecond_ = 0.0;
    mickeyRest_ = 0.0;
    held_ = 0;
    repeating_.reset();
    quitDueNs_.reset();
}

}  // namespace host
