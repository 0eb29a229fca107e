#pragma once

struct RingPointMutatorParams;
class RingPoint;

// How a segment hands its rings' rolled parameters to their mutators, and tells them when it goes
// back to the pool (so they disable their destructibles). RingPointMutatorsLink applies them;
// LoggedRingMutators only logs, for a streamed level that was never linked to a factory.
class RingMutatorsLink {
public:
    virtual ~RingMutatorsLink() = default;
    virtual void SetParams(const RingPointMutatorParams& parameters, RingPoint& ringPoint) = 0;
    virtual void OnReturnToPool(RingPoint& ringPoint) = 0;
};

// Writes what it is given to the log (debug level) and changes nothing.
class LoggedRingMutators final : public RingMutatorsLink {
public:
    void SetParams(const RingPointMutatorParams& parameters, RingPoint& ringPoint) override;
    void OnReturnToPool(RingPoint& ringPoint) override;

    static LoggedRingMutators& Shared();
};
