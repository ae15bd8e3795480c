// The program panel's way into the editor: its context menu opens the editor on the line under the mouse.
#include "TFormSimulador.h"
#include "TextosSimulador.h"

#include "common/Paths.h"
#include "common/Texts.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>

namespace talvora {

namespace fs = std::filesystem;

void TFormSimulador::prepararEditarLinea()
{
    auto* editar = new QAction(QString::fromStdString(TextoNumerado(simulador::texto::AbrirEnEditor)), programa_);
    editar->setObjectName("actEditarLinea");
    programa_->addAction(editar);
    // Past the program the editor takes its last line.
    connect(editar, &QAction::triggered, this,
            [this] { emit editarLinea(textoPrograma_.Linea(programa_->textCursor().blockNumber())); });
    programa_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(programa_, &QWidget::customContextMenuRequested, this, [this, editar](const QPoint& posicion) {
        if (programa_->document()->isEmpty()) return;
        programa_->setTextCursor(programa_->cursorForPosition(posicion));
        QMenu menu(programa_);
        menu.addAction(editar);
        menu.exec(programa_->viewport()->mapToGlobal(posicion));
    });
}

fs::path TFormSimulador::ficheroPrograma() const
{
    const fs::path proyecto =
        controlador_->proyecto().empty() ? fs::path(rutaProyecto_.toStdString()) : controlador_->proyecto();
    return proyecto.empty() ? fs::path() : resolveCaseInsensitive(withExtension(proyecto, ".nc"));
}

} // namespace talvora
