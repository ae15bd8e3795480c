#pragma once
// The section-plane tool: the plane across one machine axis, where it stands between the stock's
// ends on that axis, and which side of it is kept.
#include "ToolWindow.h"
#include "engine/render/SceneRenderer.h"

class QLabel;
class QRadioButton;
class QSlider;

namespace talvora::pdr {

class SectionToolWindow : public ToolWindow {
public:
    SectionToolWindow(QWidget* owner, const engine::EngineTexts& texts);

    // `low` and `high`: the stock's ends along machine X, Y and Z.
    void open(int viewNumber, const render::Vec3& low, const render::Vec3& high);
    // The plane in machine axes (0 X, 1 Y, 2 Z).
    render::ClipPlane plane() const;

    std::function<void()> onChanged;

private:
    void showPosition();

    QString viewText_;
    QLabel* view_;
    QRadioButton* axes_[3];
    QSlider* position_;
    QLabel* positionValue_;
    QRadioButton* keepMinus_;
    QRadioButton* keepPlus_;
    render::Vec3 low_, high_;
};

} // namespace talvora::pdr
