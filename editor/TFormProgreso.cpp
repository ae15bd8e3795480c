/*
 * A window-modal progress dialog for a long operation: a bar from 0 to 100 that `Avanzar` moves,
 * and a Cancel button wired to `reject`. The overridden `reject` only sets `cancelado_`, so Cancel
 * and Esc both leave the window on screen. The operation polls `cancelado()` between steps, and
 * the owner closes the window.
 */
#include "TFormProgreso.h"

#include "TextosEditor.h"

#include "common/Texts.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvora::editor {

TFormProgreso::TFormProgreso(int titulo, QWidget* parent) : QDialog(parent)
{
    setObjectName("FormProgreso");
    setWindowTitle(QString::fromStdString(TextoNumerado(titulo)));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    barra_ = new QProgressBar(this);
    barra_->setObjectName("ProgressBar1");
    // With this range, `Avanzar` expects a percentage from 0 to 100.
    barra_->setRange(0, 100);
    barra_->setMinimumWidth(320);
    layout->addWidget(barra_);
    auto* cancelar = new QPushButton(QString::fromStdString(TextoNumerado(texto::Cancelar)), this);
    cancelar->setObjectName("ButtonCancelar");
    layout->addWidget(cancelar, 0, Qt::AlignHCenter);
    connect(cancelar, &QPushButton::clicked, this, &TFormProgreso::reject);
}

void TFormProgreso::Avanzar(int porcentaje) { barra_->setValue(porcentaje); }

// QDialog::reject is not called, so the dialog neither hides nor returns a result here.
void TFormProgreso::reject() { cancelado_ = true; }

} // namespace talvora::editor
