/*
 * Builds the numeric view as a grid: a header row, then one row per axis holding the axis letter
 * and two value labels. The value labels start empty and are told apart only by their object
 * names; FijarTorno looks up its three Y labels by those same names, so both places must keep them
 * in step.
 */
#include "PanelNumerico.h"

#include "TextosSimulador.h"
#include "common/Texts.h"

#include <QGridLayout>
#include <QLabel>

namespace talvora {

namespace {
QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }
} // namespace

PanelNumerico::PanelNumerico(QWidget* parent) : QFrame(parent)
{
    setObjectName("PanelNumerico");
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    auto* rejilla = new QGridLayout(this);
    rejilla->setContentsMargins(24, 24, 24, 24);
    rejilla->setHorizontalSpacing(24);
    QFont grande = font();
    grande.setPointSize(28);
    grande.setBold(true);
    QFont titulo = font();
    titulo.setPointSize(12);
    titulo.setBold(true);
    const auto cabecera = [&](int numero, int columna) {
        auto* l = new QLabel(texto(numero), this);
        l->setFont(titulo);
        l->setAlignment(Qt::AlignCenter);
        rejilla->addWidget(l, 1, columna);
    };
    // The figures sit in the middle of the area, between stretching rows and columns.
    cabecera(simulador::texto::Posicion, 2);
    cabecera(simulador::texto::DesdeOrigen, 3);
    // Axis i goes in grid row i + 2 (X in 2, Y in 3, Z in 4). Column 1 holds the letter, column 2
    // the displayed position and column 3 the distance from the work origin.
    const char* ejes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        auto* eje = new QLabel(ejes[i], this);
        eje->setObjectName(QString("LabelEje%1").arg(ejes[i]));
        eje->setFont(grande);
        rejilla->addWidget(eje, i + 2, 1);
        for (int columna = 2; columna <= 3; ++columna) {
            auto* valor = new QLabel(this);
            // For the Y row this gives "LabelYAutoV" in column 2 and "LabelHomeYAutoV" in column
            // 3.
            valor->setObjectName(QString(columna == 2 ? "Label%1AutoV" : "LabelHome%1AutoV").arg(ejes[i]));
            valor->setFont(grande);
            valor->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The width is sized for "-00000.000" plus 16 pixels of frame and padding, so values
            // up to that length never widen the column.
            valor->setMinimumWidth(QFontMetrics(grande).horizontalAdvance("-00000.000") + 16);
            rejilla->addWidget(valor, i + 2, columna);
        }
    }
    rejilla->setRowStretch(0, 1);
    rejilla->setRowStretch(5, 1);
    rejilla->setColumnStretch(0, 1);
    rejilla->setColumnStretch(4, 1);
}

void PanelNumerico::FijarTorno(bool torno)
{
    // findChild returns nullptr for a name that no longer exists, so a renamed label is silently
    // skipped. setEnabled(false) greys the row out but keeps its place in the grid.
    for (const char* nombre : {"LabelEjeY", "LabelYAutoV", "LabelHomeYAutoV"})
        if (auto* l = findChild<QLabel*>(nombre)) l->setEnabled(!torno);
}

} // namespace talvora
