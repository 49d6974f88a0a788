// How often an X11 window is drawn, and how alike two pictures of it are (window_shot takes them):
//   window_watch presents WINDOW SECONDS     prints how many times a second the window was drawn
//   window_watch compare A.png B.png         exit 0 when no channel of a pixel differs by more
//                                            than 2 (rounding); prints the largest difference
// A present is counted as the window going from undamaged to damaged (XDamage), however many
// rectangles it sends at once.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/png_file.h"

namespace {

int presents(Display* display, Window window, double seconds)
{
    int eventBase = 0;
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "window_watch: the X server has no DAMAGE extension\n");
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    long count = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == eventBase + XDamageNotify) {
                ++count;
                XDamageSubtract(display, damage, None, None);
            }
        }
        XFlush(display);
        struct timespec pause{0, 200000};
        nanosleep(&pause, nullptr);
    }
    XDamageDestroy(display, damage);
    std::printf("%.1f\n", static_cast<double>(count) / seconds);
    return 0;
}

int compare(const char* first, const char* second)
{
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    std::vector<std::uint8_t> a, b;
    if (!readPngRgb(first, w1, h1, a) || !readPngRgb(second, w2, h2, b)) {
        std::fprintf(stderr, "window_watch: cannot read %s or %s\n", first, second);
        return 1;
    }
    if (w1 != w2 || h1 != h2) {
        std::printf("%s is %d x %d, %s is %d x %d\n", first, w1, h1, second, w2, h2);
        return 1;
    }
    int largest = 0;
    long differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int difference = std::abs(int{a[i]} - int{b[i]});
        largest = std::max(largest, difference);
        differing += difference != 0;
    }
    std::printf("largest difference %d, in %ld channels of %zu\n", largest, differing, a.size());
    return largest <= 2 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc == 4 ? argv[1] : "";
    if (verb == "compare")
        return compare(argv[2], argv[3]);
    if (verb != "presents") {
        std::fprintf(stderr, "usage: window_watch presents WINDOW SECONDS | compare A.png B.png\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_watch: no display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    const int status = presents(display, window, std::atof(argv[3]));
    XCloseDisplay(display);
    return status;
}
