// The gallery screens, reached on the booted game as the pictures reach them: what each shows is checked on
// the objects a player would look at.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "Boot.h"
#include "GalleryStates.h"
#include "GameBoot.h"
#include "HumanPolicy.h"
#include "MyTrellisDropHandler.h"
#include "MyTrellisManager.h"
#include "MyTrellisReusableListView.h"
#include "ScreenStates.h"
#include "platform/Preferences.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Text.h"
#include "support/MyLocalizationManager.h"
#include "support/MyUtilities.h"

namespace fs = std::filesystem;

namespace {

// Boots the whole game afresh for each test, with its data in a folder named after the process so
// that test processes running side by side stay apart. The seed is fixed, so the game starts from
// the same random state each time.
struct GalleryStates : ::testing::Test {
    fs::path dataDir = fs::temp_directory_path() / ("gallery_states_" + std::to_string(::getpid()));
    BootResult booted;
    std::unique_ptr<platform::headless::Driver> driver;
    std::unique_ptr<HumanPolicy> policy;
    std::unique_ptr<ScreenStateRun> run;

    void SetUp() override {
        fs::remove_all(dataDir);
        BootOptions options = gameBootOptions(dataDir);
        options.world.seed = 5;
        booted = bootGame(std::move(options));
        ASSERT_NE(booted.world, nullptr) << booted.error;
        // The order is fixed: the driver is made from the world, the policy from the driver, and
        // the run from all three.
        driver = std::make_unique<platform::headless::Driver>(*booted.world, 1.0f / 30);
        policy = std::make_unique<HumanPolicy>(*driver);
        run = std::make_unique<ScreenStateRun>(ScreenStateRun{*booted.world, *driver, *policy});
    }
    // Takes things down in the reverse order of SetUp, so nothing outlives what it was made from,
    // and removes the folder once the world is gone. GoogleTest calls this even when the boot
    // failed, and resetting an empty pointer does nothing.
    void TearDown() override {
        run.reset();
        policy.reset();
        driver.reset();
        booted.world.reset();
        fs::remove_all(dataDir);
    }
    // Searches from the manager's present canvas on each call, so the answer follows whatever the
    // gallery has put there.
    platform::GameObject* find(const char* name) const {
        return MyUtilities::FindObjectInAllLayers(MyTrellisManager::FindInstance()->Canvas(), name);
    }
    // A missing object or one without a Text gives a marker such as "<no text en1>", so a
    // comparison fails with the name in its message instead of dereferencing null.
    std::string text(const char* name) const {
        platform::GameObject* object = find(name);
        auto* shown = object ? object->getComponent<platform::Text>() : nullptr;
        return shown ? shown->text : "<no text " + std::string(name) + ">";
    }
};

}  // namespace

TEST_F(GalleryStates, TheWidgetGalleryFillsOneSlotByADragAndEndsItsListAtTheThousandthRow) {
    std::string error;
    ASSERT_TRUE(reachWidgetGallery(*run, error)) << error;
    // Compares pointers: the slot must hold the dragged object itself, not one that looks like it.
    EXPECT_EQ(find("SlotFilled")->getComponent<MyTrellisDropHandler>()->Item(), find("DragItem"));
    EXPECT_EQ(find("SlotEmpty")->getComponent<MyTrellisDropHandler>()->Item(), nullptr);
    auto* list = find("List")->getComponent<MyTrellisReusableListView>();
    EXPECT_EQ(list->ItemQuantity(), 1000);
    bool lastShown = false;
    // Rows are reused, so the last one is looked for by its index among those now active. Indices
    // start at 0 and labels at 1, hence 999 and "Row 1000". The flag fails the test when no row
    // matches and the check inside never ran.
    for (MyTrellisReusableListItem* row : list->Items())
        if (row->gameObject()->activeInHierarchy() && row->Index() == 999) {
            lastShown = true;
            EXPECT_EQ(MyUtilities::FindObjectInAllLayers(row->gameObject(), "Text")
                          ->getComponent<platform::Text>()
                          ->text,
                      "Row 1000");
        }
    EXPECT_TRUE(lastShown);
}

TEST_F(GalleryStates, TheOverlaysStandOverTheTable) {
    std::string error;
    ASSERT_TRUE(reachOverlays(*run, error)) << error;
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    EXPECT_TRUE(manager->IsLoadingIndicatorActive());
    // Must stop the test on null, because the next line dereferences the toast.
    ASSERT_NE(manager->CurrentToast(), nullptr);
    EXPECT_TRUE(manager->CurrentToast()->Object()->activeInHierarchy());
    EXPECT_TRUE(manager->CurrentRunningText()->IsShow());
    EXPECT_TRUE(driver->isActive("GameScene/btnBack"));  // the table is still there below
}

TEST_F(GalleryStates, TheSupportGalleryShowsBothLanguagesAndLeavesThePlayersLanguageAlone) {
    // Stored before the gallery opens, so the same value read back at the end shows that
    // displaying English and French did not overwrite the player's choice.
    booted.world->preferences()->setInt(MyLocalizationManager::kKeyLanguage, 39);
    std::string error;
    ASSERT_TRUE(reachSupportGallery(*run, error)) << error;
    // The en and fr labels are read without any switch between them, so both languages have to be
    // on screen at once.
    EXPECT_EQ(text("en1"), "Knock");
    EXPECT_EQ(text("fr1"), "Frapper");
    EXPECT_EQ(text("en3"), "1.005 thousand");
    EXPECT_EQ(text("fr3"), "1.005 mille");
    EXPECT_EQ(text("fr5"), "1 heure 1 minute");
    EXPECT_EQ(text("shown0"), "shown: What a ******* move");
    EXPECT_EQ(booted.world->preferences()->getInt(MyLocalizationManager::kKeyLanguage), 39);
    // The marker walks past the camera's bound; the camera stops there.
    driver->advance(2.0);
    // The marker needs the time advanced above to get past the bound; read earlier, the camera
    // might still be on its way to 250.
    EXPECT_EQ(text("Readout"), "camera x 250 of 250");
}
