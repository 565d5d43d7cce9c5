/*
 * Saves a small bitmap as a PNG, loads it back and compares size and bytes, then checks that a
 * file that won't decode, an empty bitmap and a missing folder each make the call fail.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/Bitmap.h"

using namespace platform::sdl;
namespace fs = std::filesystem;

TEST(Bitmap, PixelsSurviveAPngFileAndBadFilesAreReported) {
    fs::path file = fs::temp_directory_path() / ("bitmap_" + std::to_string(::getpid()) + ".png");
    Bitmap drawn(3, 2, {10, 20, 30, 255});
    drawn.setPixel(2, 1, {200, 100, 0, 128});
    drawn.setPixel(5, 5, {1, 1, 1, 1});  // outside: ignored
    std::string error;
    ASSERT_TRUE(savePng(drawn, file, &error)) << error;
    std::optional<Bitmap> read = loadPng(file, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->width(), 3);
    EXPECT_EQ(read->height(), 2);
    EXPECT_EQ(read->bytes(), drawn.bytes());
    EXPECT_EQ(read->pixel(2, 1), (Rgba{200, 100, 0, 128}));
    // Reading outside the bitmap gives a default pixel instead of failing.
    EXPECT_EQ(read->pixel(-1, 0), Rgba{});

    // Overwrites the good PNG, so the load fails on content and not on a missing file.
    std::ofstream(file, std::ios::binary) << "not a picture";
    EXPECT_FALSE(loadPng(file, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(savePng(Bitmap(), file, &error));
    EXPECT_FALSE(savePng(drawn, fs::temp_directory_path() / "no_such_folder_for_bitmaps" / "x.png", &error));
    fs::remove(file);
}
