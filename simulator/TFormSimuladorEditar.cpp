// The program panel's way into the editor: its context menu opens the editor on the line under the mouse.
#include "TFormSimulador.h"
#include "TextosSimulador.h"

#include "common/Texts.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace talvora {

void TFormSimulador::prepararEditarLinea()
{
    auto* editar = new QAction(QString::fromStdString(TextoNumerado(simulador::texto::AbrirEnEditor)), programa_);
    editar->setObjectName("actEditarLinea");
    programa_->addAction(editar);
    // Panel line k (from 0) is program line primeraLinea + k; past the program the editor takes its last line.
    connect(editar, &QAction::triggered, this,
            [this] { emit editarLinea(controlador_->primeraLinea() + programa_->textCursor().blockNumber()); });
    programa_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(programa_, &QWidget::customContextMenuRequested, this, [this, editar](const QPoint& posicion) {
        if (programa_->document()->isEmpty()) return;
        programa_->setTextCursor(programa_->cursorForPosition(posicion));
        QMenu menu(programa_);
        menu.addAction(editar);
        menu.exec(programa_->viewport()->mapToGlobal(posicion));
    });
}

} // namespace talvora
