#pragma once

#include "engine/assets/Template.h"
#include "gameplay/RingPointMutatorParams.h"
#include "levels/MutatorsRoller.h"

// What was rolled for one segment of a streamed level: its template (an index into the city's
// list, or kSpecialOverridenSegmentIndex for a tutorial segment) and both rings' parameters.
struct SegmentParam {
    static constexpr int kSpecialOverridenSegmentIndex = -1;

    int segmentIndex = 0;
    RingPointMutatorParams ring01params;
    RingPointMutatorParams ring02params;

    SegmentParam(int index, engine::TemplatePtr segmentPrefab, MutatorsRoller& mutatorsRoller)
        : segmentIndex(index), _segmentPrefab(std::move(segmentPrefab)) {
        ring01params = mutatorsRoller.RollParams();
        ring02params = mutatorsRoller.RollParams();
    }

    const engine::TemplatePtr& SegmentPrefab() const { return _segmentPrefab; }

private:
    engine::TemplatePtr _segmentPrefab;
};
