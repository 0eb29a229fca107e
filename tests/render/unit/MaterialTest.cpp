/*
 * Checks the CPU side of materials: gradients, properties set by name, the colours and
 * transparency that Resolve derives from a Material, tween easing and fog amounts. The tests build
 * plain values, pass them through one engine function and compare numbers, so no GL context or
 * scene is involved. A tween sits inside its Material and takes effect when Resolve is called,
 * which is why the tween tests go through Resolve too. The fog cases share one fog setup and vary
 * just the mode and distance.
 */
#include "engine/render/ColorTween.h"
#include "engine/render/Fog.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Gradient;
using engine::Material;

// EXPECT_NEAR reports each bad component and carries on, so one failure shows the whole colour.
void ExpectColor(glm::vec4 actual, glm::vec4 expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

TEST(Gradient, BlendsBetweenKeysAndHoldsBeyondThem) {
    // Keys given out of order, colour and alpha on their own times.
    const Gradient g({{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}}, {{1.0f, 0.2f}, {0.0f, 0.8f}});
    ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 1});
    // Colour runs from red at 0 to blue at 1, so halfway gives (0.5, 0, 0.5). Alpha has its own
    // keys, 0.8 at 0.2 and so on: time 0.5 is the midpoint of 0.2 and 0.8, giving (1 + 0) / 2 =
    // 0.5.
    ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});
    ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 0});
    ExpectColor(g.Evaluate(-3.0f), g.Evaluate(0.0f));
    // NaN compares false with everything, so it needs a defined answer: the same colour as time 0.
    ExpectColor(g.Evaluate(NAN), g.Evaluate(0.0f));
    ExpectColor(Gradient().Evaluate(0.4f), {1, 1, 1, 1});
}

TEST(Material, NamedPropertiesReachTheFieldsTheGameUses) {
    Material m;
    EXPECT_TRUE(m.SetColor("_Color", {1, 0, 0, 0.5f}));
    EXPECT_TRUE(m.SetColor("_Color2", {0, 1, 0, 1}));
    EXPECT_TRUE(m.SetFloat("_Step", 0.25f));
    ExpectColor(m.color, {1, 0, 0, 0.5f});
    ExpectColor(*m.GetColor("_Color2"), {0, 1, 0, 1});
    EXPECT_FLOAT_EQ(*m.GetFloat("_Step"), 0.25f);

    EXPECT_FALSE(m.SetColor("_Colour", {0, 0, 1, 1}));
    // The name exists but holds a colour. Access through the wrong type is refused just like an
    // unknown name, and line by line the stored colour must survive both refusals.
    EXPECT_FALSE(m.SetFloat("_Color", 1.0f));
    EXPECT_FALSE(m.GetColor("_Step").has_value());
    ExpectColor(m.color, {1, 0, 0, 0.5f});
}

TEST(Material, ColourAlphaAndOpacityTogetherDecideTheTransparentPass) {
    Material m;
    EXPECT_FALSE(engine::Resolve(m).transparent);
    m.color.a = 0.5f;
    m.opacity = 0.5f;
    const auto resolved = engine::Resolve(m);
    EXPECT_TRUE(resolved.transparent);
    // The two alphas multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(resolved.color.a, 0.25f);
    m.color.a = 7.0f;   // out of range alpha is clamped, not amplified
    m.opacity = 1.0f;
    EXPECT_FALSE(engine::Resolve(m).transparent);
}

TEST(ColorTween, ReplacesItsTargetColourWithTheEasedBlend) {
    Material m;
    m.color = {0, 0, 0, 1};
    m.tween = {true, engine::MaterialColor::Color2, {1, 0, 0, 1}, {0, 0, 1, 1}, 0.5f, engine::Easing::Linear};
    ExpectColor(engine::Resolve(m).color2, {0.5f, 0, 0.5f, 1});
    // The tween writes to its chosen target alone, so the main colour passes through Resolve
    // untouched.
    ExpectColor(engine::Resolve(m).color, {0, 0, 0, 1});

    m.tween.progress = 4.0f;   // past the end it stays at `to`
    ExpectColor(engine::Resolve(m).color2, {0, 0, 1, 1});
    m.tween.active = false;
    ExpectColor(engine::Resolve(m).color2, m.color2);
}

TEST(Easing, StartsAtZeroEndsAtOneAndStaysInside) {
    for (auto easing : {engine::Easing::Linear, engine::Easing::SmoothStep, engine::Easing::EaseOutCubic,
                        engine::Easing::EaseInOutSine}) {
        EXPECT_NEAR(engine::Ease(easing, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::Ease(easing, 1.0f), 1.0f, 1e-6f);
        float previous = 0.0f;
        for (int i = 1; i <= 20; ++i) {
            const float v = engine::Ease(easing, i / 20.0f);
            // Twenty steps of 0.05 must never go down, which together with the fixed ends keeps
            // the sampled values between 0 and 1.
            EXPECT_GE(v, previous);
            previous = v;
        }
    }
    // SmoothStep is symmetric about its middle: 3 * 0.25 - 2 * 0.125 = 0.5.
    EXPECT_FLOAT_EQ(engine::Ease(engine::Easing::SmoothStep, 0.5f), 0.5f);
}

struct FogCase {
    engine::FogMode mode;
    float distance;
    float expected;
};

void PrintTo(const FogCase& c, std::ostream* out) {
    *out << "mode " << static_cast<int>(c.mode) << " at " << c.distance << " m";
}

class FogAmounts : public testing::TestWithParam<FogCase> {};

TEST_P(FogAmounts, FollowTheirMode) {
    engine::Fog fog;
    fog.mode = GetParam().mode;
    fog.start = 10.0f;
    fog.end = 30.0f;
    fog.density = 0.05f;
    EXPECT_NEAR(engine::FogAmount(fog, GetParam().distance), GetParam().expected, 1e-4f);
}

// Expected values follow from start 10, end 30 and density 0.05. Linear at 20 gives (20 - 10) /
// (30 - 10) = 0.5. Exponential at 20 has exponent 0.05 * 20 = 1, and the squared mode at 10 has
// 0.5 * 0.5 = 0.25. A negative distance gives no fog.
INSTANTIATE_TEST_SUITE_P(
    Modes, FogAmounts,
    testing::Values(FogCase{engine::FogMode::Off, 100.0f, 0.0f}, FogCase{engine::FogMode::Linear, 5.0f, 0.0f},
                    FogCase{engine::FogMode::Linear, 20.0f, 0.5f}, FogCase{engine::FogMode::Linear, 90.0f, 1.0f},
                    FogCase{engine::FogMode::Exponential, 20.0f, 1.0f - std::exp(-1.0f)},
                    FogCase{engine::FogMode::ExponentialSquared, 20.0f, 1.0f - std::exp(-1.0f)},
                    FogCase{engine::FogMode::ExponentialSquared, 10.0f, 1.0f - std::exp(-0.25f)},
                    FogCase{engine::FogMode::Exponential, -1.0f, 0.0f}));

} // namespace
