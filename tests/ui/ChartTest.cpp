// The circle's and the charts' meshes as the renderer would get them: vertex counts, first and last points,
// colours by angle, and the setters that clamp and mark the mesh for rebuilding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MyTrellisCircle.h"
#include "MyTrellisPieChart.h"
#include "MyTrellisRadarChart.h"
#include "UIClasses.h"
#include "platform/ComponentRegistry.h"
#include "platform/EngineSystems.h"
#include "platform/World.h"
#include "platform/headless/Driver.h"
#include "platform/ui/Canvas.h"
#include "support/SupportComponents.h"

using platform::Vec2;

namespace {

class ChartTest : public ::testing::Test {
  protected:
    // The canvas is built by hand, without a tree, as the charts need only a parent to be laid out
    // and drawn on.
    void SetUp() override {
        platform::registerPlatformComponents();
        registerSupportComponents();
        registerUIClasses();
        world = std::make_unique<platform::World>(platform::WorldConfig{GINRUMMY_ASSETS_DIR});
        platform::installEngineSystems(*world);
        driver = std::make_unique<platform::headless::Driver>(*world);
        canvas = world->createObject("Canvas");
        canvas->setRectLayout({});
        canvas->addComponent<platform::Canvas>();
    }
    // A graphic on a 200 x 120 widget, started (its radius field then holds 120).
    template <class T>
    T* graphic() {
        // The widget's sides differ on purpose, so a test can tell which one the radius is taken
        // from: 120 is the smaller.
        platform::GameObject* object = world->createObject("Chart");
        object->setRectLayout({});
        object->setSizeDelta({200, 120});
        object->setParent(canvas, false);
        T* added = object->addComponent<T>();
        // The component starts within a frame, so this step must come before a test reads or sets
        // anything. It also steps the charts added earlier in the same test.
        driver->step();
        return added;
    }
    // Degrees clockwise from straight up, in [0, 360).
    static float angleOf(Vec2 point) {
        // The arguments are swapped from the usual y, x, which measures from straight up and turns
        // clockwise. The point (60, 0) gives 90 and (0, -60) gives 180, while (-60, 0) gives -90
        // and is lifted to 270.
        float degrees = std::atan2(point.x, point.y) / platform::kDegToRad;
        return degrees < 0 ? degrees + 360 : degrees;
    }
    static float length(Vec2 point) { return std::hypot(point.x, point.y); }

    std::unique_ptr<platform::World> world;
    std::unique_ptr<platform::headless::Driver> driver;
    platform::GameObject* canvas = nullptr;
};

void expectNear(Vec2 expected, Vec2 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3) << "x";
    EXPECT_NEAR(expected.y, actual.y, 1e-3) << "y";
}

}  // namespace

// Every step adds a quad of four vertices. Vertex 1 of a quad is the outer point where the step
// ends and vertex 2 the matching inner point, which is how the tests below index the mesh.
TEST_F(ChartTest, AQuarterArcRunsFromStraightUpClockwiseInOneDegreeSteps) {
    auto* circle = graphic<MyTrellisCircle>();
    EXPECT_FLOAT_EQ(circle->Radius(), 120);  // the smaller side, a diameter
    circle->Degrees(90);
    const auto& mesh = circle->mesh();
    ASSERT_EQ(mesh.vertices().size(), 91u * 4);  // the step at 0 degrees, then 90 more
    expectNear({0, 60}, mesh.vertices()[1].position);
    // With 364 vertices this is index 361, or 90 * 4 + 1: the outer end of the last quad.
    expectNear({60, 0}, mesh.vertices()[mesh.vertices().size() - 3].position);
    // Six indices for each quad, enough for two triangles.
    EXPECT_EQ(mesh.indices().size(), 91u * 6);
    for (size_t quad = 1; quad < 91; ++quad) {
        EXPECT_NEAR(angleOf(mesh.vertices()[quad * 4 + 1].position), static_cast<float>(quad), 1e-2);
        expectNear({0, 0}, mesh.vertices()[quad * 4 + 2].position);  // a disc: inner points at the centre
    }
    // Turned by 90 degrees, the arc starts at the right-hand point.
    circle->Rotation(90);
    expectNear({60, 0}, circle->mesh().vertices()[1].position);
}

TEST_F(ChartTest, ARingKeepsItsInnerEdgeOnTheNearSideAndFlagSettersRedraw) {
    auto* circle = graphic<MyTrellisCircle>();
    circle->IsFill(false);
    circle->Thickness(20);
    // The radius field of 120 is a diameter, so the outer edge lies at 60 and a thickness of 20
    // puts the inner edge at 40. No frame is stepped after the setters, so mesh() itself has to
    // bring the mesh up to date.
    for (size_t quad = 1; quad < circle->mesh().vertices().size() / 4; ++quad)
        EXPECT_NEAR(length(circle->mesh().vertices()[quad * 4 + 2].position), 40, 1e-3);
    circle->Thickness(500);  // thicker than the radius: inner points stay at the centre
    for (size_t quad = 1; quad < circle->mesh().vertices().size() / 4; ++quad)
        EXPECT_NEAR(length(circle->mesh().vertices()[quad * 4 + 2].position), 0, 1e-3);
    // The larger count, taken before the density drops. A lower density means wider steps and
    // therefore fewer vertices.
    const size_t coarse = circle->mesh().vertices().size();
    circle->Density(10);
    EXPECT_LT(circle->mesh().vertices().size(), coarse);
    circle->Thickness(20);
    circle->IsFill(true);
    // Index 6 is vertex 2 of the second quad, an inner point. Filling moves it to the centre
    // although the thickness is still 20.
    EXPECT_NEAR(length(circle->mesh().vertices()[6].position), 0, 1e-3);
}

TEST_F(ChartTest, SettersClampAndAFrameRebuildsOnceWhateverWasChanged) {
    auto* circle = graphic<MyTrellisCircle>();
    struct Case {
        float given, rotation, degrees, density;
    };
    // Each value goes to three setters with different ranges. Rotation and degrees are held to 0
    // to 360 and density to 1 to 200, so 400 becomes 360, 360 and 200, while 45 passes unchanged.
    for (const Case& c : {Case{-10, 0, 0, 1}, Case{400, 360, 360, 200}, Case{45, 45, 45, 45}}) {
        circle->Rotation(c.given);
        circle->Degrees(c.given);
        circle->Density(c.given);
        EXPECT_FLOAT_EQ(circle->Rotation(), c.rotation);
        EXPECT_FLOAT_EQ(circle->Degrees(), c.degrees);
        EXPECT_FLOAT_EQ(circle->Density(), c.density);
    }
    auto* pie = graphic<MyTrellisPieChart>();
    pie->Fill(150);
    EXPECT_FLOAT_EQ(pie->Fill(), 100);
    pie->Fill(-5);
    EXPECT_FLOAT_EQ(pie->Fill(), 0);

    const int before = circle->rebuildCount();
    circle->Radius(80);
    circle->Thickness(5);
    circle->Rotation(10);
    driver->step();
    // The second frame has nothing new to draw and must not rebuild. The three setters above share
    // the single rebuild counted below.
    driver->step();
    EXPECT_EQ(circle->rebuildCount(), before + 1);
}

TEST_F(ChartTest, PieWedgesTakeTheColourOfThePieceTheyCoverUpToTheFill) {
    auto* pie = graphic<MyTrellisPieChart>();
    pie->Fill(50);  // half a turn: red to 108 degrees, green beyond
    const auto& mesh = pie->mesh();
    ASSERT_FALSE(mesh.vertices().empty());
    // Half a turn ends straight down, at the outer point of the last wedge.
    expectNear({0, -60}, mesh.vertices()[mesh.vertices().size() - 3].position);
    float last = 0;
    for (size_t quad = 1; quad < mesh.vertices().size() / 4; ++quad) {
        const platform::UIVertex& end = mesh.vertices()[quad * 4 + 1];
        // A point that has come round to the top again reads as 0 degrees. After the first wedge
        // it counts as 360, so that the angles keep rising.
        const float at = angleOf(end.position) == 0 && quad > 1 ? 360 : angleOf(end.position);
        EXPECT_GE(at + 1e-3f, last) << "a wedge runs backwards at " << quad;
        last = at;
        // A wedge that ends exactly on the border at 108 degrees still belongs to the red piece.
        // The small tolerance allows for rounding in the angle.
        const std::array<std::uint8_t, 4> expected = at <= 108 + 1e-3f
                                                         ? std::array<std::uint8_t, 4>{255, 0, 0, 255}
                                                         : std::array<std::uint8_t, 4>{0, 255, 0, 255};
        EXPECT_EQ(end.color, expected) << at;
        EXPECT_EQ(mesh.vertices()[quad * 4 + 2].color, expected);  // no fading: the centre is coloured too
    }
    EXPECT_NEAR(last, 180, 1e-2);
}

TEST_F(ChartTest, APieStepOverSeveralPiecesDrawsEachInOrderAndOddListsDrawSensibly) {
    auto* pie = graphic<MyTrellisPieChart>();
    pie->Density(1);  // 100-degree steps over pieces of 36 degrees
    pie->Pieces().clear();
    // Ten equal pieces with a different red each, from 0 to 0.9, so the red of a vertex tells
    // which piece it was drawn for.
    for (int i = 0; i < 10; ++i)
        pie->Pieces().push_back({0.1f, {i / 10.0f, 0, 0, 1}});
    // The pieces were changed through a reference, which goes past the setters, so the mesh has to
    // be refreshed explicitly.
    pie->Refresh();
    float last = -1;
    std::vector<std::uint8_t> reds;
    for (size_t quad = 1; quad < pie->mesh().vertices().size() / 4; ++quad) {
        const platform::UIVertex& end = pie->mesh().vertices()[quad * 4 + 1];
        float at = angleOf(end.position);
        // The end of the full turn reads as 0 and becomes 360 here. The margin of one degree keeps
        // a point that repeats the last angle with a little rounding from being pushed a whole
        // turn ahead.
        if (at < last - 1) at += 360;
        EXPECT_GE(at + 1e-3f, last);
        last = at;
        // The wedge ending at `at` belongs to the piece that runs up to it.
        const int piece = std::min(9, static_cast<int>(std::ceil(at / 36 - 1e-3)) - 1);
        // A wedge ending at 100 degrees lies in piece 2, which runs from 72 to 108, and its red is
        // 0.2 * 255 = 51. A wedge ending at 0 would come out as piece -1, hence the lower bound of
        // 0.
        EXPECT_EQ(end.color[0], static_cast<std::uint8_t>(std::lround(std::max(0, piece) / 10.0f * 255)))
            << at;
    }
    EXPECT_NEAR(last, 360, 1e-2);

    pie->Pieces() = {{-0.5f, {1, 1, 1, 1}}, {1, {0, 0, 1, 1}}};  // a negative piece takes no room
    pie->Refresh();
    for (size_t quad = 0; quad < pie->mesh().vertices().size() / 4; ++quad) {
        const auto& vertices = pie->mesh().vertices();
        const Vec2 q = vertices[quad * 4].position, p = vertices[quad * 4 + 1].position;
        // The cross product of the two outer points is twice the area of the triangle they form
        // with the centre. Wedges near zero cover nothing, so their colour is left unchecked.
        if (std::abs(q.x * p.y - q.y * p.x) < 1e-3f) continue;  // a wedge without area
        EXPECT_EQ(vertices[quad * 4 + 1].color, (std::array<std::uint8_t, 4>{0, 0, 255, 255}));
    }
    pie->Pieces().clear();
    pie->Refresh();
    EXPECT_TRUE(pie->mesh().vertices().empty());
}

TEST_F(ChartTest, ATransparentPieFadesEachWedgeToTheCentre) {
    auto* pie = graphic<MyTrellisPieChart>();
    pie->IsTransparency(true);
    const auto& mesh = pie->mesh();
    for (size_t quad = 0; quad < mesh.vertices().size() / 4; ++quad) {
        // The centre loses its colour as well as its alpha, while the outer edge stays opaque.
        // Blending between the vertices produces the fade.
        EXPECT_EQ(mesh.vertices()[quad * 4 + 2].color, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
        EXPECT_EQ(mesh.vertices()[quad * 4 + 1].color[3], 255);
    }
}

TEST_F(ChartTest, RadarSpokesStandWholeDegreesApartAndNoValuesGiveOnlyTheCentre) {
    auto* radar = graphic<MyTrellisRadarChart>();
    struct Case {
        std::vector<float> values;
        int spacing;
    };
    // The spacing is 360 divided by the number of values, cut to whole degrees. Seven values give
    // 51 instead of 51.43, so the last spoke stands at 306 and the closing gap is 54.
    for (const Case& c : {Case{std::vector<float>(6, 1), 60}, Case{{1, 0.5f, 1, 0.5f, 1, 0.5f, 1}, 51}}) {
        radar->Verticles() = c.values;
        radar->Refresh();
        const auto& mesh = radar->mesh();
        const size_t n = c.values.size();
        ASSERT_EQ(mesh.vertices().size(), n + 1);
        EXPECT_EQ(mesh.indices().size(), n * 6);
        for (size_t k = 0; k < n; ++k) {
            // The first spoke points straight up, where a tiny rounding error to the left would
            // read as almost 360 instead of 0. Its angle is therefore not compared.
            if (k > 0) {
                EXPECT_NEAR(angleOf(mesh.vertices()[k].position), static_cast<float>(k * c.spacing), 1e-2);
            }
            // A value scales its spoke against the outer radius of 60, so 0.5 ends at 30.
            EXPECT_NEAR(length(mesh.vertices()[k].position), 60 * c.values[k], 1e-3);
        }
        expectNear({0, 0}, mesh.vertices()[n].position);
    }
    radar->Verticles().clear();
    radar->Refresh();
    EXPECT_EQ(radar->mesh().vertices().size(), 1u);
    EXPECT_TRUE(radar->mesh().indices().empty());
}
