/*
 * Two plain text pages built with the same helper: a read-only view of the project's program file
 * and an editable notes page kept in the project line by line. The program page only loads; the
 * notes page also stores. Each holds a single editor, and the notes page raises cargando_ while it
 * fills it so that loading does not emit cambiado.
 */
#include "PaginaTextos.h"

#include "common/TextHelpers.h"
#include "project/TPRJ.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

namespace talvora::gestor {

namespace {
// Puts an unwrapped plain-text editor in a new vertical layout on the page; one call per page,
// since a widget takes one layout.
QPlainTextEdit* Texto(QWidget* pagina, const char* nombre)
{
    auto* texto = new QPlainTextEdit(pagina);
    texto->setObjectName(nombre);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(pagina))->addWidget(texto);
    return texto;
}
} // namespace

PaginaPrograma::PaginaPrograma(QWidget* parent)
    : PaginaGestor(pagina::Programa, parent), texto_(Texto(this, "MemoPrograma"))
{
    setObjectName("TabPrograma");
    // The page has no Almacenar, so the program is never written from here.
    texto_->setReadOnly(true);
}

void PaginaPrograma::Limpiar() { texto_->clear(); }

void PaginaPrograma::Cargar(const TPRJ& prj, TipoMaquina)
{
    std::error_code error;
    // A file that is unnamed or not a regular file leaves the editor as it was.
    if (prj.ISO.Fichero.empty() || !std::filesystem::is_regular_file(prj.ISO.Fichero, error)) return;
    texto_->setPlainText(QString::fromStdString(readFile(prj.ISO.Fichero)));
}

QWidget* PaginaPrograma::principal() const { return texto_; }

PaginaNotas::PaginaNotas(QWidget* parent) : PaginaGestor(pagina::Notas, parent), texto_(Texto(this, "MemoNotas"))
{
    setObjectName("TabNotas");
    connect(texto_, &QPlainTextEdit::textChanged, this, [this] {
        if (!cargando_) emit cambiado();
    });
}

void PaginaNotas::Limpiar()
{
    cargando_ = true;
    texto_->clear();
    cargando_ = false;
}

void PaginaNotas::Cargar(const TPRJ& prj, TipoMaquina)
{
    QStringList lineas;
    for (const std::string& linea : prj.Notas.Lineas) lineas << QString::fromStdString(linea);
    cargando_ = true;
    // Lines are joined with newlines: "A" and "B" give "A\nB".
    texto_->setPlainText(lineas.join('\n'));
    texto_->moveCursor(QTextCursor::Start);
    cargando_ = false;
}

void PaginaNotas::Almacenar(TPRJ& prj) const
{
    prj.Notas.Lineas.clear();
    const QString texto = texto_->toPlainText();
    // An empty editor stores no lines, where splitting would give one empty line.
    if (texto.isEmpty()) return;
    // Empty lines are kept, so a text ending in a newline stores an empty last line.
    for (const QString& linea : texto.split('\n')) prj.Notas.Lineas.push_back(linea.toStdString());
}

QWidget* PaginaNotas::principal() const { return texto_; }

} // namespace talvora::gestor
