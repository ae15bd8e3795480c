/*
 * Builds the open and save dialogs for library and model files from a filter text, and turns a
 * numbered language list into such a filter text.
 */
#include "DialogoFichero.h"

#include "BibliotecaHerramientas.h"
#include "TextosHerramientas.h"

#include "common/Texts.h"

#include <QFileDialog>
#include <QStringList>

namespace talvora::gestor {

Eleccion ElegirFichero(QWidget* padre, const char* nombre, bool guardar, const std::string& filtros)
{
    QStringList nombres;
    // Each filter is shown as "description (pattern)". The same list is searched after the dialog
    // closes to give the chosen filter's position.
    for (const auto& f : biblioteca::Filtros(filtros))
        nombres << QString::fromStdString(f.descripcion + " (" + f.patron + ")");
    QFileDialog dialogo(padre,
                        QString::fromStdString(TextoNumerado(guardar ? texto::TituloGuardarComo : texto::TituloAbrir)),
                        QString::fromStdString(biblioteca::Carpeta().string()), nombres.join(";;"));
    dialogo.setObjectName(nombre);
    dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Replacing a file is asked with the program's own message.
    dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    // Only the first selected file is returned. indexOf gives -1 when the chosen filter text is
    // not in the list.
    return {dialogo.selectedFiles().front(), static_cast<int>(nombres.indexOf(dialogo.selectedNameFilter()))};
}

std::string TextoFiltros(int primero, const std::string& porDefecto)
{
    std::string texto;
    // Joins the texts that ListaNumerada gives for primero to primero+99 with "|". For example,
    // "A|*.a" and "B|*.b" give "A|*.a|B|*.b".
    for (const ElementoNumerado& e : ListaNumerada(primero, primero + 99))
        texto += (texto.empty() ? "" : "|") + e.texto;
    return texto.empty() ? porDefecto : texto;
}

} // namespace talvora::gestor
