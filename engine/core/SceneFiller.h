#pragma once
#include "Machining.h"
#include "Scene.h"
#include "ToolColours.h"

#include <vector>

namespace talvora::engine {

// Keeps a render scene in step with the machining state. Only what changed is copied: the lathe
// profile when it was cut again, and the mill height field tile by tile, with the material that
// undercut cuts left above cavities as the tile's overhangs.
class SceneFiller {
public:
    void fill(Machining& machining, Vec3 toolPosition, render::Scene& scene);
    // The set-up's tool colours; the tool is drawn in its own from the next fill.
    void setToolColours(std::vector<ToolColour> colours);

private:
    void fillLathe(Machining& machining, render::Scene& scene);
    void fillMill(const Machining& machining, render::Scene& scene);
    void fillTool(const Machining& machining, Vec3 toolPosition, render::Scene& scene);
    bool sameAsRead(const HeightField& field, int i0, int i1, int j0, int j1) const;
    void keepRead(const HeightField& field, int i0, int i1, int j0, int j1);

    std::uint64_t latheRevision_ = ~std::uint64_t{0};
    // The columns as the last mill fill read them and the tile counters it left, so that a tile
    // whose columns did not move is passed over with a comparison of its rows.
    std::vector<float> readTops_, readBottoms_;
    std::vector<std::uint64_t> filledRevisions_;
    int tool_ = -2;
    std::vector<ToolColour> colours_;
};

} // namespace talvora::engine
