#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts helper programs (the desktop's link opener) without a shell: the program, found in PATH, gets
// exactly the arguments given, one each, so nothing in them is ever interpreted. Finished programs are
// collected on later calls so none is left as a zombie.
class ProcessLauncher {
  public:
    ProcessLauncher() = default;
    ~ProcessLauncher();
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // arguments[0] is the program. False (logged) when it could not be started.
    bool launch(const std::vector<std::string>& arguments);
    void collectFinished();
    size_t runningCount() const { return mChildren.size(); }

  private:
    std::vector<int> mChildren;  // process ids not yet collected
};

}  // namespace platform
