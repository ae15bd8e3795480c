#pragma once
// The engine's views: on-screen pictures of the scene inside windows the host hands over.
#include "core/Engine.h"

#include <cstdint>
#include <map>
#include <memory>

class QWidget;

namespace talvora::pdr {

class PdrViews {
public:
    PdrViews();
    ~PdrViews();

    // Each command of a view; results as PDR_Server returns them (-1: no such view).
    std::intptr_t create(engine::Engine& engine, QWidget* parent);
    std::intptr_t destroy(std::intptr_t view);
    std::intptr_t setOrientation(std::intptr_t view, const float* psi, const float* fita);
    std::intptr_t orientation(std::intptr_t view, float* psi, float* fita);
    std::intptr_t setZoomPair(std::intptr_t view, const float* a, const float* b);
    std::intptr_t zoomPair(std::intptr_t view, float* a, float* b);
    std::intptr_t setTransparent(std::intptr_t view, bool on);
    std::intptr_t setSection(std::intptr_t view, bool on);
    std::intptr_t showHolder(bool on);
    std::intptr_t paint(std::intptr_t view);
    std::intptr_t resize(std::intptr_t view, const std::int32_t* rectangle);
    std::intptr_t rotate(std::intptr_t view, int dx, int dy);
    std::intptr_t saveZoom(std::intptr_t view, std::uint8_t* buffer);
    std::intptr_t restoreZoom(std::intptr_t view, const std::uint8_t* stateOrRectangle);
    std::intptr_t zoomOut(std::intptr_t view);
    std::intptr_t reset(std::intptr_t view);
    // Bounding boxes of the scene: {count, then count x (min x, y, z, max x, y, z)} as 32-bit values.
    std::intptr_t sceneData(engine::Engine& engine, void* out);

    // Brings every view's scene up to date and repaints it.
    void refresh(engine::Engine& engine);
    void clear();

private:
    struct View;
    View* find(std::intptr_t id);

    std::map<std::intptr_t, std::unique_ptr<View>> views_;
    std::intptr_t nextId_ = 1;
    float defaultPsi_ = -60, defaultFita_ = 60;
    bool showHolder_ = true;
};

} // namespace talvora::pdr
