// Writing and reading 8-bit RGB and RGBA PNG files, for screenshots, scripted runs, the icon and
// the level tools (host side only).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes `rgb` (width x height pixels, three bytes each, row after row) as a PNG, whole: through a
// temporary file beside `path` renamed over it. False, with the errno value in `*why` when it is
// given, when the file cannot be written; a file that was there is then left as it was.
bool writePngRgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                 int* why = nullptr);

// The same with an alpha byte after each pixel's three.
bool writePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                  int* why = nullptr);

// Reads a PNG as 8-bit RGB. False when it cannot be read.
bool readPngRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb);

// The bytes of a PNG file of `pixels`: width x height pixels of `channels` bytes each (3 for RGB,
// 4 for RGBA), row after row; stored as indexes into a table of colours when there are 256 or
// fewer. Empty when they cannot be encoded.
std::vector<std::uint8_t> encodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels);

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // four bytes a pixel, row after row; alpha 0 is see-through
};

// Reads a PNG from an open file as 8-bit RGBA, whatever its colour type. False, with `problem`
// saying why ("not a PNG picture", "640 x 400 pixels, more than 65535", ...), when it cannot be
// read or holds more than `maxPixels` pixels; nothing that large is ever allocated.
bool readPngRgba(std::FILE* file, std::size_t maxPixels, RgbaPicture& picture, std::string& problem);
