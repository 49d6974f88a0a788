// brickfall-preview's work: every picture of a game directory written as PNGs, each at 320 x 200
// and at 4:3, and the contrast of each level's bricks printed.
#pragma once

#include <filesystem>

// Writes the previews of the game directory that is the current directory into `outDir`,
// which is made if missing. Returns the exit status: 0 when all were written; 1 with one line
// on standard error when the game would not start or a picture could not be written.
int writePreviews(const std::filesystem::path& outDir);
