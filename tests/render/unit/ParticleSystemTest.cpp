/*
 * Steps particle systems by hand with chosen time steps and checks what is alive afterwards. A
 * definition describes emission, life and motion; the system takes it with a random seed, needs
 * Play before Update emits, and offers its live particles for reading. Emit adds particles
 * directly, without Play. Where a test needs exact numbers it sets a range's two ends equal, so
 * that the random pick has one possible value.
 */
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemDefinition;

// Lifetime and speed have equal ends, so they come out as exactly 0.5 s and 2 m/s. The burst is
// due at time 0 and gravity is a round -10, which keeps the expected velocities easy to work out.
ParticleSystemDefinition OneBurst(int count) {
    ParticleSystemDefinition d;
    d.duration = 1.0f;
    d.bursts = {{0.0f, count}};
    d.lifetime = {0.5f, 0.5f};
    d.speed = {2.0f, 2.0f};
    d.gravity = {0.0f, -10.0f, 0.0f};
    return d;
}

TEST(ParticleSystem, EmitsItsBurstOnTheFirstStepAfterPlay) {
    ParticleSystem system(OneBurst(12), 1);
    system.Update(0.01f);
    EXPECT_TRUE(system.Particles().empty());   // not playing yet
    system.Play();
    system.Update(0.01f);
    EXPECT_EQ(system.Particles().size(), 12u);
    system.Update(0.01f);
    EXPECT_EQ(system.Particles().size(), 12u);   // a burst fires once per cycle
}

TEST(ParticleSystem, ParticlesFallUnderGravityAndDieAtTheEndOfTheirLife) {
    ParticleSystem system(OneBurst(5), 2);
    system.Play();
    system.Update(0.01f);
    // The start velocity is read after the spawning step, because its direction depends on the
    // emitter. Only the change is checked: -10 * 0.1 = -1.
    const float startVelocity = system.Particles()[0].velocity.y;
    system.Update(0.1f);
    EXPECT_NEAR(system.Particles()[0].velocity.y, startVelocity - 1.0f, 1e-4f);
    // Together with the step before, this ages the particles by at least 0.55 s, past their life
    // of 0.5 s.
    system.Update(0.45f);
    EXPECT_TRUE(system.Particles().empty());
}

TEST(ParticleSystem, AOneShotStopsAfterItsDurationAndStaysAliveWhileParticlesFly) {
    auto d = OneBurst(3);
    d.duration = 0.2f;
    d.lifetime = {1.0f, 1.0f};
    ParticleSystem system(d, 3);
    system.Play();
    // One step crosses the end of the 0.2 s duration, so emission stops while the particles still
    // have most of their 1 s left. The later step of 1.01 s outlasts them.
    system.Update(0.25f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    system.Update(1.01f);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, ALoopingEffectFiresItsBurstsEveryCycle) {
    auto d = OneBurst(4);
    d.looping = true;
    d.duration = 0.1f;
    d.lifetime = {10.0f, 10.0f};
    ParticleSystem system(d, 4);
    system.Play();
    for (int i = 0; i < 10; ++i) system.Update(0.05f);   // five cycles
    // Ten steps of 0.05 s cover 0.5 s, or five cycles of 0.1 s with 4 particles each. The 10 s
    // lifetime keeps the early ones in the count.
    EXPECT_EQ(system.Particles().size(), 20u);
    EXPECT_TRUE(system.IsPlaying());
}

TEST(ParticleSystem, EmitsAtItsRateAndNeverBeyondItsCap) {
    ParticleSystemDefinition d;
    d.duration = 10.0f;
    d.emissionRate = 100.0f;
    d.lifetime = {100.0f, 100.0f};
    d.maxParticles = 150;
    ParticleSystem system(d, 5);
    system.Play();
    for (int i = 0; i < 10; ++i) system.Update(0.1f);
    // One second at 100 per second, with a margin of one particle for fractions carried between
    // steps. Another second would bring the total to 200, so the cap of 150 must cut it off.
    EXPECT_NEAR(static_cast<double>(system.Particles().size()), 100.0, 1.0);
    system.Update(1.0f);
    EXPECT_EQ(system.Particles().size(), 150u);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    auto run = [](std::uint64_t seed) {
        ParticleSystem system(engine::particle_presets::Confetti(), seed);
        system.SetPose({1.0f, 2.0f, 3.0f});
        system.Play();
        for (int i = 0; i < 30; ++i) system.Update(1.0f / 60.0f);
        // The particles are copied out, since the system that owns them ends with the lambda.
        return std::vector<engine::Particle>(system.Particles().begin(), system.Particles().end());
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a[0].position, c[0].position);
}

TEST(ParticleSystem, ColourAndSizeFollowTheirOverLifeCurves) {
    auto d = OneBurst(1);
    d.lifetime = {1.0f, 1.0f};
    d.startColors = {{1.0f, 0.5f, 0.0f, 1.0f}};
    d.colorOverLife = engine::Gradient::Fade({1, 1, 1, 1}, {1, 1, 1, 0});
    d.size = {0.2f, 0.2f};
    d.sizeOverLife = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ParticleSystem system(d, 6);
    system.Play();
    // This tiny step fires the burst with the particle's age still near zero. The next step of 0.5
    // s then takes it to the middle of its 1 s life.
    system.Update(1e-4f);
    system.Update(0.5f);
    const engine::Particle& p = system.Particles()[0];
    EXPECT_NEAR(system.ColorOf(p).a, 0.5f, 1e-3f);
    // The start colour is multiplied by the colour over life: green is 0.5 * 1 and alpha 1 * 0.5.
    // Size works the same way, 0.2 * 0.5 = 0.1.
    EXPECT_NEAR(system.ColorOf(p).g, 0.5f, 1e-3f);
    EXPECT_NEAR(system.SizeOf(p), 0.1f, 1e-3f);
}

TEST(ParticleSystem, EmitsInsideItsConeAroundTheEmitterAxis) {
    ParticleSystemDefinition d;
    d.shape = engine::EmitterShape::Cone;
    d.coneAngleDegrees = 20.0f;
    d.speed = {1.0f, 1.0f};
    ParticleSystem system(d, 9);
    // Turned so the emitter's +y points along world +x.
    system.SetPose({0, 0, 0}, glm::angleAxis(-glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    system.Emit(200);
    // At speed 1 the x velocity equals the cosine of the angle to the axis. The cone angle is
    // therefore measured from the axis, not across the cone, and half a degree of slack covers
    // rounding.
    for (const auto& p : system.Particles()) EXPECT_GT(p.velocity.x, std::cos(glm::radians(20.5f)));
}

TEST(ParticleSystem, IgnoresBadStepsAndRepairsBadDefinitions) {
    ParticleSystemDefinition d;
    d.duration = -1.0f;
    d.lifetime = {2.0f, -5.0f};
    d.maxParticles = 0;
    d.startColors.clear();
    ParticleSystem system(d, 10);
    EXPECT_GT(system.Duration(), 0.0f);
    EXPECT_GE(system.Definition().lifetime.max, system.Definition().lifetime.min);
    system.Emit(5);
    // A cap of 0 is raised to 1, so five requested particles leave one.
    EXPECT_EQ(system.Particles().size(), 1u);
    const glm::vec3 before = system.Particles()[0].position;
    system.Update(-1.0f);
    // A NaN step would spread into each position it touched, so such steps must leave the
    // particles as they were.
    system.Update(NAN);
    EXPECT_EQ(system.Particles()[0].position, before);
}

} // namespace
