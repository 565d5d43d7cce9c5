#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// What a recorder saw, kept for tests to read without growing through a long run: the last `kept`
// records at least (at most twice that, so a record costs no more than a copy on average), and the
// count of all ever recorded.
template <class Record>
class RecentRecords {
  public:
    explicit RecentRecords(std::size_t kept) : mKept(kept < 1 ? 1 : kept) {}

    void push(Record record) {
        if (mRecords.size() >= 2 * mKept)
            mRecords.erase(mRecords.begin(), mRecords.begin() + static_cast<std::ptrdiff_t>(mKept));
        mRecords.push_back(std::move(record));
        ++mTotal;
    }
    void clear() { mRecords.clear(); }

    // Oldest first.
    const std::vector<Record>& records() const { return mRecords; }
    std::uint64_t total() const { return mTotal; }
    std::size_t kept() const { return mKept; }

  private:
    std::size_t mKept;
    std::vector<Record> mRecords;
    std::uint64_t mTotal = 0;
};

}  // namespace platform
