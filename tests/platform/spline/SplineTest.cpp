/*
 * Tests curves and what moves along them. SplinePath turns control points into a curve on which a
 * fraction from 0 to 1 measures distance, SplineFollower places an object on such a path by
 * fraction or by speed, and BendCurve is a separate curve given by a foot, a handle and a top.
 * Many checks run over tables of shapes and compare the curve with properties it must have, such
 * as even spacing and unit tangents, and not with stored points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtx/norm.hpp>

#include "platform/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/spline/BendCurve.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePath.h"

using namespace engine;

namespace {

// The tightest distance accepted between positions. Checks that go through the measured length or
// a rotation allow 1e-3 instead, because more rounding gathers there.
constexpr float near = 1e-4f;

// A macro and not a function, so that a failure is reported at the line of the test that used it.
// The arguments are evaluated a second time for the message if the check fails.
#define EXPECT_VEC3_NEAR(a, b, tolerance) EXPECT_LT(glm::distance((a), (b)), (tolerance)) << "apart by " << glm::distance((a), (b))

struct PathCase {
    const char* name;
    std::vector<glm::vec3> points;
    bool closed;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as PathCase.
// Failures then show the name of the case.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

// Some tests pick entries by index, 2 for the zigzag and 3 for the closed loop, so new shapes
// belong at the end.
const std::vector<PathCase> paths{
    {"StraightTwoPoints", {{0, 0, 0}, {10, 0, 0}}, false},
    {"UnevenlySpacedPoints", {{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 4}, {9, 0, 5}, {9.2f, 0, 5.1f}}, false},
    {"ZigZag", {{0, 0, 0}, {2, 0, 2}, {4, 0, 0}, {6, 0, 2}, {8, 0, 0}}, false},
    {"DriveThruLoop", {{0, 0, 0}, {10, 0, 0}, {10, 0, 6}, {0, 0, 6}}, true},
    {"RisingCorner", {{0, 0, 0}, {3, 1, 0}, {3, 2, 3}}, false},
};

class SplineTest : public ::testing::Test {
protected:
    // The order of these members matters: the scene comes from the runtime, the object from the
    // scene and the path from the object.
    Runtime runtime;
    Scene& scene = runtime.NewActiveScene("Test", 1);
    SceneObject* pathObject = scene.CreateObject("road");
    SplinePath* path = pathObject->AddComponent<SplinePath>();

    void Use(const PathCase& c) {
        path->SetPoints(c.points);
        path->SetClosed(c.closed);
    }
};

class SplineShapes : public SplineTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(SplineShapes, StartsAndEndsOnItsEndPoints) {
    Use(GetParam());
    const auto& points = GetParam().points;
    EXPECT_VEC3_NEAR(path->Evaluate(0), points.front(), near);
    // A closed path comes back to its first point at 1, so the last control point is not its end.
    EXPECT_VEC3_NEAR(path->Evaluate(1), GetParam().closed ? points.front() : points.back(), 1e-3f);
}

TEST_P(SplineShapes, PassesThroughEveryControlPoint) {
    Use(GetParam());
    for (const glm::vec3& point : GetParam().points) {
        float closest = 1e9f;
        // Samples the curve at 4001 fractions and keeps the smallest distance to the control
        // point. Samples lie about length / 4000 apart, so the nearest is within about length /
        // 8000 of a point on the curve, well inside the limit of length / 1000.
        for (int i = 0; i <= 4000; ++i) closest = std::min(closest, glm::distance(path->Evaluate(float(i) / 4000), point));
        EXPECT_LT(closest, path->length() / 1000) << "misses (" << point.x << ", " << point.y << ", " << point.z << ")";
    }
}

// The way along the curve between two fractions, walked in small chords so corners are not cut.
float Walk(const SplinePath& path, float from, float to) {
    constexpr int chords = 20;
    float walked = 0;
    for (int i = 0; i < chords; ++i)
        walked += glm::distance(path.Evaluate(from + (to - from) * float(i) / chords),
                                path.Evaluate(from + (to - from) * float(i + 1) / chords));
    return walked;
}

TEST_P(SplineShapes, EqualStepsOfTAreEqualDistancesAlongTheCurve) {
    Use(GetParam());
    // Cuts the path into 50 equal steps of t and walks each in 20 chords. A plain curve parameter
    // would move faster through long segments than through short ones; here each step must be
    // within 2% of a fiftieth of the length.
    constexpr int steps = 50;
    float expected = path->length() / steps;
    float walked = 0;
    for (int i = 0; i < steps; ++i) {
        float step = Walk(*path, float(i) / steps, float(i + 1) / steps);
        walked += step;
        EXPECT_NEAR(step, expected, expected * 0.02f) << "step " << i;
    }
    // The sum is checked more tightly than the single steps, so small errors that all lean the
    // same way would show.
    EXPECT_NEAR(walked, path->length(), path->length() * 0.005f);
}

TEST_P(SplineShapes, TangentIsAUnitVectorAlongTheWayOfTravel) {
    Use(GetParam());
    // Stops at 0.99 because the check looks 0.005 further on. From 1 an open path would clamp to
    // the same point, leaving a zero vector that cannot be normalised.
    for (float t : {0.0f, 0.2f, 0.5f, 0.8f, 0.99f}) {
        glm::vec3 tangent = path->Tangent(t);
        EXPECT_NEAR(glm::length(tangent), 1, 1e-4f);
        glm::vec3 ahead = path->Evaluate(t + 0.005f) - path->Evaluate(t);
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.99
        // allows about 8 degrees. A tangent pointing backwards would give a negative value.
        EXPECT_GT(glm::dot(tangent, glm::normalize(ahead)), 0.99f) << "at t = " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(Spline, SplineShapes, ::testing::ValuesIn(paths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplineTest, StraightPathLengthIsTheDistanceBetweenItsEnds) {
    // The stretches are 3 and 5 long, 8 in all. A quarter of that is 2, which from z = 1 leads to
    // z = 3, inside the first stretch although there are three points.
    path->SetPoints(std::vector<glm::vec3>{{1, 0, 1}, {1, 0, 4}, {1, 0, 9}});
    EXPECT_NEAR(path->length(), 8, 1e-3f);
    EXPECT_VEC3_NEAR(path->Evaluate(0.25f), glm::vec3(1, 0, 3), 1e-3f);
}

TEST_F(SplineTest, OpenPathClampsAndClosedPathWraps) {
    // On the closed loop, 1.25 is a quarter into the second lap and -0.25 is a quarter before the
    // start, the same as 0.75.
    Use(paths[3]);
    EXPECT_VEC3_NEAR(path->Evaluate(1.25f), path->Evaluate(0.25f), 1e-3f);
    EXPECT_VEC3_NEAR(path->Evaluate(-0.25f), path->Evaluate(0.75f), 1e-3f);
    // The zigzag is open, so fractions beyond either end stay on that end point.
    Use(paths[2]);
    EXPECT_VEC3_NEAR(path->Evaluate(1.5f), paths[2].points.back(), near);
    EXPECT_VEC3_NEAR(path->Evaluate(-1), paths[2].points.front(), near);
}

TEST_F(SplineTest, RepeatedPointsDoNotBreakTheCurve) {
    path->SetPoints(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 4}});
    // Neighbouring duplicates are dropped when the points are set, so five become three. Segments
    // of no length could otherwise lead to a division by zero and to NaN.
    EXPECT_EQ(path->points().size(), 3u);
    for (int i = 0; i <= 20; ++i) {
        glm::vec3 point = path->Evaluate(float(i) / 20);
        EXPECT_FALSE(std::isnan(point.x) || std::isnan(point.z)) << "at step " << i;
    }
    EXPECT_NEAR(glm::length(path->Tangent(0.5f)), 1, 1e-4f);
}

TEST_F(SplineTest, PathsWithFewPointsAnswerSensibly) {
    pathObject->transform()->SetPosition({3, 0, 3});
    // Without points the path still answers with a usable position, so callers need not check for
    // an empty path.
    EXPECT_VEC3_NEAR(path->Evaluate(0.5f), glm::vec3(3, 0, 3), near) << "no points: the object's place";
    EXPECT_EQ(path->length(), 0);
    path->SetPoints(std::vector<glm::vec3>{{1, 2, 3}});
    EXPECT_VEC3_NEAR(path->Evaluate(0.7f), glm::vec3(1, 2, 3), near);
    // One point gives no direction of travel, yet the tangent must still have length 1 so that it
    // can be used for a rotation.
    EXPECT_NEAR(glm::length(path->Tangent(0.7f)), 1, 1e-4f);
}

TEST_F(SplineTest, LocalPathMovesTurnsAndScalesWithItsObject) {
    path->SetPoints(std::vector<glm::vec3>{{0, 0, 0}, {0, 0, 5}});
    path->SetSpace(SplineSpace::Local);
    pathObject->transform()->SetPosition({10, 0, 0});
    pathObject->transform()->SetEulerAngles({0, 90, 0});   // +Z turns toward +X
    pathObject->transform()->SetLocalScale(glm::vec3(2));
    // The local end (0, 0, 5) is doubled to 10, turned onto +X and moved by 10, which gives x =
    // 20. The start lies at x = 10, so the length below is 10 and not the local 5.
    EXPECT_VEC3_NEAR(path->Evaluate(1), glm::vec3(20, 0, 0), 1e-3f);
    EXPECT_VEC3_NEAR(path->Tangent(0.5f), glm::vec3(1, 0, 0), 1e-3f);
    EXPECT_NEAR(path->length(), 10, 1e-3f);
}

class SplineFollowerTest : public SplineTest {
protected:
    SceneObject* car = scene.CreateObject("car");
    SplineFollower* follower = car->AddComponent<SplineFollower>();

    // Runs after the members are built and before each test. The path has one corner, so the
    // direction changes along the way and a follower that did not turn would be noticed.
    void SetUp() override {
        path->SetPoints(std::vector<glm::vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
        follower->path = path;
    }
};

TEST_F(SplineFollowerTest, FractionPlacesTheObjectOnThePathFacingAlongIt) {
    for (double fraction : {0.0, 0.3, 0.5, 0.75, 1.0}) {
        follower->SetFraction(fraction);
        // No frame is stepped in between: SetFraction must place and turn the object at once.
        EXPECT_VEC3_NEAR(car->transform()->position(), path->Evaluate(float(fraction)), near) << fraction;
        EXPECT_VEC3_NEAR(car->transform()->forward(), path->Tangent(float(fraction)), 1e-3f) << fraction;
    }
}

TEST_F(SplineFollowerTest, FractionIsClampedOnAnOpenPathAndWrapsWhenLooping) {
    follower->SetFraction(1.4);
    // On an open path the stored fraction itself is clamped, not only the position derived from
    // it.
    EXPECT_EQ(follower->fraction(), 1.0);
    follower->SetFraction(-0.2);
    EXPECT_EQ(follower->fraction(), 0.0);
    follower->loop = true;
    follower->SetFraction(1.25);
    // With loop set, the whole lap is dropped and the rest kept, so 1.25 becomes 0.25.
    EXPECT_DOUBLE_EQ(follower->fraction(), 0.25);
}

TEST_F(SplineFollowerTest, WithoutFaceForwardTheRotationIsLeftAlone) {
    follower->faceForward = false;
    car->transform()->SetEulerAngles({0, 30, 0});
    glm::quat before = car->transform()->rotation();
    follower->SetFraction(0.8);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(car->transform()->rotation(), before)), 1, 1e-5f);
}

TEST_F(SplineFollowerTest, SpeedDrivesItAlongAndStopsAtTheEnd) {
    follower->speed = path->length() / 2;   // the whole path in two seconds
    // 64 frames of 1/64 second make one second, half of the two the path takes. The step is a
    // power of two, so the frame times add up without rounding.
    runtime.StepFrames(64, 1.0f / 64);
    EXPECT_NEAR(follower->fraction(), 0.5, 0.01);
    EXPECT_VEC3_NEAR(car->transform()->position(), path->Evaluate(float(follower->fraction())), near);
    // Two more seconds would lead to 1.5; the follower must stop at exactly 1 instead.
    runtime.StepFrames(128, 1.0f / 64);
    EXPECT_EQ(follower->fraction(), 1.0);
}

TEST_F(SplineFollowerTest, LoopingFollowerComesRoundAgain) {
    follower->speed = path->length() / 2;
    follower->loop = true;
    // At half a path per second, 2.5 seconds come to 1.25 laps, which leaves a fraction of 0.25.
    runtime.StepFrames(160, 1.0f / 64);   // two and a half seconds: one lap and a quarter
    EXPECT_NEAR(follower->fraction(), 0.25, 0.01);
}

TEST_F(SplineFollowerTest, KeepsToALocalPathWhoseObjectMoves) {
    path->SetSpace(SplineSpace::Local);
    follower->SetFraction(0.5);
    runtime.StepFrames(1);
    // Only the path's object moves. The follower has no speed and its fraction does not change, so
    // it has to place the car again during the frame to end up at y = 5.
    pathObject->transform()->SetPosition({0, 5, 0});
    runtime.StepFrames(1);
    EXPECT_VEC3_NEAR(car->transform()->position(), path->Evaluate(0.5f), near);
    EXPECT_NEAR(car->transform()->position().y, 5, near);
}

TEST(BendCurve, StartsAtTheFootAndEndsAtTheTop) {
    BendCurve curve({0, 0, 0}, {0, 3, 0}, {0, 2.5f, -1.4f});
    EXPECT_VEC3_NEAR(curve.Point(0), glm::vec3(0, 0, 0), near);
    EXPECT_VEC3_NEAR(curve.Point(1), glm::vec3(0, 2.5f, -1.4f), near);
    // Values outside 0 to 1 are clamped to the foot and the top, so the curve is not continued
    // past its ends.
    EXPECT_VEC3_NEAR(curve.Point(-1), curve.Point(0), near);
    EXPECT_VEC3_NEAR(curve.Point(2), curve.Point(1), near);
    EXPECT_VEC3_NEAR(curve.Tangent(0), glm::vec3(0, 1, 0), 1e-3f) << "leaves the foot toward the handle";
}

struct BendShape {
    const char* name;
    glm::vec3 start, handle, end;
};

// Serves BendShape as the overload above serves PathCase.
void PrintTo(const BendShape& c, std::ostream* out) { *out << c.name; }

class BendCurveSpacing : public ::testing::TestWithParam<BendShape> {};

TEST_P(BendCurveSpacing, ItemsAtEqualStepsStayEvenlySpaced) {
    const BendShape& c = GetParam();
    BendCurve curve(c.start, c.handle, c.end);
    // Equal steps of the parameter must be equal distances, so stacked items neither bunch up nor
    // spread out as the curve bends. The gaps are straight lines while the length follows the
    // curve, and the 2% allowed covers that small difference too.
    constexpr int items = 12;
    float expected = curve.length() / items;
    for (int i = 0; i < items; ++i) {
        float gap = glm::distance(curve.Point(float(i) / items), curve.Point(float(i + 1) / items));
        EXPECT_NEAR(gap, expected, expected * 0.02f) << "gap " << i;
    }
}

// The first two shapes are straight lines with the handle on one end, where a plain curve
// parameter would creep near that end and bunch the items there. The others bend backwards and
// sideways.
INSTANTIATE_TEST_SUITE_P(BendCurve, BendCurveSpacing, ::testing::Values(
    BendShape{"StandingStraightHandleAtFoot", {0, 0, 0}, {0, 0, 0}, {0, 4, 0}},
    BendShape{"StandingStraightHandleAtTop", {0, 0, 0}, {0, 4, 0}, {0, 4, 0}},
    BendShape{"LeaningBackWhileWalking", {0, 0, 0}, {0, 4.6f, 0}, {0, 4.6f, -2.6f}},
    BendShape{"SidewaysBend", {0, 0, 0}, {1, 2, 0}, {-1, 3, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BendCurve, TangentStaysAUnitVectorWhereTheHandleSitsOnAnEnd) {
    // The direction from the foot to the handle has no length here, so the tangent has to come
    // from the rest of the curve, which runs straight up.
    BendCurve atFoot({0, 0, 0}, {0, 0, 0}, {0, 4, 0});
    EXPECT_VEC3_NEAR(atFoot.Tangent(0), glm::vec3(0, 1, 0), 1e-4f);
    // All three points coincide, so there is no direction at all. The point must still be right
    // and the tangent still have length 1, not NaN.
    BendCurve collapsed({1, 1, 1}, {1, 1, 1}, {1, 1, 1});
    EXPECT_VEC3_NEAR(collapsed.Point(0.5f), glm::vec3(1, 1, 1), near);
    EXPECT_NEAR(glm::length(collapsed.Tangent(0.5f)), 1, 1e-5f);
}

}  // namespace
