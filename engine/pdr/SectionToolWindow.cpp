/*
 * Builds the section-plane window: a label naming the view, three radio buttons for the axis the
 * plane lies across, a slider of 1000 steps for where it stands between the stock's ends on that
 * axis, and two buttons for the kept side. open stores those ends and shows the window; plane()
 * reads the widgets afresh each time, so its position is only meaningful after open. Each change
 * of axis, slider or side updates the position label and calls onChanged when it is set.
 */
#include "SectionToolWindow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace talvora::pdr {

namespace {
// Position = low + (high - low) x value / kSteps: ends 0 and 80 with the slider at 250 give 20.
constexpr int kSteps = 1000;

// Axis 0 gives x, 1 gives y, any other value z.
double component(const render::Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
} // namespace

SectionToolWindow::SectionToolWindow(QWidget* owner, const engine::EngineTexts& texts)
    : ToolWindow(owner, engineText(texts, "section.title")), viewText_(engineText(texts, "section.view"))
{
    setObjectName("SectionPlaneTool");
    view_ = new QLabel;
    view_->setObjectName("view");

    auto* across = new QGroupBox(engineText(texts, "section.normal"));
    auto* acrossLayout = new QHBoxLayout(across);
    const char* names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        axes_[i] = new QRadioButton(names[i]);
        axes_[i]->setObjectName(QString("axis") + names[i]);
        acrossLayout->addWidget(axes_[i]);
    }
    // The window opens on Y, mid-way along it, keeping the plus side.
    axes_[1]->setChecked(true);

    position_ = new QSlider(Qt::Horizontal);
    position_->setObjectName("position");
    position_->setRange(0, kSteps);
    position_->setValue(kSteps / 2);
    position_->setMinimumWidth(200);
    positionValue_ = new QLabel;
    // Wide enough for the longest position text, so the label does not resize as the slider moves.
    positionValue_->setMinimumWidth(positionValue_->fontMetrics().horizontalAdvance("-00000.000 mm"));
    positionValue_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* positionLine = new QHBoxLayout;
    positionLine->addWidget(position_, 1);
    positionLine->addWidget(positionValue_);
    auto* form = new QFormLayout;
    form->addRow(engineText(texts, "section.position"), positionLine);

    auto* kept = new QGroupBox(engineText(texts, "section.keep"));
    keepMinus_ = new QRadioButton(engineText(texts, "section.keepMinus"));
    keepMinus_->setObjectName("keepMinus");
    keepPlus_ = new QRadioButton(engineText(texts, "section.keepPlus"));
    keepPlus_->setObjectName("keepPlus");
    keepPlus_->setChecked(true);
    auto* keptLayout = new QHBoxLayout(kept);
    keptLayout->addWidget(keepMinus_);
    keptLayout->addWidget(keepPlus_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(across);
    layout->addLayout(form);
    layout->addWidget(kept);

    auto changed = [this] {
        showPosition();
        if (onChanged) onChanged();
    };
    for (auto* axis : axes_)
        connect(axis, &QRadioButton::toggled, this, [changed](bool on) {
            if (on) changed();
        });
    connect(position_, &QSlider::valueChanged, this, changed);
    // keepMinus and keepPlus share a group box and so exclude each other; connecting one of them
    // gives one call per change of side.
    connect(keepPlus_, &QRadioButton::toggled, this, changed);
}

// The label is set before showing so it matches the new ends; raise brings an already open window
// to the front.
void SectionToolWindow::open(int viewNumber, const render::Vec3& low, const render::Vec3& high)
{
    view_->setText(viewText_ + " " + QString::number(viewNumber));
    low_ = low;
    high_ = high;
    showPosition();
    show();
    raise();
}

render::ClipPlane SectionToolWindow::plane() const
{
    int axis = 0;
    while (axis < 2 && !axes_[axis]->isChecked()) ++axis;
    const double from = component(low_, axis), to = component(high_, axis);
    return {axis, from + (to - from) * position_->value() / kSteps, keepPlus_->isChecked()};
}

void SectionToolWindow::showPosition() { positionValue_->setText(QString::number(plane().position, 'f', 3) + " mm"); }

} // namespace talvora::pdr
