#pragma once
// The job's tools, each with its colour; a button beside each opens the colour chooser.
#include "core/EngineTexts.h"
#include "core/ToolColours.h"

#include <QDialog>
#include <vector>

class QLabel;

namespace talvora::pdr {

class ToolColourDialog : public QDialog {
public:
    ToolColourDialog(QWidget* parent, const engine::EngineTexts& texts, const std::vector<engine::ToolColour>& tools);

    // The colours as chosen, in the order of the tools.
    const std::vector<int>& colours() const { return colours_; }

private:
    void choose(size_t tool);
    void paintSwatch(size_t tool);

    const engine::EngineTexts& texts_;
    std::vector<int> colours_;
    std::vector<QLabel*> swatches_;
};

} // namespace talvora::pdr
