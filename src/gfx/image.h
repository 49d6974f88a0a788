// Image: a decoded picture, one palette index a pixel; and the operations that load and draw it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// One row of a picture at most eight pixels wide, held as a word: pixel k in byte k (counted from
// the low end), and 0xFF in byte k of `shown` where pixel k is not index 0.
inline constexpr int kNarrowPictureWidth = 8;
struct PictureRow {
    std::uint64_t pixels = 0;
    std::uint64_t shown = 0;
};

class Image {
public:
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint8_t* pixels = nullptr;  // width x height bytes from the far heap, row after row
    std::uint8_t loaded = 0;         // 1 while this Image owns `pixels`
    // 1 when no pixel is index 0, worked out once the decoder has written them (nothing else
    // writes them), so that the blitter copies such a picture without looking at its bytes.
    std::uint8_t opaque = 0;
    // For a picture at most eight pixels wide (the ball), its rows as words, worked out with
    // `opaque`: the blitter lays them over the screen without looking at the pixels again.
    std::vector<PictureRow> narrowRows;

    Image() = default;
    ~Image() { freeImage(); }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Decodes an 8-bit PCX file into this Image, replacing what it held. False, with the Image
    // left as it was, when the file cannot be opened or its header makes no sense; false with
    // the Image emptied when no block can be had for the pixels.
    bool loadPcx(const char* fileName);

    // loadPcx's decoding of a whole PCX file held in memory; `fileName` names it in a refusal.
    bool decodePcx(std::span<const std::uint8_t> file, const char* fileName);

    // Gives the block back; width, height and pixels keep their values.
    void freeImage();

    // Sets `opaque` and `narrowRows` from the pixels as they are now.
    void notePixelsWritten();

    // Copies the w x h rectangle at (srcX, srcY) of this Image to the screen at (dstX, dstY),
    // leaving out index 0. Game row y lands on screen row y + 1.
    void blit(std::int16_t srcX, std::int16_t srcY, std::int16_t dstX, std::int16_t dstY,
              std::int16_t w, std::int16_t h) const;

    // blit of the top-left w x h part at (dstX, dstY).
    void drawImagePart(std::int16_t dstX, std::int16_t dstY, std::int16_t w, std::int16_t h) const;

    // blit of the whole picture at (dstX, dstY).
    void drawImage(std::int16_t dstX, std::int16_t dstY) const;

    // low <= value <= high.
    static bool inRange(std::int16_t value, std::int16_t low, std::int16_t high);
};

// Sets all 64,000 bytes of the screen to `colour`.
void clearScreen(std::uint8_t colour);
