/*
 * Checks how a slider turns set values, range changes and pointer events into a value,
 * notifications and the layout of its fill and handle. The fixture builds the widget tree in
 * screen pixels and appends notified values to told. The tests call the slider's setters and
 * pointer handlers directly, with no input routing in between. Tests that first adjust the range
 * clear told afterwards, so the compared lists hold just the changes under test.
 */
#include <vector>

#include "WidgetFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

using namespace platform;

namespace {
// A 400x40 slider centred on the screen; its handle slides across the whole width.
struct Sliders : WidgetFixture {
    // These initialisers run after the WidgetFixture constructor and in declaration order, so a
    // parent must stay declared above its children.
    GameObject* object = widget("sliderBetCoin", nullptr, {400, 40});
    GameObject* fillArea = world.createObject("Fill Area", object);
    GameObject* fill = world.createObject("Fill", fillArea);
    GameObject* slideArea = world.createObject("Handle Slide Area", object);
    GameObject* handle = world.createObject("Handle", slideArea);
    Slider* slider = nullptr;
    std::vector<float> told;

    Sliders() {
        fillArea->stretchToParent();
        fill->setRectLayout({{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0}});
        slideArea->stretchToParent();
        handle->setRectLayout({{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {20, 0}});
        slider = object->addComponent<Slider>();
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
        slider->onValueChanged.add([this](float value) { told.push_back(value); });
    }
    // The slider spans x 760 to 1160, since 960 - 200 = 760. Fractions outside 0..1 give points
    // beyond its ends: -3 gives -440.
    float screenXAt(float fraction) const { return 760 + 400 * fraction; }
};
}  // namespace

TEST_F(Sliders, ValuesAreClampedRoundedAndNotifiedOnlyWhenTheyChange) {
    struct Case {
        float min, max;
        bool whole;
        float start, input, expected;
        bool notified;
    };
    const Case cases[] = {
        {0, 1, false, 0, 0.25f, 0.25f, true}, {0, 1, false, 0, 3, 1, true},
        {0, 1, false, 0, -2, 0, false},       {0, 10, true, 0, 3.4f, 3, true},
        {0, 10, true, 3, 3.4f, 3, false},     {0, 10, true, 0, 3.6f, 4, true},
        {50, 234, true, 50, 300, 234, true},  {0, 2, true, 1, 1.2f, 1, false},
    };
    for (const Case& c : cases) {
        // The wide range without rounding lets the start value in unclamped, whatever the previous
        // case left behind. Each start lies inside its own case's range, so narrowing the range
        // afterwards does not move it.
        slider->setWholeNumbers(false);
        slider->setMinValue(-1000);
        slider->setMaxValue(1000);
        slider->setValue(c.start);
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        told.clear();
        slider->setValue(c.input);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << "input " << c.input;
        EXPECT_EQ(told.size(), c.notified ? 1u : 0u) << "input " << c.input;
    }
}

TEST_F(Sliders, ChangingTheRangeClampsTheValueAndNotifiesAsADragWould) {
    // The stake dialog binds its handler first, then sets the range and the value.
    slider->setWholeNumbers(true);
    told.clear();
    // The maximum is still 1 here, so the minimum is above it for a moment and pulls the value
    // from 0 to 50. That is the one notification; the next two calls leave the value at 50.
    slider->setMinValue(50);
    slider->setMaxValue(234);
    slider->setValue(50);
    EXPECT_EQ(told, (std::vector<float>{50}));

    told.clear();
    slider->setValue(200);
    slider->setMaxValue(120);  // the balance shrank
    EXPECT_FLOAT_EQ(slider->value(), 120);
    slider->setMinValue(10);  // the value is inside the new range: nothing to tell
    EXPECT_EQ(told, (std::vector<float>{200, 120}));
}

TEST_F(Sliders, AMinimumAboveTheMaximumWins) {
    slider->setMaxValue(5);
    slider->setMinValue(8);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    slider->setValue(100);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    slider->setValue(-100);
    EXPECT_FLOAT_EQ(slider->value(), 8);
    EXPECT_EQ(told, (std::vector<float>{8}));
}

TEST_F(Sliders, TheFillAndTheHandleFollowTheValue) {
    slider->setMaxValue(4);
    slider->setValue(1);
    EXPECT_FLOAT_EQ(fill->rectLayout().anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->rectLayout().anchorMin.x, 0.25f);
    EXPECT_NEAR(handle->position().x, screenXAt(0.25f), 1e-3);

    // Value 3 of 4 is the fraction 0.75, which measured from the right edge puts the handle at 1 -
    // 0.75 = 0.25. The fill now reaches from there to the right, so its minimum anchor is the one
    // that moves.
    slider->direction = SliderDirection::RightToLeft;
    slider->setValue(3);
    EXPECT_FLOAT_EQ(fill->rectLayout().anchorMin.x, 0.25f);
    EXPECT_NEAR(handle->position().x, screenXAt(0.25f), 1e-3);
}

TEST_F(Sliders, PressingAndDraggingMoveTheValueAlongTheSlider) {
    slider->setMinValue(0);
    slider->setMaxValue(2);
    slider->setWholeNumbers(true);
    told.clear();

    // A press beside the handle jumps to that place; dragging then follows the finger.
    auto event = pointerAt({screenXAt(0.9f), 540});
    // 0.9 of the range 0..2 is 1.8, which rounds to 2; the later drag to 0.4 gives 0.8, which
    // rounds to 1.
    slider->onPointerDown(event);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    event.position = {screenXAt(0.4f), 560};
    slider->onDrag(event);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    event.position = {screenXAt(-3), 540};  // far past the start
    slider->onDrag(event);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->onPointerUp(event);
    EXPECT_EQ(told, (std::vector<float>{2, 1, 0}));
}

TEST_F(Sliders, GrabbingTheHandleOffCentreDoesNotMakeItJump) {
    slider->setValue(0.5f);
    // Grab 8 px right of the handle's centre, then move 100 px right.
    auto event = pointerAt({screenXAt(0.5f) + 8, 540});
    slider->onPointerDown(event);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    event.position = {screenXAt(0.5f) + 108, 540};
    // The 8 px between finger and handle centre are kept while dragging: (1068 - 8 - 760) / 400 =
    // 0.75. Without that offset the result would be 0.77.
    slider->onDrag(event);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
}

TEST_F(Sliders, ANonInteractableSliderIgnoresPressesAndDrags) {
    slider->setInteractable(false);
    auto event = pointerAt({screenXAt(0.8f), 540});
    slider->onPointerDown(event);
    slider->onDrag(event);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(told.empty());
    slider->setValue(0.3f);  // code still sets it
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
}

TEST_F(Sliders, AFilledImageShowsTheValueByItsFillAmount) {
    // The image joins the fill object after the slider was given its fill rect, so the slider has
    // to notice it at the next value change. The value then goes into the fill amount and the
    // rectangle keeps its full width.
    auto* bar = fill->addComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    slider->setValue(0.6f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.6f);
    EXPECT_FLOAT_EQ(fill->rectLayout().anchorMax.x, 1);
}
