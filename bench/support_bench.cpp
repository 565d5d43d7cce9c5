// The deck's round trip through the pool: 52 cards taken, dealt, returned. With reuse the object count
// must stay at 52 however many rounds are played ("objects" counter); forced creation shows the growth
// that reuse avoids.
#include <benchmark/benchmark.h>

#include "platform/ComponentRegistry.h"
#include "platform/Fields.h"
#include "platform/World.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/Services.h"
#include "support/MyPoolManager.h"
#include "support/MySoundManager.h"
#include "support/SupportComponents.h"

namespace {
using platform::GameObject;

class Face : public platform::Component {
  public:
    int mRank = 0;
    int mSuit = 0;
    std::string mSprite = "img_card_back_1";
    void visitFields(platform::FieldVisitor& v) override {
        v.field("mRank", mRank);
        v.field("mSuit", mSuit);
        v.field("mSprite", mSprite);
    }
};

const char* kCardTemplate = R"({
    "name": "Card", "components": [{"type": "BenchFace"}, {"type": "MyPooledObject"}],
    "children": [{"name": "imgMain", "components": [{"type": "BenchFace"}]},
                 {"name": "imgOutline", "active": false}, {"name": "img_hightlight", "active": false}]
})";

void playRounds(benchmark::State& state, bool force) {
    registerSupportComponents();
    platform::ComponentRegistry::instance().add<Face>("BenchFace");
    platform::World world;
    world.resources().setOverride("Prefabs/UI/Card", kCardTemplate);
    MyPoolManager* pool = MyPoolManager::Instance();
    GameObject* table = world.createObject("CardGroup");
    std::vector<GameObject*> deck;
    for (auto _ : state) {
        deck.clear();
        for (int rank = 1; rank <= 13; ++rank)
            for (int suit = 1; suit <= 4; ++suit) {
                GameObject* card = pool->Use("Prefabs/UI/Card", force);
                card->setActive(true);
                card->setParent(table, false);
                auto* face = card->getComponent<Face>();
                face->mRank = rank;
                face->mSuit = suit;
                deck.push_back(card);
            }
        for (GameObject* card : deck)
            pool->Return(card);
    }
    state.counters["objects"] = static_cast<double>(world.countObjectsNamed("imgMain"));
    state.SetItemsProcessed(state.iterations() * 52);
}

void DeckRoundReused(benchmark::State& state) {
    playRounds(state, false);
}
void DeckRoundForcedCreation(benchmark::State& state) {
    playRounds(state, true);
}
BENCHMARK(DeckRoundReused)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeckRoundForcedCreation)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The effects of a deal: a card sound every 50 ms frame, each 0.25 s long. The effect pool must settle
// at the number of sounds that overlap ("players" counter: 5) however many deals are played.
void EffectsOfADeal(benchmark::State& state) {
    platform::World world;
    platform::installServices(world);
    world.system<platform::AudioSystem>()->setClipDuration("Sounds/sfx_deal", 0.25);
    MySoundManager* sound = MySoundManager::Instance();
    for (auto _ : state) {
        for (int card = 0; card < 20; ++card) {
            sound->PlaySFX("Sounds/sfx_deal", 0);
            world.step(0.05f);
        }
    }
    state.counters["players"] = static_cast<double>(sound->EffectPlayers().size());
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(EffectsOfADeal)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
