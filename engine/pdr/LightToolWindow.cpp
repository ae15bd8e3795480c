/*
 * Builds the light window: three labelled sliders for the light's angle around, its height and its
 * brightness. Each slider updates its value label and calls onChanged as it moves. open loads a
 * light without that callback firing, and light() reads the sliders back as a render::Light.
 */
#include "LightToolWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace talvora::pdr {

LightToolWindow::LightToolWindow(QWidget* owner, const engine::EngineTexts& texts)
    : ToolWindow(owner, engineText(texts, "light.title"))
{
    setObjectName("LightTool");
    auto* form = new QFormLayout(this);
    // Each row is a stretching slider with a right-aligned value label wide enough for "0000 %".
    auto row = [&](const char* key, const char* name, int from, int to, const QString& unit) {
        auto* value = new QLabel;
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance("0000 %"));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QSlider* s = slider(name, from, to, value, unit);
        auto* line = new QHBoxLayout;
        line->addWidget(s, 1);
        line->addWidget(value);
        form->addRow(engineText(texts, key), line);
        return s;
    };
    // Angle around runs 0 to 359 degrees, height 0 to 90 degrees, and brightness 30 to 150
    // percent.
    around_ = row("light.around", "around", 0, 359, QString::fromUtf8("°"));
    height_ = row("light.height", "height", 0, 90, QString::fromUtf8("°"));
    brightness_ = row("light.brightness", "brightness", 30, 150, " %");
}

QSlider* LightToolWindow::slider(const char* name, int from, int to, QLabel* value, const QString& unit)
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setObjectName(name);
    s->setRange(from, to);
    s->setMinimumWidth(180);
    // Shows the lowest value until a setValue call moves the slider.
    value->setText(QString::number(from) + unit);
    connect(s, &QSlider::valueChanged, this, [this, value, unit](int v) {
        value->setText(QString::number(v) + unit);
        if (onChanged) onChanged();
    });
    return s;
}

void LightToolWindow::open(const render::Light& light)
{
    // The labels follow the sliders; only the tool's callback waits for the user.
    auto callback = std::move(onChanged);
    // An angle of 360 wraps to 0. Values still outside a slider's range are clamped by QSlider.
    around_->setValue(int(std::lround(light.around)) % 360);
    height_->setValue(int(std::lround(light.height)));
    brightness_->setValue(int(std::lround(light.brightness * 100)));
    // Restored after the three setValue calls, so loading does not write the light straight back
    // to the owner.
    onChanged = std::move(callback);
    show();
    raise();
}

render::Light LightToolWindow::light() const
{
    // Brightness is stored as a fraction: a slider value of 75 gives 0.75.
    return {double(around_->value()), double(height_->value()), brightness_->value() / 100.0};
}

} // namespace talvora::pdr
