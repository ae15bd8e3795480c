#pragma once
// The light tool: the key light's direction and the brightness, applied as the sliders move.
#include "ToolWindow.h"
#include "engine/render/SceneRenderer.h"

class QSlider;
class QLabel;

namespace talvora::pdr {

class LightToolWindow : public ToolWindow {
public:
    LightToolWindow(QWidget* owner, const engine::EngineTexts& texts);

    void open(const render::Light& light);
    render::Light light() const;

    std::function<void()> onChanged;

private:
    QSlider* slider(const char* name, int from, int to, QLabel* value, const QString& unit);

    QSlider* around_;
    QSlider* height_;
    QSlider* brightness_;
};

} // namespace talvora::pdr
