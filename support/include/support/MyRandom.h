#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/World.h"

// Picking and shuffling with the scene's random generator (so a seed repeats a whole game), and a
// small generator of its own for code that wants a sequence apart from the game's.
class MyRandom {
  public:
    // A uniform element; the type's empty value for a missing or empty list (or without a scene).
    template <class T>
    static T Choose(const std::vector<T>& list);
    template <class T>
    static T Choose(const std::vector<T>* list) {
        return list ? Choose(*list) : T{};
    }

    // Forward Fisher-Yates: element i changes place with one drawn in [i, count).
    template <class T>
    static void Shuffle(std::vector<T>& list);
    template <class T>
    static void Shuffle(std::vector<T>* list) {
        if (list) Shuffle(*list);
    }

    // The own generator.
    static void SetSeed(int seed);
    static int Range(int begin, int end);  // [begin, end)
    static float Value01();                // [0, 1) in steps of 1/10000
    static float Range(float begin, float end);

  private:
    static void Step();

    static inline std::int64_t mEvenFactor = 0;
    static inline std::int64_t mOddFactor = 0;
    static inline std::int64_t mFirstValue = 0;
    static inline std::int64_t mCurValue = 0;
    static inline std::int64_t mCount = 0;
};

template <class T>
T MyRandom::Choose(const std::vector<T>& list) {
    platform::World* world = platform::World::current();
    if (list.empty() || !world) return T{};
    return list[world->random().range(0, static_cast<int>(list.size()))];
}

template <class T>
void MyRandom::Shuffle(std::vector<T>& list) {
    platform::World* world = platform::World::current();
    if (!world) return;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        int other = world->random().range(i, count);
        if (other != i) std::swap(list[i], list[other]);
    }
}
