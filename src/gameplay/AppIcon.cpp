#include "gameplay/AppIcon.h"

#include "collection/BallConfig.h"
#include "engine/render/IconPainter.h"
#include "gameplay/BallLooks.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

glm::vec4 IconRgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

} // namespace

engine::Image PaintAppIcon(int size) {
    // The icon is the program's face, so its ball is fixed here rather than taken from the
    // catalogue, whose starter ball may change.
    BallLook ball;
    ball.primaryColor = IconRgb(0xF2, 0x8A, 0x2E);
    ball.secondaryColor = IconRgb(0x2B, 0x1A, 0x10);
    ball.pattern = BallPattern::Seams;

    constexpr float radius = 1.0f;
    std::vector<engine::RenderItem> items;
    // Turned so that its seams curve round it, as a ball in flight shows them.
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), {0.0f, 0.28f, 0.0f});
    placement = glm::rotate(placement, glm::radians(35.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    placement = glm::rotate(placement, glm::radians(-25.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    ball_looks::AppendModel(ball, radius, placement, items);
    // The rim around the ball's lower half: its front passes over the ball, its back behind it.
    engine::Material rim = engine::SolidColor(IconRgb(0xE2, 0x3B, 0x2A));
    items.push_back({engine::Shape::Torus(1.3f * radius, 0.12f * radius), rim,
                     glm::translate(glm::mat4(1.0f), {0.0f, -0.25f, 0.0f}), 1});

    engine::IconView view;
    view.size = size;
    view.center = {0.0f, 0.16f, 0.0f};
    view.halfExtent = 1.5f * radius;
    view.viewDirection = glm::vec3(0.0f, -0.42f, -1.0f);
    view.samples = 3;
    return engine::PaintIcon(items, view);
}
