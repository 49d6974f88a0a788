// PNG files through libpng's simplified API.
#include "platform/png_file.h"

#include "platform/file_system.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

png_image blankImage()
{
    // libpng requires the structure zeroed and its version set before any simplified API call; the
    // null opaque pointer marks it as holding no resources yet.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return image;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              png_uint_32 format, std::size_t channels)
{
    // The signs are tested first because a negative size cast to size_t would become huge. The
    // buffer must match exactly, as libpng gets only a pointer and cannot check its length: 2 x 2
    // RGB needs 12 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels)
        return false;
    png_image image = blankImage();
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    std::FILE* file = createFileForWriting(path);
    if (file == nullptr)
        return false;
    // A row stride of 0 tells libpng that the rows are packed with no padding, which the size
    // check above has established.
    const int ok = png_image_write_to_stdio(&image, file, 0, pixels.data(), 0, nullptr);
    png_image_free(&image);
    // Buffered bytes may reach the disk only at the close, so a failed close counts as a failed
    // write.
    const bool closed = std::fclose(file) == 0;
    if (ok == 0 || !closed)
        removeFile(path);
    return ok != 0 && closed;
}

// The pixels as indexes into a table of their colours, when there are no more than 256 of them,
// as there are in anything the game draws: such a PNG is a third of the size.
bool indexColours(const std::vector<std::uint8_t>& pixels, std::size_t channels, std::vector<std::uint8_t>& indexes,
                  std::vector<std::uint8_t>& colours)
{
    // Maps each packed colour to its place in `colours`, in order of first appearance: pixels A,
    // B, A give indexes 0, 1, 0 and the table A, B.
    std::unordered_map<std::uint32_t, std::uint8_t> seen;
    indexes.resize(pixels.size() / channels);
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        // Three or four bytes fit in 32 bits without loss, so two different colours never share a
        // key.
        std::uint32_t key = 0;
        for (std::size_t c = 0; c < channels; ++c)
            key = key << 8 | pixels[i * channels + c];
        const auto [at, fresh] = seen.emplace(key, static_cast<std::uint8_t>(seen.size()));
        if (fresh) {
            // The 257th colour's index has already wrapped to 0 in the cast, but it is never used:
            // the function gives up here. Both output vectors are then only partly filled and must
            // be discarded.
            if (seen.size() > 256)
                return false;
            colours.insert(colours.end(), pixels.begin() + static_cast<std::ptrdiff_t>(i * channels),
                           pixels.begin() + static_cast<std::ptrdiff_t>((i + 1) * channels));
        }
        indexes[i] = at->second;
    }
    return true;
}

std::vector<std::uint8_t> writeToMemory(png_image& image, const void* buffer, const void* colourMap)
{
    // The first call only measures.
    png_alloc_size_t size = 0;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, buffer, 0, colourMap) == 0)
        return {};
    // The buffer takes the measured size; the second call encodes into it and updates `size`, to
    // which the vector is then trimmed.
    std::vector<std::uint8_t> bytes(size);
    const int ok = png_image_write_to_memory(&image, bytes.data(), &size, 0, buffer, 0, colourMap);
    png_image_free(&image);
    if (ok == 0)
        return {};
    bytes.resize(size);
    return bytes;
}

}  // namespace

bool writePngRgb(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb)
{
    return writePng(path, width, height, rgb, PNG_FORMAT_RGB, 3);
}

bool writePngRgba(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba)
{
    return writePng(path, width, height, rgba, PNG_FORMAT_RGBA, 4);
}

bool readPngRgb(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgb)
{
    // On success the vector and both dimensions describe the same picture. On failure width and
    // height keep their old values, though `rgb` may already have been overwritten.
    png_image image = blankImage();
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on the format, so the format must be set first; here it comes to
    // width x height x 3 bytes. The header has to be read before that, as it supplies the
    // dimensions.
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

std::vector<std::uint8_t> encodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels)
{
    // Only 3 and 4 channels have a matching libpng format below, and indexColours relies on a
    // whole number of pixels.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels))
        return {};
    png_image image = blankImage();
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    std::vector<std::uint8_t> indexes;
    std::vector<std::uint8_t> colours;
    if (indexColours(pixels, static_cast<std::size_t>(channels), indexes, colours)) {
        image.format = channels == 4 ? PNG_FORMAT_RGBA_COLORMAP : PNG_FORMAT_RGB_COLORMAP;
        // Entries are colours, not bytes: 6 bytes of RGB table are 2 entries. The table has the
        // same channel count as the pixels, so alpha survives indexing.
        image.colormap_entries = static_cast<png_uint_32>(colours.size() / static_cast<std::size_t>(channels));
        return writeToMemory(image, indexes.data(), colours.data());
    }
    // With more than 256 colours the original pixels are encoded directly and the partial indexes
    // are ignored.
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    return writeToMemory(image, pixels.data(), nullptr);
}

bool readPngRgba(std::FILE* file, std::size_t maxPixels, RgbaPicture& picture, std::string& problem)
{
    unsigned char signature[8] = {};
    // A file shorter than eight bytes fails here too, with the same message as one of another
    // type.
    if (std::fread(signature, 1, sizeof signature, file) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0) {
        problem = "not a PNG picture";
        return false;
    }
    // libpng expects to read the signature itself, so the stream goes back to its start; the file
    // must therefore be seekable.
    std::rewind(file);
    png_image image = blankImage();
    if (png_image_begin_read_from_stdio(&image, file) == 0) {
        problem = std::string("not a readable PNG picture: ") + image.message;
        return false;
    }
    // One side is widened before multiplying, so that where size_t has 64 bits the product of two
    // 32-bit sizes cannot wrap past the limit. The test comes before the buffer is sized, and
    // exactly `maxPixels` is still accepted.
    const std::size_t pixels = std::size_t{image.width} * image.height;
    if (pixels > maxPixels) {
        problem = std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels, more than " +
                  std::to_string(maxPixels);
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    picture.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) == 0) {
        problem = std::string("not a readable PNG picture: ") + image.message;
        png_image_free(&image);
        return false;
    }
    // The dimensions are set only once decoding has succeeded; after a failure there,
    // `picture.rgba` has already been replaced while they keep their old values.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return true;
}
