/*
 * Builds small object trees, lets a frame run and compares where the children end up with
 * positions worked out by hand. The first tests use a row, a column or a grid alone; later ones
 * add a fitter, which turns the preferred size of a group or text into the object's own size.
 * Component settings take effect in the frame step, so checks of a new layout come after
 * `frames(1)`. The last test builds a bare world instead and steps it itself, to show what happens
 * before the layout system is there.
 */
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {
// Where a child sits inside its group: offsets from the group's left and top edges, and its size.
struct Placement {
    float left, top, width, height;
};

// The y axis points up, so the top offset is the group's upper edge minus the child's. Both
// rectangles are in the group's space, which keeps the group's pivot and place on screen out of
// the result. An offset turns negative when the child sticks out past that edge.
Placement placement(const GameObject& child, const GameObject& group) {
    Rect box = boundsIn(child, group);
    Rect area = group.rect();
    return {box.xMin() - area.xMin(), area.yMax() - box.yMax(), box.width, box.height};
}

::testing::AssertionResult placedAt(Placement expected, Placement actual) {
    // Thirds of 160 have no exact float value, hence the tolerance. It stays far below a pixel, so
    // padding or spacing that is off by one still fails.
    auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    if (near(expected.left, actual.left) && near(expected.top, actual.top) &&
        near(expected.width, actual.width) && near(expected.height, actual.height))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected left " << expected.left << " top " << expected.top << " size " << expected.width
           << "x" << expected.height << ", got left " << actual.left << " top " << actual.top << " size "
           << actual.width << "x" << actual.height;
}

struct Layouts : WidgetFixture {
    // The anchors meet in the parent's centre, so `ownSize` is the child's real size until a group
    // changes it. A `LayoutElement` is added only if a preferred value is zero or more, so a test
    // that fetches the element must pass one. A -1 on one axis, as in {-1, 50}, states no
    // preference there.
    GameObject* item(GameObject* parent, Vec2 ownSize, Vec2 preferred = {-1, -1}) {
        GameObject* child = world.createObject("item", parent);
        child->setRectLayout({{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, ownSize});
        if (preferred.x >= 0 || preferred.y >= 0) {
            auto* element = child->addComponent<LayoutElement>();
            element->preferredWidth = preferred.x;
            element->preferredHeight = preferred.y;
        }
        return child;
    }
};
}  // namespace

TEST_F(Layouts, ARowPlacesChildrenWithPaddingSpacingAlignmentAndSizeControl) {
    struct Case {
        const char* name;
        bool control, expand;
        Alignment alignment;
        std::vector<Placement> expected;
    };
    const float third = 160.0f / 3;  // the 160 px left over, shared by three expanding children
    // Padding of 10 left, 20 right and 5 above and below leaves 470 x 90 of the 500 x 100 group.
    // Three preferred widths and two gaps take 310, which leaves 160 to share out. Centring puts
    // half of that before the first child: 10 + 80 = 90. At their own sizes the children take 250
    // and end 20 short of the right edge: 500 - 20 - 250 = 230.
    const Case cases[] = {
        {"control and expand",
         true,
         true,
         Alignment::UpperLeft,
         {{10, 5, 100 + third, 90},
          {115 + third, 5, 100 + third, 90},
          {220 + 2 * third, 5, 100 + third, 90}}},
        {"control, centred",
         true,
         false,
         Alignment::MiddleCenter,
         {{90, 30, 100, 40}, {195, 30, 100, 40}, {300, 30, 100, 40}}},
        // Sizes the group does not control are the children's own (80x30), not their preferred ones.
        {"own sizes, lower right",
         false,
         false,
         Alignment::LowerRight,
         {{230, 65, 80, 30}, {315, 65, 80, 30}, {400, 65, 80, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* group = widget("Container", nullptr, {500, 100});
        auto* row = group->addComponent<HorizontalLayoutGroup>();
        row->padding = {10, 20, 5, 5};
        row->spacing = 5;
        row->childAlignment = c.alignment;
        row->childControlWidth = row->childControlHeight = c.control;
        row->childForceExpandWidth = row->childForceExpandHeight = c.expand;
        std::vector<GameObject*> children;
        for (int i = 0; i < 3; ++i)
            children.push_back(item(group, {80, 30}, {100, 40}));
        frames(1);
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_TRUE(placedAt(c.expected[i], placement(*children[i], *group))) << "child " << i;
        // Each case has its own group, gone before the next is built, so no child or setting
        // carries over.
        world.destroy(group);
        frames(1);
    }
}

TEST_F(Layouts, AColumnStacksRowsAndLeavesOutInactiveAndIgnoredChildren) {
    GameObject* group = widget("Content", nullptr, {300, 400});
    auto* column = group->addComponent<VerticalLayoutGroup>();
    column->padding = {10, 10, 10, 10};
    column->spacing = 8;
    // The rows and gaps need 166 of the 380 px inside the padding. With expansion on, the other
    // 214 would be shared out and the rows would not stay 50 high.
    column->childForceExpandHeight = false;
    GameObject* first = item(group, {50, 50}, {-1, 50});
    GameObject* hidden = item(group, {50, 50}, {-1, 50});
    hidden->setActive(false);
    GameObject* loose = item(group, {50, 50}, {-1, 50});
    loose->getComponent<LayoutElement>()->ignoreLayout = true;
    // A group that placed this child would overwrite both its position and its size, so the odd
    // offset and the 50 x 50 must come through the frame unchanged.
    loose->setAnchoredPosition({7, 9});
    GameObject* second = item(group, {50, 50}, {-1, 50});
    GameObject* third = item(group, {50, 50}, {-1, 50});
    frames(1);
    // The width is 300 less 10 px of padding on either side, whatever the child's own 50. Tops are
    // 50 + 8 apart: 10, 68, 126. A gap kept for the hidden or the ignored child would push the
    // second row further down.
    EXPECT_TRUE(placedAt({10, 10, 280, 50}, placement(*first, *group)));
    EXPECT_TRUE(placedAt({10, 68, 280, 50}, placement(*second, *group)));
    EXPECT_TRUE(placedAt({10, 126, 280, 50}, placement(*third, *group)));
    EXPECT_EQ(loose->anchoredPosition(), Vec2(7, 9));
    EXPECT_EQ(loose->sizeDelta(), Vec2(50, 50));

    // A row shown again takes its place between the others by the next frame.
    hidden->setActive(true);
    frames(1);
    EXPECT_TRUE(placedAt({10, 68, 280, 50}, placement(*hidden, *group)));
    // The row that returned sits at 68, between its siblings, which moves the last one by 58, from
    // 126 to 184. Order follows the list of children, not the time of activation.
    EXPECT_TRUE(placedAt({10, 184, 280, 50}, placement(*third, *group)));
}

TEST_F(Layouts, AGridFillsCellsFromItsStartCorner) {
    struct Case {
        const char* name;
        GridCorner corner;
        GridConstraint constraint;
        Alignment alignment;
        float width;
        Placement firstCell, lastCell;
    };
    // Cells step by 110 across and 55 down from the padding at 10, 20. With three columns the
    // fifth cell is second in the second row: 10 + 110 = 120 and 20 + 55 = 75. From the right, the
    // first cell takes the third column, at 230. Centring a 320 px block in 390 px adds 35 to the
    // left: 45. At width 250 there are 240 px for cells: two columns need 210 and three need 320,
    // so the fifth cell opens a third row at 20 + 110 = 130.
    const Case cases[] = {
        {"three columns",
         GridCorner::UpperLeft,
         GridConstraint::FixedColumnCount,
         Alignment::UpperLeft,
         400,
         {10, 20, 100, 50},
         {120, 75, 100, 50}},
        {"from the right",
         GridCorner::UpperRight,
         GridConstraint::FixedColumnCount,
         Alignment::UpperLeft,
         400,
         {230, 20, 100, 50},
         {120, 75, 100, 50}},
        {"from the bottom, centred",
         GridCorner::LowerLeft,
         GridConstraint::FixedColumnCount,
         Alignment::UpperCenter,
         400,
         {45, 75, 100, 50},
         {155, 20, 100, 50}},
        {"as many columns as fit",
         GridCorner::UpperLeft,
         GridConstraint::Flexible,
         Alignment::UpperLeft,
         250,
         {10, 20, 100, 50},
         {10, 130, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* group = widget("Grid", nullptr, {c.width, 300});
        auto* grid = group->addComponent<GridLayoutGroup>();
        grid->padding = {10, 0, 20, 0};
        grid->cellSize = {100, 50};
        grid->spacing = {10, 5};
        grid->startCorner = c.corner;
        grid->constraint = c.constraint;
        grid->constraintCount = 3;
        grid->childAlignment = c.alignment;
        // The children's own 10 x 10 differs from the cell size, so a cell that was moved but not
        // resized would fail.
        std::vector<GameObject*> cells;
        for (int i = 0; i < 5; ++i)
            cells.push_back(item(group, {10, 10}));
        frames(1);
        EXPECT_TRUE(placedAt(c.firstCell, placement(*cells.front(), *group)));
        EXPECT_TRUE(placedAt(c.lastCell, placement(*cells.back(), *group)));
        world.destroy(group);
        frames(1);
    }
}

TEST_F(Layouts, AFitterSizesAGridToItsCells) {
    GameObject* group = widget("Grid", nullptr, {10, 10});
    auto* grid = group->addComponent<GridLayoutGroup>();
    grid->padding = {10, 0, 20, 0};
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = group->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 5; ++i)
        item(group, {10, 10});
    frames(1);
    // Across: 10 + 3 x 100 + 2 x 10 = 330. Down: 20 + 2 x 50 + 5 = 125. The starting width of 10
    // has no say, as the column count is fixed.
    EXPECT_EQ(group->size(), Vec2(330, 125));
}

TEST_F(Layouts, AFitterSizesATextToItsPreferredSizeAboutItsPivot) {
    GameObject* label = widget("txtCoinBet", nullptr, {10, 10});
    // The pivot keeps its place when the size changes. With it on the left edge, in the middle of
    // the screen, the text grows to the right only and its left edge stays at 960.
    label->setPivot({0, 0.5f});
    auto* text = label->addComponent<Text>();
    text->fontSize = 40;
    text->text = "Hello";
    auto* fitter = label->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    frames(1);
    EXPECT_EQ(label->size(), Vec2(100, 50));  // 5 glyphs of 20 px; one line of 50 px
    EXPECT_FLOAT_EQ(screenBounds(*label).xMin(), 960);

    // A change shows by the next frame, not before.
    text->text = "Hello\nworld!";
    EXPECT_EQ(label->size(), Vec2(100, 50));
    frames(1);
    // The longest line sets the width: "world!" has 6 glyphs of 20 px. Two lines of 50 px set the
    // height.
    EXPECT_EQ(label->size(), Vec2(120, 100));
}

TEST_F(Layouts, AToastGrowsWithItsTextUpToAWidthLimitThenWraps) {
    // The toast's container: bottom-centre pivot, 20 px padding round a wrapping text.
    GameObject* container = world.createObject("Container", canvas);
    container->setRectLayout({{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {500, 80}});
    auto* element = container->addComponent<LayoutElement>();
    element->minWidth = element->minHeight = 80;
    auto* row = container->addComponent<HorizontalLayoutGroup>();
    row->padding = {20, 20, 20, 20};
    row->childAlignment = Alignment::MiddleCenter;
    auto* fitter = container->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    GameObject* label = world.createObject("Text", container);
    label->setRectLayout({});
    auto* text = label->addComponent<Text>();
    text->fontSize = 40;
    text->alignment = Alignment::MiddleCenter;

    text->text = "Hi";
    frames(1);
    EXPECT_EQ(container->size(), Vec2(80, 90));  // the minimum width holds; 50 px of text and the padding
    EXPECT_FLOAT_EQ(screenBounds(*container).yMin(), 40);

    std::string longText;
    for (int i = 0; i < 20; ++i)
        longText += i ? " abcd" : "abcd";  // 99 characters: 1980 px on one line
    text->text = longText;
    frames(1);
    // With no limit set yet, the text stays on one line: 1980 + 2 x 20 = 2020.
    EXPECT_EQ(container->size(), Vec2(2020, 90));

    // The element's value takes precedence over the width the row works out from its child.
    // Padding leaves 1784 px, room for 89 glyphs, and 18 words with their spaces are exactly 89,
    // so the last two words wrap.
    element->preferredWidth = 1824;  // 95 % of the reference width
    frames(1);
    EXPECT_FLOAT_EQ(container->size().x, 1824);
    EXPECT_EQ(text->lines().size(), 2u);
    // Two lines and the padding: 2 x 50 + 40. The height depends on the width settled in the same
    // frame; measured against the old width it would still be 90.
    EXPECT_FLOAT_EQ(container->size().y, 140);

    element->resetPreferredWidth();
    frames(1);
    EXPECT_EQ(container->size(), Vec2(2020, 90));
}

TEST_F(Layouts, NestedGroupsUseTheSizesOfTheGroupsInside) {
    GameObject* column = widget("pnlList", nullptr, {10, 10});
    column->setPivot({0, 1});
    auto* vertical = column->addComponent<VerticalLayoutGroup>();
    vertical->spacing = 10;
    vertical->childControlWidth = vertical->childControlHeight = true;
    // Without expansion a row keeps its preferred width, so the first stays 64 wide in a column of
    // 98.
    vertical->childForceExpandWidth = vertical->childForceExpandHeight = false;
    auto* fitter = column->addComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int r = 0; r < 2; ++r) {
        // The row has no `LayoutElement`, so its preferred size can come only from the horizontal
        // group added to it below.
        GameObject* row = item(column, {10, 10});
        auto* horizontal = row->addComponent<HorizontalLayoutGroup>();
        horizontal->spacing = 4;
        horizontal->childForceExpandWidth = horizontal->childForceExpandHeight = false;
        for (int i = 0; i < r + 2; ++i)
            item(row, {10, 10}, {30, 20});
        rows.push_back(row);
    }
    frames(1);
    EXPECT_EQ(column->size(), Vec2(98, 50));  // the wider row: 3 x 30 + 2 x 4
    EXPECT_TRUE(placedAt({0, 0, 64, 20}, placement(*rows[0], *column)));
    EXPECT_TRUE(placedAt({0, 30, 98, 20}, placement(*rows[1], *column)));
    // Third item in its row: 2 x (30 + 4) = 68.
    EXPECT_TRUE(placedAt({68, 0, 30, 20}, placement(*rows[1]->child(2), *rows[1])));
}

// Uses a plain `World`, not the fixture, so that the group exists before the layout system does.
TEST(LayoutSystem, ControllersMadeBeforeTheSystemWasInstalledAreLaidOutToo) {
    World world;
    GameObject* group = world.createObject("Content");
    group->setRootSize({200, 200});
    auto* column = group->addComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    GameObject* child = world.createObject("row", group);
    child->setRectLayout({});
    world.step(0.02f);
    EXPECT_EQ(child->size(), Vec2(100, 100));  // nothing lays it out yet

    installWidgetSystems(world);
    installWidgetSystems(world);  // a second call changes nothing
    EXPECT_EQ(world.system<LayoutSystem>()->controllerCount(), 1u);
    world.step(0.02f);
    // The column stretches the child to its full width. The child has no preferred height and gets
    // no spare height, so it ends up 0 high.
    EXPECT_EQ(child->size(), Vec2(200, 0));
    column->setEnabled(false);
    EXPECT_EQ(world.system<LayoutSystem>()->controllerCount(), 0u);
}
