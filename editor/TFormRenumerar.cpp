/*
 * A dialog that asks for the first block number and the step of a renumbering. `Campo` builds two
 * masked fields in a form layout, and the buttons are OK and Cancel. Each change to either field
 * reruns `Comprobar`, which enables OK only when the start is not empty and the step parses above
 * 0. The constructor also calls it once, so the initial values are checked too. `inicio()` and
 * `paso()` parse with toInt, which gives 0 for empty or non-numeric text.
 */
#include "TFormRenumerar.h"

#include "TextosEditor.h"

#include "common/Texts.h"
#include "widgets/TEditMascara.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace talvora::editor {

namespace {

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// Both fields are built the same way and differ only in their value and object name; the masked
// edit is returned as a QLineEdit.
QLineEdit* Campo(int valor, const char* nombre, QWidget* padre)
{
    auto* campo = new TEditMascara(padre);
    campo->setObjectName(nombre);
    campo->setDigEnt(4);
    campo->setDigDec(0);
    campo->setText(QString::number(valor));
    return campo;
}

} // namespace

TFormRenumerar::TFormRenumerar(int inicio, int paso, QWidget* parent) : QDialog(parent)
{
    setObjectName("FormRenumerar");
    setWindowTitle(Texto(texto::TituloRenumerar));
    auto* layout = new QFormLayout(this);
    inicio_ = Campo(inicio, "EditInicio", this);
    paso_ = Campo(paso, "EditPaso", this);
    layout->addRow(Texto(texto::EtiquetaInicio), inicio_);
    layout->addRow(Texto(texto::EtiquetaPaso), paso_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    aceptar_ = botones->button(QDialogButtonBox::Ok);
    aceptar_->setObjectName("ButtonAceptar");
    aceptar_->setText(Texto(1));
    botones->button(QDialogButtonBox::Cancel)->setText(Texto(texto::Cancelar));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(botones);
    // Connecting both fields' textChanged keeps the OK button in step with every keystroke in
    // either field.
    connect(inicio_, &QLineEdit::textChanged, this, &TFormRenumerar::Comprobar);
    connect(paso_, &QLineEdit::textChanged, this, &TFormRenumerar::Comprobar);
    // Without this first call, OK would start enabled even when the offered step is 0.
    Comprobar();
}

int TFormRenumerar::inicio() const { return inicio_->text().toInt(); }
int TFormRenumerar::paso() const { return paso_->text().toInt(); }

// For example, a step of "0" or "" makes `paso()` 0, so OK is disabled. A start of "0" is
// accepted, because only its emptiness is checked.
void TFormRenumerar::Comprobar() { aceptar_->setEnabled(!inicio_->text().isEmpty() && paso() > 0); }

} // namespace talvora::editor
