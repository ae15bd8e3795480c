/*
 * Shows and edits seven work origins, one row each, as three masked numeric edits for X, Y and Z
 * that the constructor builds once and keeps in edits_. Cargar splits each stored origin text at
 * commas into its row, and Almacenar joins the row back in the same form. Validar reports the
 * first empty edit. CambiarTipo runs at the end of every load to decide which edits may be used.
 * cargando_ is up while Cargar fills the edits, and the edit handler emits cambiado only when it
 * is down.
 */
#include "PaginaOrigenes.h"

#include "TextosGestor.h"

#include "common/TextHelpers.h"
#include "project/TPRJ.h"
#include "widgets/AplicarConfiguracion.h"
#include "widgets/TEditMascara.h"

#include <QGridLayout>
#include <QLabel>

namespace talvora::gestor {

namespace {
// Column headings and the suffix of each edit's object name, in column order.
constexpr const char* kEjes[] = {"X", "Y", "Z"};
}

PaginaOrigenes::PaginaOrigenes(bool g53, char separador, QWidget* parent)
    : PaginaGestor(pagina::Origenes, parent), g53_(g53)
{
    setObjectName("TabOrigenes");
    auto* rejilla = new QGridLayout(this);
    // Row 0 holds the axis headings and column 0 the origin names, so edit (f, c) sits in grid
    // cell (f + 1, c + 1).
    for (int c = 0; c < 3; ++c) rejilla->addWidget(new QLabel(kEjes[c], this), 0, c + 1, Qt::AlignCenter);
    for (int f = 0; f < 7; ++f) {
        const QString origen = QString::fromStdString(TOrigen::Clave(f));
        rejilla->addWidget(new QLabel(origen, this), f + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto* edit = new TEditMascara(this);
            edit->setObjectName("Edit" + origen + kEjes[c]);
            // Four integer digits, three decimals, either sign.
            edit->setDigEnt(4);
            edit->setDigDec(3);
            edit->setSigno(TSigno::ambos);
            // Any separator other than ',' gives a point.
            edit->setSeparator(separador == ',' ? TSeparator::coma : TSeparator::Punto);
            connect(edit, &QLineEdit::textEdited, this, [this] {
                if (!cargando_) emit cambiado();
            });
            rejilla->addWidget(edit, f + 1, c + 1);
            edits_[f][c] = edit;
        }
    }
    // Stretch in the empty column and row past the last edits keeps the grid packed at the top
    // left.
    rejilla->setColumnStretch(4, 1);
    rejilla->setRowStretch(8, 1);
}

void PaginaOrigenes::Limpiar()
{
    // Every edit gets the same text, disabled ones included.
    for (auto& fila : edits_)
        for (TEditMascara* edit : fila) edit->setText("0.00");
}

void PaginaOrigenes::Cargar(const TPRJ& prj, TipoMaquina tipo)
{
    cargando_ = true;
    for (int f = 0; f < 7; ++f) {
        // A local copy is handed to PartirEn once per column, so the project's own string is not
        // changed.
        std::string texto = prj.Origen.Origenes[f];
        for (int c = 0; c < 3; ++c) edits_[f][c]->setText(QString::fromStdString(PartirEn(texto, ',')));
    }
    cargando_ = false;
    // Enabled states hang on the machine type, so they are set again after each load.
    CambiarTipo(tipo);
}

void PaginaOrigenes::CambiarTipo(TipoMaquina tipo)
{
    for (int f = 0; f < 7; ++f) {
        const bool fila = f > 0 || g53_;
        // Y (column 1) is closed on a lathe, and PermitidoPorTag can close any edit; for example,
        // on a lathe without g53_ the whole G53 row and the Y column are closed.
        for (int c = 0; c < 3; ++c)
            edits_[f][c]->setEnabled(fila && (c != 1 || tipo != TipoMaquina::Torno) && PermitidoPorTag(edits_[f][c]));
    }
}

int PaginaOrigenes::Validar() const
{
    // Scans row by row, X to Z, so the first empty edit wins: row f, column c gives OrigenVacio +
    // 3 * f + c, for example row 2, Y gives OrigenVacio + 7. Text of only blanks counts as empty,
    // and disabled edits are checked too.
    for (int f = 0; f < 7; ++f)
        for (int c = 0; c < 3; ++c)
            if (trim(edits_[f][c]->text().toStdString()).empty()) return texto::OrigenVacio + 3 * f + c;
    return 0;
}

void PaginaOrigenes::Almacenar(TPRJ& prj) const
{
    // Written as "X,Y,Z" with the edits' texts as they stand, the form Cargar splits.
    for (int f = 0; f < 7; ++f)
        prj.Origen.Origenes[f] =
            (edits_[f][0]->text() + "," + edits_[f][1]->text() + "," + edits_[f][2]->text()).toStdString();
}

QWidget* PaginaOrigenes::principal() const
{
    // G53 X, or the first origin the user may edit when the control keeps G53.
    for (const auto& fila : edits_)
        if (fila[0]->isEnabled()) return fila[0];
    // Reached only when no X edit is enabled.
    return edits_[0][0];
}

} // namespace talvora::gestor
