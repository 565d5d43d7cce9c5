// The best arrangement as a player reaches it: the switch in the settings (opened from the pause dialog
// over the table) shows the button beside Sort at once, and a tap lays the hand out at its least deadwood.
#include <algorithm>

#include "BestArrangement.h"
#include "TableScreen.h"
#include "platform/services/AudioSystem.h"
#include "platform/services/HeadlessAudioBackend.h"
#include "platform/ui/Key.h"

namespace {
using BestArrangementButton = TableScreen;

constexpr const char* kButton = "GameScene/Player1/btnBest";

std::vector<std::string> codesOf(CardList cards) {
    BasePlayer::sortTheSameType(cards);
    std::vector<std::string> codes;
    for (const Card* card : cards)
        codes.push_back(card->code());
    return codes;
}

TEST_F(BestArrangementButton, TheSettingsSwitchShowsItAndATapLaysTheHandOutAtItsLeastDeadwood) {
    EXPECT_FALSE(driver->isActive(kButton));  // off by default

    ASSERT_TRUE(driver->tap("GameScene/btnBack"));
    ASSERT_TRUE(driver->runUntil([&] { return popupShown(EPopupID::DialogEsc); }));
    ASSERT_TRUE(driver->tap("DialogEsc/Frame/btnSetting"));
    ASSERT_TRUE(driver->runUntil([&] { return popupShown(EPopupID::DialogSetting); }));
    ASSERT_TRUE(driver->toggle("DialogSetting/Container/btnBestArrangement"));
    EXPECT_TRUE(profile().ShowBestArrangement());
    EXPECT_TRUE(driver->isActive(kButton));  // the table beneath follows at once
    ASSERT_TRUE(driver->tap("DialogSetting/Container/btnClose"));
    // The pause dialog made way for the settings: closing them leaves the table.
    ASSERT_TRUE(driver->runUntil([&] { return manager->OpenPopups().empty(); }));
    ASSERT_TRUE(driver->runUntil([&] { return driver->canTap(kButton); }));  // the dimmer fades away

    BasePlayer& seat = *human();
    const CardList dealt = seat.ListCard();
    const BestArrangement best = findBestMelds(bestarrangement::handMask(dealt));
    auto* sound = world->system<platform::AudioSystem>();
    auto* audio = sound->backendAs<platform::HeadlessAudioBackend>();
    ASSERT_NE(audio, nullptr);
    sound->setClipDuration("Sounds/sfx_touch_card", 0.2);  // heard even where the build made no sounds
    audio->clearCalls();
    ASSERT_TRUE(driver->tap(kButton));
    driver->advance(0.5);

    // The same cards, now showing the best melds, each recorded under a colour of its own; the seat's
    // own analysis reads the least deadwood.
    EXPECT_EQ(codesOf(seat.ListCard()), codesOf(dealt));
    std::vector<std::vector<std::string>> shown, chosen;
    for (CardList group : seat.ListManual()) {
        cardlist::removeRepeats(group);
        shown.push_back(codesOf(group));
    }
    for (int k = 0; k < best.meldCount; ++k) {
        CardList meld;
        for (Card* card : dealt)
            if (bestarrangement::handMask({card}) & best.melds[static_cast<size_t>(k)]) meld.push_back(card);
        chosen.push_back(codesOf(meld));
    }
    std::sort(shown.begin(), shown.end());
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(shown, chosen);
    EXPECT_EQ(seat.checkPoint(dealt.size() == 11), best.points);
    EXPECT_TRUE(
        std::any_of(audio->calls().begin(), audio->calls().end(), [](const platform::AudioCall& call) {
            return call.kind == platform::AudioCall::Kind::Play &&
                   call.clipPath.find("sfx_touch_card") != std::string::npos;
        }));

    // Switched off again, the button goes.
    profile().ShowBestArrangement(false);
    EXPECT_FALSE(driver->isActive(kButton));
}

TEST_F(BestArrangementButton, TheHKeyLaysTheHandOutAtItsLeastDeadwoodWithTheButtonHidden) {
    ASSERT_FALSE(driver->isActive(kButton));
    BasePlayer& seat = *human();
    const CardList dealt = seat.ListCard();
    const BestArrangement best = findBestMelds(bestarrangement::handMask(dealt));
    driver->pressKey(platform::Key::H);
    driver->advance(0.5);
    EXPECT_EQ(codesOf(seat.ListCard()), codesOf(dealt));
    EXPECT_EQ(seat.checkPoint(dealt.size() == 11), best.points);
}
}  // namespace
