#pragma once

#include <filesystem>
#include <string>

// A folder of the run's own under the system's temporary folder, emptied on creation and removed with
// the object: a command given no data folder starts each run from the same fresh preference store.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};
