// The nets of a streamed street hang from their hoops wherever the street places the segments,
// on a level whose rings are rolled with moving, hiding and walled hoops and targets.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GlobalRandom.h"
#include "engine/physics/Cloth.h"
#include "StreetFixture.h"

namespace {

using levels_test::ScoreRing;
using levels_test::Street;

constexpr int kLevelWithMutators = 25;
constexpr std::uint64_t kSeed = 2;
constexpr float kNetReach = 0.85f;   // m from the hoop's centre; a net hangs 0.4 m deep

// The farthest node of the station's net from its hoop; negative without a net.
float FarthestNetNode(const RingPoint& station) {
    const engine::Cloth* net = station.RingNet();
    const Ring* hoop = station.GetRing();
    if (!net || !hoop) return -1.0f;
    std::vector<glm::vec3> nodes;
    net->GetNodes(nodes);
    if (nodes.empty()) return -1.0f;
    const glm::vec3 centre = hoop->Object().GetTransform().Position();
    float farthest = 0.0f;
    for (const glm::vec3& node : nodes) farthest = std::max(farthest, glm::distance(node, centre));
    return farthest;
}

TEST(StreamedNets, EveryNetStaysOnItsHoopAsSegmentsArePlacedAndRingsPass) {
    engine::GlobalRandom::Seed(kSeed, true);   // the moving boards' phases
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(kLevelWithMutators));
    ASSERT_NE(level, nullptr);
    int netsSeen = 0;
    // Sixteen rings: new segments are made, and pooled ones come back further down the street.
    for (int ring = 0; ring < 16; ++ring) {
        street.Frames(30);
        for (const engine::Ref<LevelSegment>& loaded : level->LoadedSegments()) {
            const LevelSegment* segment = loaded.Get();
            if (!segment || !segment->Object().ActiveInHierarchy()) continue;
            for (const RingPoint* station : {segment->FirstRingPoint(), segment->SecondRingPoint()}) {
                if (!station) continue;
                SCOPED_TRACE("after ring " + std::to_string(ring) + ", " + station->Object().Name());
                const float farthest = FarthestNetNode(*station);
                ASSERT_GE(farthest, 0.0f) << "every station has a net";
                EXPECT_LT(farthest, kNetReach);
                ++netsSeen;
            }
        }
        ScoreRing(*level, ring);
    }
    EXPECT_GT(netsSeen, 0);
}

}  // namespace
