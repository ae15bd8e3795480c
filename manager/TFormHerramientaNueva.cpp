/*
 * Asks for a new tool's number and corrector in a modal dialog and returns the pair only when both
 * parse as integers from 0 to 99. The accept override keeps the dialog open on invalid input.
 * Pedir then parses the texts again through IdentidadNueva, so the range check lives in one
 * function. An event filter on both edits turns Enter into a move between the two fields.
 */
#include "TFormHerramientaNueva.h"

#include "TextosHerramientas.h"

#include "common/NumberFormat.h"
#include "common/NumerosMensaje.h"
#include "widgets/TEditMascara.h"
#include "widgets/TextosNumerados.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace talvora::gestor {

std::optional<std::pair<int, int>> IdentidadNueva(const std::string& numero, const std::string& corrector)
{
    const auto n = parseInteger(numero);
    const auto c = parseInteger(corrector);
    // Text that parseInteger rejects, or a value outside 0..99, gives nothing; e.g. "7" and "100"
    // yield nullopt because the corrector exceeds 99.
    if (!n || !c || *n < 0 || *n > 99 || *c < 0 || *c > 99) return std::nullopt;
    return std::pair{*n, *c};
}

TFormHerramientaNueva::TFormHerramientaNueva(QWidget* parent)
    : QDialog(parent), numero_(new TEditMascara(this)), corrector_(new TEditMascara(this))
{
    setObjectName("FormHerramientaNueva");
    FijarTextoNumerado(this, texto::HerramientaNueva);
    auto* forma = new QFormLayout(this);
    // Both edits take two integer digits with no sign or decimals, and each routes its events
    // through eventFilter first.
    for (TEditMascara* edit : {numero_, corrector_}) {
        edit->setDigEnt(2);
        edit->setDigDec(0);
        edit->setSigno(TSigno::nada);
        edit->installEventFilter(this);
    }
    numero_->setObjectName("EditHerramienta");
    corrector_->setObjectName("EditCorrector");
    forma->addRow(ConTexto(new QLabel(this), texto::EtiquetaHerramienta), numero_);
    forma->addRow(ConTexto(new QLabel(this), texto::EtiquetaCorrector), corrector_);
    auto* aceptar = ConTexto(new QPushButton(this), msg::BotonAceptar);
    aceptar->setObjectName("BtnAceptar");
    // Neither button becomes the default, so Enter in an edit is left to the event filter rather
    // than pressing a button.
    aceptar->setAutoDefault(false);
    auto* cancelar = ConTexto(new QPushButton(this), msg::BotonCancelar);
    cancelar->setObjectName("BtnCancelar");
    cancelar->setAutoDefault(false);
    forma->addRow(aceptar, cancelar);
    connect(aceptar, &QPushButton::clicked, this, &TFormHerramientaNueva::accept);
    connect(cancelar, &QPushButton::clicked, this, &TFormHerramientaNueva::reject);
}

bool TFormHerramientaNueva::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter moves on to the next field, as on a control's keyboard.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            (objeto == numero_ ? static_cast<QWidget*>(corrector_) : numero_)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormHerramientaNueva::accept()
{
    // With an invalid value the dialog simply stays open, with no message.
    if (IdentidadNueva(numero_->text().toStdString(), corrector_->text().toStdString())) QDialog::accept();
}

std::optional<std::pair<int, int>> TFormHerramientaNueva::Pedir(QWidget* parent)
{
    TFormHerramientaNueva dialogo(parent);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    // Re-parsed after exec; because accept only closed on valid input, an accepted dialog always
    // yields a pair here.
    return IdentidadNueva(dialogo.numero_->text().toStdString(), dialogo.corrector_->text().toStdString());
}

} // namespace talvora::gestor
