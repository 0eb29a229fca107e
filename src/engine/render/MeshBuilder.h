#pragma once

#include "engine/render/MeshData.h"
#include "engine/render/Shape.h"

namespace engine {

// Builds the flat-shaded low-poly mesh of a shape: every face has its own vertices and normal,
// so facets read clearly under soft light.
MeshData BuildMesh(const Shape& shape);

} // namespace engine
