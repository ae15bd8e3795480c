/*
 * Builds the floating find window and, for replace, the replace window: upper-case text fields, a
 * direction group, an origin group, OK and Cancel, plus Replace All when replacing. The window
 * never searches itself; OK and Replace All emit signals, and the owner answers them by reading
 * buscado, nuevo and como. Cancel only hides the window, so it and its choices are kept for the
 * next time it is shown.
 */
#include "TFormBuscar.h"

#include "TextosEditor.h"

#include "common/Texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace talvora::editor {

namespace {

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// Each user edit is turned to upper case at once, with the cursor kept where it was. textEdited is
// not emitted for setText, so this does not loop.
QLineEdit* Campo(const char* nombre, QWidget* padre)
{
    auto* campo = new QLineEdit(padre);
    campo->setObjectName(nombre);
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        const int posicion = campo->cursorPosition();
        campo->setText(texto.toUpper());
        campo->setCursorPosition(posicion);
    });
    return campo;
}

} // namespace

// Qt::Tool makes a small floating window over the editor.
TFormBuscar::TFormBuscar(bool reemplazar, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(reemplazar ? "FormReplace" : "FormFind");
    setWindowTitle(Texto(reemplazar ? texto::TituloReemplazar : texto::TituloBuscar));
    auto* layout = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    texto_ = Campo(reemplazar ? "EditViejo" : "EditTexto", this);
    campos->addRow(Texto(texto::EtiquetaTexto), texto_);
    if (reemplazar) {
        nuevo_ = Campo("EditNuevo", this);
        campos->addRow(Texto(texto::EtiquetaNuevo), nuevo_);
    }
    layout->addLayout(campos);

    auto* grupos = new QHBoxLayout;
    auto* direccion = new QGroupBox(Texto(texto::Direccion), this);
    auto* dl = new QVBoxLayout(direccion);
    anterior_ = new QRadioButton(Texto(texto::Anterior), direccion);
    anterior_->setObjectName("Anterior");
    auto* posterior = new QRadioButton(Texto(texto::Posterior), direccion);
    posterior->setObjectName("Posterior");
    posterior->setChecked(true);
    dl->addWidget(anterior_);
    dl->addWidget(posterior);
    auto* origen = new QGroupBox(Texto(texto::Origen), this);
    auto* ol = new QVBoxLayout(origen);
    // No text yet: CambiarDireccion gives it one to match the direction.
    principio_ = new QRadioButton(origen);
    principio_->setObjectName("DesdePrincipio");
    cursor_ = new QRadioButton(Texto(texto::DesdeCursor), origen);
    cursor_->setObjectName("DesdeCursor");
    cursor_->setChecked(true);
    ol->addWidget(principio_);
    ol->addWidget(cursor_);
    grupos->addWidget(direccion);
    grupos->addWidget(origen);
    layout->addLayout(grupos);
    connect(anterior_, &QRadioButton::toggled, this, &TFormBuscar::CambiarDireccion);
    // Called once here to give the origin option its first label.
    CambiarDireccion();

    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(Texto(1));
    botones->button(QDialogButtonBox::Ok)->setObjectName("ButtonAceptar");
    botones->button(QDialogButtonBox::Cancel)->setText(Texto(texto::Cancelar));
    if (reemplazar) {
        auto* todo = botones->addButton(Texto(texto::ReemplazarTodo), QDialogButtonBox::ActionRole);
        todo->setObjectName("ButtonReplaceAll");
        connect(todo, &QPushButton::clicked, this, [this] {
            // With both fields empty, Replace All does nothing and the window stays open.
            if (buscado().isEmpty() && nuevo().isEmpty()) return;
            hide();
            emit reemplazarTodo();
        });
    }
    connect(botones, &QDialogButtonBox::accepted, this, &TFormBuscar::Aceptar);
    connect(botones, &QDialogButtonBox::rejected, this, &TFormBuscar::hide);
    layout->addWidget(botones);
}

void TFormBuscar::Preparar(const QString& buscado, const QString& nuevo)
{
    // Carries the last texts into the fields in upper case and selects the search text, so that
    // typing replaces it.
    texto_->setText(buscado.toUpper());
    if (nuevo_) nuevo_->setText(nuevo.toUpper());
    texto_->selectAll();
    texto_->setFocus();
}

QString TFormBuscar::buscado() const { return texto_->text(); }
QString TFormBuscar::nuevo() const { return nuevo_ ? nuevo_->text() : QString(); }

// The backward flag first, then the from-cursor flag.
Busqueda TFormBuscar::como() const { return {anterior_->isChecked(), cursor_->isChecked()}; }

void TFormBuscar::Aceptar()
{
    // With both fields empty, OK does nothing.
    if (buscado().isEmpty() && nuevo().isEmpty()) return;
    // The replace window asks once and closes; the find window stays for the next occurrence.
    if (nuevo_) hide();
    emit buscar();
    cursor_->setChecked(true);
}

void TFormBuscar::CambiarDireccion()
{
    // "From end" when searching backward, "from start" otherwise.
    principio_->setText(Texto(anterior_->isChecked() ? texto::DesdeFinal : texto::DesdePrincipio));
}

} // namespace talvora::editor
