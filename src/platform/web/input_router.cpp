// The input router.
#include "platform/web/input_router.h"

#include <emscripten.h>

#include <cstring>
#include <string_view>

#include "platform/web/key_codes.h"
#include "platform/web/web_machine.h"

namespace webpage {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr std::uint8_t kEscape = 27;
// The browser may deliver the Escape that released the lock just after telling that it did.
constexpr double kEscapeAfterUnlockMs = 250.0;
// A touch that moves no further than this, in CSS pixels, is a tap.
constexpr long kTapSlopPx = 12;

std::uint16_t buttonBit(unsigned short domButton)
{
    switch (domButton) {
    case 0:
        return 1;  // left
    case 2:
        return 2;  // right
    case 1:
        return 4;  // middle
    default:
        return 0;
    }
}

// The letter the layout puts on the key, as Ctrl and a letter need it.
char letterOf(std::string_view key)
{
    if (key.size() != 1)
        return 0;
    const char c = key.front();
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c >= 'a' && c <= 'z' ? c : 0;
}

// The browser tells Num Lock only through what a keypad digit gives: a digit, or a key's name.
bool numLockOf(std::string_view code, std::string_view key)
{
    return code.starts_with("Numpad") && key.size() == 1;
}

// A character the key gives, as its name when it is one (" ", "+", "a"), never a key's name
// such as "Enter" or "Shift".
bool isOneCharacter(std::string_view key)
{
    if (key.empty())
        return false;
    const auto lead = static_cast<unsigned char>(key.front());
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length;
}

}  // namespace

void InputRouter::start(double sensitivity, PageActions actions)
{
    actions_ = std::move(actions);
    mickeys_ = host::MickeyCounter(sensitivity);
    emscripten_set_keydown_callback(kCanvas, this, true, &onKeyDown);
    emscripten_set_mousedown_callback(kCanvas, this, true, &onMouseDown);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &onMouseUp);
    emscripten_set_mousemove_callback(kCanvas, this, true, &onMouseMove);
    emscripten_set_touchstart_callback(kCanvas, this, true, &onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &onTouch);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &onPointerLockChange);
    emscripten_set_pointerlockerror_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &onPointerLockError);
}

void InputRouter::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) {
        forgetHeldInput();
        release();
    }
}

void InputRouter::forgetHeldInput()
{
    buttons_ = 0;
    swallowedButtons_ = 0;
    mickeys_.clear();
    webmachine::dropHostMouseButtons();
}

void InputRouter::release()
{
    if (pointer_ == Pointer::Locked)
        emscripten_exit_pointerlock();
}

EM_BOOL InputRouter::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self)
{
    return static_cast<InputRouter*>(self)->keyDown(*event);
}

bool InputRouter::keyDown(const EmscriptenKeyboardEvent& event)
{
    // With the system's own modifier (Command) the key is the browser's, and so is every key
    // once the game has ended.
    const std::string_view code(event.code);
    if (!enabled_ || event.metaKey || code == "Tab")
        return false;
    const std::string_view key(event.key);
    const host::KeyPress press{physicalKeyOf(code), letterOf(key), event.altKey != 0, event.ctrlKey != 0,
                               event.shiftKey != 0, numLockOf(code, key)};
    // What also means something to the browser (Ctrl+R, Alt+Left, F5) keeps that meaning.
    const bool browsersToo = press.ctrl || press.alt || code.starts_with("F");
    const host::KeyTranslation translation = host::translateKeyDown(press);
    if (replayKey_ && translation.kind != host::KeyTranslation::Kind::Host) {
        const bool escape = translation.kind == host::KeyTranslation::Kind::Keystroke &&
                            translation.keystroke.character == kEscape;
        if (escape || key == "+" || key == "-")
            replayKey_(escape ? static_cast<char>(kEscape) : key.front());
        return escape || key == "+" || key == "-";
    }
    switch (translation.kind) {
    case host::KeyTranslation::Kind::Keystroke:
        if (translation.keystroke.character == kEscape &&
            (pointer_ == Pointer::Locked || emscripten_get_now() - unlockedAtMs_ < kEscapeAfterUnlockMs)) {
            release();
            return true;
        }
        playerActed();
        webmachine::pushKeystroke(translation.keystroke);
        return !browsersToo;
    case host::KeyTranslation::Kind::Host:
        if (translation.host == host::HostKey::ReleaseMouse) {
            release();
            return true;
        }
        if (translation.host == host::HostKey::ToggleFullscreen) {
            if (event.repeat == 0 && actions_.hostKey)
                actions_.hostKey(translation.host);
            return true;
        }
        return false;  // F12: the browser's developer tools, as the page takes no screenshots
    case host::KeyTranslation::Kind::TextFollows:
        if (!isOneCharacter(key))
            return false;
        playerActed();
        for (const std::uint8_t c : host::gameCharactersOf(key))
            webmachine::pushKeystroke({c, 0});
        return !browsersToo;
    }
    return false;
}

EM_BOOL InputRouter::onMouseDown(int, const EmscriptenMouseEvent* event, void* self)
{
    return static_cast<InputRouter*>(self)->mouseButton(*event, true);
}

EM_BOOL InputRouter::onMouseUp(int, const EmscriptenMouseEvent* event, void* self)
{
    return static_cast<InputRouter*>(self)->mouseButton(*event, false);
}

bool InputRouter::mouseButton(const EmscriptenMouseEvent& event, bool down)
{
    const std::uint16_t bit = buttonBit(event.button);
    if (!enabled_ || replayKey_ || bit == 0)
        return false;
    if (!down && (swallowedButtons_ & bit) != 0) {
        swallowedButtons_ = static_cast<std::uint16_t>(swallowedButtons_ & ~bit);
        return true;
    }
    if (down && (pointer_ == Pointer::Free || holdNextClick_)) {
        // The click that asks for the lock, or ends a pause, is the page's, and so is its release.
        holdNextClick_ = false;
        swallowedButtons_ |= bit;
        if (pointer_ == Pointer::Free && emscripten_request_pointerlock(kCanvas, false) == EMSCRIPTEN_RESULT_NOT_SUPPORTED)
            setPointer(Pointer::Follows);
        playerActed();
        return true;
    }
    if (pointer_ == Pointer::Free)
        return false;
    if (pointer_ == Pointer::Follows && down)
        followPointer(event.targetX, event.targetY);
    setButtons(static_cast<std::uint16_t>(down ? buttons_ | bit : buttons_ & ~bit));
    return true;
}

EM_BOOL InputRouter::onMouseMove(int, const EmscriptenMouseEvent* event, void* self)
{
    auto& router = *static_cast<InputRouter*>(self);
    if (!router.enabled_ || router.replayKey_)
        return false;
    if (router.pointer_ == Pointer::Locked) {
        const host::DriverStep step = router.mickeys_.add(static_cast<int>(event->movementX),
                                                         static_cast<int>(event->movementY));
        webmachine::moveHostMouse(step.dx, step.dy);
    } else if (router.pointer_ == Pointer::Follows) {
        router.followPointer(event->targetX, event->targetY);
    }
    return false;
}

EM_BOOL InputRouter::onTouch(int type, const EmscriptenTouchEvent* event, void* self)
{
    auto& router = *static_cast<InputRouter*>(self);
    if (!router.enabled_ || router.replayKey_ || event->numTouches == 0)
        return false;
    router.touch(type, event->touches[0]);
    return true;  // no mouse events made up from the touch, no scrolling
}

// A touch screen has no lock: the finger places the pointer, and a tap (a touch lifted where it
// began) is a click of the left button, so that the paddle can be moved without launching.
void InputRouter::touch(int type, const EmscriptenTouchPoint& point)
{
    touched_ = true;
    setPointer(Pointer::Follows);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        tapFromX_ = point.clientX;
        tapFromY_ = point.clientY;
        tapping_ = true;
        return;
    }
    const long dx = point.clientX - tapFromX_;
    const long dy = point.clientY - tapFromY_;
    if (tapping_ && dx * dx + dy * dy > kTapSlopPx * kTapSlopPx) {
        tapping_ = false;
        playerActed();  // moving the paddle is playing
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        if (!tapping_)
            followPointer(point.targetX, point.targetY);
        return;
    }
    const bool tapped = tapping_ && type == EMSCRIPTEN_EVENT_TOUCHEND;
    tapping_ = false;
    if (!tapped)
        return;
    const bool endsPause = holdNextClick_;  // as a click does, the tap that ends a pause is the page's
    holdNextClick_ = false;
    playerActed();
    if (endsPause)
        return;
    setButtons(1);  // seen by the game's next reading, released or not
    setButtons(0);
}

void InputRouter::pressScreenButton(char key)
{
    if (!enabled_)
        return;
    if (replayKey_) {
        replayKey_(key);
        return;
    }
    playerActed();
    if (key == kEscape)
        webmachine::pushKeystroke(host::translateKeyDown({host::PhysicalKey::Escape}).keystroke);
    else
        webmachine::pushKeystroke({static_cast<std::uint8_t>(key), 0});
}

EM_BOOL InputRouter::onPointerLockChange(int, const EmscriptenPointerlockChangeEvent* event, void* self)
{
    auto& router = *static_cast<InputRouter*>(self);
    const bool locked = event->isActive != 0 && std::strcmp(event->id, "canvas") == 0;
    if (locked) {
        router.everLocked_ = true;
        router.setPointer(Pointer::Locked);
    } else if (router.pointer_ == Pointer::Locked) {
        router.unlockedAtMs_ = emscripten_get_now();
        router.forgetHeldInput();
        router.setPointer(Pointer::Free);
    }
    return false;
}

EM_BOOL InputRouter::onPointerLockError(int, const void*, void* self)
{
    auto& router = *static_cast<InputRouter*>(self);
    // Refused outright: the pointer's place will do. Refused after a lock had been had, it is
    // the browser asking for a pause after an Escape; the next click asks again.
    if (!router.everLocked_)
        router.setPointer(Pointer::Follows);
    return false;
}

void InputRouter::followPointer(long canvasX, long canvasY)
{
    double width = 0.0;
    double height = 0.0;
    if (emscripten_get_element_css_size(kCanvas, &width, &height) != EMSCRIPTEN_RESULT_SUCCESS || width <= 0.0 ||
        height <= 0.0)
        return;
    webmachine::placeHostMouse(static_cast<int>(static_cast<double>(canvasX) * (webmachine::kDriverMaxX + 1) / width),
                               static_cast<int>(static_cast<double>(canvasY) * (webmachine::kDriverMaxY + 1) / height));
}

void InputRouter::setButtons(std::uint16_t buttons)
{
    buttons_ = buttons;
    webmachine::setHostMouseButtons(buttons);
}

void InputRouter::setPointer(Pointer pointer)
{
    if (pointer == pointer_)
        return;
    const Pointer before = pointer_;
    pointer_ = pointer;
    if (actions_.pointerChanged)
        actions_.pointerChanged(before);
}

void InputRouter::playerActed()
{
    if (actions_.playerActed)
        actions_.playerActed();
}

}  // namespace webpage
