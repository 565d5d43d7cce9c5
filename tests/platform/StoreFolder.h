#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/Log.h"
#include "platform/Preferences.h"

// A folder of its own for each store test, removed afterwards even when a test made it read-only.
struct StoreFolder : ::testing::Test {
    std::filesystem::path dir;
    std::filesystem::path file;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("ginrummy-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        file = dir / platform::Preferences::kFileName;
    }
    void TearDown() override {
        ::chmod(dir.c_str(), 0755);
        std::filesystem::remove_all(dir);
    }
};

inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// One-way signal between two processes: `open` in one lets `pass` return in the other.
struct Gate {
    int ends[2] = {-1, -1};
    Gate() { EXPECT_EQ(::pipe(ends), 0); }
    ~Gate() {
        ::close(ends[0]);
        ::close(ends[1]);
    }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;
    void open() { EXPECT_EQ(::write(ends[1], "x", 1), 1); }
    // The minute is only a guard against a test that hangs when the other side died.
    bool pass() {
        pollfd ready{ends[0], POLLIN, 0};
        char byte = 0;
        return ::poll(&ready, 1, 60000) == 1 && ::read(ends[0], &byte, 1) == 1;
    }
};

// Runs `body` in a forked process; `finish` hands back what it returned ("" when all was well).
class Child {
  public:
    explicit Child(const std::function<std::string()>& body) {
        EXPECT_EQ(::pipe(mReport), 0);
        mPid = ::fork();
        if (mPid == 0) {
            ::close(mReport[0]);
            std::string report = body();
            if (!report.empty() && ::write(mReport[1], report.data(), report.size()) < 0) _exit(3);
            _exit(0);  // no test framework teardown in the child
        }
        ::close(mReport[1]);
    }
    ~Child() {
        if (mPid > 0) finish();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    std::string finish() {
        std::string report;
        char buffer[512];
        for (ssize_t got; (got = ::read(mReport[0], buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<size_t>(got));
        ::close(mReport[0]);
        int status = 0;
        if (::waitpid(mPid, &status, 0) != mPid)
            report += "the child was lost; ";
        else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            report += "the child ended with status " + std::to_string(status) + "; ";
        mPid = -1;
        return report;
    }

  private:
    pid_t mPid = -1;
    int mReport[2] = {-1, -1};
};

// Collects what went wrong inside a child process, where gtest's checks do not reach the test.
struct ChildChecks {
    std::string failures;
    void expect(bool ok, const std::string& what) {
        if (!ok) failures += what + "; ";
    }
    // The failures, followed by what the store logged when there are any.
    std::string report(const platform::LogCapture& capture) const {
        std::string text = failures;
        if (!failures.empty())
            for (const platform::LogEntry& line : capture.entries())
                text += "\n  logged: " + line.text;
        return text;
    }
};
