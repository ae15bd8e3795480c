/*
 * Keeps the views, each a SceneView widget inside a host window with its own Scene, in a map keyed
 * by ids counted up from 1. One SceneFiller fills a shared scene from the engine's machining
 * (pull), and show copies that scene's changes into a view's scene, handing it to the widget only
 * when something changed, so refresh repaints just the views whose picture differs. Settings for
 * all views (axes, light, background, holder, default orientation) are kept in members so that
 * create gives new views the same. Most commands look the view up with find and return 0, or -1
 * for an unknown id or a view whose widget is gone.
 */
#include "PdrViews.h"

#include "core/SceneCopy.h"
#include "engine/render/SceneBounds.h"
#include "engine/render/SceneView.h"

#include <QPointer>
#include <QWidget>
#include <cstring>

namespace talvora::pdr {

namespace {
// A saved zoom state is marked so that a rectangle is never taken for one.
constexpr std::uint32_t kZoomMagic = 0x4d4f4f5a; // "ZOOM"
// saveZoom clears this many bytes, so the host's buffer must hold at least 64; the marker sits at
// 0 and zoom, panX and panY at 8, 16 and 24, 8 bytes each, and the rest stays zero.
constexpr size_t kZoomBufferSize = 64;
} // namespace

// The widget is held by a QPointer, so it reads null once Qt has deleted it (for instance with its
// host window), and find then treats the view as absent; the destructor deletes a widget still
// alive, so erasing a View also takes its picture out of the window.
struct PdrViews::View {
    QPointer<render::SceneView> widget;
    std::shared_ptr<render::Scene> scene = std::make_shared<render::Scene>();
    // Only stored by setZoomPair and handed back by zoomPair; it never moves the camera.
    float zoomB = 0;
    // Stored and read back for the host only; nothing here draws with them.
    std::intptr_t pathOverlay = 1, pathDisplay = 0;
    // Set by pressed, already mapped from the window's coordinates into the widget's.
    std::optional<QPoint> press; // in the view's own pixels
    ~View() { delete widget.data(); }
};

PdrViews::PdrViews() = default;
PdrViews::~PdrViews() { clear(); }

void PdrViews::clear()
{
    // Destroying every View deletes its widget; the filler, the shared scene and filledLoad_ are
    // reset so the next pull fills from scratch.
    views_.clear();
    current_ = 0;
    filler_ = engine::SceneFiller{};
    shared_ = render::Scene{};
    filledLoad_ = 0;
}

// A view whose widget was deleted stays in the map until destroy or clear, but every lookup
// through find reports it as missing.
PdrViews::View* PdrViews::find(std::intptr_t id)
{
    auto it = views_.find(id);
    return it == views_.end() || !it->second->widget ? nullptr : it->second.get();
}

const PdrViews::View* PdrViews::find(std::intptr_t id) const
{
    auto it = views_.find(id);
    return it == views_.end() || !it->second->widget ? nullptr : it->second.get();
}

std::intptr_t PdrViews::create(engine::Engine& engine, QWidget* parent)
{
    // -1 without a window; ids start at 1 and only grow, so 0 never names a view and ids are not
    // reused.
    if (!parent) return -1;
    auto view = std::make_unique<View>();
    view->widget = new render::SceneView(parent);
    // All views share one tile cache, matching the one shared scene they show.
    view->widget->shareTiles(tiles_);
    view->widget->setGeometry(parent->rect());
    view->widget->setOrientation(defaultPsi_, defaultFita_);
    // Without a loaded job the new view starts with an empty scene; otherwise it gets a copy of
    // the shared one.
    if (pull(engine)) engine::copySceneChanges(shared_, *view->scene);
    view->scene->tool.showHolder = showHolder_;
    view->scene->axes = axes_;
    view->widget->options().light = light_;
    view->widget->options().background = background_;
    view->widget->setScene(view->scene, true);
    view->widget->show();
    std::intptr_t id = nextId_++;
    views_[id] = std::move(view);
    return id;
}

std::intptr_t PdrViews::destroy(std::intptr_t id)
{
    // Unlike most commands this does not go through find, so an entry whose widget is already gone
    // can still be erased; an id not in the map gives -1.
    if (id == current_) current_ = 0;
    return views_.erase(id) ? 0 : -1;
}

std::intptr_t PdrViews::makeCurrent(std::intptr_t id)
{
    View* v = find(id);
    if (!v) return -1;
    current_ = id;
    v->widget->update();
    return 0;
}

std::intptr_t PdrViews::setPathOverlay(std::intptr_t id, std::intptr_t flag)
{
    View* v = find(id);
    if (!v) return -1;
    v->pathOverlay = flag;
    return 0;
}

std::intptr_t PdrViews::setPathDisplay(std::intptr_t id, std::intptr_t value)
{
    View* v = find(id);
    if (!v) return -1;
    v->pathDisplay = value;
    return 0;
}

std::optional<std::intptr_t> PdrViews::pathOverlay(std::intptr_t id) const
{
    const View* v = find(id);
    if (!v) return std::nullopt;
    return v->pathOverlay;
}

std::intptr_t PdrViews::viewIn(const QWidget* window) const
{
    // With several views in one window the lowest id wins, since the map is walked in id order; a
    // null window gives 0.
    for (const auto& [id, v] : views_)
        if (v->widget && window && v->widget->parentWidget() == window) return id;
    return 0;
}

std::intptr_t PdrViews::pressed(const QWidget* window, int x, int y)
{
    // A window without a view gives id 0, which find rejects. mapFrom turns window into widget
    // coordinates: a view placed at (10, 20) and a press at (15, 30) stores (5, 10).
    View* v = find(viewIn(window));
    if (!v) return -1;
    v->press = v->widget->mapFrom(window, QPoint(x, y));
    return 0;
}

bool PdrViews::hasPress(std::intptr_t id) const
{
    const View* v = find(id);
    return v && v->press;
}

std::optional<render::Vec3> PdrViews::stockAtLastPress(std::intptr_t id)
{
    View* v = find(id);
    if (!v || !v->press) return std::nullopt;
    return v->widget->stockPointAt(*v->press);
}

bool PdrViews::exists(std::intptr_t id) const { return find(id) != nullptr; }

bool PdrViews::isLathe(std::intptr_t id) const
{
    const View* v = find(id);
    return v && v->scene->machine == render::MachineKind::Lathe;
}

render::Bounds PdrViews::stockBounds(std::intptr_t id) const
{
    const View* v = find(id);
    return v ? render::stockBounds(*v->scene) : render::Bounds{};
}

// Axes are part of the scene, so each live view gets its scene handed over again; light and
// background below are render options, where a repaint is enough.
void PdrViews::setAxes(const render::Axes& axes)
{
    axes_ = axes;
    for (auto& [id, v] : views_) {
        if (!v->widget) continue;
        v->scene->axes = axes;
        v->widget->setScene(v->scene);
    }
}

void PdrViews::setLight(const render::Light& light)
{
    light_ = light;
    for (auto& [id, v] : views_) {
        if (!v->widget) continue;
        v->widget->options().light = light;
        v->widget->update();
    }
}

void PdrViews::setBackground(const render::Rgb& background)
{
    background_ = background;
    for (auto& [id, v] : views_) {
        if (!v->widget) continue;
        v->widget->options().background = background;
        v->widget->update();
    }
}

std::intptr_t PdrViews::setClip(std::intptr_t id, std::optional<render::ClipPlane> clip)
{
    View* v = find(id);
    if (!v) return -1;
    v->widget->options().clip = clip;
    v->widget->update();
    return 0;
}

void PdrViews::recolourTools(engine::Engine& engine)
{
    // The new colours reach the views through refresh, which refills the shared scene and copies
    // it into each view.
    filler_.setToolColours(engine.toolColours());
    refresh(engine);
}

bool PdrViews::pull(engine::Engine& engine)
{
    if (!engine.loaded()) return false;
    // engine.loads() changes with each job loaded; when it differs from the one last filled,
    // filler and shared scene start anew so the new job is not drawn over the old one, and the
    // fresh filler needs the tool colours again.
    if (filledLoad_ != engine.loads()) {
        filler_ = engine::SceneFiller{};
        filler_.setToolColours(engine.toolColours());
        shared_ = render::Scene{};
        filledLoad_ = engine.loads();
    }
    // Fills the shared scene with the machining up to the tool position the engine shows.
    filler_.fill(*engine.machining(), engine.shownToolPosition(), shared_);
    return true;
}

void PdrViews::show(View& v, bool always)
{
    // A view whose picture is the same is not drawn again.
    if (engine::copySceneChanges(shared_, *v.scene) || always) v.widget->setScene(v.scene);
}

std::intptr_t PdrViews::setOrientation(std::intptr_t id, const float* psi, const float* fita)
{
    // Both values are needed; id -1 only sets the default later views are created with and leaves
    // existing views as they are.
    if (!psi || !fita) return -1;
    if (id == -1) {
        defaultPsi_ = *psi;
        defaultFita_ = *fita;
        return 0;
    }
    View* v = find(id);
    if (!v) return -1;
    v->widget->setOrientation(*psi, *fita);
    return 0;
}

std::intptr_t PdrViews::orientation(std::intptr_t id, float* psi, float* fita)
{
    View* v = find(id);
    if (!v || !psi || !fita) return -1;
    *psi = static_cast<float>(v->widget->camera().psi());
    *fita = static_cast<float>(v->widget->camera().fita());
    return 0;
}

std::intptr_t PdrViews::setZoomPair(std::intptr_t id, const float* a, const float* b)
{
    if (!a || !b) return -1;
    // Only a positive `a` replaces the zoom, while `b` is always stored: a = 0, b = 2.5 keeps the
    // camera's zoom and sets zoomB to 2.5. Id -1 applies this to every live view and returns 0
    // even when there is none.
    auto apply = [&](View& v) {
        render::ZoomState z = v.widget->camera().zoomState();
        if (*a > 0) z.zoom = *a;
        v.zoomB = *b;
        v.widget->setZoomState(z);
    };
    if (id == -1) {
        for (auto& [key, v] : views_)
            if (v->widget) apply(*v);
        return 0;
    }
    View* v = find(id);
    if (!v) return -1;
    apply(*v);
    return 0;
}

std::intptr_t PdrViews::zoomPair(std::intptr_t id, float* a, float* b)
{
    View* v = find(id);
    if (!v || !a || !b) return -1;
    *a = static_cast<float>(v->widget->camera().zoomState().zoom);
    *b = v->zoomB;
    return 0;
}

std::intptr_t PdrViews::setTransparent(std::intptr_t id, bool on)
{
    View* v = find(id);
    if (!v) return -1;
    v->scene->transparentStock = on;
    v->widget->setScene(v->scene);
    return 0;
}

std::intptr_t PdrViews::setSection(std::intptr_t id, bool on)
{
    View* v = find(id);
    if (!v) return -1;
    v->scene->section = on ? render::LatheSection::ThreeQuarter : render::LatheSection::Whole;
    v->widget->setScene(v->scene);
    return 0;
}

std::intptr_t PdrViews::showHolder(bool on)
{
    showHolder_ = on;
    for (auto& [id, v] : views_) {
        if (!v->widget) continue;
        v->scene->tool.showHolder = on;
        v->widget->setScene(v->scene);
    }
    return 0;
}

std::intptr_t PdrViews::paint(std::intptr_t id)
{
    View* v = find(id);
    if (!v) return -1;
    v->widget->update();
    return 0;
}

std::intptr_t PdrViews::resize(std::intptr_t id, const std::int32_t* r)
{
    View* v = find(id);
    if (!v || !r) return -1;
    // r is x, y, width, height; width and height are held to at least 1, so {0, 0, 0, -5} gives a
    // 1 x 1 widget.
    v->widget->setGeometry(r[0], r[1], std::max(1, r[2]), std::max(1, r[3]));
    return 0;
}

std::intptr_t PdrViews::rotate(std::intptr_t id, int dx, int dy)
{
    View* v = find(id);
    if (!v) return -1;
    v->widget->rotateBy(dx, dy);
    return 0;
}

std::intptr_t PdrViews::saveZoom(std::intptr_t id, std::uint8_t* buffer)
{
    View* v = find(id);
    if (!v || !buffer) return -1;
    std::memset(buffer, 0, kZoomBufferSize);
    render::ZoomState z = v->widget->camera().zoomState();
    std::memcpy(buffer, &kZoomMagic, 4);
    std::memcpy(buffer + 8, &z.zoom, 8);
    std::memcpy(buffer + 16, &z.panX, 8);
    std::memcpy(buffer + 24, &z.panY, 8);
    return 0;
}

std::intptr_t PdrViews::restoreZoom(std::intptr_t id, const std::uint8_t* data)
{
    View* v = find(id);
    if (!v || !data) return -1;
    std::uint32_t magic;
    std::memcpy(&magic, data, 4);
    // The first 4 bytes decide: with the marker the saved state is read back, otherwise the data
    // are taken as a rectangle of four 32-bit values.
    if (magic == kZoomMagic) {
        render::ZoomState z;
        std::memcpy(&z.zoom, data + 8, 8);
        std::memcpy(&z.panX, data + 16, 8);
        std::memcpy(&z.panY, data + 24, 8);
        v->widget->setZoomState(z);
        return 0;
    }
    std::int32_t r[4];
    std::memcpy(r, data, sizeof r);
    // A rectangle of zero or negative width or height is refused with -1 and the zoom stays.
    if (r[2] <= 0 || r[3] <= 0) return -1;
    v->widget->zoomToRectangle(QRect(r[0], r[1], r[2], r[3]));
    return 0;
}

std::intptr_t PdrViews::zoomOut(std::intptr_t id)
{
    View* v = find(id);
    if (!v) return -1;
    v->widget->zoomOutStep();
    return 0;
}

// A reset brings the view's picture back to the engine's state (the host resets before a job starts
// again); how the user turned and zoomed the view stays.
std::intptr_t PdrViews::reset(engine::Engine& engine, std::intptr_t id)
{
    if (id == -1) return 0; // views are made from the engine's state anyway
    View* v = find(id);
    if (!v) return -1;
    // Without a job the view's current scene is handed to the widget again unchanged.
    if (pull(engine))
        show(*v, true);
    else
        v->widget->setScene(v->scene);
    return 0;
}

std::intptr_t PdrViews::sceneData(engine::Engine& engine, void* out)
{
    if (!out) return -1;
    static const render::Scene kEmpty;
    // Without a job both boxes of the empty scene are invalid and the count is 0.
    const render::Scene& scene = pull(engine) ? shared_ : kEmpty;
    // Stock box first, then the whole scene; an invalid one is skipped and the next moves up, so
    // `out` needs room for 4 + 2 x 24 bytes. With both valid the result is 2, values[0..5] the
    // stock and values[6..11] the scene.
    render::Bounds boxes[2] = {render::stockBounds(scene), render::sceneBounds(scene)};
    auto* data = static_cast<std::int32_t*>(out);
    std::int32_t count = 0;
    float* values = reinterpret_cast<float*>(data + 1);
    for (const auto& b : boxes) {
        if (!b.valid()) continue;
        float box[6] = {float(b.min.x), float(b.min.y), float(b.min.z), float(b.max.x), float(b.max.y), float(b.max.z)};
        std::memcpy(values + 6 * count, box, sizeof box);
        ++count;
    }
    data[0] = count;
    return count;
}

void PdrViews::refresh(engine::Engine& engine)
{
    // Without views nothing is filled: the play-back goes on at full speed.
    if (views_.empty() || !pull(engine)) return;
    for (auto& [id, v] : views_)
        if (v->widget) show(*v, false);
}

} // namespace talvora::pdr
