// The factory's streets hand every ring's roll to its ring point's mutator, with the street's
// presets and ring speeds, and tell the mutators when their segment goes back to the pool.

#include <gtest/gtest.h>

#include "gameplay/RingPointMutator.h"
#include "levels/LevelSegment.h"
#include "StreetFixture.h"

namespace {

using levels_test::ScoreRing;
using levels_test::Street;

constexpr int kMutatedLevel = 40;   // a streamed level well past every mutator's unlock

// Uses EXPECT throughout, so one ring reports all its mismatches at once. Bonuses other than
// Destructible must simply read as no destructible.
void ExpectApplied(const RingPointMutatorParams& rolled, const RingPointMutator& mutator) {
    EXPECT_EQ(mutator.GetMoveType(), rolled.moveType);
    EXPECT_EQ(mutator.IsMoving(), rolled.moveType != MoveType::None);
    EXPECT_EQ(mutator.IsHiding(), rolled.isHiding);
    EXPECT_EQ(mutator.HaveWalls(), rolled.activeWalls);
    EXPECT_EQ(mutator.HaveDestructible(), rolled.bonus == BonusType::Destructible);
    EXPECT_EQ(mutator.IsTutorial(), rolled.isTutorial);
}

TEST(StreamedMutators, EveryRingsMutatorAppliesItsRollWithTheStreetsPresetsAndSpeeds) {
    Street street;
    // Swing gets a factor unlike the others, so finding 1.5 in a mutator's settings below proves
    // that this function reached it.
    street.factory->SetRingSpeedMultiplicator([](MoveType move) { return move == MoveType::Swing ? 1.5f : 1.0f; });
    ASSERT_TRUE(street.factory->LoadConfiguration());
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(kMutatedLevel));
    ASSERT_NE(level, nullptr);
    int mutated = 0;
    // Forty rings: segments come and go through the pool meanwhile.
    for (int ring = 0; ring < 40; ++ring) {
        SCOPED_TRACE(ring);
        // Each segment carries two rings: ring 7 belongs to segment 7 / 2 = 3 and, being odd,
        // takes that segment's second roll.
        const SegmentParam& param = level->SegmentParams()[static_cast<std::size_t>(ring / 2)];
        const RingPointMutatorParams& rolled = ring % 2 == 0 ? param.ring01params : param.ring02params;
        RingPoint* ringPoint = level->GetRingByIndex(ring);
        ASSERT_NE(ringPoint, nullptr);
        const RingPointMutator* mutator = ringPoint->GetRingPointMutator();
        ASSERT_NE(mutator, nullptr);
        ExpectApplied(rolled, *mutator);
        const RingMutatorSettings& settings = mutator->Settings();
        EXPECT_EQ(settings.move.boardSwingRadius, street.factory->BoardMovePreset().boardSwingRadius);
        // Curves are compared by their number of keys only, not key by key.
        EXPECT_EQ(settings.move.boardMovingCurve.Keys().size(),
                  street.factory->BoardMovePreset().boardMovingCurve.Keys().size());
        EXPECT_EQ(settings.hide.showCurve.Keys().size(), street.factory->BoarHidingPreset().showCurve.Keys().size());
        EXPECT_EQ(settings.SpeedMultiplicator(MoveType::Swing), 1.5f);
        // Adds at most 1 per ring. Without this count the test could pass on a street where every
        // roll was neutral and only defaults were compared.
        mutated += rolled.moveType != MoveType::None || rolled.isHiding || rolled.activeWalls;
        // Scoring an odd ring brings in another segment, and from ring 3 on also gives the oldest
        // back. Without it the loop would run past the rings the level starts with.
        ScoreRing(*level, ring);
    }
    EXPECT_GT(mutated, 0) << "the level rolls mutators";
}

TEST(StreamedMutators, ASegmentBackInThePoolTellsItsMutatorsAndARollAgainArmsThem) {
    Street street;
    ASSERT_TRUE(street.factory->LoadConfiguration());
    auto* level = dynamic_cast<InfiniteLevel*>(street.factory->StartLevelImmediate(kMutatedLevel));
    ASSERT_NE(level, nullptr);
    // Taken before any ring is scored, because slot 0 no longer leads to this segment once it has
    // gone back to the pool.
    LevelSegment* first = level->LoadedSegments()[0].Get();
    RingPointMutator* mutator = first->FirstRingPoint()->GetRingPointMutator();
    EXPECT_FALSE(mutator->DestructiblesInPool());
    for (int ring = 0; ring < 4; ++ring) ScoreRing(*level, ring);   // segment 0 goes back
    // Ring 1 adds segment 3 and ring 3 adds segment 4 while segment 0 is returned. The pool may
    // hand out that same instance for slot 4.
    const bool reused = level->LoadedSegments()[4].Get() == first;
    // Exactly one of the two must hold: either the instance rests in the pool and its mutator says
    // so, or it was rolled again and the mutator is armed.
    EXPECT_NE(mutator->DestructiblesInPool(), reused) << "back in the pool, unless rolled again at once";
}

}  // namespace
