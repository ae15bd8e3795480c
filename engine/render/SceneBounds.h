// The world box of what a view frames: the stock and the fixtures. The tool
// is left out so the view does not jump as it moves.
#pragma once

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace talvora::render {

Bounds stockBounds(const Scene& scene);
Bounds sceneBounds(const Scene& scene);

} // namespace talvora::render
