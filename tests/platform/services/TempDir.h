/*
 * Gives a test its own folder on disk: the constructor makes it, write fills it, and the
 * destructor deletes it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
  public:
    TempDir() {
        // mkdtemp replaces the six X's in place to find an unused name, so it needs a string it
        // can modify.
        std::string pattern = (std::filesystem::temp_directory_path() / "ginrummy-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data())) mPath = made;
    }
    ~TempDir() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(mPath, error);
    }
    // A copy would delete the folder while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return mPath; }

    std::filesystem::path write(const std::string& relative, const std::string& contents) const {
        std::filesystem::path file = mPath / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the contents are written
        // out before the path is returned.
        std::ofstream(file, std::ios::binary) << contents;
        return file;
    }

  private:
    std::filesystem::path mPath;
};
