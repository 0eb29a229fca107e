#pragma once

struct GameServices;

namespace engine {
class Engine;
}

// The scenes that open only by name (`hoopstreet --scene NAME`), for looking and for tests:
//   "shapes"           every primitive, material, line, effect, label and shadow of the renderer
//   "hoop"             one ring point with its ball and camera, played on and on (a new profile,
//                      never saved): drag back and let go to throw
//   "targets"          the hoop scene with destructible targets beside the hoop, teasing
//   "moving"           the street's ring point five times side by side, moving up and down,
//                      sideways, swinging, hiding and walled as levels roll them
//   "balls"            every ball of the catalogue on a stand
//   "widgets"          every widget of the UI kit, with its popup open
//   "effects"          one station playing every match effect in turn, seen from its camera stand
//   "panel:<class>"    one panel alone over the street, for every panel class ("panel:PlayPanel")
// Call after RegisterGame (they use its component types). `services` must outlive the scenes.
void RegisterDevScenes(engine::Engine& engine, GameServices& services);
