#pragma once
// The inspection tool: the point of the stock under the last mouse press in the tool's view.
#include "ToolWindow.h"
#include "core/Scene.h"

#include <optional>

class QLabel;

namespace talvora::pdr {

class InspectionToolWindow : public ToolWindow {
public:
    InspectionToolWindow(QWidget* owner, const engine::EngineTexts& texts);

    void open();
    // Before any press.
    void showHint();
    // A press: the point in program coordinates (for a lathe X is the diameter and Y is not
    // shown), or nothing when the press found no material.
    void showPoint(const std::optional<render::Vec3>& point, bool lathe);

private:
    const engine::EngineTexts& texts_;
    QLabel* status_;
    QLabel* values_[3];
};

} // namespace talvora::pdr
