#pragma once

#include "engine/render/Image.h"

// The program's icon, for the desktop's menus and the window: the game's orange ball dropping
// through a hoop, `size` pixels square on a clear background. The build paints the installed
// icons with this; the window paints its own the same way, so the two always agree.
engine::Image PaintAppIcon(int size);
