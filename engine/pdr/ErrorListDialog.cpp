/*
 * Turns job errors into lines of text in the loaded texts' language and shows them in a modal
 * dialog with a single OK button. When there are no errors, the dialog shows a single label
 * instead of an empty list.
 */
#include "ErrorListDialog.h"

#include "ToolWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvora::pdr {

std::string describeJobError(const engine::JobError& error, const engine::EngineTexts& texts)
{
    using Kind = engine::JobError::Kind;
    // Built for every kind, but used only by play failures and collisions; load failures carry no
    // line number.
    const std::string line = texts.text("errors.line") + " " + std::to_string(error.line) + ": ";
    switch (error.kind) {
    case Kind::LoadFailed: return texts.text("errors.load") + ": " + error.text;
    case Kind::PlayFailed: return line + texts.text("errors.play") + ": " + error.text;
    case Kind::Collision: break;
    }
    const char* what = error.collision == engine::CollisionKind::RapidIntoStock ? "errors.rapid"
                       : error.collision == engine::CollisionKind::ToolBody     ? "errors.body"
                                                                                : "errors.fixture";
    return line + texts.text(what);
}

ErrorListDialog::ErrorListDialog(QWidget* parent, const engine::EngineTexts& texts,
                                 const std::vector<engine::JobError>& errors)
    : QDialog(parent)
{
    setObjectName("ErrorListDialog");
    setWindowTitle(engineText(texts, "errors.title"));
    auto* layout = new QVBoxLayout(this);
    if (errors.empty()) {
        auto* none = new QLabel(engineText(texts, "errors.none"));
        none->setObjectName("none");
        layout->addWidget(none);
    } else {
        auto* list = new QListWidget;
        list->setObjectName("errors");
        for (const auto& error : errors) list->addItem(QString::fromStdString(describeJobError(error, texts)));
        // The list is widened to its longest line plus 32 px of room, but to no more than 900 px.
        list->setMinimumWidth(std::min(list->sizeHintForColumn(0) + 32, 900));
        layout->addWidget(list);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setText(engineText(texts, "ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Keeps the dialog usable when it holds only the short "none" label.
    setMinimumWidth(360);
}

} // namespace talvora::pdr
