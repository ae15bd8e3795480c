/*
 * Builds the inspection window: a status label over a form of three read-only coordinate labels.
 * showHint shows the state before any press. showPoint fills in a pressed point or reports that no
 * material was found. The texts are held by reference, so they must outlive the window.
 */
#include "InspectionToolWindow.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace talvora::pdr {

InspectionToolWindow::InspectionToolWindow(QWidget* owner, const engine::EngineTexts& texts)
    : ToolWindow(owner, engineText(texts, "inspect.title")), texts_(texts)
{
    setObjectName("InspectionTool");
    status_ = new QLabel;
    status_->setObjectName("status");
    // Sized for the "none" message so the window does not jump when that text appears.
    status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(engineText(texts, "inspect.none")) + 8);
    auto* form = new QFormLayout;
    const char* names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        values_[i] = new QLabel;
        values_[i]->setObjectName(QString("point") + names[i]);
        // Sized for the widest expected value, so the digits stay put as values change.
        values_[i]->setMinimumWidth(values_[i]->fontMetrics().horizontalAdvance("-00000.000"));
        values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(names[i], values_[i]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addLayout(form);
    // The window starts in the before-press state.
    showHint();
}

void InspectionToolWindow::open()
{
    show();
    raise();
}

void InspectionToolWindow::showHint()
{
    status_->setText(engineText(texts_, "inspect.hint"));
    for (auto* value : values_) value->clear();
}

void InspectionToolWindow::showPoint(const std::optional<render::Vec3>& point, bool lathe)
{
    if (!point) {
        status_->setText(engineText(texts_, "inspect.none"));
        for (auto* value : values_) value->clear();
        return;
    }
    status_->setText(engineText(texts_, "inspect.point"));
    // A lathe point arrives as a radius and is shown doubled, as a diameter: x 12.5 shows
    // "25.000".
    const double x = lathe ? 2 * point->x : point->x;
    values_[0]->setText(QString::number(x, 'f', 3));
    values_[1]->setText(lathe ? QString::fromUtf8("—") : QString::number(point->y, 'f', 3));
    values_[2]->setText(QString::number(point->z, 'f', 3));
}

} // namespace talvora::pdr
