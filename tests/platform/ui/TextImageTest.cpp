/*
 * Checks text measuring and wrapping, image fills and sizes, draw colours, mask clipping and
 * sprite loading by asking the widgets for computed results; nothing is rendered. Most scenes come
 * from WidgetFixture, where canvas units equal screen pixels, while the sprite test builds its own
 * world over the test assets. Text figures rest on the built-in estimate of glyph and line size
 * until one test installs its own measurer. Image rectangles and sample points are relative to the
 * pivot at the picture's centre.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {
// At these glyph sizes the 200x100 rectangle holds 20 characters to a line and 4 lines, which the
// wrapping and truncating tests count on.
struct Texts : WidgetFixture {
    GameObject* object = widget("txtMess", nullptr, {200, 100});
    Text* label = object->addComponent<Text>();
    Texts() { label->fontSize = 20; }  // glyphs 10 px wide, lines 25 px high
};

// Every glyph as wide as its font size; lines of 30 px whatever the size.
class SquareGlyphs : public TextMeasurer {
  public:
    float lineWidth(std::string_view line, const std::string&, int fontSize) const override {
        // Code points are counted, not bytes. For example, "Big Gin" at size 20 is 7 x 20 = 140 px
        // wide.
        return static_cast<float>(fontSize) * static_cast<float>(countCodePoints(line));
    }
    // Ignoring the font size sets this apart from the estimate, which would give 25 px at size 20.
    float lineHeight(const std::string&, int) const override { return 30; }
};
}  // namespace

TEST_F(Texts, PreferredSizeComesFromTheLongestLineAndTheNumberOfLines) {
    struct Case {
        const char* text;
        HorizontalOverflow overflow;
        float width, height;
    };
    // Preferred width is that of the longest line between explicit breaks and ignores wrapping,
    // while preferred height counts the lines after wrapping. That is why the 29-character text is
    // 290 wide in both modes but 50 or 25 high.
    const Case cases[] = {
        {"", HorizontalOverflow::Wrap, 0, 0},
        {"Bonus", HorizontalOverflow::Wrap, 50, 25},
        {"Mode\nRummy", HorizontalOverflow::Wrap, 50, 50},
        {"Next bonus\n", HorizontalOverflow::Overflow, 100, 50},  // a trailing break still makes a line
        // 29 characters, wider than the 200 px rectangle: it wraps to two lines, but prefers one.
        {"the computer discards its ace", HorizontalOverflow::Wrap, 290, 50},
        {"the computer discards its ace", HorizontalOverflow::Overflow, 290, 25},
        {"h\xC3\xA9llo", HorizontalOverflow::Wrap, 50, 25},  // characters, not bytes
    };
    for (const Case& c : cases) {
        label->text = c.text;
        label->horizontalOverflow = c.overflow;
        EXPECT_FLOAT_EQ(label->preferredWidth(), c.width) << c.text;
        EXPECT_FLOAT_EQ(label->preferredHeight(), c.height) << c.text;
    }
}

// With 20 characters to a line, "the computer discards" is 21 and breaks before the last word.
// What is left of a split word shares its line with the words after it, and an empty line between
// two breaks is kept.
TEST_F(Texts, WrappingBreaksAtSpacesAndSplitsWordsTooLongForALine) {
    label->text = "the computer discards its ace";
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"the computer", "discards its ace"}));
    label->text = "abcdefghijklmnopqrstuvwxy ok";  // a 25-letter word in a 20-letter line
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"abcdefghijklmnopqrst", "uvwxy ok"}));
    label->text = "one\n\ntwo";
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"one", "", "two"}));
}

TEST_F(Texts, TruncatingKeepsOnlyTheLinesThatFitTheHeight) {
    label->text = "1\n2\n3\n4\n5";
    // The fourth line ends exactly at the height limit and still counts as fitting.
    EXPECT_EQ(label->visibleLines(), (std::vector<std::string>{"1", "2", "3", "4"}));  // 4 x 25 = 100 px
    label->verticalOverflow = VerticalOverflow::Overflow;
    EXPECT_EQ(label->visibleLines().size(), 5u);
}

TEST_F(Texts, AnInstalledMeasurerReplacesTheEstimate) {
    label->text = "Gin\nBig Gin";
    // The layout system takes ownership of the measurer. The label's text was set beforehand, so
    // its size has to be measured afresh with the new one.
    world.system<LayoutSystem>()->setTextMeasurer(std::make_unique<SquareGlyphs>());
    EXPECT_FLOAT_EQ(label->preferredWidth(), 140);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 60);
    // Spacing scales the height of the lines: 2 lines x 30 px x 1.5 = 90.
    label->lineSpacing = 1.5f;
    EXPECT_FLOAT_EQ(label->preferredHeight(), 90);
}

namespace {
// A 100x100 ring image centred on the screen.
struct Images : WidgetFixture {
    GameObject* object = widget("imgOutlinePlayer", nullptr, {100, 100});
    Image* image = object->addComponent<Image>();
};
}  // namespace

TEST_F(Images, ARadialFillShowsASliceFromItsOriginInItsDirection) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    image->fillOrigin = Image::kOriginTop;
    const Vec2 upperRight{30, 30}, upperLeft{-30, 30}, lowerLeft{-30, -30};

    // Angles run counter-clockwise from the right, so the top is 90 degrees and a clockwise
    // quarter sweeps -90, down to 0. The upper right point lies at 45 degrees, inside that slice.
    image->setFillAmount(0.25f);  // a quarter, clockwise from twelve o'clock
    EXPECT_TRUE(image->isFilledAt(upperRight));
    EXPECT_FALSE(image->isFilledAt(upperLeft));
    EXPECT_FLOAT_EQ(image->radialStartDegrees(), 90);
    EXPECT_FLOAT_EQ(image->radialSweepDegrees(), -90);

    image->fillClockwise = false;
    EXPECT_FALSE(image->isFilledAt(upperRight));
    EXPECT_TRUE(image->isFilledAt(upperLeft));

    // Counter-clockwise, 0.7 sweeps 252 degrees from 90 to 342. The lower left point at 225 is
    // inside; the upper right one would need a sweep of 315.
    image->setFillAmount(0.7f);  // the countdown ring at 3 seconds of 10
    EXPECT_TRUE(image->isFilledAt(lowerLeft));
    EXPECT_FALSE(image->isFilledAt(upperRight));

    image->setFillAmount(-1);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    EXPECT_FALSE(image->isFilledAt(upperLeft));
    image->setFillAmount(3);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_TRUE(image->isFilledAt(upperRight));
    EXPECT_FALSE(image->isFilledAt({60, 0}));  // outside the picture
}

TEST_F(Images, ABarFillGrowsFromTheChosenEdge) {
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Horizontal;
    image->setFillAmount(0.3f);
    EXPECT_TRUE(sameRect({-50, -50, 30, 100}, image->filledRect()));
    // The same origin number means the right edge for a horizontal fill and the top edge for a
    // vertical one, so it is left at 1 when the method changes below.
    image->fillOrigin = 1;
    EXPECT_TRUE(sameRect({20, -50, 30, 100}, image->filledRect()));
    image->fillMethod = FillMethod::Vertical;
    EXPECT_TRUE(sameRect({-50, 20, 100, 30}, image->filledRect()));
    image->type = ImageType::Simple;  // fill settings matter only for filled images
    EXPECT_TRUE(sameRect({-50, -50, 100, 100}, image->filledRect()));
}

TEST_F(Images, NativeSizeAndAspectUseTheKnownPictureSize) {
    object->stretchToParent();
    image->setNativeSize();  // picture size unknown: nothing changes
    EXPECT_EQ(object->size(), Vec2(1920, 1080));

    image->setSprite("Sprites/Avatar/img_avatar_3", {150, 210});
    image->setNativeSize();
    EXPECT_EQ(object->size(), Vec2(150, 210));
    EXPECT_EQ(image->spritePath(), "Sprites/Avatar/img_avatar_3");

    // The delta equals the size only because setNativeSize() has let go of the stretched anchors.
    // With those still in place the object would be 2220x1380.
    object->setSizeDelta({300, 300});
    image->preserveAspect = true;
    // 150x210 fitted into 300x300: full height, narrower, centred on the pivot.
    Rect shown = image->drawRect();
    EXPECT_NEAR(shown.width, 300 * 150.0f / 210, 1e-3);
    EXPECT_FLOAT_EQ(shown.height, 300);
    EXPECT_NEAR(shown.center().x, 0, 1e-3);
}

TEST_F(Images, TheDrawColourCombinesColourTintAndGroupAlpha) {
    // The factors multiply channel by channel: red 1 x 0.5, green and blue 0.5 x 1, and alpha 0.8
    // x 1 x 0.5 = 0.4, with the last factor coming from the group on the parent canvas.
    image->color = {1, 0.5f, 0.5f, 0.8f};
    image->crossFadeTint({0.5f, 1, 1, 1}, 0);
    canvas->addComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_TRUE(sameColor({0.5f, 0.5f, 0.5f, 0.4f}, image->drawColor()));
}

TEST_F(WidgetFixture, AMaskClipsTouchesAndDrawingBelowIt) {
    GameObject* viewport = widget("Viewport", nullptr, {400, 300});  // x 760..1160, y 390..690
    auto* mask = viewport->addComponent<RectMask>();
    GameObject* row = widget("row", viewport, {400, 100}, {0, 180});  // reaches above the viewport
    GameObject* inner = widget("Mask", row, {100, 200});
    inner->addComponent<RectMask>();

    // This point lies below the row, which starts at y 670, yet is not clipped: the question
    // concerns masks, not the object's own rectangle.
    EXPECT_FALSE(RectMask::isClippedAway(row, {960, 660}));
    EXPECT_TRUE(RectMask::isClippedAway(row, {960, 700}));  // on the row but outside the viewport
    EXPECT_FALSE(RectMask::isClippedAway(viewport, {960, 540}));
    EXPECT_FALSE(RectMask::isClippedAway(canvas, {960, 700}));

    // An object's own mask counts as well as those above it. The inner one covers y 620 to 820 and
    // the viewport ends at 690, leaving 70. The row between them has no mask and cuts nothing.
    auto clip = RectMask::clipRect(inner);
    ASSERT_TRUE(clip.has_value());
    EXPECT_TRUE(sameRect({910, 620, 100, 70}, *clip));  // the inner mask cut by the viewport's top
    EXPECT_FALSE(RectMask::clipRect(canvas).has_value());

    mask->setEnabled(false);
    EXPECT_FALSE(RectMask::isClippedAway(row, {960, 700}));
}

TEST(ImageSprite, LoadsThePictureByPathAndKeepsTheNameWhenTheFileIsMissing) {
    World world(WorldConfig{TEST_ASSETS_DIR});
    Image* image = world.createObject("imgPlayerAvatar")->addComponent<Image>();
    image->setSprite("Sprites/Avatar/img_avatar_2");
    // Stops the test here on failure, because the lines below dereference the sprite.
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_NE(image->sprite()->texture, nullptr);
    EXPECT_EQ(image->spriteSize(), Vec2(8, 8));
    EXPECT_EQ(image->sprite()->name, "img_avatar_2");
    image->setSprite("Sprites/Avatar/img_avatar_7");  // not in the fixtures
    EXPECT_EQ(image->spritePath(), "Sprites/Avatar/img_avatar_7");
    EXPECT_EQ(image->sprite()->texture, nullptr);
    image->setSprite("");
    EXPECT_EQ(image->sprite(), nullptr);
}
