/*
 * Implements PedirNumero as a modal dialog parented to the active window, with a label, a
 * TEditMascara limited to whole numbers and Accept/Cancel buttons. Validation happens in the
 * overridden accept, which refuses an empty or non-numeric entry with a warning and keeps the
 * dialog open; only a valid entry is stored, and PedirNumero returns it or -1.
 */
#include "PedirNumero.h"

#include "AjustarFuente.h"
#include "TEditMascara.h"
#include "TFormMsg.h"
#include "common/NumerosMensaje.h"
#include "common/Texts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <string>

namespace talvora {

namespace {

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// The edit lets only digits through, but it may be left empty.
std::optional<int> NumeroEntero(const QString& texto)
{
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty()) return std::nullopt;
    // Only ASCII digits pass, so a sign, a separator or a space inside the number makes the entry
    // invalid before toInt is tried.
    for (QChar c : limpio)
        if (c < '0' || c > '9') return std::nullopt;
    bool valido = false;
    // toInt also fails on a number too large for an int, and that counts as invalid too.
    const int numero = limpio.toInt(&valido);
    return valido ? std::optional<int>(numero) : std::nullopt;
}

class DialogoNumero : public QDialog {
public:
    DialogoNumero(int maximo, int actual, QWidget* parent) : QDialog(parent)
    {
        setObjectName("FormPedirNumero");
        setWindowTitle(Texto(msg::TituloPedirNumero));

        auto* etiqueta = new QLabel(Texto(msg::EtiquetaPedirNumero), this);
        etiqueta->setObjectName("LabelNumero");
        edit_ = new TEditMascara(this);
        edit_->setObjectName("EditNumero");
        // The integer digit limit is the count of decimal digits of maximo: 250 gives 3, and any
        // maximo below 1 gives 1.
        edit_->setDigEnt(static_cast<int>(std::to_string(maximo < 1 ? 1 : maximo).size()));
        edit_->setDigDec(0);
        // An actual below 1 is shown as 1; selecting the text lets the first key typed replace it.
        edit_->setText(QString::number(actual < 1 ? 1 : actual));
        edit_->selectAll();
        etiqueta->setBuddy(edit_);

        auto* botones = new QDialogButtonBox(this);
        QPushButton* aceptar = botones->addButton(Texto(msg::BotonAceptar), QDialogButtonBox::AcceptRole);
        aceptar->setObjectName("BotonAceptar");
        aceptar->setDefault(true);
        botones->addButton(Texto(msg::BotonCancelar), QDialogButtonBox::RejectRole)->setObjectName("BotonCancelar");
        connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(etiqueta);
        layout->addWidget(edit_);
        layout->addWidget(botones);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        // The font is adjusted before the caption is measured below, so the width is taken in the
        // family the dialog will show.
        AjustarFuente(this);
        // Wide enough for the caption that a window manager draws above it.
        edit_->setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 80);
    }

    int numero() const { return numero_; }

    // Both the Accept button and Enter on the default button come through here, so every
    // acceptance is validated.
    void accept() override
    {
        const std::optional<int> numero = NumeroEntero(edit_->text());
        if (!numero) {
            MostrarMensaje(Mensaje(msg::NumeroNoValido), IconoAviso, BotonesAceptar);
            edit_->setFocus();
            edit_->selectAll();
            return;
        }
        numero_ = *numero;
        QDialog::accept();
    }

private:
    TEditMascara* edit_ = nullptr;
    // Stays -1 until a valid number is accepted.
    int numero_ = -1;
};

} // namespace

int PedirNumero(int maximo, int actual)
{
    DialogoNumero dialogo(maximo, actual, QApplication::activeWindow());
    // Cancel, Escape and closing the window all give -1.
    return dialogo.exec() == QDialog::Accepted ? dialogo.numero() : -1;
}

} // namespace talvora
