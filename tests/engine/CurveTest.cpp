#include "support/TestEngine.h"
#include "engine/assets/Curve.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Curve;
using engine::Keyframe;

TEST(Curve, FlatTangentsEaseInAndOut) {
    const Curve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(ease.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.15625f);   // smoothstep(0.25) = 3/16 - 2/64
    EXPECT_FLOAT_EQ(ease.Evaluate(2.0f), 1.0f);
}

TEST(Curve, MatchingTangentsGiveAStraightLine) {
    const Curve line = Curve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f}) EXPECT_FLOAT_EQ(line.Evaluate(t), 2.0f + 2.0f * (t - 1.0f)) << t;
}

TEST(Curve, TangentsShapeTheSegment) {
    // An out-tangent of 4 over a span of 1: the Hermite term h10 * 4 lifts the middle by 0.5.
    const Curve bump({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(bump.Evaluate(0.5f), 0.5f);
    const Curve threeKeys({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(threeKeys.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(threeKeys.Evaluate(1.5f), 0.5f);
}

TEST(Curve, IsClampedOutsideItsKeys) {
    const Curve curve({{1.0f, 3.0f, 5.0f, 5.0f}, {2.0f, 7.0f, 5.0f, 5.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-10.0f), 3.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), 7.0f);
    EXPECT_FLOAT_EQ(Curve::Constant(0.4f).Evaluate(123.0f), 0.4f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(0.5f), 0.0f);
}

TEST(Curve, IsReadFromAJsonFile) {
    testing_support::TestEngine test;
    test.WriteAsset("Curves/Slow.json",
                    R"({"keys": [{"time": 0, "value": 1, "outTangent": -1}, {"time": 1, "value": 0.2, "inTangent": 0}]})");
    const auto curve = test.engine->Resources().Load<Curve>("Curves/Slow");
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->Keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve->Keys()[0].outTangent, -1.0f);
    EXPECT_FLOAT_EQ(curve->Keys()[0].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(1.0f), 0.2f);
}

struct BadCurve {
    const char* name;
    const char* json;
    const char* mentions;
};

void PrintTo(const BadCurve& c, std::ostream* out) { *out << c.name; }

class BadCurves : public testing::TestWithParam<BadCurve> {};

TEST_P(BadCurves, AreOneLineNamingTheFileAndTheKey) {
    testing_support::TestEngine test;
    test.WriteAsset("Curves/Bad.json", GetParam().json);
    testing_support::LogCapture log;
    EXPECT_EQ(test.engine->Resources().Load<Curve>("Curves/Bad"), nullptr);
    EXPECT_EQ(log.Size(), 1u) << log.Text();
    EXPECT_TRUE(log.Contains("Curves/Bad.json")) << log.Text();
    EXPECT_TRUE(log.Contains(GetParam().mentions)) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadCurves,
    testing::Values(BadCurve{"SyntaxError", R"({"keys": [)", "syntax error"},
                    BadCurve{"NoKeys", R"({"points": []})", "\"keys\" is missing"},
                    BadCurve{"MissingValue", R"({"keys": [{"time": 0}]})", "\"keys[0].value\" is missing"},
                    BadCurve{"WrongType", R"({"keys": [{"time": "soon", "value": 1}]})", "\"keys[0].time\" must be a number"},
                    BadCurve{"SameTimeTwice", R"({"keys": [{"time": 0, "value": 0}, {"time": 0, "value": 1}]})",
                             "\"keys[1].time\" must be later than the key before"},
                    BadCurve{"NotAnObject", R"("Curves/Bad")", "must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
