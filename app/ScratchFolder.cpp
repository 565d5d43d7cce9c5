#include "ScratchFolder.h"

#include <unistd.h>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code error;
    // The process id keeps runs side by side apart.
    mPath = fs::temp_directory_path(error) / (prefix + std::to_string(::getpid()));
    fs::remove_all(mPath, error);
    fs::create_directories(mPath, error);
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    fs::remove_all(mPath, error);
}
