/*
 * Connects the function assistant to a plain-text edit area. It loads a function's modes from the
 * control's language file, shows them in the assistant dialog and writes the confirmed call back
 * into the text. Inserting opens the dialog on the first mode with default values and puts the new
 * block at the caret, spaced from the words around it. Editing reads the call under the caret,
 * preselects the mode it matches and replaces the line, together with the line before it for a
 * cycle with a parameter line. Load errors appear as message boxes and do not reach the caller.
 */
#include "AsistenteEditor.h"

#include "DefinicionAsistente.h"
#include "LlamadaAsistente.h"
#include "TFormAsistenteEdit.h"
#include "TextosAsistente.h"

#include "common/Errors.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "widgets/TFormMsg.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <optional>

namespace talvora::editor {

namespace {

// A NumberedError raised while loading becomes a message box and nullopt, so callers only test
// whether a value came back.
std::optional<std::vector<TModoAsistente>> Cargar(const ContextoAsistente& c, const std::string& funcion)
{
    try {
        return CargarDefinicion(c.ficheroIdioma, c.control, funcion, IdiomaActivo());
    } catch (const NumberedError& e) {
        MostrarMensaje(QString::fromStdString(TextoMensaje(e)), IconoError, BotonesAceptar);
        return std::nullopt;
    }
}

std::optional<TModoAsistente> Preguntar(std::vector<TModoAsistente> modos, size_t modo, bool insertar,
                                        const ContextoAsistente& c, QWidget* padre)
{
    // The dialog gets the program's Graphics folder, the control's folder and the log path, and a
    // mode comes back only when it is accepted.
    TFormAsistenteEdit dialogo(std::move(modos), modo, insertar,
                               {programFolder() / "Graphics", c.carpetaControl, c.registro}, padre);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    return dialogo.modoElegido();
}

} // namespace

ContextoAsistente ContextoDelControl(const DescripcionControl& control, const std::filesystem::path& programa)
{
    // An empty program path keeps the log path empty instead of stripping an extension from
    // nothing.
    return {control.nombre, control.ficheroIdioma, control.carpeta, EstiloDeFormatear(control.formatear),
            programa.empty() ? std::filesystem::path() : withExtension(programa, "")};
}

bool InsertarConAsistente(QPlainTextEdit& area, const ContextoAsistente& contexto, const std::string& funcion,
                          QWidget* padre)
{
    auto modos = Cargar(contexto, funcion);
    // An empty mode list counts as a failed load, so nothing is inserted.
    if (!modos || modos->empty()) return false;
    PonerValoresPorDefecto(*modos);
    const auto elegido = Preguntar(std::move(*modos), 0, true, contexto, padre);
    if (!elegido) return false;
    // Glued to the words around it, the block would change them: it is kept apart.
    QTextCursor cursor = area.textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    // The line is read after the selection is removed, so SepararBloque sees exactly the text left
    // and right of the insertion point.
    const QString linea = cursor.block().text();
    const int columna = cursor.positionInBlock();
    const std::string bloque = ConstruirLlamada(*elegido, contexto.estilo);
    const Separadores separadores =
        SepararBloque(linea.left(columna).toStdString(), bloque, linea.mid(columna).toStdString());
    cursor.insertText(QString::fromStdString(separadores.antes + bloque + separadores.despues));
    cursor.endEditBlock();
    // After insertText the caret is past the trailing separator. Stepping back by its size leaves
    // the caret right after the block, e.g. one step back for a separator " ".
    cursor.setPosition(cursor.position() - static_cast<int>(separadores.despues.size()));
    area.setTextCursor(cursor);
    return true;
}

bool EditarConAsistente(QPlainTextEdit& area, const ContextoAsistente& contexto, QWidget* padre)
{
    QTextCursor cursor = area.textCursor();
    QTextBlock bloque = cursor.block();
    const auto llamada = LlamadaEnCursor(bloque.text().toStdString(), cursor.positionInBlock(), contexto.estilo);
    // Only a cursor on no call returns false. From here on true is returned even when loading
    // fails or the dialog is cancelled.
    if (!llamada) return false;
    auto modos = Cargar(contexto, llamada->funcion);
    if (!modos || modos->empty()) return true;

    // A cycle with a parameter line is read and rewritten together with that line.
    std::string texto = llamada->llamada;
    QTextBlock primero = bloque;
    // The previous line's formatted text is joined with a space, so the reader sees one call
    // spanning both lines.
    if (EsCicloConLineaPrevia(llamada->funcion) && bloque.previous().isValid()) {
        primero = bloque.previous();
        texto = FormatearLinea(primero.text().toStdString(), contexto.estilo).texto + " " + texto;
    }
    const auto leido = LeerLlamada(*modos, texto, contexto.estilo);
    // An unreadable call resets the values to their defaults, warns the user and opens the dialog
    // on mode 0.
    if (!leido) {
        PonerValoresPorDefecto(*modos);
        MostrarMensaje(QString::fromStdString(Mensaje(texto::LlamadaIlegible)), IconoAviso, BotonesAceptar);
    }
    const auto elegido = Preguntar(std::move(*modos), leido.value_or(0), false, contexto, padre);
    if (!elegido) return true;

    // For a cycle the rewritten text already covers both lines, so the prefix before the call is
    // dropped. Otherwise the prefix is kept in front of the rewritten call.
    const std::string nueva = EsCicloConLineaPrevia(llamada->funcion)
                                  ? ReescribirLlamada(*elegido, texto, contexto.estilo)
                                  : llamada->prefijo + ReescribirLlamada(*elegido, texto, contexto.estilo);
    cursor.setPosition(primero.position());
    // The selection runs from the start of the first line to the end of the call's line. Length
    // minus one leaves out the block separator, so the line break survives.
    cursor.setPosition(bloque.position() + bloque.length() - 1, QTextCursor::KeepAnchor);
    cursor.insertText(QString::fromStdString(nueva));
    area.setTextCursor(cursor);
    return true;
}

} // namespace talvora::editor
