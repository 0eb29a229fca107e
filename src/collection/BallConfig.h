#pragma once

#include "engine/assets/JsonReader.h"
#include "profile/Enums.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

// What is painted on a ball (the ball templates are built from it).
enum class BallPattern {
    Seams,       // the classic eight panel lines
    Camo,
    Bands,       // broad rings around the ball
    Stripes,     // thin rings
    Stars,
    Flag,        // stars on one half, stripes on the other
    Rainbow,
    Laces,
    Holes,       // a bowling ball's finger holes
    Bricks,
    Visor,
    ClockFace,
    Tread,
    Dots,
};

// The trail ribbon behind a thrown ball.
struct TrailLook {
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float width = 0.2f;   // m at the ball
    float time = 0.3f;    // s a point of the ribbon lives

    bool ReadJson(const engine::JsonReader& reader);
};

// A ball's colours, pattern and trail.
struct BallLook {
    glm::vec4 primaryColor{1.0f};     // the ball's body
    glm::vec4 secondaryColor{0.0f, 0.0f, 0.0f, 1.0f};   // the pattern
    BallPattern pattern = BallPattern::Seams;
    TrailLook trail;

    bool ReadJson(const engine::JsonReader& reader);
};

std::string_view ToString(BallPattern pattern);

// One ball of the catalogue.
struct BallConfig {
    profile::BallType ballType{};
    profile::Rarity rarity{};
    std::string icon;     // resource path of the icon sprite, may end in ".png"
    std::string prefab;   // resource path of the ball's object template, may end in ".prefab"
    BallLook look;

    // The paths as the resource store takes them (the suffix removed).
    std::string IconResource() const;
    std::string PrefabResource() const;

    // "ballType", "rarity" (Common, Rare or Epic), "icon", "prefab", "look".
    bool ReadJson(const engine::JsonReader& reader);
};
