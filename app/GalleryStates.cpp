#include "GalleryStates.h"

#include <chrono>
#include <cmath>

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
#include "platform/Preferences.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/MyAStar.h"
#include "support/MyCameraFollow2D.h"
#include "support/MyForbbidenTextManager.h"
#include "support/MyLocalization.h"
#include "support/MyLocalizationManager.h"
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

// Walks the marker along the ground at a steady pace and stops it at its goal.
class GalleryMarkerWalk : public platform::Component {
  public:
    float mSpeed = 300;  // window units a second
    float mGoal = 800;

  protected:
    void update(float deltaTime) override {
        platform::Vec2 at = gameObject()->anchoredPosition();
        at.x = std::min(mGoal, at.x + mSpeed * deltaTime);
        gameObject()->setAnchoredPosition(at);
    }
};

// Writes how far the camera has come, in window units, over the camera window.
class GalleryCameraReadout : public platform::Component {
  public:
    platform::Ref<platform::GameObject> mCamera;
    float mScale = 1;
    float mBound = 0;

  protected:
    void update(float) override {
        auto* text = getComponent<platform::Text>();
        if (!text || !mCamera) return;
        const int x = static_cast<int>(std::lround(mCamera->position().x / mScale));
        text->text = "camera x " + std::to_string(x) + " of " + std::to_string(static_cast<int>(mBound));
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

namespace {

void setText(platform::GameObject* gallery, const std::string& name, const std::string& value) {
    if (platform::GameObject* object = part(gallery, name.c_str()))
        if (auto* text = object->getComponent<platform::Text>()) text->text = value;
}

// The number and time texts of one language column, in the language the manager has now.
void fillLocalizedValues(platform::GameObject* column, const char* prefix) {
    using std::chrono::seconds;
    const std::string values[] = {
        MyUtilities::ConvertNumberToFullCurrencyString(1005),
        MyUtilities::ConvertNumberToShortCurrencyString(2500000),
        MyUtilities::ConvertTimeSpanToFullTimeString(seconds(3700), MyUtilities::EUnitTime::Hour),
        MyUtilities::ConvertTimeSpanToShortTimeString(seconds(93784), MyUtilities::EUnitTime::Day),
    };
    for (int i = 0; i < 4; ++i)
        setText(column, prefix + std::to_string(3 + i), values[i]);
}

// The labels of a column get their translator here rather than in the template, which loads on its own
// (in the data checks) without the test table: their keys are the texts they were authored with.
constexpr int kLabels = 3;
void translateLabels(platform::GameObject* column, const char* prefix) {
    for (int i = 0; i < kLabels; ++i)
        if (platform::GameObject* label = part(column, (prefix + std::to_string(i)).c_str()))
            label->addComponent<MyLocalization>();
}

// The player's stored language, put back once the gallery has shown both of its own.
struct StoredLanguage {
    bool had = false;
    int value = 0;
};

// The test table through the one manager, in English first.
StoredLanguage startLanguages(ScreenStateRun& run) {
    StoredLanguage stored;
    if (platform::Preferences* store = run.world.preferences()) {
        stored.had = store->hasKey(MyLocalizationManager::kKeyLanguage);
        stored.value = stored.had ? store->getInt(MyLocalizationManager::kKeyLanguage) : 0;
    }
    MyLocalizationManager* manager = MyLocalizationManager::Instance();
    manager->mPath = MyLocalizationManager::EPath::RESOURCES;
    manager->mPathResources = "Prefabs/Test/SupportGalleryLocalization";
    manager->Reload();
    manager->LoadLanguage(MyLocalizationManager::ELanguage::English);
    return stored;
}

// The English labels translate in English at once; the French ones when their column is switched on
// after the language changed. The English ones keep their text, as nothing refreshes them.
void finishLanguages(ScreenStateRun& run, platform::GameObject* gallery, const StoredLanguage& stored) {
    translateLabels(part(gallery, "English"), "en");
    fillLocalizedValues(part(gallery, "English"), "en");
    MyLocalizationManager::Instance()->LoadLanguage(MyLocalizationManager::ELanguage::French);
    translateLabels(part(gallery, "French"), "fr");
    part(gallery, "French")->setActive(true);
    fillLocalizedValues(part(gallery, "French"), "fr");
    platform::Preferences* store = run.world.preferences();
    if (!store) return;
    if (stored.had)
        store->setInt(MyLocalizationManager::kKeyLanguage, stored.value);
    else
        store->deleteKey(MyLocalizationManager::kKeyLanguage);
    store->save();
}

// A grid with two walls, searched from its upper-left to its lower-right corner in two step orders; each
// path marks its cells with its own colour, one in the upper-left of the cell and one in the lower-right,
// so a cell both go through shows both.
void drawPaths(ScreenStateRun& run, platform::GameObject* gallery) {
    constexpr int kColumns = 12, kRows = 7;
    constexpr float kCell = 56;
    MyAStar::Grid grid(kColumns, std::vector<int>(kRows, 1));
    for (int y = 0; y <= 4; ++y)
        grid[3][y] = 0;
    for (int y = 2; y < kRows; ++y)
        grid[8][y] = 0;
    grid[5][3] = grid[6][3] = 0;
    platform::GameObject* area = part(gallery, "Grid");
    auto square = [&](const char* name, int x, int y, platform::Vec2 offset, float size,
                      platform::Color color) {
        platform::GameObject* cell = run.world.createObject(name, area);
        cell->setRectLayout({{0, 1}, {0, 1}, {0.5f, 0.5f}, {}, {size, size}});
        cell->setAnchoredPosition({(static_cast<float>(x) + 0.5f) * kCell + offset.x,
                                   -(static_cast<float>(y) + 0.5f) * kCell + offset.y});
        auto* image = cell->addComponent<platform::Image>();
        image->color = color;
        image->raycastTarget = false;
    };
    for (int x = 0; x < kColumns; ++x)
        for (int y = 0; y < kRows; ++y)
            square("Cell", x, y, {}, kCell - 4,
                   grid[x][y] > 0 ? platform::Color{0.8f, 0.85f, 0.9f, 1}
                                  : platform::Color{0.1f, 0.12f, 0.16f, 1});
    struct Order {
        MyAStar::ESearchOrder order;
        platform::Vec2 offset;
        platform::Color color;
    };
    const Order orders[] = {{MyAStar::ESearchOrder::LeftRightUpDown, {-9, 9}, {1, 0.6f, 0.2f, 1}},
                            {MyAStar::ESearchOrder::UpDownLeftRight, {9, -9}, {0.3f, 0.65f, 1, 1}}};
    std::string lengths;
    for (const Order& order : orders) {
        std::optional<std::vector<platform::Vec2>> path =
            MyAStar(order.order).Search(grid, 0, 0, kColumns - 1, kRows - 1);
        if (!path) continue;
        for (platform::Vec2 step : *path)
            square("Step", static_cast<int>(step.x), static_cast<int>(step.y), order.offset, 20, order.color);
        lengths += (lengths.empty() ? "" : "\n") + std::to_string(path->size() - 1) + " steps";
    }
    setText(gallery, "lblPathLengths", lengths);
}

// Lines as a player might type them, and as the word filter lets them through.
void showWordFilter(platform::GameObject* gallery) {
    const char* lines[] = {"What a badword move", "Nastyword! Play on, curseword.", "A clean game of gin"};
    for (int i = 0; i < 3; ++i) {
        const bool forbidden = MyForbbidenTextManager::ExistForbiddenWord(lines[i]);
        setText(gallery, "typed" + std::to_string(i),
                std::string("typed: ") + lines[i] + (forbidden ? "  (forbidden words)" : "  (clean)"));
        setText(gallery, "shown" + std::to_string(i),
                "shown: " + MyForbbidenTextManager::ReplaceForbiddenWords(lines[i]));
    }
}

// The world behind the camera window: a world-space canvas laid over the window's place on the screen,
// in the window's units, with the main camera following a marker that walks past the camera's bound.
bool followMarker(ScreenStateRun& run, platform::GameObject* gallery, std::string& error) {
    constexpr float kWindowHeight = 480, kWindowWidth = 700, kBound = 250;
    const std::array<platform::Vec3, 4> corners = part(gallery, "CameraWindow")->worldCorners();
    const float scale = (corners[1].y - corners[0].y) / kWindowHeight;
    platform::GameObject* scene = run.world.instantiate("Prefabs/Test/SupportGalleryWorld");
    platform::GameObject* marker = scene ? part(scene, "Marker") : nullptr;
    if (!marker || scale <= 0) {
        error = "the camera's world could not be laid out";
        return false;
    }
    scene->setPosition({corners[0].x, corners[0].y, 0});
    scene->setLocalScale({scale, scale, 1});
    // The bound as the world shows it: where the window's right edge stops.
    part(scene, "Bound")->setAnchoredPosition({kWindowWidth + kBound, 110});
    // The camera aims at a point under the marker that starts at the world's origin, so the marker keeps
    // its place in the window while the camera follows.
    part(marker, "Aim")->setPosition({0, 0, 0});
    marker->addComponent<GalleryMarkerWalk>();

    platform::GameObject* camera = run.world.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<platform::Camera>()->clearFlags = platform::Camera::ClearFlags::Nothing;
    camera->setPosition({0, 0, -10});
    auto* follow = camera->addComponent<MyCameraFollow2D>();
    follow->mTarget = part(marker, "Aim");
    follow->mSmoothTimeX = follow->mSmoothTimeY = 0.25f;
    follow->mIsBound = true;
    follow->mMinPosition = {0, 0};
    follow->mMaxPosition = {kBound * scale, 0};
    auto* readout = part(gallery, "Readout")->addComponent<GalleryCameraReadout>();
    readout->mCamera = camera;
    readout->mScale = scale;
    readout->mBound = kBound;
    return true;
}

}  // namespace

bool reachSupportGallery(ScreenStateRun& run, std::string& error) {
    if (!reachTableAfterDeal(run, error)) return false;
    const StoredLanguage stored = startLanguages(run);
    platform::GameObject* gallery = placeGallery(run, "Prefabs/Test/SupportGallery", error);
    if (!gallery ||
        !findParts(gallery, {"English", "French", "Grid", "CameraWindow", "Readout", "lblPathLengths"},
                   error))
        return false;
    run.driver.step();  // laid out, so the camera window has its place on the screen
    finishLanguages(run, gallery, stored);
    drawPaths(run, gallery);
    showWordFilter(gallery);
    if (!followMarker(run, gallery, error)) return false;
    // The marker is on its way; the camera reaches its bound before the marker stops.
    run.driver.advance(1.0);
    return true;
}
