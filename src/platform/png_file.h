// Writing and reading 8-bit PNG files, for screenshots, scripted runs and the icon (host side only).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes `rgb` (width x height pixels, three bytes each, row after row) as a PNG. False when the
// file cannot be written.
bool writePngRgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

// The same with an alpha byte after each pixel's three.
bool writePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

// Reads a PNG as 8-bit RGB. False when it cannot be read.
bool readPngRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb);
