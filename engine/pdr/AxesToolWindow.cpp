/*
 * Builds the axes tool window: two radio buttons for the origin and a millimetre spin box for the
 * length. User edits are reported through onChanged, and the owner reads the state back with
 * atToolChange and lengthMm. open loads the values and shows the window.
 */
#include "AxesToolWindow.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace talvora::pdr {

AxesToolWindow::AxesToolWindow(QWidget* owner, const engine::EngineTexts& texts)
    : ToolWindow(owner, engineText(texts, "axes.title"))
{
    setObjectName("AxesTool");
    auto* origin = new QGroupBox(engineText(texts, "axes.origin"));
    programZero_ = new QRadioButton(engineText(texts, "axes.programZero"));
    programZero_->setObjectName("programZero");
    toolChange_ = new QRadioButton(engineText(texts, "axes.toolChange"));
    toolChange_->setObjectName("toolChange");
    // The two buttons share one group box and so are exclusive; program zero is the start state.
    programZero_->setChecked(true);
    auto* originLayout = new QVBoxLayout(origin);
    originLayout->addWidget(programZero_);
    originLayout->addWidget(toolChange_);

    length_ = new QSpinBox;
    length_->setObjectName("length");
    // The length is whole millimetres from 1 to 100000; open values outside that range are clamped
    // by QSpinBox.
    length_->setRange(1, 100000);
    length_->setSuffix(" mm");
    auto* form = new QFormLayout;
    form->addRow(engineText(texts, "axes.length"), length_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(origin);
    layout->addLayout(form);

    auto changed = [this] {
        if (onChanged) onChanged();
    };
    // Only toolChange_ is connected: switching between the two buttons toggles it either way, so
    // each switch reports once.
    connect(toolChange_, &QRadioButton::toggled, this, changed);
    connect(length_, &QSpinBox::valueChanged, this, changed);
}

void AxesToolWindow::open(bool atToolChange, int lengthMm)
{
    {
        // Signals are blocked while values are loaded, so a programmatic open does not fire
        // onChanged back into the owner.
        const QSignalBlocker a(toolChange_), b(programZero_), c(length_);
        (atToolChange ? toolChange_ : programZero_)->setChecked(true);
        length_->setValue(lengthMm);
    }
    show();
    raise();
}

bool AxesToolWindow::atToolChange() const { return toolChange_->isChecked(); }

int AxesToolWindow::lengthMm() const { return length_->value(); }

} // namespace talvora::pdr
