// checkPoint(true), the number every knock and gin decision compares, on random 11-card hands. It runs
// several times a turn; the greedy analysis over at most 11 cards should cost little more than a sort
// and allocate nothing once warm (target: under 200 ns a call on fresh hands). Each hand is analysed
// once per timed batch, from a pool far larger than the branch predictor can learn; the small replayed
// set shows what a hand seen again costs. The best arrangement (an exact search, on request) should
// stay under half a microsecond a hand, allocating nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <bit>
#include <cstdlib>
#include <new>
#include <random>

#include "AnalysisSeat.h"
#include "BestArrangement.h"
#include "platform/World.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {
// Fresh hands: a timed run walks a pool of many hands once. Replayed hands: it cycles through a few.
constexpr int kFreshHands = 1 << 16;
constexpr int kReplayedHands = 256;
// The seats that hold the fresh hands, refilled untimed: a game's seats stay in the cache, and so do
// these, while the pool's hands are each analysed once.
constexpr int kSeatBatch = 512;

struct Hands {
    platform::World world;
    std::vector<Card*> deck;
    std::vector<CardList> pool;
    std::vector<AnalysisSeat*> seats;

    // withMelds: each hand shows one to three melds side by side on screen; otherwise the hands show
    // none (their melds, if any, are found by the analysis alone).
    Hands(bool withMelds, int count, int seatCount) {
        for (int rank = 1; rank <= 13; ++rank)
            for (int suit = 1; suit <= 4; ++suit) {
                auto* card = world.createObject("card")->addComponent<Card>();
                card->init(static_cast<CardName>(rank), static_cast<CardType>(suit));
                deck.push_back(card);
            }
        for (int s = 0; s < seatCount; ++s)
            seats.push_back(world.createObject("seat")->addComponent<AnalysisSeat>());
        std::mt19937 random(withMelds ? 11 : 7);
        while (static_cast<int>(pool.size()) < count) {
            CardList hand = withMelds ? handWithMelds(random) : randomHand(random);
            seats[0]->holdCards(hand);
            if (seats[0]->ListManual().empty() != withMelds) pool.push_back(hand);
        }
        // Warm: after two analyses of every hand each seat's lists, and its store of spare groups, have
        // their size.
        for (int pass = 0; pass < 2; ++pass)
            for (size_t h = 0; h < pool.size(); ++h) {
                AnalysisSeat* seat = seats[h % seats.size()];
                seat->holdCards(pool[h]);
                benchmark::DoNotOptimize(seat->checkPoint(true));
            }
    }

    // Seat k takes the hand `first + k` of the pool.
    void deal(size_t first) {
        for (size_t k = 0; k < seats.size(); ++k)
            seats[k]->holdCards(pool[(first + k) % pool.size()]);
    }

    CardList randomHand(std::mt19937& random) {
        CardList cards = deck;
        std::shuffle(cards.begin(), cards.end(), random);
        cards.resize(11);
        return cards;
    }

    Card* at(int rank, int suit) { return deck[(rank - 1) * 4 + (suit - 1)]; }

    CardList handWithMelds(std::mt19937& random) {
        auto pick = [&](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
        std::vector<CardList> blocks;
        CardList used;
        auto fresh = [&](Card* card) { return std::find(used.begin(), used.end(), card) == used.end(); };
        const int melds = 1 + pick(3);
        for (int m = 0; m < melds; ++m) {
            CardList meld;
            if (pick(2) == 0) {
                int rank = 1 + pick(13);
                for (int suit = 1; suit <= 4 && meld.size() < 3; ++suit)
                    meld.push_back(at(rank, suit));
            } else {
                int start = 1 + pick(11), suit = 1 + pick(4);
                for (int k = 0; k < 3; ++k)
                    meld.push_back(at(start + k, suit));
            }
            if (!std::all_of(meld.begin(), meld.end(), fresh)) continue;
            used.insert(used.end(), meld.begin(), meld.end());
            blocks.push_back(meld);
        }
        while (used.size() < 11) {
            Card* card = deck[pick(52)];
            if (!fresh(card)) continue;
            used.push_back(card);
            blocks.push_back({card});
        }
        std::shuffle(blocks.begin(), blocks.end(), random);
        CardList hand;
        for (const CardList& block : blocks)
            hand.insert(hand.end(), block.begin(), block.end());
        return hand;
    }
};

void checkPointOfElevenCards(benchmark::State& state, bool withMelds, int count) {
    const bool fresh = count > kSeatBatch;
    Hands hands(withMelds, count, fresh ? kSeatBatch : count);
    size_t dealt = 0;
    hands.deal(dealt);
    long allocations = 0;
    long allocationsBefore = gAllocations.load();
    size_t seat = 0;
    for (auto _ : state) {
        if (seat == hands.seats.size()) {
            seat = 0;
            if (fresh) {
                allocations += gAllocations.load() - allocationsBefore;
                state.PauseTiming();
                dealt += hands.seats.size();
                hands.deal(dealt);
                state.ResumeTiming();
                allocationsBefore = gAllocations.load();
            }
        }
        benchmark::DoNotOptimize(hands.seats[seat++]->checkPoint(true));
    }
    allocations += gAllocations.load() - allocationsBefore;
    state.counters["allocations_per_call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}

void CheckPointFreshHands(benchmark::State& state) {
    checkPointOfElevenCards(state, false, kFreshHands);
}
void CheckPointFreshHandsWithManualGroups(benchmark::State& state) {
    checkPointOfElevenCards(state, true, kFreshHands);
}
void CheckPointReplayedHands(benchmark::State& state) {
    checkPointOfElevenCards(state, false, kReplayedHands);
}
void CheckPointReplayedHandsWithManualGroups(benchmark::State& state) {
    checkPointOfElevenCards(state, true, kReplayedHands);
}
// One batch is one walk through the pool: no hand is timed twice in a batch.
BENCHMARK(CheckPointFreshHands)->Iterations(kFreshHands)->Repetitions(20)->ReportAggregatesOnly();
BENCHMARK(CheckPointFreshHandsWithManualGroups)
    ->Iterations(kFreshHands)
    ->Repetitions(20)
    ->ReportAggregatesOnly();
BENCHMARK(CheckPointReplayedHands);
BENCHMARK(CheckPointReplayedHandsWithManualGroups);

// The best arrangement on random 11-card hands. The pool is large and each hand is timed once, so no
// hand's answer sits warm in a branch predictor; the search must allocate nothing.
constexpr int kPoolHands = 1 << 20;

// meldRich: one to three melds planted (runs of three to six, sets of three or four), the rest random.
std::vector<CardMask> handPool(bool meldRich) {
    std::mt19937_64 random(meldRich ? 23 : 29);
    auto pick = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    std::vector<CardMask> pool;
    pool.reserve(kPoolHands);
    while (static_cast<int>(pool.size()) < kPoolHands) {
        CardMask hand = 0;
        auto add = [&](int bit) {
            if (std::popcount(hand) < 11) hand |= CardMask{1} << bit;
        };
        if (meldRich)
            for (int m = 1 + pick(3); m > 0; --m) {
                if (pick(2) == 0) {
                    const int rank = 1 + pick(13), count = 3 + pick(2);
                    for (int suit = 1; suit <= count; ++suit)
                        add(bestarrangement::cardBit(rank, suit));
                } else {
                    const int length = 3 + pick(4), start = 1 + pick(14 - length), suit = 1 + pick(4);
                    for (int k = 0; k < length; ++k)
                        add(bestarrangement::cardBit(start + k, suit));
                }
            }
        while (std::popcount(hand) < 11)
            add(pick(52));
        pool.push_back(hand);
    }
    return pool;
}

template <class Solve>
void eachHandOnce(benchmark::State& state, bool meldRich, Solve solve) {
    const std::vector<CardMask> pool = handPool(meldRich);
    const long allocationsBefore = gAllocations.load();
    size_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve(pool[index]));
        index = index + 1 == pool.size() ? 0 : index + 1;
    }
    state.counters["allocations"] = static_cast<double>(gAllocations.load() - allocationsBefore);
    state.SetItemsProcessed(state.iterations());
}

void BestMeldsOfRandomHands(benchmark::State& state) {
    eachHandOnce(state, false, [](CardMask hand) { return findBestMelds(hand).points; });
}
void BestMeldsOfMeldRichHands(benchmark::State& state) {
    eachHandOnce(state, true, [](CardMask hand) { return findBestMelds(hand).points; });
}
// With the screen order whose colouring records the melds.
void BestArrangementOfRandomHands(benchmark::State& state) {
    eachHandOnce(state, false, [](CardMask hand) { return findBestArrangement(hand).order[0]; });
}
void BestArrangementOfMeldRichHands(benchmark::State& state) {
    eachHandOnce(state, true, [](CardMask hand) { return findBestArrangement(hand).order[0]; });
}
BENCHMARK(BestMeldsOfRandomHands)->Iterations(kPoolHands);
BENCHMARK(BestMeldsOfMeldRichHands)->Iterations(kPoolHands);
BENCHMARK(BestArrangementOfRandomHands)->Iterations(kPoolHands);
BENCHMARK(BestArrangementOfMeldRichHands)->Iterations(kPoolHands);
}  // namespace

BENCHMARK_MAIN();
