#pragma once
// Views of one job show the same material: the engine fills one scene and each view's scene takes
// what changed from it, the mill columns tile by tile as their counters say.
#include "Scene.h"

namespace talvora::engine {

// Brings the stock, tool and fixtures of `to` up to those of `from`. What a view chooses for
// itself (axes, section, transparency, colours, whether the tool shows its holder) stays. True when
// anything changed, so that a view whose picture is the same need not be drawn again.
bool copySceneChanges(const render::Scene& from, render::Scene& to);

} // namespace talvora::engine
