// Writes what an X11 window shows, as the X server holds it, to a PNG: the end-to-end test's way
// of seeing where the game's picture lies in its window.
//   window_shot WINDOW_ID OUT.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/png_file.h"

// Fetches the window's pixels from the X server, repacks them as three bytes a pixel, row by row
// from the top, and hands them to the PNG writer. The exit status is 0 only when the file was
// written.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_shot WINDOW_ID OUT.png\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_shot: no display\n");
        return 1;
    }
    // Base 0 takes decimal as well as hexadecimal with 0x.
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    // The image stays null when the attributes cannot be had, so both failures end in the one
    // check below.
    if (XGetWindowAttributes(display, window, &attributes) != 0)
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "window_shot: cannot read window %s\n", argv[1]);
        XCloseDisplay(display);
        return 1;
    }
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 3);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
            // 0x336699 gives 0x33, 0x66, 0x99.
            rgb.push_back(static_cast<std::uint8_t>((pixel & image->red_mask) >> 16));
            rgb.push_back(static_cast<std::uint8_t>((pixel & image->green_mask) >> 8));
            rgb.push_back(static_cast<std::uint8_t>(pixel & image->blue_mask));
        }
    const bool written = writePngRgb(argv[2], image->width, image->height, rgb);
    // Frees the pixel data along with the structure.
    XDestroyImage(image);
    XCloseDisplay(display);
    return written ? 0 : 1;
}
