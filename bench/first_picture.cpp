// first-picture COMMAND...: runs COMMAND on $DISPLAY and prints the milliseconds from its exec to
// the first picture drawn in the first window it maps (XDamage), then, a second later, ends it
// and prints its maximum resident size in kilobytes:  "first picture 51.2 ms, max RSS 14100 KB".
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The next event, or false once `until` has passed.
bool nextEvent(Display* display, XEvent& event, Clock::time_point until)
{
    while (XPending(display) == 0) {
        if (Clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    XNextEvent(display, &event);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first-picture COMMAND [ARGUMENT...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int damageEvents = 0;
    int damageErrors = 0;
    if (display == nullptr || !XDamageQueryExtension(display, &damageEvents, &damageErrors)) {
        std::fprintf(stderr, "first-picture: no X display with the DAMAGE extension\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    const Clock::time_point giveUp = start + std::chrono::seconds(20);
    double firstPictureMs = -1;
    XEvent event;
    Window window = 0;
    while (window == 0 && nextEvent(display, event, giveUp))
        if (event.type == MapNotify)
            window = event.xmap.window;
    if (window != 0) {
        XDamageCreate(display, window, XDamageReportNonEmpty);
        XSync(display, False);
        while (firstPictureMs < 0 && nextEvent(display, event, giveUp))
            if (event.type == damageEvents + XDamageNotify)
                firstPictureMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    if (firstPictureMs < 0) {
        std::fprintf(stderr, "first-picture: %s drew no picture in a window within 20 s\n", argv[1]);
        return 1;
    }
    std::printf("first picture %.1f ms, max RSS %ld KB\n", firstPictureMs, usage.ru_maxrss);
    return 0;
}
