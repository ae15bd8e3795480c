/*
 * Shows the project's process sheet. Cargar decides from the sheet's path whether it is a PDF,
 * then either keeps the path for the open button or reads the text into the editor.
 * EscribirFichero writes the editor's text beside the project when it is saved. cargado_ says
 * whether the text may be written back: Limpiar sets it and a failed read clears it. cargando_
 * keeps loading from counting as an edit.
 */
#include "PaginaProceso.h"

#include "HojaProceso.h"
#include "TextosGestor.h"
#include "TextosHerramientas.h"
#include "TextosPaginas.h"

#include "common/Paths.h"
#include "common/Texts.h"
#include "project/TPRJ.h"
#include "widgets/TFormMsg.h"
#include "widgets/TextosNumerados.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace talvora::gestor {

PaginaProceso::PaginaProceso(QWidget* parent)
    : PaginaGestor(pagina::Proceso, parent), texto_(new QPlainTextEdit(this)),
      deshacer_(ConTexto(new QPushButton(this), texto::Deshacer)),
      abrir_(ConTexto(new QPushButton(this), texto::AbrirProceso))
{
    setObjectName("TabProceso");
    texto_->setObjectName("MemoProceso");
    texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
    deshacer_->setObjectName("BtnDeshacerProceso");
    // Off until the editor reports something to undo.
    deshacer_->setEnabled(false);
    abrir_->setObjectName("BtnAbrirProceso");
    // Shown by Cargar only for a PDF sheet.
    abrir_->hide();
    connect(texto_, &QPlainTextEdit::textChanged, this, [this] {
        if (!cargando_) emit cambiado();
    });
    // The button follows the editor's undo state, so it is off whenever there is nothing to undo.
    connect(texto_, &QPlainTextEdit::undoAvailable, deshacer_, &QPushButton::setEnabled);
    connect(deshacer_, &QPushButton::clicked, texto_, &QPlainTextEdit::undo);
    connect(abrir_, &QPushButton::clicked, this, &PaginaProceso::AbrirPdf);
    auto* botones = new QHBoxLayout;
    botones->addWidget(deshacer_);
    botones->addStretch();
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(texto_, 1);
    capa->addLayout(botones);
    capa->addWidget(abrir_, 0, Qt::AlignCenter);
}

void PaginaProceso::Limpiar()
{
    cargando_ = true;
    texto_->clear();
    cargando_ = false;
    pdf_.clear();
    // An empty page may be written, so a new project can get a sheet.
    cargado_ = true;
}

void PaginaProceso::Cargar(const TPRJ& prj, TipoMaquina)
{
    const std::string& hoja = prj.Proceso.Fichero;
    std::error_code error;
    // A sheet that is unnamed or not a file leaves the page as Limpiar set it; the error code
    // keeps the check from throwing.
    if (hoja.empty() || !std::filesystem::is_regular_file(hoja, error)) return;
    const bool pdf = EsHojaPdf(hoja);
    // Only one of the editor and the open button is visible at a time.
    texto_->setVisible(!pdf);
    deshacer_->setVisible(!pdf);
    abrir_->setVisible(pdf);
    if (pdf) {
        // EscribirFichero and principal test this path to tell a PDF sheet from a text one.
        pdf_ = hoja;
        return;
    }
    cargando_ = true;
    try {
        texto_->setPlainText(QString::fromStdString(LeerHojaProceso(hoja)));
    } catch (const std::exception&) {
        // An unreadable sheet is not rewritten: saving would replace it by an empty text.
        cargado_ = false;
        texto_->setReadOnly(true);
    }
    texto_->moveCursor(QTextCursor::Start);
    // What was loaded is not an edit to undo.
    texto_->document()->clearUndoRedoStacks();
    // The button is turned off here as well, since the loaded text leaves nothing to undo.
    deshacer_->setEnabled(false);
    cargando_ = false;
}

void PaginaProceso::EscribirFichero(const std::filesystem::path& proyecto) const
{
    // A PDF sheet is the user's own document: it is never written.
    if (!pdf_.empty() || !cargado_) return;
    // withExtension gives the sheet's path from the project's, with the .txt extension.
    const std::filesystem::path hoja = withExtension(proyecto, ".txt");
    const std::string texto = texto_->toPlainText().toStdString();
    std::error_code error;
    // A project without a sheet gets one only when something was written in it.
    if (texto.empty() && !std::filesystem::exists(hoja, error)) return;
    // An emptied text still overwrites an existing sheet, so clearing the editor empties the file.
    EscribirHojaProceso(hoja, texto);
}

void PaginaProceso::AbrirPdf()
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(pdf_)))) return;
    // When the desktop cannot open the PDF, an error message names its path.
    MostrarMensaje(Mensaje(texto::HojaNoAbierta, {pdf_}), IconoError, BotonesAceptar);
}

// Focus goes to the editor, or to the open button for a PDF sheet.
QWidget* PaginaProceso::principal() const { return pdf_.empty() ? static_cast<QWidget*>(texto_) : abrir_; }

} // namespace talvora::gestor
