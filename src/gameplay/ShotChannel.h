#pragma once

// Which detector event a contact raises: the real one for the ball in play during a shot, the
// pre-compute one while the aiming helper steps the world by hand, none for anything else.
enum class ShotChannel { None, Real, PreCompute };
