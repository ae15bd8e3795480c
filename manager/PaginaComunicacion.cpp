/*
 * Builds the communication page: a read-only grid of machines, one row selectable at a time, next
 * to a column of five transfer buttons. The constructor lays out the grid and buttons, then Llenar
 * fills the rows from the text read from FicheroNetConfig(), and Habilitar disables every button.
 * Llenar keeps the parsed list in maquinas_, so a grid row and the vector entry at the same index
 * describe the same machine.
 */
#include "PaginaComunicacion.h"

#include "TextosPaginas.h"

#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "widgets/TextosNumerados.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvora::gestor {

namespace {
QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// The grid's columns after the default mark; the last one keeps the host as read for the transfers.
constexpr int kColumnas = 12;
// The hidden twelfth column; its index also counts the titled columns, so the header loop gives
// titles to columns 0 to 10 only.
constexpr int kHostLeido = 11;
} // namespace

PaginaComunicacion::PaginaComunicacion(int modoEntrada, QWidget* parent)
    : PaginaGestor(pagina::Comunicacion, parent), rejilla_(new QTableWidget(this))
{
    setObjectName("TabComunicacion");
    rejilla_->setObjectName("StringGridMaquinas");
    rejilla_->setColumnCount(kColumnas);
    rejilla_->setColumnHidden(kHostLeido, true);
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rejilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    rejilla_->verticalHeader()->hide();
    QStringList titulos;
    // Titles come from consecutive text numbers: column 0 takes ColumnasMaquinas, column 10 takes
    // ColumnasMaquinas + 10.
    for (int columna = 0; columna < kHostLeido; ++columna) titulos << Texto(texto::ColumnasMaquinas + columna);
    rejilla_->setHorizontalHeaderLabels(titulos);

    auto* columnaBotones = new QVBoxLayout;
    const std::pair<const char*, int> botones[] = {
        {"BitBtnEnviarProg", texto::Enviar},     {"BitBtnRecibirProg", texto::Recibir},
        {"BitBtnEjecutarProg", texto::Ejecutar}, {"BitBtnEnviarTablas", texto::EnviarTablas},
        {"BitBtnCancelar", texto::Cancelar},
    };
    for (const auto& [nombre, numero] : botones) {
        auto* boton = ConTexto(new QPushButton(this), numero);
        boton->setObjectName(nombre);
        FijarPistaNumerada(boton, texto::SinTransferencias);
        columnaBotones->addWidget(boton);
        // botones_ keeps the array's order, so index 3 is the send-tables button that the next
        // step hides or shows.
        botones_.push_back(boton);
    }
    // Sending tables is for the control's own keyboard (entry modes 1 and 2).
    botones_[3]->setVisible(modoEntrada != 0);
    columnaBotones->addStretch();
    auto* capa = new QHBoxLayout(this);
    capa->addWidget(rejilla_, 1);
    capa->addLayout(columnaBotones);
    // Llenar runs before Habilitar, and Habilitar leaves every button disabled.
    Llenar();
    Habilitar();
}

void PaginaComunicacion::Llenar()
{
    // clearContents keeps the old row count; setRowCount below resizes the grid to the new list.
    rejilla_->clearContents();
    std::string texto;
    try {
        texto = readFile(FicheroNetConfig());
    } catch (const std::exception&) {
        // No list the user can read: no machines.
    }
    maquinas_ = LeerMaquinasGestor(texto);
    rejilla_->setRowCount(static_cast<int>(maquinas_.size()));
    // Stays -1 when no machine has Pred "1"; when several do, the last such row is selected.
    int actual = -1;
    for (int fila = 0; fila < static_cast<int>(maquinas_.size()); ++fila) {
        const TMaqCfg& m = maquinas_[fila];
        // Column 0 only carries the default mark. Column 3 shows the local-host text for an empty
        // host, while column 11 keeps the host exactly as read, empty or not.
        const std::string celdas[kColumnas] = {
            "",     m.Maquina,     m.Control, m.Host.empty() ? TextoNumerado(texto::HostLocal) : m.Host,
            m.DNC,  m.IndexPuerto, m.Puerto,  m.Baudios,
            m.Stop, m.Datos,       m.Paridad, m.Host,
        };
        for (int columna = 0; columna < kColumnas; ++columna)
            rejilla_->setItem(fila, columna, new QTableWidgetItem(QString::fromStdString(celdas[columna])));
        if (m.Pred == "1") {
            QTableWidgetItem* marca = rejilla_->item(fila, 0);
            marca->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
            marca->setToolTip(Texto(texto::MaquinaPredeterminada));
            actual = fila;
        }
    }
    rejilla_->resizeColumnsToContents();
    if (actual >= 0) rejilla_->selectRow(actual);
}

void PaginaComunicacion::Habilitar()
{
    // Until transfers are wired, no button may start one, whatever the permissions say.
    for (QPushButton* boton : botones_) boton->setEnabled(false);
}

QWidget* PaginaComunicacion::principal() const { return rejilla_; }

} // namespace talvora::gestor
