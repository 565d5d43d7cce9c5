/*
 * Builds a whole dialog from one JSON template and checks it at three stages: just after the
 * build, after one frame of layout, and after cloning. The template goes through the JSON parser
 * into a tree of objects under the fixture's canvas, and its path strings become pointers to
 * objects or components of that tree. Field and reference checks come before the frame and size
 * checks after it, because the layout components work the sizes out. The clone is made last, so it
 * is compared with a dialog that has already been laid out.
 */
#include <nlohmann/json.hpp>

#include "WidgetFixture.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

using namespace platform;
using nlohmann::json;

namespace {
// A settings dialog with one of every widget, written as layout data would be. References are paths
// from the template's root.
const char* kDialog = R"({
  "name": "DialogSetting", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "CanvasGroup", "alpha": 0.9}],
  "children": [
    {"name": "btnClose", "rect": {"size": [80, 80]}, "position": [400, 300],
     "components": [
       {"type": "Image", "sprite": "Sprites/UI/btn_close", "spriteSize": [64, 64], "color": "#FFC386",
        "imageType": 0, "preserveAspect": true},
       {"type": "Button", "interactable": false, "targetGraphic": "btnClose/Icon", "pressedColor": [0.5, 0.5, 0.5, 1],
        "fadeDuration": 0.2}],
     "children": [{"name": "Icon", "rect": {"size": [40, 40]}, "components": [{"type": "Image"}]}]},
    {"name": "imgOutlinePlayer", "rect": {"size": [120, 120]},
     "components": [{"type": "Image", "imageType": 2, "fillMethod": 2, "fillOrigin": 2, "fillClockwise": false,
                     "fillAmount": 0.4, "raycastTarget": false}]},
    {"name": "txtTitle", "rect": {"size": [600, 80]},
     "components": [
       {"type": "Text", "text": "Mode\nRummy", "font": "Font/ARLRDBD", "fontSize": 60, "alignment": 4,
        "horizontalOverflow": 1, "verticalOverflow": 1, "lineSpacing": 1.2, "effect": 2},
       {"type": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 1}]},
    {"name": "btnSound", "rect": {"size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Toggle", "isOn": true, "checkGraphic": "btnSound/Checkmark"}],
     "children": [{"name": "Checkmark", "rect": {"size": [80, 80]}, "components": [{"type": "Image"}]}]},
    {"name": "sliderMatchPoint", "rect": {"size": [400, 40]},
     "components": [{"type": "Slider", "minValue": 0, "maxValue": 2, "wholeNumbers": true, "value": 1,
                     "direction": 0, "fillRect": "sliderMatchPoint/Fill Area/Fill",
                     "handleRect": "sliderMatchPoint/Handle Slide Area/Handle"}],
     "children": [
       {"name": "Fill Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Fill", "rect": {"size": [0, 0]}, "components": [{"type": "Image"}]}]},
       {"name": "Handle Slide Area", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Handle", "rect": {"size": [20, 0]}, "components": [{"type": "Image"}]}]}]},
    {"name": "scrollHistory", "rect": {"size": [400, 300]},
     "components": [{"type": "RectMask"},
                    {"type": "ScrollRect", "content": "scrollHistory/Content", "horizontal": false, "movementType": 0,
                     "inertia": false, "decelerationRate": 0.2, "scrollSensitivity": 5}],
     "children": [{"name": "Content",
                   "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
                   "components": [
                     {"type": "VerticalLayoutGroup", "padding": [4, 4, 8, 8], "spacing": 6, "childAlignment": 1,
                      "childControlWidth": true, "childControlHeight": true, "childForceExpandWidth": true,
                      "childForceExpandHeight": false},
                     {"type": "ContentSizeFitter", "verticalFit": 2}],
                   "children": [
                     {"name": "ItemScore", "rect": {"size": [10, 10]},
                      "components": [{"type": "LayoutElement", "minHeight": 40, "preferredHeight": 60,
                                      "flexibleWidth": 1, "ignoreLayout": false}]}]}]},
    {"name": "scrollAvatar", "rect": {"size": [300, 300]},
     "components": [{"type": "PagedScrollView", "content": "scrollAvatar/Viewport/Content",
                     "viewport": "scrollAvatar/Viewport",
                     "snapDuration": 0.4, "swipeThreshold": 0.2}],
     "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                   "components": [{"type": "RectMask"}],
                   "children": [{"name": "Content",
                                 "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                          "sizeDelta": [0, 0]},
                                 "components": [
                                   {"type": "HorizontalLayoutGroup", "padding": [0], "spacing": 0,
                                    "childForceExpandWidth": false},
                                   {"type": "ContentSizeFitter", "horizontalFit": 2}],
                                 "children": [
                                   {"name": "img_avatar_1", "rect": {}, "components": [
                                     {"type": "LayoutElement", "preferredWidth": 300}]},
                                   {"name": "img_avatar_2", "rect": {}, "components": [
                                     {"type": "LayoutElement", "preferredWidth": 300}]}]}]}]},
    {"name": "gridItems", "rect": {"size": [400, 300]},
     "components": [{"type": "GridLayoutGroup", "cellSize": [120, 90], "spacing": [8, 8], "startCorner": 1,
                     "startAxis": 1, "constraint": 2, "constraintCount": 2, "padding": [1, 2, 3, 4],
                     "childAlignment": 8}],
     "children": [{"name": "item1", "rect": {}}, {"name": "item2", "rect": {}}]}
  ]
})";
}  // namespace

TEST_F(WidgetFixture, ADialogTemplateUsingEveryWidgetBuildsAndClonesUnchanged) {
    registerPlatformComponents();
    // Capturing starts before the build, so that warnings and errors logged while the tree is made
    // are in the lists checked below.
    LogCapture captured;
    // json::parse throws on malformed text, so a syntax slip in the template fails the test here
    // and not at a later check.
    GameObject* dialog = world.instantiateTree(json::parse(kDialog), canvas);
    // Stops the test on null, since the checks that follow read through dialog.
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(captured.lines(LogLevel::Warning).empty());
    EXPECT_TRUE(captured.lines(LogLevel::Error).empty());

    // Fields and references arrive where the data put them.
    auto* close = dialog->find("btnClose")->getComponent<Button>();
    EXPECT_FALSE(close->interactable());
    // The template gives a path to an object, while the button holds the Image found on that
    // object. The path starts below the root, so the same string works for find.
    EXPECT_EQ(close->targetGraphic(), dialog->find("btnClose/Icon")->getComponent<Image>());
    EXPECT_FLOAT_EQ(close->colors.fadeDuration, 0.2f);
    auto* ring = dialog->find("imgOutlinePlayer")->getComponent<Image>();
    // The template writes enums as numbers: imageType 2 has to arrive as Filled, and fillOrigin 2
    // as the top.
    EXPECT_EQ(ring->type, ImageType::Filled);
    EXPECT_EQ(ring->fillOrigin, Image::kOriginTop);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.4f);
    auto* title = dialog->find("txtTitle")->getComponent<Text>();
    // Inside the raw string the \n is still a backslash and a letter. The JSON parser turns it
    // into a line break, which is what the escape in this ordinary literal means.
    EXPECT_EQ(title->text, "Mode\nRummy");
    EXPECT_EQ(title->alignment, Alignment::MiddleCenter);
    auto* sound = dialog->find("btnSound")->getComponent<Toggle>();
    EXPECT_TRUE(sound->isOn());
    EXPECT_EQ(sound->checkGraphic(), dialog->find("btnSound/Checkmark")->getComponent<Image>());
    auto* points = dialog->find("sliderMatchPoint")->getComponent<Slider>();
    // The 1 is whole and lies inside the range 0 to 2, so neither the limits nor wholeNumbers
    // change it.
    EXPECT_FLOAT_EQ(points->value(), 1);
    EXPECT_EQ(points->handleRect(), dialog->find("sliderMatchPoint/Handle Slide Area/Handle"));
    // The template gives the handle no anchors; the slider sets them from the value's share of the
    // range, (1 - 0) / (2 - 0) = 0.5. This holds before the first frame has run.
    EXPECT_FLOAT_EQ(points->handleRect()->rectLayout().anchorMin.x, 0.5f);
    auto* history = dialog->find("scrollHistory")->getComponent<ScrollRect>();
    // Here the path leads to the object itself and not to a component on it, unlike targetGraphic
    // and checkGraphic.
    EXPECT_EQ(history->content(), dialog->find("scrollHistory/Content"));
    auto* avatars = dialog->find("scrollAvatar")->getComponent<PagedScrollView>();
    EXPECT_EQ(avatars->viewport(), dialog->find("scrollAvatar/Viewport"));

    // The first frame lays the dialog out.
    frames(1);
    // Top padding 8, the item's preferred height 60 and bottom padding 8. The item's own size of
    // 10 and its minimum of 40 play no part, and the spacing of 6 adds nothing with a single
    // child. Both vertical anchors of the content are 1 and its sizeDelta is 0, so without the
    // fitter its height would stay 0.
    EXPECT_FLOAT_EQ(history->content()->size().y, 8 + 60 + 8);
    // The fitter replaces the 600 x 80 of the template. Its width follows the longer of the two
    // lines: "Mode" would need just 4 x 30 = 120.
    EXPECT_EQ(title->gameObject()->size(), Vec2(150, 0));  // "Rummy" at 60: 5 x 30; min height 0
    EXPECT_EQ(avatars->pageCount(), 2);
    // Two avatars with a preferred width of 300 each, no padding and no spacing. The viewport is
    // 300 wide as well, so this makes the two pages counted above.
    EXPECT_FLOAT_EQ(avatars->content()->size().x, 600);

    // A clone carries every field and keeps its references inside itself.
    GameObject* copy = world.clone(dialog, canvas);
    // Comparing the serialized trees reaches beyond the fields checked one by one above. The copy
    // is taken after the layout frame, so the sizes set by that frame have to match too.
    EXPECT_EQ(world.serialize(copy), world.serialize(dialog));
    // The expected target is looked up in the copy, so a reference that still pointed into the
    // original dialog would fail.
    EXPECT_EQ(copy->find("btnSound")->getComponent<Toggle>()->checkGraphic(),
              copy->find("btnSound/Checkmark")->getComponent<Image>());
    EXPECT_EQ(copy->find("scrollAvatar")->getComponent<PagedScrollView>()->content(),
              copy->find("scrollAvatar/Viewport/Content"));
}
