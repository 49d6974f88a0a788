// Prints the id of the top-level X11 window with a title, waiting up to 5 seconds for it. The
// title is read as UTF-8 (_NET_WM_NAME), which SDL's message box sets and xdotool does not read.
//   window_named TITLE
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Searches the children of the root window for a viewable one with exactly the given title and
// prints its id in decimal. main repeats the search every 50 ms until it succeeds or the time is
// up; the exit status is 0 when found, 1 without a display or a match, and 2 for wrong arguments.
// A window lacking the UTF-8 title property counts as having an empty title.
std::string titleOf(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // The length is in units of 32 bits, so at most 4096 bytes of title are read.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data) !=
            Success ||
        data == nullptr)
        return {};
    std::string title(reinterpret_cast<const char*>(data), count);
    XFree(data);
    return title;
}

// XQueryTree lists children from the bottom of the stack to the top, so of two windows with the
// same title the lower one is returned; 0 means none.
Window find(Display* display, const char* title)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            titleOf(display, children[i]) == title)
            found = children[i];
    }
    XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_named TITLE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_named: no display\n");
        return 1;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        if (const Window window = find(display, argv[1]); window != 0) {
            std::printf("%lu\n", window);
            return 0;
        }
        // Tested after the search, so at least one search is made however late it is.
        if (std::chrono::steady_clock::now() > end) {
            std::fprintf(stderr, "window_named: no window titled %s\n", argv[1]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
