#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace street_palette {

// The street's colours, shared by the showcase and the shapes scene: soft pastels for walls,
// deeper tones for roofs, one warm accent for the game.
inline constexpr glm::vec4 kRoadLine{1.0f, 0.97f, 0.88f, 1.0f};
inline constexpr glm::vec4 kGoalColor{0.98f, 0.78f, 0.2f, 1.0f};   // the level's painting colour
inline constexpr std::array<glm::vec4, 6> kWalls{{{1.0f, 0.66f, 0.6f, 1.0f},
                                                  {0.6f, 0.86f, 0.78f, 1.0f},
                                                  {1.0f, 0.88f, 0.6f, 1.0f},
                                                  {0.74f, 0.7f, 0.95f, 1.0f},
                                                  {0.62f, 0.8f, 1.0f, 1.0f},
                                                  {1.0f, 0.76f, 0.86f, 1.0f}}};
inline constexpr std::array<glm::vec4, 3> kRoofs{{{0.82f, 0.34f, 0.32f, 1.0f},
                                                  {0.33f, 0.42f, 0.62f, 1.0f},
                                                  {0.5f, 0.36f, 0.56f, 1.0f}}};
// Where the showcase's hoop stands, metres.
inline constexpr glm::vec3 kRimCentre{0.0f, 3.05f, -2.0f};

} // namespace street_palette
