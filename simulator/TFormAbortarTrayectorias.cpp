/*
 * Builds the calculation-progress window: the message lines, a progress label and a stop button.
 * The button only emits cancelar. Whoever shows the window connects to that signal, feeds
 * MostrarProgreso, and closes the window itself, since nothing here closes it.
 */
#include "TFormAbortarTrayectorias.h"

#include "TextosSimulador.h"

#include "common/Texts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvora {

namespace texto = simulador::texto;

TFormAbortarTrayectorias::TFormAbortarTrayectorias(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormAbortarTrayectorias");
    setWindowTitle(QString::fromStdString(Mensaje(texto::TituloCalculo)));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    // The message is split on "\n\r" into one label per line. A text without that pair gives a
    // single label.
    for (const QString& line : QString::fromStdString(Mensaje(texto::TextoCalculo)).split("\n\r")) {
        auto* label = new QLabel(line, this);
        layout->addWidget(label);
    }
    progreso_ = new QLabel(this);
    progreso_->setObjectName("LabelProgreso");
    layout->addWidget(progreso_);
    boton_ = new QPushButton(QString::fromStdString(Mensaje(texto::Cancelar)), this);
    boton_->setObjectName("Button1");
    layout->addWidget(boton_, 0, Qt::AlignHCenter);
    // Clicking emits cancelar and nothing more; the dialog stays open.
    connect(boton_, &QPushButton::clicked, this, &TFormAbortarTrayectorias::cancelar);
    // The label shows zero blocks and line zero from the start, rather than being empty.
    MostrarProgreso(0, 0);
}

void TFormAbortarTrayectorias::MostrarProgreso(int bloques, int linea)
{
    progreso_->setText(
        QString::fromStdString(Mensaje(texto::ProgresoCalculo, {std::to_string(bloques), std::to_string(linea)})));
}

// Esc presses the button; the window stays until the calculation has stopped.
void TFormAbortarTrayectorias::reject() { boton_->click(); }

} // namespace talvora
