/*
 * Starts other programs without waiting for them and remembers their process ids. Children that
 * have ended are collected at the next launch and on destruction, so that they do not pile up as
 * zombies.
 */
#include "platform/services/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "platform/Log.h"

extern char** environ;

namespace platform {

ProcessLauncher::~ProcessLauncher() {
    collectFinished();
}

bool ProcessLauncher::launch(const std::vector<std::string>& arguments) {
    collectFinished();
    if (arguments.empty() || arguments.front().empty()) return false;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The spawn call finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    pid_t child = 0;
    int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        log::error(log::message("ProcessLauncher", "Launch",
                                "could not start " + arguments.front() + ": " + std::strerror(error)));
        return false;
    }
    mChildren.push_back(child);
    return true;
}

void ProcessLauncher::collectFinished() {
    std::erase_if(mChildren, [](int child) {
        int status = 0;
        // WNOHANG makes waitpid return 0 for a child that is still running, which keeps it in the
        // list.
        pid_t result = waitpid(child, &status, WNOHANG);
        return result == child || result < 0;  // finished, or no longer ours to wait for
    });
}

}  // namespace platform
