// The cut face of the stock under a section plane (in world axes): where the
// plane crosses the material, as flat faces in the plane facing the side
// that is cut away.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/SceneRenderer.h"

namespace talvora::render {

Mesh millSectionCap(const HeightField& field, const ClipPlane& plane);
// A turned part stands with its spindle along world Y: a plane across Y cuts
// rings, a plane along it the profile's region bent by the distance from the
// axis.
Mesh latheSectionCap(const LatheStock& stock, const ClipPlane& plane);

} // namespace talvora::render
