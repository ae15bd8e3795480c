/*
 * A dialog that asks for a line number. It shows a caption, a masked entry filled with the `linea`
 * it was given, and OK and Cancel buttons, all with texts from the language file. OK runs the
 * overridden `accept`, which lets the dialog close only when the trimmed entry reads as an
 * integer; otherwise it shows a warning and stays open. `linea()` parses the same trimmed text, so
 * a caller reads it after the dialog has been accepted.
 */
#include "TFormIrALinea.h"

#include "TextosEditor.h"

#include "common/Texts.h"
#include "widgets/TEditMascara.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvora::editor {

TFormIrALinea::TFormIrALinea(int linea, QWidget* parent) : QDialog(parent)
{
    setObjectName("FormIrALinea");
    setWindowTitle(QString::fromStdString(TextoNumerado(texto::TituloIrALinea)));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(TextoNumerado(texto::EtiquetaIrALinea)), this));
    auto* numero = new TEditMascara(this);
    numero->setDigEnt(9);
    numero->setDigDec(0);
    numero->setText(QString::number(linea));
    numero_ = numero;
    numero_->setObjectName("EditLinea");
    // The offered number starts selected, so typing replaces it instead of adding to it.
    numero_->selectAll();
    layout->addWidget(numero_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Numbered texts 1 and 2 give the OK and Cancel captions; 2 is the same number as
    // texto::Cancelar.
    botones->button(QDialogButtonBox::Ok)->setText(QString::fromStdString(TextoNumerado(1)));
    botones->button(QDialogButtonBox::Cancel)->setText(QString::fromStdString(TextoNumerado(2)));
    connect(botones, &QDialogButtonBox::accepted, this, &TFormIrALinea::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &TFormIrALinea::reject);
    layout->addWidget(botones);
}

// Non-numeric text gives 0 here, but `accept` stops the dialog from being accepted with such text.
int TFormIrALinea::linea() const { return numero_->text().trimmed().toInt(); }

void TFormIrALinea::accept()
{
    bool numero = false;
    // The ok flag is the only result used. " 12 " trims to "12" and passes, while an empty entry
    // fails, so a blank field is refused too.
    numero_->text().trimmed().toInt(&numero);
    if (!numero) {
        // The warning uses the dialog's own caption. Returning without calling QDialog::accept
        // leaves the dialog open, so the user can correct the entry.
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(Mensaje(texto::NoEsNumero)));
        return;
    }
    QDialog::accept();
}

} // namespace talvora::editor
