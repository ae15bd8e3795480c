#pragma once
// The engine's views: on-screen pictures of the scene inside windows the host hands over.
#include "core/Engine.h"
#include "core/SceneFiller.h"
#include "engine/render/SceneRenderer.h"

#include <QPoint>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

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
    std::intptr_t reset(engine::Engine& engine, std::intptr_t view);
    // Bounding boxes of the scene: {count, then count x (min x, y, z, max x, y, z)} as 32-bit values.
    std::intptr_t sceneData(engine::Engine& engine, void* out);

    std::intptr_t makeCurrent(std::intptr_t view);
    std::intptr_t current() const { return current_; }
    // What the host draws over a view: 1750 (flag 0 while it draws a path) and 2150 (2 while it does).
    std::intptr_t setPathOverlay(std::intptr_t view, std::intptr_t flag);
    std::intptr_t setPathDisplay(std::intptr_t view, std::intptr_t value);
    std::optional<std::intptr_t> pathOverlay(std::intptr_t view) const;

    // The view shown in `window` (the widget it was created in), 0 for none.
    std::intptr_t viewIn(const QWidget* window) const;
    // Remembers a mouse press at (x, y) of the view's window; -1 for a window without a view.
    std::intptr_t pressed(const QWidget* window, int x, int y);
    // The stock under the view's last press: nothing without a press or material there.
    std::optional<render::Vec3> stockAtLastPress(std::intptr_t view);
    bool hasPress(std::intptr_t view) const;
    bool exists(std::intptr_t view) const;
    bool isLathe(std::intptr_t view) const;
    // World box of a view's stock (invalid for an unknown view or an empty scene).
    render::Bounds stockBounds(std::intptr_t view) const;

    // Every view, and the views created later.
    void setAxes(const render::Axes& axes);
    void setLight(const render::Light& light);
    void setBackground(const render::Rgb& background);
    const render::Rgb& background() const { return background_; }
    std::intptr_t setClip(std::intptr_t view, std::optional<render::ClipPlane> clip);
    // The tool colours of the engine into every view's scene.
    void recolourTools(engine::Engine& engine);

    // Brings every view's scene up to date and repaints it.
    void refresh(engine::Engine& engine);
    void clear();

private:
    struct View;
    View* find(std::intptr_t id);
    const View* find(std::intptr_t id) const;
    // Fills the scene all views share from the engine (anew for a new job); false without a job.
    bool pull(engine::Engine& engine);
    // Brings the view's scene up to the shared one and repaints it when that changed it, or `always`.
    void show(View& view, bool always);

    std::map<std::intptr_t, std::unique_ptr<View>> views_;
    engine::SceneFiller filler_;
    render::Scene shared_;
    // The views show one scene: its tiles are measured and meshed once for all of them.
    std::shared_ptr<render::TileCache> tiles_ = std::make_shared<render::TileCache>();
    std::uint64_t filledLoad_ = 0;
    std::intptr_t nextId_ = 1;
    std::intptr_t current_ = 0;
    float defaultPsi_ = -60, defaultFita_ = 60;
    bool showHolder_ = true;
    render::Axes axes_{false, {}, 0};
    render::Light light_;
    render::Rgb background_ = render::RenderOptions{}.background;
};

} // namespace talvora::pdr
