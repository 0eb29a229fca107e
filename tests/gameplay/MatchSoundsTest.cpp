// The match's events as the sounds they make, played by the game's own sounds on the recording
// stand-in.

#include "gameplay/sfx/MatchSounds.h"
#include "gameplay/sfx/SoundNames.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "support/GameSounds.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::audio::AudioSystem;
using match_sounds::Surface;

struct Heard {
    std::string name;
    int pitchStep = 0;
};

struct EventCase {
    const char* event;
    std::function<void(engine::Engine&)> happen;
    std::vector<Heard> heard;
};

const engine::audio::SoundClip* ClipOf(const Heard& heard) {
    for (const engine::audio::SoundSet& set : testing_support::GameSoundBank().sounds)
        if (set.name == heard.name) return &set.Clip(0, heard.pitchStep);
    return nullptr;
}

TEST(MatchSounds, EachEventOfPlayMakesItsSounds) {
    const glm::vec3 hoop{0.0f, 3.0f, -8.0f};
    const EventCase cases[] = {
        {"a throw", [&](engine::Engine& e) { match_sounds::Throw(e, hoop); }, {{"Throw"}}},
        {"a hard rim hit", [&](engine::Engine& e) { match_sounds::Bounce(e, Surface::Rim, 5.0f, hoop); }, {{"RimBounce"}}},
        {"a board hit", [&](engine::Engine& e) { match_sounds::Bounce(e, Surface::Board, 3.0f, hoop); }, {{"BoardBounce"}}},
        {"a street bounce", [&](engine::Engine& e) { match_sounds::Bounce(e, Surface::Street, 2.0f, hoop); }, {{"StreetBounce"}}},
        {"a ball rolling", [&](engine::Engine& e) { match_sounds::Bounce(e, Surface::Street, 0.3f, hoop); }, {}},
        {"a first perfect goal", [&](engine::Engine& e) { match_sounds::Goal(e, GoalType::Perfect, 1, hoop); },
         {{"Swish"}, {"GoalPerfect", 0}}},
        {"a third perfect goal in a row", [&](engine::Engine& e) { match_sounds::Goal(e, GoalType::Perfect, 3, hoop); },
         {{"Swish"}, {"GoalPerfect", 2}}},
        {"a twentieth perfect goal in a row", [&](engine::Engine& e) { match_sounds::Goal(e, GoalType::Perfect, 20, hoop); },
         {{"Swish"}, {"GoalPerfect", 12}}},
        {"a goal off the board", [&](engine::Engine& e) { match_sounds::Goal(e, GoalType::Bouncing, 0, hoop); },
         {{"Swish"}, {"GoalBouncing"}}},
        {"a lucky goal", [&](engine::Engine& e) { match_sounds::Goal(e, GoalType::Lucky, 0, hoop); }, {{"Swish"}, {"GoalLucky"}}},
        {"the board breaking up", [&](engine::Engine& e) { match_sounds::BoardBreak(e, hoop); }, {{"BoardBreak"}}},
        {"a target broken", [&](engine::Engine& e) { match_sounds::TargetBreak(e, hoop); }, {{"TargetBreak"}}},
        {"a level won", [](engine::Engine& e) { match_sounds::Win(e); }, {{"Win"}}},
        {"an attempt lost", [](engine::Engine& e) { match_sounds::Lose(e); }, {{"Lose"}}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.event);
        testing_support::TestEngine world;
        testing_support::RecordedAudio audio;
        world.engine->SetAudio(audio.system.get());
        c.happen(*world.engine);
        const auto& plays = audio.output->Plays();
        ASSERT_EQ(plays.size(), c.heard.size());
        for (std::size_t i = 0; i < plays.size(); ++i) {
            EXPECT_EQ(plays[i].name, c.heard[i].name);
            const engine::audio::SoundClip* expected = ClipOf(c.heard[i]);
            ASSERT_NE(expected, nullptr) << c.heard[i].name;
            EXPECT_TRUE(plays[i].clip->samples == expected->samples)
                << c.heard[i].name << " is not the clip of pitch step " << c.heard[i].pitchStep;
        }
    }
}

TEST(MatchSounds, ABounceIsLouderTheHarderItHitsAndPannedFromWhereItHappens) {
    testing_support::TestEngine world;
    testing_support::RecordedAudio audio;
    world.engine->SetAudio(audio.system.get());
    audio.system->SetListener({0.0f, 1.5f, 0.0f}, {1.0f, 0.0f, 0.0f});
    float last = 0.0f;
    for (const float speed : {1.0f, 2.0f, 4.0f, 6.9f}) {
        match_sounds::Bounce(*world.engine, Surface::Street, speed, {6.0f, 1.5f, 0.0f});
        ASSERT_FALSE(audio.output->Plays().empty());
        EXPECT_GT(audio.output->Plays().back().gain, last) << speed << " m/s";
        last = audio.output->Plays().back().gain;
    }
    EXPECT_FLOAT_EQ(match_sounds::BounceGain(12.0f), 1.0f);
    EXPECT_FLOAT_EQ(match_sounds::BounceGain(match_sounds::kQuietestBounce), 0.0f);
    EXPECT_FLOAT_EQ(audio.output->Plays().back().pan, AudioSystem::kMaxPan) << "far to the right";
}

TEST(MatchSounds, WhatTheBallHitIsKnownByItsTag) {
    testing_support::TestEngine world;
    engine::Scene& scene = world.OpenScene();
    struct Case {
        const char* tag;
        Surface surface;
    };
    for (const Case& c : {Case{"ring", Surface::Rim}, Case{"board", Surface::Board}, Case{"pole", Surface::Board},
                          Case{"floor", Surface::Street}, Case{"house", Surface::Street}, Case{"", Surface::Street}}) {
        engine::SceneObject& object = scene.CreateObject("Part");
        object.SetTag(c.tag);
        EXPECT_EQ(match_sounds::SurfaceOf(object), c.surface) << c.tag;
    }
}

TEST(MatchSounds, EverySoundTheGamePlaysIsInItsRecipes) {
    testing_support::RecordedAudio audio;
    for (const char* name : sound_names::kAll) EXPECT_TRUE(audio.system->HasSound(name)) << name;
}

} // namespace
