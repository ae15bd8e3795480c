/*
 * Builds a modal dialog listing the engine's tools, each with a name, a colour swatch and a change
 * button. colours_ holds the engine's colour codes and swatches_ the matching labels, both indexed
 * by the tool's place in the list given to the constructor. A change button opens a colour
 * chooser; accepting it turns the picked colour into a code with colourOfRgb and repaints that
 * swatch, while cancelling leaves the code as it was. Without tools the dialog shows only a notice
 * and the buttons.
 */
#include "ToolColourDialog.h"

#include "ToolWindow.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace talvora::pdr {

namespace {
QColor shown(int colour)
{
    // An uncoloured tool is drawn, and so shown, in the engine's own tool colour.
    const render::Rgb c = engine::drawnToolColour(colour).value_or(render::Tool{}.color);
    // fromRgbF takes the components as fractions from 0 to 1.
    return QColor::fromRgbF(c.r, c.g, c.b);
}
} // namespace

ToolColourDialog::ToolColourDialog(QWidget* parent, const engine::EngineTexts& texts,
                                   const std::vector<engine::ToolColour>& tools)
    : QDialog(parent), texts_(texts)
{
    setObjectName("ToolColourDialog");
    setWindowTitle(engineText(texts, "tools.title"));
    auto* layout = new QVBoxLayout(this);
    // An empty list gets a notice instead of a grid.
    if (tools.empty()) {
        auto* none = new QLabel(engineText(texts, "tools.none"));
        none->setObjectName("none");
        layout->addWidget(none);
    } else {
        auto* list = new QWidget;
        auto* grid = new QGridLayout(list);
        auto* toolHeader = new QLabel(engineText(texts, "tools.tool"));
        auto* colourHeader = new QLabel(engineText(texts, "tools.colour"));
        QFont bold = toolHeader->font();
        bold.setBold(true);
        toolHeader->setFont(bold);
        colourHeader->setFont(bold);
        grid->addWidget(toolHeader, 0, 0);
        grid->addWidget(colourHeader, 0, 1);
        // Rows start at 1 because row 0 holds the headers.
        for (size_t i = 0; i < tools.size(); ++i) {
            colours_.push_back(tools[i].colour);
            const int row = int(i) + 1;
            grid->addWidget(new QLabel(QString::fromStdString(tools[i].name)), row, 0);
            auto* swatch = new QLabel;
            swatch->setObjectName(QString("swatch%1").arg(i));
            swatch->setFixedSize(48, 20);
            swatch->setFrameShape(QFrame::Box);
            swatch->setAutoFillBackground(true);
            swatches_.push_back(swatch);
            paintSwatch(i);
            grid->addWidget(swatch, row, 1);
            auto* change = new QPushButton(engineText(texts, "tools.change"));
            change->setObjectName(QString("change%1").arg(i));
            // The index is captured by value, so each button opens the chooser for its own tool.
            connect(change, &QPushButton::clicked, this, [this, i] { choose(i); });
            grid->addWidget(change, row, 2);
        }
        grid->setColumnStretch(0, 1);
        auto* scroll = new QScrollArea;
        scroll->setWidget(list);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setMinimumWidth(list->sizeHint().width() + 24);
        // Height follows the list but stops at 400, so a longer list scrolls: a hint of 650 gives
        // 400.
        scroll->setMinimumHeight(std::min(list->sizeHint().height() + 4, 400));
        layout->addWidget(scroll);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(engineText(texts, "ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(engineText(texts, "cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void ToolColourDialog::paintSwatch(size_t tool)
{
    QPalette palette = swatches_[tool]->palette();
    palette.setColor(QPalette::Window, shown(colours_[tool]));
    swatches_[tool]->setPalette(palette);
}

void ToolColourDialog::choose(size_t tool)
{
    // The chooser starts on the colour shown in the swatch, uncoloured tools included; Qt's own
    // dialog is used rather than the platform's.
    QColorDialog chooser(shown(colours_[tool]), this);
    chooser.setOption(QColorDialog::DontUseNativeDialog);
    chooser.setWindowTitle(engineText(texts_, "tools.title"));
    if (chooser.exec() != QDialog::Accepted) return;
    const QColor c = chooser.selectedColor();
    // The picked colour goes back as a code from its 0 to 255 components, and the swatch shows it
    // as the engine will draw it.
    colours_[tool] = engine::colourOfRgb(c.red(), c.green(), c.blue());
    paintSwatch(tool);
}

} // namespace talvora::pdr
