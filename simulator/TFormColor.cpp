/*
 * Builds the dialog for the two colours, teorica and real. Each colour lives only as the Window
 * colour in the palette of a small filled frame. The "..." button beside a frame opens the
 * standard colour picker and writes the choice into that frame. teorica and real read the colours
 * back from the frames, so they return whatever the frames currently show.
 */
#include "TFormColor.h"

#include "TextosSimulador.h"
#include "common/Texts.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvora {

namespace {
QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }
} // namespace

TFormColor::TFormColor(const QColor& teorica, const QColor& real, QWidget* parent) : QDialog(parent)
{
    setObjectName("FormColor");
    setWindowTitle(texto(simulador::texto::TituloColores));
    auto* layout = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(texto(simulador::texto::GrupoColores), this);
    grupo->setObjectName("GroupBoxColores");
    auto* rejilla = new QGridLayout(grupo);
    // Both frames are created with the dialog as parent and moved into the group box inside the
    // loop.
    panelTeorica_ = panel("PanelTeorica", teorica);
    panelReal_ = panel("PanelReal", real);
    int fila = 0;
    // Each tuple pairs a label text, its frame and its button's object name, one grid row each.
    for (auto [etiqueta, panel, boton] : {std::tuple{simulador::texto::ColorTeorica, panelTeorica_, "ButtonTeorica"},
                                          std::tuple{simulador::texto::ColorReal, panelReal_, "ButtonReal"}}) {
        rejilla->addWidget(new QLabel(texto(etiqueta), grupo), fila, 0);
        panel->setParent(grupo);
        rejilla->addWidget(panel, fila, 1);
        auto* elegir = new QPushButton("...", grupo);
        elegir->setObjectName(boton);
        elegir->setFixedWidth(32);
        // The frame pointer is captured by value so each button edits its own frame. this-> is
        // needed because the local button named elegir hides the member function.
        connect(elegir, &QPushButton::clicked, this, [this, p = panel] { this->elegir(p); });
        rejilla->addWidget(elegir, fila, 2);
        ++fila;
    }
    layout->addWidget(grupo);
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(texto(simulador::texto::Aceptar), QDialogButtonBox::AcceptRole)->setObjectName("ButtonOK");
    botones->addButton(texto(simulador::texto::Cancelar), QDialogButtonBox::RejectRole)->setObjectName("ButtonCancel");
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botones);
}

QFrame* TFormColor::panel(const char* nombre, const QColor& color)
{
    auto* p = new QFrame(this);
    p->setObjectName(nombre);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setMinimumSize(80, 24);
    // Without autofill the Window colour set below would not be painted.
    p->setAutoFillBackground(true);
    QPalette paleta = p->palette();
    paleta.setColor(QPalette::Window, color);
    p->setPalette(paleta);
    return p;
}

void TFormColor::elegir(QFrame* panel)
{
    // The picker starts from the frame's current colour. Cancelling returns an invalid colour,
    // which leaves the frame as it was.
    const QColor color = QColorDialog::getColor(panel->palette().color(QPalette::Window), this);
    if (!color.isValid()) return;
    QPalette paleta = panel->palette();
    paleta.setColor(QPalette::Window, color);
    panel->setPalette(paleta);
}

// The palette is the only store of the colour.
QColor TFormColor::teorica() const { return panelTeorica_->palette().color(QPalette::Window); }

QColor TFormColor::real() const { return panelReal_->palette().color(QPalette::Window); }

} // namespace talvora
