#include "GalleryStates.h"

#include "MyTrellisDragHandler.h"
#include "MyTrellisDropHandler.h"
#include "MyTrellisManager.h"
#include "MyTrellisPieChart.h"
#include "MyTrellisReusableListItem.h"
#include "MyTrellisReusableListView.h"
#include "MyTrellisScrollView.h"
#include "ScreenStates.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Text.h"
#include "support/MyUtilities.h"

namespace {

// A row of the gallery's long list: it writes its row number.
class GalleryRow : public MyTrellisReusableListItem {
  public:
    void OnReload() override {
        platform::GameObject* label = MyUtilities::FindObjectInAllLayers(gameObject(), "Text");
        if (auto* text = label ? label->getComponent<platform::Text>() : nullptr)
            text->text = "Row " + std::to_string(Index() + 1);
    }
};

constexpr int kListRows = 1000;

// The gallery's part of that name.
platform::GameObject* part(platform::GameObject* gallery, const char* name) {
    return MyUtilities::FindObjectInAllLayers(gallery, name);
}

// The gallery over the booted game: on the manager's canvas, above the screen shown there.
platform::GameObject* placeGallery(ScreenStateRun& run, const char* path, std::string& error) {
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    if (!manager || !manager->Canvas()) {
        error = "the game has no canvas to show the gallery on";
        return nullptr;
    }
    platform::GameObject* gallery = run.world.instantiate(path, manager->Canvas());
    if (!gallery) error = std::string("the gallery \"") + path + "\" could not be read";
    return gallery;
}

// Every piece the gallery names is there, or the picture would silently miss it.
bool findParts(platform::GameObject* gallery, std::initializer_list<const char*> names, std::string& error) {
    for (const char* name : names)
        if (!part(gallery, name)) {
            error = std::string("the gallery has no \"") + name + "\"";
            return false;
        }
    return true;
}

}  // namespace

void registerGalleryClasses() {
    platform::ComponentRegistry::instance().add<GalleryRow>("GalleryRow");
}

bool reachWidgetGallery(ScreenStateRun& run, std::string& error) {
    // The game boots to its table first; the gallery then covers it.
    if (!reachTableAfterDeal(run, error)) return false;
    platform::GameObject* gallery = placeGallery(run, "Prefabs/Test/WidgetGallery", error);
    if (!gallery) return false;
    if (!findParts(
            gallery,
            {"Pie", "PieFading", "PieHalf", "TouchZone", "SlotFilled", "SlotEmpty", "DragItem", "List"},
            error))
        return false;
    // Four pieces in the table's colours instead of the chart's plain red, green and blue.
    for (const char* name : {"Pie", "PieFading", "PieHalf"}) {
        auto* pie = part(gallery, name)->getComponent<MyTrellisPieChart>();
        pie->Pieces() = {{0.35f, {0.93f, 0.36f, 0.38f, 1}},
                         {0.25f, {0.98f, 0.76f, 0.25f, 1}},
                         {0.25f, {0.3f, 0.78f, 0.55f, 1}},
                         {0.15f, {0.36f, 0.58f, 0.96f, 1}}};
        pie->Refresh();
    }
    run.driver.step();

    // The list is bound to its rows, then shown at its end so the last row proves the count.
    auto* list = part(gallery, "List")->getComponent<MyTrellisReusableListView>();
    list->Initialize();
    if (!list->IsInitialized()) {
        error = "the gallery's list could not be set up";
        return false;
    }
    list->Reload(kListRows, false);
    part(gallery, "List")->getComponent<MyTrellisScrollView>()->MoveToEnd(0);

    // The first slot is filled as a person fills it: the piece dragged onto it.
    platform::GameObject* item = part(gallery, "DragItem");
    platform::GameObject* slot = part(gallery, "SlotFilled");
    if (!run.driver.drag(*item, *slot) || slot->getComponent<MyTrellisDropHandler>()->Item() != item) {
        error = "the piece could not be dropped into the first slot";
        return false;
    }
    // The touch zone draws nothing, yet a tap on it lands on it.
    if (!run.driver.canTap(*part(gallery, "TouchZone"))) {
        error = "the touch zone does not catch a tap";
        return false;
    }
    run.driver.step(2);
    return true;
}

bool reachOverlays(ScreenStateRun& run, std::string& error) {
    if (!reachTableAfterDeal(run, error)) return false;
    MyTrellisManager* manager = MyTrellisManager::FindInstance();
    manager->ShowToast("Your turn: draw a card", EToastDuration::Long);
    manager->ShowRunningText("Daily bonus ready: open the shop to collect 500 free coins!",
                             ERunningTextSpeed::Fast);
    // The tip runs along the foot of the screen, the description under the spinner.
    manager->ShowLoadingIndicatorWithTips("Tip: knock once your deadwood is 10 or less", "Finding a table",
                                          true);
    // The toast has its width and the running text is partway across.
    run.driver.advance(1.0);
    if (!manager->IsLoadingIndicatorActive() || !manager->CurrentRunningText() ||
        !manager->CurrentRunningText()->IsShow()) {
        error = "the overlays did not come up";
        return false;
    }
    return true;
}
