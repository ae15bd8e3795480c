/*
 * A dialog for the program's internal name. Its line edit starts with the current name and is
 * capped at the format's length; a digits-only format also gets a regular-expression validator. OK
 * and Cancel use the plain QDialog accept and reject. `nombre()` turns the entry into the header's
 * form through AjustarNombre, which decides whether the entry fits.
 */
#include "TFormNombre.h"

#include "TextosEditor.h"

#include "common/Texts.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace talvora::editor {

TFormNombre::TFormNombre(const std::string& nombre, const FormatoNombre& formato, QWidget* parent)
    : QDialog(parent), formato_(formato)
{
    setObjectName("FormNombre");
    setWindowTitle(QString::fromStdString(TextoNumerado(texto::TituloNombre)));
    auto* layout = new QVBoxLayout(this);
    campo_ = new QLineEdit(QString::fromStdString(nombre), this);
    campo_->setObjectName("EditNombre");
    campo_->setMaxLength(formato.longitud);
    if (formato.soloDigitos)
        campo_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), campo_));
    layout->addWidget(campo_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setText(QString::fromStdString(TextoNumerado(1)));
    botones->button(QDialogButtonBox::Cancel)->setText(QString::fromStdString(TextoNumerado(texto::Cancelar)));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botones);
}

std::optional<std::string> TFormNombre::nombre() const
{
    // An empty numeric entry is the name 0.
    const std::string entrada = campo_->text().toStdString();
    // In a digits-only format an empty entry is passed as "0"; in any other format an empty entry
    // is passed on unchanged as "". AjustarNombre returns nullopt for whatever does not fit.
    return AjustarNombre(entrada.empty() && formato_.soloDigitos ? "0" : entrada, formato_);
}

} // namespace talvora::editor
