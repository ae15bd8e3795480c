#pragma once
// Views of one job show the same material: the engine fills one scene and each view's scene takes
// what changed from it, the mill columns tile by tile as their counters say.
#include "Scene.h"

namespace talvora::engine {

// Brings the stock, tool and fixtures of `to` up to those of `from`. What a view chooses for
// itself (axes, section, transparency, colours) stays.
void copySceneChanges(const render::Scene& from, render::Scene& to);

} // namespace talvora::engine
