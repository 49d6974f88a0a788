// PNG files through libpng's simplified API.
#include "platform/png_file.h"

#include <png.h>

#include <cstring>

namespace {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
              png_uint_32 format, std::size_t channels)
{
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    const int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    png_image_free(&image);
    return ok != 0;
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
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return false;
    image.format = PNG_FORMAT_RGB;
    rgb.assign(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}
