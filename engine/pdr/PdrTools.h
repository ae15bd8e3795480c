#pragma once
// The tools and dialogs of the views: axes, light, section plane and inspection windows, the
// tool-colour, background-colour and error-list dialogs. Results as PDR_Server returns them.
#include "PdrViews.h"
#include "core/Engine.h"
#include "core/EngineTexts.h"

#include <QPointer>
#include <filesystem>
#include <functional>

class QWidget;

namespace talvora::pdr {

class AxesToolWindow;
class LightToolWindow;
class SectionToolWindow;
class InspectionToolWindow;

class PdrTools {
public:
    using RaiseEvent = std::function<void(int event)>;

    PdrTools(engine::Engine& engine, PdrViews& views, const engine::EngineTexts& texts, RaiseEvent raise);
    ~PdrTools();
    PdrTools(const PdrTools&) = delete;
    PdrTools& operator=(const PdrTools&) = delete;

    std::intptr_t toolFollows(std::intptr_t tool);
    std::intptr_t axes(bool on, QWidget* window);
    std::intptr_t light(bool on, QWidget* window);
    std::intptr_t section(std::intptr_t view, bool on, QWidget* window);
    std::intptr_t inspection(std::intptr_t view, bool on, QWidget* window);
    // A press at (x, y) of the window a view was created in.
    std::intptr_t mousePressed(int x, int y, QWidget* window);
    // The view tools follow the current view.
    std::intptr_t makeCurrent(std::intptr_t view);
    // Modal dialogs: 1 when the user confirmed, 0 when not, -1 when they cannot be shown.
    std::intptr_t toolColours(std::intptr_t view, QWidget* window);
    std::intptr_t background(QWidget* window, const std::filesystem::path& configFile);
    std::intptr_t errorList(QWidget* window);
    // Switches every tool off and deletes the windows (the engine is shutting down).
    void closeAll();
    // New texts: windows not shown are made again, with them, when next opened.
    void textsChanged();

private:
    void showAxes();
    void applySection();
    void moveSection(std::intptr_t view);
    void showInspection();

    engine::Engine& engine_;
    PdrViews& views_;
    const engine::EngineTexts& texts_;
    RaiseEvent raise_;

    QPointer<AxesToolWindow> axesWindow_;
    bool axesOn_ = false;
    bool axesAtToolChange_ = false;
    int axesLength_ = 0; // mm
    bool axesLengthChosen_ = false;

    QPointer<LightToolWindow> lightWindow_;
    render::Light light_;

    QPointer<SectionToolWindow> sectionWindow_;
    std::intptr_t sectionView_ = 0; // 0: off

    QPointer<InspectionToolWindow> inspectionWindow_;
    std::intptr_t inspectionView_ = 0; // 0: off
};

} // namespace talvora::pdr
