/*
 * Builds a dialog that lists the given error texts with an accept button under them. Each item's
 * text goes through LineaDeError to get a program line. A click emits lineaElegida. A
 * double-click, or the list's context-menu action, emits editarLinea. A text that yields no
 * positive line emits nothing.
 */
#include "TFormError.h"

#include "TextoPanelPrograma.h"
#include "TextosSimulador.h"

#include "common/Texts.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvora {

TFormError::TFormError(const QString& titulo, const QStringList& errores, QWidget* parent) : QDialog(parent)
{
    setObjectName("FormError");
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(this);
    lista_ = new QListWidget(this);
    lista_->setObjectName("ListBoxErrores");
    lista_->addItems(errores);
    layout->addWidget(lista_);
    auto* button = new QPushButton(QString::fromStdString(Mensaje(simulador::texto::Aceptar)), this);
    button->setObjectName("Button1");
    button->setDefault(true); // Enter presses it
    layout->addWidget(button, 0, Qt::AlignHCenter);
    connect(button, &QPushButton::clicked, this, &QDialog::accept);
    connect(lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int line = LineaDeError(item->text().toStdString());
        if (line > 0) emit lineaElegida(line);
    });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int line = LineaDeError(item->text().toStdString());
        if (line > 0) emit editarLinea(line);
    });
    auto* editar = new QAction(QString::fromStdString(TextoNumerado(simulador::texto::AbrirEnEditor)), lista_);
    editar->setObjectName("actEditarLinea");
    lista_->addAction(editar);
    lista_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(editar, &QAction::triggered, this, [this] {
        // The context action uses the current item; with no current item the line stays 0 and
        // nothing is emitted.
        const int line = lista_->currentItem() ? LineaDeError(lista_->currentItem()->text().toStdString()) : 0;
        if (line > 0) emit editarLinea(line);
    });
    // The width fits the first column plus a 40-pixel margin, kept between 420 and 900; a column
    // hint of 600 gives 640, and one of 1000 gives 900.
    const int width = std::max(420, lista_->sizeHintForColumn(0) + 40);
    resize(std::min(width, 900), 300);
}

} // namespace talvora
