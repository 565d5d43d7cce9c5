/*
 * Pictures are held in memory as four bytes a pixel, red first, in rows from y = 0 with no padding
 * between them, and moved to and from PNG files in that layout. SDL_image does the writing and
 * libpng the reading. Both directions report failure through the return value and, when the caller
 * passed one, the error string.
 */
#include "platform/sdl/Bitmap.h"

#include <algorithm>
#include <cstring>

#include <SDL_image.h>
#include <png.h>

#include "SdlHandles.h"

namespace platform::sdl {

// Negative sizes count as 0, which gives an empty picture.
Bitmap::Bitmap(int width, int height, Rgba fill) : mWidth(std::max(0, width)), mHeight(std::max(0, height)) {
    // Each factor is widened before multiplying, so the byte count is not worked out in int.
    mBytes.resize(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight) * 4);
    fillRect(0, 0, mWidth, mHeight, fill);
}

Rgba Bitmap::pixel(int x, int y) const {
    // Outside the picture a read gives a default colour and a write does nothing, so callers may
    // run over the edges.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return {};
    const std::uint8_t* at =
        &mBytes[(static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)) * 4];
    return {at[0], at[1], at[2], at[3]};
}

void Bitmap::setPixel(int x, int y, Rgba color) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    std::uint8_t* at =
        &mBytes[(static_cast<size_t>(y) * static_cast<size_t>(mWidth) + static_cast<size_t>(x)) * 4];
    at[0] = color.r;
    at[1] = color.g;
    at[2] = color.b;
    at[3] = color.a;
}

void Bitmap::fillRect(int x, int y, int width, int height, Rgba color) {
    // The rectangle is cut to the picture first: x = -2 with width 5 fills columns 0 to 2.
    for (int row = std::max(0, y); row < std::min(mHeight, y + height); ++row)
        for (int column = std::max(0, x); column < std::min(mWidth, x + width); ++column)
            setPixel(column, row, color);
}

bool savePng(const Bitmap& bitmap, const std::filesystem::path& file, std::string* error) {
    if (bitmap.empty()) {
        if (error) *error = "the picture is empty";
        return false;
    }
    // SDL only reads the pixels while saving; the surface borrows them.
    auto* pixels = const_cast<std::uint8_t*>(bitmap.bytes().data());
    // The row length of width * 4 bytes matches the unpadded rows; the bitmap must outlive this
    // surface.
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, bitmap.width(), bitmap.height(),
                                                                   32, bitmap.width() * 4, kRgbaFormat));
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

std::optional<Bitmap> loadPng(const std::filesystem::path& file, std::string* error) {
    // libpng's own reading interface keeps its complaints in the image record instead of printing them,
    // so a broken picture is reported once by whoever asked for it, in the game's words.
    png_image image{};
    // libpng checks the version before it reads, and expects the rest of the record zeroed.
    image.version = PNG_IMAGE_VERSION;
    auto fail = [&](const std::string& reason) -> std::optional<Bitmap> {
        if (error) *error = reason;
        png_image_free(&image);
        return std::nullopt;
    };
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) return fail(image.message);
    // Checked from the header alone, before memory for the pixels is taken.
    if (image.width > kLargestPicture || image.height > kLargestPicture)
        return fail("the picture is larger than " + std::to_string(kLargestPicture) + " pixels across");
    // Set after the header is read, since that step fills in the file's own format; this asks
    // libpng to convert to RGBA.
    image.format = PNG_FORMAT_RGBA;
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;  // 16-bit files hold screen colours like 8-bit ones
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means tightly packed rows, as the bitmap stores them.
    if (!png_image_finish_read(&image, nullptr, bitmap.bytes().data(), 0, nullptr))
        return fail(image.message);
    png_image_free(&image);
    return bitmap;
}

}  // namespace platform::sdl
