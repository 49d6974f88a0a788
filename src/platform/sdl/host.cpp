// The main thread's loop: it sleeps in SDL_WaitEvent until the window, the input, a published
// frame, a signal or the game's end has something for it, and draws only what changed.
#include "platform/sdl/host.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/dos_file.h"
#include "platform/file_system.h"
#include "platform/game_directory.h"
#include "platform/host/display.h"
#include "platform/host/recorder.h"
#include "platform/message_text.h"
#include "platform/sdl/frame_exchange.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/gamepads.h"
#include "platform/sdl/host_paths.h"
#include "platform/sdl/input_router.h"
#include "platform/sdl/key_press.h"
#include "platform/sdl/failure_box.h"
#include "platform/sdl/lockstep.h"
#include "platform/sdl/machine_control.h"
#include "platform/sdl/machine_thread.h"
#include "platform/sdl/presenter.h"
#include "platform/sdl/recording_files.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/settings_file.h"
#include "platform/sdl/signal_watch.h"
#include "platform/sdl/thread_priority.h"
#include "platform/sdl/tick_thread.h"
#include "platform/sdl/timer_chip.h"
#include "platform/sdl/window_replay.h"

namespace sdlhost {

using host::HostKey;

namespace {

enum HostEvent : Sint32 {
    FramePublished = 1,
    MachineEnded = 2,
    Signalled = 3,
    ScreenshotSaved = 4,
    ScreenshotNotSaved = 5,
    NoteExpired = 6,  // data1: the note's number
    ReplayStopped = 7,  // data1: a std::string that says why, to delete
};

Uint32 hostEventType = 0;
std::atomic<bool> framePending{false};
// While frames keep coming the main thread wakes at each beat of the presents anyway, so that a
// frame published meanwhile needs no event of its own to wake it.
std::atomic<bool> onBeat{false};

void pushHostEvent(HostEvent code, void* data = nullptr)
{
    SDL_Event event{};
    event.type = hostEventType;
    event.user.code = code;
    event.user.data1 = data;
    SDL_PushEvent(&event);
}

constexpr Uint32 kNoteShownMs = 2000;

constexpr std::int64_t kFallbackRefreshHz = 60;

// The display's refresh period for the window: its mode's rate, or 60 Hz when it tells none.
std::int64_t refreshIntervalNs(SDL_Window* window)
{
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const std::int64_t hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                                ? mode.refresh_rate
                                : kFallbackRefreshHz;
    return 1000000000LL / hz;
}

class Host {
public:
    Host(const Settings& settings, bool replaying)
        : settings_(settings), replaying_(replaying), replaySpeed_(settings.replaySpeed)
    {
    }
    int run(int (*entryPoint)());

private:
    void handle(const SDL_Event& event);
    void windowEvent(const SDL_WindowEvent& event);
    void hostKey(HostKey key);
    void quit();
    void updateActivity();
    void retitle()
    {
        if (replaying_) {
            const std::string note = *note_ != '\0' ? note_ : replayNote_;
            window_.setTitle(false, false, {}, note.empty() ? "replay (" + std::to_string(replaySpeed_) +
                                                                  "x; keypad + and - change it; Escape ends it)"
                                                            : "replay: " + note + "; Escape closes");
            return;
        }
        window_.setTitle(router_ != nullptr && router_->captured(), paused_,
                         router_ != nullptr ? router_->gamepads().inUseNote() : std::string(), note_, practice_);
    }
    // In a replay only Escape, the window's own keys and the replay's speed are heeded.
    void replayInput(const SDL_Event& event);
    void showNote(const char* note);
    // The newest frame, if one was published since the last take, to the presenter.
    void takeFrame();
    void drawIfDue();
    // The window's contents were lost or its size changed: all of it is drawn again.
    void redrawWhole()
    {
        presenter_.invalidate();
        needsDrawing_ = true;
    }

    Settings settings_;
    bool replaying_ = false;
    int replaySpeed_ = 1;
    std::string replayNote_;  // why the replay stopped
    GameWindow window_;
    Presenter presenter_;
    InputRouter* router_ = nullptr;
    ScreenshotWriter screenshots_;
    sdlmachine::FrameSnapshot frame_;
    bool shown_ = false;
    bool needsDrawing_ = false;
    bool machineEnded_ = false;
    bool quitting_ = false;
    bool focused_ = true;  // until the window says otherwise
    bool minimised_ = false;
    bool paused_ = false;
    bool pausedByKey_ = false;  // P or Pause pressed, until pressed again
    bool practice_ = false;     // the game being played started past the first level
    const char* note_ = "";      // in the title for a moment: "Screenshot saved"
    std::uintptr_t notes_ = 0;  // notes shown so far; only the last one's timer takes it away
    std::int64_t nextPresentNs_ = 0;      // presents keep to a beat of the display's refresh rate
    std::int64_t presentIntervalNs_ = 0;
};

int Host::run(int (*entryPoint)())
{
    if (!window_.create(settings_) || !presenter_.create(window_.sdl(), settings_))
        return 1;
    // Never faster than the display refreshes, vsync or not: where vsync holds nothing back (a
    // software OpenGL, some drivers), every frame the game publishes would be a present.
    presentIntervalNs_ = refreshIntervalNs(window_.sdl());
    InputRouter router(window_.sdl(), settings_.mouseSensitivity, {settings_.stickSpeed, settings_.stickDeadZone},
                       {[this](HostKey key) { hostKey(key); }, [this] { retitle(); }, [this] { retitle(); }});
    router_ = &router;
    SDL_StartTextInput();

    sdlmachine::setFramePublishedHook([] {
        if (!framePending.exchange(true) && !onBeat.load())
            pushHostEvent(FramePublished);
    });
    MachineThread machine;
    machine.start(entryPoint, [] {
        host::recorder::end();
        pushHostEvent(MachineEnded);
    });

    while (!machineEnded_) {
        SDL_Event event;
        // Until the next present while one is due (at once if its time passed meanwhile), else
        // until an event: a beat missed here would leave a frame that pushed no event unshown.
        const bool drawable = (needsDrawing_ || onBeat.load()) && shown_ && !minimised_ && !quitting_;
        const std::int64_t now = sdlmachine::monotonicNowNs();
        const std::int64_t wait =
            router.gamepads().shortenWait(drawable ? std::max<std::int64_t>(nextPresentNs_ - now, 0) : -1, now);
        const bool got = wait < 0 ? SDL_WaitEvent(&event) != 0
                                  : SDL_WaitEventTimeout(&event, static_cast<int>(wait / 1000000) + 1) != 0;
        if (got) {
            handle(event);
            while (SDL_PollEvent(&event) != 0)
                handle(event);
        }
        router.gamepads().poll(sdlmachine::monotonicNowNs());
        // A beat without a frame: the next frame wakes this thread. Tested again just below, so
        // that a frame published as the beat ends is not missed.
        if (onBeat.load() && !framePending.load() && sdlmachine::monotonicNowNs() >= nextPresentNs_)
            onBeat.store(false);
        // A new frame is taken when it is drawn: the frames published before then do not wake
        // this thread, and only what changed in all of them is copied once.
        if (framePending.load()) {
            needsDrawing_ = true;
            if (!shown_)
                takeFrame();
        }
        drawIfDue();
    }

    machine.join();
    sdlmachine::setFramePublishedHook(nullptr);
    screenshots_.finish();
    router_ = nullptr;
    return machine.exitStatus();
}

void Host::takeFrame()
{
    host::ScreenChange changed;
    if (!framePending.exchange(false) || !sdlmachine::takeNewerFrame(frame_, changed))
        return;
    presenter_.setFrame(frame_, changed);
    // A frame taken off the beat (by F12) is the presenter's to show: nobody else will ask again.
    needsDrawing_ = true;
    if (sdlmachine::practiceGameShown() != practice_) {
        practice_ = !practice_;
        retitle();
    }
    // Shown with the first frame, so a start-up that fails never opens a window.
    if (!shown_ && !quitting_) {
        window_.show();
        startupSucceeded();
        if (settings_.fullscreen)
            hostKey(HostKey::ToggleFullscreen);
        shown_ = true;
    }
}

void Host::drawIfDue()
{
    if (!needsDrawing_ || !shown_ || minimised_ || quitting_)
        return;
    const std::int64_t now = sdlmachine::monotonicNowNs();
    if (now < nextPresentNs_)
        return;
    takeFrame();
    presenter_.draw();
    // On the beat while frames keep coming; after a pause the beat starts again from now.
    const bool onTheBeat = now - nextPresentNs_ < presentIntervalNs_ / 4;
    nextPresentNs_ = (onTheBeat ? nextPresentNs_ : now) + presentIntervalNs_;
    needsDrawing_ = false;
    onBeat.store(true);
}

void Host::handle(const SDL_Event& event)
{
    if (event.type == hostEventType) {
        if (event.user.code == MachineEnded)
            machineEnded_ = true;
        else if (event.user.code == Signalled)
            quit();
        else if (event.user.code == ScreenshotSaved || event.user.code == ScreenshotNotSaved)
            showNote(event.user.code == ScreenshotSaved ? "Screenshot saved" : "Screenshot not saved");
        else if (event.user.code == ReplayStopped) {
            const auto* why = static_cast<std::string*>(event.user.data1);
            replayNote_ = *why;
            delete why;
            retitle();
        } else if (event.user.code == NoteExpired && reinterpret_cast<std::uintptr_t>(event.user.data1) == notes_) {
            note_ = "";
            retitle();
        }
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        quit();
        break;
    case SDL_WINDOWEVENT:
        windowEvent(event.window);
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        presenter_.recreateTextures();
        needsDrawing_ = true;
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        router_->handle(event);  // pads come and go while the game is paused as well
        break;
    case SDL_KEYDOWN:  // while paused, only the window's own keys: the router knows them
    case SDL_TEXTINPUT:
        if (replaying_)
            replayInput(event);
        else
            router_->handle(event);
        break;
    default:
        if (replaying_)
            replayInput(event);
        else if (!paused_)
            router_->handle(event);
        break;
    }
}

void Host::replayInput(const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0)
        return;
    const host::KeyPress press = keyPressOf(event.key.keysym);
    const host::KeyTranslation translation = host::translateKeyDown(press);
    if (press.key == host::PhysicalKey::Escape) {
        quit();
    } else if (press.key == host::PhysicalKey::KeypadPlus || press.key == host::PhysicalKey::KeypadMinus) {
        const int speed = press.key == host::PhysicalKey::KeypadPlus ? replaySpeed_ * 2 : replaySpeed_ / 2;
        replaySpeed_ = std::clamp(speed, 1, 8);
        sdlmachine::setLockstepSpeed(replaySpeed_);
        retitle();
    } else if (translation.kind == host::KeyTranslation::Kind::Host &&
               translation.host != host::HostKey::ReleaseMouse) {
        hostKey(translation.host);
    }
}

void Host::windowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        quit();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        router_->release();
        updateActivity();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        updateActivity();
        if (window_.fullscreen())
            router_->capture();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        router_->release();
        updateActivity();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        minimised_ = false;
        updateActivity();
        redrawWhole();
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        presentIntervalNs_ = refreshIntervalNs(window_.sdl());
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        redrawWhole();
        break;
    default:
        break;
    }
}

void Host::updateActivity()
{
    // Like the mouse, a pad plays only in the window the player is looking at.
    router_->gamepads().setListening(focused_ && !minimised_);
    // A replay goes on in the background: freezing would take the input it has given away.
    const bool pause = pausedByKey_ || (settings_.pauseWhenInactive && !replaying_ && (!focused_ || minimised_));
    if (pause == paused_)
        return;
    paused_ = pause;
    router_->setHostKeysOnly(pause);
    router_->forgetHeldInput();
    sdlmachine::setMachineFrozen(pause);
    if (!pause) {
        // A modifier released while the window was away would otherwise stay held.
        SDL_SetModState(static_cast<SDL_Keymod>(SDL_GetModState() & (KMOD_NUM | KMOD_CAPS)));
    }
    retitle();
}

void Host::hostKey(HostKey key)
{
    switch (key) {
    case HostKey::ToggleFullscreen:
        window_.setFullscreen(!window_.fullscreen());
        if (window_.fullscreen())
            router_->capture();
        needsDrawing_ = true;
        break;
    case HostKey::Screenshot:
        takeFrame();
        if (frame_.generation != 0)
            screenshots_.save(frame_,
                              settings_.screenshotFolder.empty() ? defaultScreenshotFolder() : settings_.screenshotFolder,
                              [](bool saved) { pushHostEvent(saved ? ScreenshotSaved : ScreenshotNotSaved); });
        break;
    case HostKey::ReleaseMouse:
        router_->release();
        break;
    case HostKey::Pause:
        // As when the window goes to the background: the mouse is let go, and taken again on
        // going on in fullscreen.
        pausedByKey_ = !pausedByKey_;
        if (pausedByKey_)
            router_->release();
        else if (window_.fullscreen() && focused_)
            router_->capture();
        updateActivity();
        break;
    }
}

// The note stands in the title for two seconds, as feedback where the player is looking.
void Host::showNote(const char* note)
{
    note_ = note;
    SDL_AddTimer(
        kNoteShownMs,
        [](Uint32, void* number) -> Uint32 {
            pushHostEvent(NoteExpired, number);
            return 0;
        },
        reinterpret_cast<void*>(++notes_));
    retitle();
}

void Host::quit()
{
    if (quitting_)
        return;
    quitting_ = true;
    sdlmachine::requestQuit();
    router_->release();
    window_.hide();  // the game ends in a moment; the window goes at once
}

// The game's folder by its own name: a recording is shared, the path to it is the player's own.
// Escaped, so that no byte of it can end the recording's first line.
std::string gameDirectoryName()
{
    std::error_code error;
    const std::filesystem::path path =
        gameDirectory().path.empty() ? std::filesystem::current_path(error) : std::filesystem::path(gameDirectory().path);
    const std::string name = path.lexically_normal().filename().string();
    constexpr std::size_t kLongestName = 60;
    return messageText(name.empty() ? path.lexically_normal().parent_path().filename().string() : name, kLongestName);
}

// The recording's file, closed at the end; a game that never started left nothing to keep.
struct RecordingFile {
    std::FILE* file = nullptr;
    std::string path;
    RecordingFile() = default;
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;
    ~RecordingFile()
    {
        if (file == nullptr)
            return;
        const bool empty = std::ftell(file) == 0;
        std::fclose(file);
        if (empty)
            removeFile(path);
    }
};

// The ticks in lockstep, recorded or not: one thread wakes for them, the game's, and a game plays
// the same whether it is recorded. The recording's file, or null with its problem said when
// --record named one.
std::FILE* startRecording(const HostOptions& options, const Settings& settings, std::string& path)
{
    sdlmachine::setLockstep(true);
    if (options.replay != nullptr) {
        sdlmachine::setLockstepSpeed(settings.replaySpeed);
        options.replay->prepare();
        sdlmachine::setTickFeeder([replay = options.replay](std::uint64_t tick) { replay->onTick(tick); });
        return nullptr;
    }
    path = options.recordFile;
    std::string problem;
    std::FILE* file = nullptr;
    if (!path.empty()) {
        if ((file = createRecording(path, problem)) == nullptr) {
            std::fprintf(stderr, "brickfall: %s %s\n", path.c_str(), problem.c_str());
            return nullptr;
        }
    } else if (const std::string folder = defaultRecordingsFolder(); settings.recordLast && !folder.empty()) {
        if ((file = createFlightRecording(folder, path, problem)) == nullptr) {
            std::fprintf(stderr, "brickfall: this game is not recorded: %s %s\n", path.c_str(), problem.c_str());
            return nullptr;
        }
    } else {
        return nullptr;
    }
    // A line at a time, each written through at once: a game that crashes keeps all but its end.
    host::recorder::begin({[file](std::string_view line) {
                               std::fwrite(line.data(), 1, line.size(), file);
                               std::fflush(file);
                           },
                           options.version, gameDirectoryName(), options.state, false,
                           options.level});
    return file;
}

constexpr const char* kNoDisplay = "brickfall: no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?)\n";

// Drivers that draw nowhere a player sees: the game would run unseen, and a box would show nowhere.
bool drawsNowhere(const char* driver)
{
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "evdev") == 0;
}

// Only SDL_VIDEODRIVER may ask for a driver that opens no window.
bool showsNoWindow(const char* driver)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return (asked == nullptr || asked[0] == '\0') && drawsNowhere(driver);
}

// SDL reads its file of gamepad mappings itself, and would wait for ever on a FIFO: only a regular
// file is left for it, as the game's own files are checked.
void checkGamepadMappingFile()
{
    constexpr const char* kVariable = "SDL_GAMECONTROLLERCONFIG_FILE";
    const char* path = std::getenv(kVariable);
    if (path == nullptr || path[0] == '\0')
        return;
    int error = 0;
    const int fd = openRegularFile(path, O_RDONLY, error);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    std::fprintf(stderr, "brickfall: %s names %s: %s; playing on without its mappings\n", kVariable,
                 messageText(path, 200).c_str(), openFailureText(error).c_str());
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
}

}  // namespace

void reportReplayStop(const std::string& why, bool differs)
{
    if (differs)
        std::fprintf(stderr, "brickfall: %s\n", why.c_str());
    pushHostEvent(ReplayStopped, new std::string(why));
}

int runHost(int (*entryPoint)(), const HostOptions& options)
{
    if (!host::displayToOpen()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    blockTerminationSignals();
    // --settings FILE does what BRICKFALL_SETTINGS does, and wins over it.
    if (!options.settingsFile.empty())
        useSettingsFile(options.settingsFile);
    Settings settings = loadSettings();
    if (options.fullscreen)
        settings.fullscreen = *options.fullscreen;
    sdlmachine::wantRealtimeTicks(settings.realtimeTicks);

    RecordingFile recording;
    recording.file = startRecording(options, settings, recording.path);
    if (recording.file == nullptr && !options.recordFile.empty())
        return 1;

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SCALING, "0");  // the paddle's speed never depends on the window's size
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "brickfall: cannot start SDL's video: %s\n", SDL_GetError());
        return 1;
    }
    if (showsNoWindow(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    checkGamepadMappingFile();
    if (settings.gamepad && !startGamepadSubsystem())
        std::fprintf(stderr, "brickfall: cannot use gamepads (%s); playing on without them\n", SDL_GetError());
    hostEventType = SDL_RegisterEvents(1);
    SignalWatch signals;
    signals.start([] {
        sdlmachine::requestQuit();
        pushHostEvent(Signalled);
    });
    int status = 1;
    {
        Host host(settings, options.replay != nullptr);
        status = host.run(entryPoint);
    }
    signals.stop();
    if (status != 0)
        showStartupFailure(!drawsNowhere(SDL_GetCurrentVideoDriver()));
    SDL_Quit();
    return status;
}

}  // namespace sdlhost
