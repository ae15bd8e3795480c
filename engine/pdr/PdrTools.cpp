/*
 * Runs the four floating tool windows (axes, light, section plane, inspection) and the modal
 * dialogs for tool colours, background and errors. The tool state lives here rather than in the
 * windows: whether the axes are on, the light, and which view is clipped or inspected. A window
 * can therefore be deleted and rebuilt without losing that state. Window edits reach the views
 * through onChanged callbacks, and closing a window raises an event to the host.
 */
#include "PdrTools.h"

#include "AxesToolWindow.h"
#include "ErrorListDialog.h"
#include "InspectionToolWindow.h"
#include "LightToolWindow.h"
#include "PdrApi.h"
#include "SectionToolWindow.h"
#include "ToolColourDialog.h"
#include "core/ConfigFile.h"
#include "core/EngineError.h"
#include "core/ToolColours.h"

#include "common/Errors.h"

#include <QColorDialog>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace talvora::pdr {

namespace {

// The tool's window over `window`'s top-level window, made anew when the host's window changed.
template <typename Window>
Window* windowOver(QPointer<Window>& current, QWidget* window, const engine::EngineTexts& texts)
{
    // With no host window the tool window has no owner.
    QWidget* owner = window ? window->window() : nullptr;
    // Deleting nulls the QPointer, so the next line builds a window under the new owner.
    if (current && current->parentWidget() != owner) delete current.data();
    if (!current) current = new Window(owner, texts);
    return current.data();
}

template <typename Window>
void hide(QPointer<Window>& window)
{
    if (window) window->hide();
}

// Lathe scenes stand in the world with the spindle along Y and the radial X up: machine X, Y, Z
// are world Z, X, Y.
int worldAxis(int machineAxis, bool lathe) { return lathe ? (machineAxis + 2) % 3 : machineAxis; }

// Inverse of worldAxis: world (x, y, z) on a lathe gives machine (z, x, y), so machine X is world
// Z.
render::Vec3 machineOf(const render::Vec3& world, bool lathe)
{
    return lathe ? render::Vec3{world.z, world.x, world.y} : world;
}

} // namespace

PdrTools::PdrTools(engine::Engine& engine, PdrViews& views, const engine::EngineTexts& texts, RaiseEvent raise)
    : engine_(engine), views_(views), texts_(texts), raise_(std::move(raise))
{
}

PdrTools::~PdrTools() { closeAll(); }

void PdrTools::closeAll()
{
    // The axes and the clip are taken off the views before the windows are deleted. The axes
    // length and light stay for a later open.
    axesOn_ = false;
    views_.setAxes({false, {}, 0});
    if (sectionView_) views_.setClip(sectionView_, std::nullopt);
    sectionView_ = 0;
    inspectionView_ = 0;
    delete axesWindow_.data();
    delete lightWindow_.data();
    delete sectionWindow_.data();
    delete inspectionWindow_.data();
}

void PdrTools::textsChanged()
{
    // Visible windows are kept as they are; a hidden one is rebuilt with the new texts on its next
    // open.
    auto dropHidden = [](auto& window) {
        if (window && !window->isVisible()) delete window.data();
    };
    dropHidden(axesWindow_);
    dropHidden(lightWindow_);
    dropHidden(sectionWindow_);
    dropHidden(inspectionWindow_);
}

// Accepts tool codes 3 and 4, with 0; any other code gives -1.
std::intptr_t PdrTools::toolFollows(std::intptr_t tool) { return tool == 3 || tool == 4 ? 0 : -1; }

std::intptr_t PdrTools::axes(bool on, QWidget* window)
{
    if (!on) {
        axesOn_ = false;
        hide(axesWindow_);
        // Sends the axes again with axesOn_ false, so the views stop drawing them.
        showAxes();
        return 0;
    }
    if (!window) return -1;
    AxesToolWindow* w = windowOver(axesWindow_, window, texts_);
    if (!axesLengthChosen_) {
        // A third of the stock's size reads well beside it, until the user picks a length.
        const render::Bounds b = views_.stockBounds(views_.current() ? views_.current() : views_.viewIn(window));
        // The length is 0.3 of the stock's diagonal, or 20 when the bounds are invalid, and at
        // least 1: a diagonal of 150 gives 45 mm.
        axesLength_ = std::max(1, int(std::lround(b.valid() ? b.diagonal() * 0.3 : 20)));
    }
    w->onChanged = [this] {
        axesAtToolChange_ = axesWindow_->atToolChange();
        // The length counts as chosen once the user sets a value other than the current one; after
        // that, reopening keeps it.
        axesLengthChosen_ = axesLengthChosen_ || axesWindow_->lengthMm() != axesLength_;
        axesLength_ = axesWindow_->lengthMm();
        showAxes();
    };
    w->onClosed = [this] {
        axesOn_ = false;
        showAxes();
        raise_(event::AxesToolClosed);
    };
    axesOn_ = true;
    // Loading the window's values does not fire onChanged, so showAxes is called explicitly
    // afterwards.
    w->open(axesAtToolChange_, axesLength_);
    showAxes();
    return 0;
}

void PdrTools::showAxes()
{
    render::Axes axes{axesOn_, {}, double(axesLength_)};
    // Without a loaded stream the origin stays at the default, even when tool change is selected.
    if (axesAtToolChange_ && engine_.stream()) {
        const engine::Vec3 p = engine_.stream()->toolChangePosition;
        axes.origin = {p.x, p.y, p.z};
    }
    views_.setAxes(axes);
}

std::intptr_t PdrTools::light(bool on, QWidget* window)
{
    if (!on) {
        hide(lightWindow_);
        return 0;
    }
    if (!window) return -1;
    LightToolWindow* w = windowOver(lightWindow_, window, texts_);
    // Cleared while open loads the sliders and set only afterwards, so loading does not write the
    // light back to the views.
    w->onChanged = nullptr;
    w->onClosed = [this] { raise_(event::LightToolClosed); };
    w->open(light_);
    w->onChanged = [this] {
        light_ = lightWindow_->light();
        views_.setLight(light_);
    };
    return 0;
}

std::intptr_t PdrTools::section(std::intptr_t view, bool on, QWidget* window)
{
    if (!on) {
        if (sectionView_) views_.setClip(sectionView_, std::nullopt);
        sectionView_ = 0;
        hide(sectionWindow_);
        // Turning off succeeds only for an existing view, although the clip and window are cleared
        // either way.
        return views_.exists(view) ? 0 : -1;
    }
    if (!views_.exists(view) || !window) return -1;
    SectionToolWindow* w = windowOver(sectionWindow_, window, texts_);
    w->onChanged = [this] { applySection(); };
    w->onClosed = [this] {
        if (sectionView_) views_.setClip(sectionView_, std::nullopt);
        sectionView_ = 0;
        raise_(event::SectionPlaneToolClosed);
    };
    moveSection(view);
    return 0;
}

void PdrTools::moveSection(std::intptr_t view)
{
    // Only one view is clipped at a time; the previous view loses its clip.
    if (sectionView_ && sectionView_ != view) views_.setClip(sectionView_, std::nullopt);
    sectionView_ = view;
    const bool lathe = views_.isLathe(view);
    const render::Bounds b = views_.stockBounds(view);
    // The window's ranges are given in machine axes; invalid bounds give zero ranges.
    const render::Vec3 low = b.valid() ? machineOf(b.min, lathe) : render::Vec3{};
    const render::Vec3 high = b.valid() ? machineOf(b.max, lathe) : render::Vec3{};
    sectionWindow_->open(int(view), low, high);
    applySection();
}

void PdrTools::applySection()
{
    if (!sectionView_ || !sectionWindow_) return;
    render::ClipPlane plane = sectionWindow_->plane();
    // The window works in machine axes, while the views clip in world axes.
    plane.axis = worldAxis(plane.axis, views_.isLathe(sectionView_));
    views_.setClip(sectionView_, plane);
}

std::intptr_t PdrTools::inspection(std::intptr_t view, bool on, QWidget* window)
{
    if (!on) {
        inspectionView_ = 0;
        hide(inspectionWindow_);
        return views_.exists(view) ? 0 : -1;
    }
    if (!views_.exists(view) || !window) return -1;
    InspectionToolWindow* w = windowOver(inspectionWindow_, window, texts_);
    w->onClosed = [this] {
        inspectionView_ = 0;
        raise_(event::InspectionToolClosed);
    };
    inspectionView_ = view;
    w->open();
    showInspection();
    return 0;
}

void PdrTools::showInspection()
{
    if (!inspectionView_ || !inspectionWindow_) return;
    if (!views_.hasPress(inspectionView_)) {
        inspectionWindow_->showHint();
        return;
    }
    const bool lathe = views_.isLathe(inspectionView_);
    std::optional<render::Vec3> point = views_.stockAtLastPress(inspectionView_);
    if (point && lathe) {
        // Turned parts are measured by radius along the spindle, whatever side was clicked.
        const render::Vec3 m = machineOf(*point, true);
        // Reduced to radius and spindle position: machine x 3 and y 4 give radius 5, which the
        // window shows as 10.000.
        point = render::Vec3{std::hypot(m.x, m.y), 0, m.z};
    }
    inspectionWindow_->showPoint(point, lathe);
}

std::intptr_t PdrTools::mousePressed(int x, int y, QWidget* window)
{
    if (views_.pressed(window, x, y) != 0) return -1;
    if (inspectionView_) {
        // A press in another view moves the inspection to that view.
        inspectionView_ = views_.viewIn(window);
        showInspection();
    }
    return 0;
}

std::intptr_t PdrTools::makeCurrent(std::intptr_t view)
{
    if (views_.makeCurrent(view) != 0) return -1;
    // The section and inspection tools follow the current view.
    if (sectionView_ && sectionView_ != view) moveSection(view);
    if (inspectionView_ && inspectionView_ != view) {
        inspectionView_ = view;
        showInspection();
    }
    return 0;
}

std::intptr_t PdrTools::toolColours(std::intptr_t view, QWidget* window)
{
    // Needs an existing view and a loaded job, whose set-up file holds the colours.
    if (!views_.exists(view) || !engine_.loaded()) return -1;
    const std::filesystem::path setup = engine_.job().setup;
    try {
        ToolColourDialog dialog(window ? window->window() : nullptr, texts_, engine::readToolColours(setup));
        if (dialog.exec() != QDialog::Accepted) return 0;
        engine::writeToolColours(setup, dialog.colours());
        // The file is read back after writing, so the engine gets exactly what the file now says.
        engine_.setToolColours(engine::readToolColours(setup));
    } catch (const engine::EngineInputError& e) {
        qWarning("tool colours: %s", e.what());
        return -1;
    } catch (const FileError& e) {
        qWarning("tool colours: %s", e.what());
        return -1;
    }
    views_.recolourTools(engine_);
    // 1 means the colours changed, 0 that the dialog was cancelled, and -1 an error.
    return 1;
}

std::intptr_t PdrTools::background(QWidget* window, const std::filesystem::path& configFile)
{
    const render::Rgb now = views_.background();
    QColorDialog chooser(QColor::fromRgbF(now.r, now.g, now.b), window ? window->window() : nullptr);
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    chooser.setWindowTitle(engineText(texts_, "background.title"));
    if (chooser.exec() != QDialog::Accepted) return 0;
    const QColor c = chooser.selectedColor();
    // The new colour is shown even if storing it below fails.
    views_.setBackground({float(c.redF()), float(c.greenF()), float(c.blueF())});
    try {
        engine::writeConfigValue(configFile, "Background",
                                 std::to_string(c.red()) + "," + std::to_string(c.green()) + "," +
                                     std::to_string(c.blue()));
    } catch (const FileError& e) {
        // Shown now, only not kept for the next start.
        qWarning("background colour not stored: %s", e.what());
    }
    // Returns 1 for an accepted colour whether or not it was written to Config.ini.
    return 1;
}

std::intptr_t PdrTools::errorList(QWidget* window)
{
    ErrorListDialog dialog(window ? window->window() : nullptr, texts_, engine_.errors());
    // The dialog only shows information, so its result is not used.
    dialog.exec();
    return 0;
}

} // namespace talvora::pdr
