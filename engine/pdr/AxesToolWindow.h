#pragma once
// The axes tool: where the axes stand and how long they are.
#include "ToolWindow.h"

class QRadioButton;
class QSpinBox;

namespace talvora::pdr {

class AxesToolWindow : public ToolWindow {
public:
    AxesToolWindow(QWidget* owner, const engine::EngineTexts& texts);

    void open(bool atToolChange, int lengthMm);
    bool atToolChange() const;
    int lengthMm() const;

    std::function<void()> onChanged;

private:
    QRadioButton* programZero_;
    QRadioButton* toolChange_;
    QSpinBox* length_;
};

} // namespace talvora::pdr
