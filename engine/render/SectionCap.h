// The cut face of a mill stock under a section plane: where the plane
// crosses the columns' material, as flat quads in the plane facing the side
// that is cut away.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneRenderer.h"

namespace talvora::render {

Mesh millSectionCap(const HeightField& field, const ClipPlane& plane);

} // namespace talvora::render
