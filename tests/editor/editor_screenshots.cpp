// Writes pictures of the program editor with a lathe and a mill program into the folder given:
//   editor_screenshots FOLDER
#include "FotoVentana.h"
#include "editor/AreaEdicion.h"
#include "editor/EntregaEditor.h"
#include "editor/TFormEditor.h"
#include "editor/TFormFunCNC.h"
#include "editor/TFormImpProgCN.h"
#include "editor/TPanelTeclas.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "widgets/TFormPreview.h"

#include <QApplication>
#include <QDir>
#include <QPrinterInfo>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

// The example program opened in the editor, the cursor on line `linea`, `error` typed at its end.
bool Foto(const fs::path& trabajo, const std::string& ejemplo, const std::string& control, int linea,
          const QString& error, const QString& carpeta, const QString& nombre)
{
    const fs::path origen = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / (ejemplo + ".nc");
    const fs::path programa = trabajo / origen.filename();
    fs::copy_file(origen, programa, fs::copy_options::overwrite_existing);
    const fs::path entrega = trabajo / "EditorISO.ini";
    EscribirEntregaEditor(entrega, {control, programa.string(), programa.string(), 0, false, 2});
    TFormEditor editor(entrega);
    editor.resize(1000, 640);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor)) return false;
    editor.IrALinea(linea);
    QTest::keyClick(editor.area(), Qt::Key_End);
    if (!error.isEmpty()) {
        // A wrong word typed on the line and the cursor moved on: the analyser marks the line.
        QTest::keyClicks(editor.area(), error);
        QTest::keyClick(editor.area(), Qt::Key_Down);
        if (!QTest::qWaitFor([&] { return !editor.comprobando(); }, 20000)) return false;
    }
    if (!prueba::GuardarFoto(&editor, carpeta, nombre)) return false;
    // The program's listing, previewed.
    TFormPreview listado(editor.Listado().informe(), QPrinterInfo());
    listado.resize(760, 1000);
    return prueba::GuardarFoto(&listado, carpeta, nombre + "-listado");
}

// The example program with a wrong word typed at the end of its file's lines `lineas` (from 0), opened as the launcher
// opens it: the check that follows opening lists the errors by line.
bool FotoErrores(const fs::path& trabajo, const std::string& ejemplo, const std::string& control,
                 const std::vector<int>& lineas, const QString& carpeta, const QString& nombre)
{
    const fs::path origen = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / (ejemplo + ".nc");
    const fs::path programa = trabajo / origen.filename();
    std::vector<std::string> texto = readLines(origen);
    for (int linea : lineas) texto[static_cast<std::size_t>(linea)] += " Q?";
    std::string escrito;
    for (const std::string& l : texto) escrito += l + "\r\n";
    writeFileAtomically(programa, escrito);
    const fs::path entrega = trabajo / "EditorISO.ini";
    EscribirEntregaEditor(entrega, {control, programa.string(), programa.string(), 0, false, 2});
    TFormEditor editor(entrega);
    editor.resize(1000, 640);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor)) return false;
    QWidget* errores = nullptr;
    if (!QTest::qWaitFor([&] { return (errores = editor.findChild<QWidget*>("FormErrores")) && errores->isVisible(); },
                         20000))
        return false;
    for (int bloque = 0; bloque < editor.area()->blockCount(); ++bloque)
        if (!editor.area()->ErrorDeLinea(bloque).isEmpty()) {
            editor.IrALinea(bloque + 1);
            break;
        }
    if (!prueba::GuardarFoto(errores, carpeta, nombre + "-errores")) return false;
    errores->show();
    return prueba::GuardarFoto(&editor, carpeta, nombre);
}

// The lathe example in entry mode 1: the function-key panel with its main and edit sets, and the
// function tree window beside it.
bool FotosTeclas(const fs::path& trabajo, const QString& carpeta)
{
    const fs::path origen = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / "Torno" / "EjeTorno.nc";
    const fs::path programa = trabajo / origen.filename();
    fs::copy_file(origen, programa, fs::copy_options::overwrite_existing);
    const fs::path entrega = trabajo / "EditorISO.ini";
    EscribirEntregaEditor(entrega, {"FANUC16IT", programa.string(), programa.string(), 1, false, 2});
    TFormEditor editor(entrega);
    editor.PonerNombreMostrado("EjeTorno.nc");
    editor.resize(1000, 640);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor)) return false;
    editor.IrALinea(4);
    if (!prueba::GuardarFoto(&editor, carpeta, "editor-teclas")) return false;
    editor.panel()->Pulsar(2);
    if (!prueba::GuardarFoto(&editor, carpeta, "editor-teclas-edicion")) return false;
    TFormFunCNC* funciones = editor.funciones();
    if (!QTest::qWaitFor([&] { return funciones->isVisible(); })) return false;
    funciones->arbol()->expandItem(funciones->arbol()->topLevelItem(0));
    return prueba::GuardarFoto(funciones, carpeta, "editor-funciones");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path trabajo = fs::temp_directory_path() / ("talvora-editor-pictures-" + std::to_string(::getpid()));
    fs::create_directories(trabajo);
    ::setenv("TALVORA_PROGRAM_FOLDER", TALVORA_PROGRAM_DIR, 1);
    ::setenv("XDG_CONFIG_HOME", (trabajo / "config").c_str(), 1);
    QApplication aplicacion(argc, argv);
    QDir().mkpath(argv[1]);
    CargarIdioma(programFolder() / "Language.sib", 2);

    bool escritas = Foto(trabajo, "Torno/EjeTorno", "FANUC16IT", 6, " Q?", argv[1], "editor-fanuc");
    escritas = Foto(trabajo, "Fresa/PlacaFresa", "8050M", 3, "", argv[1], "editor-fagor") && escritas;
    escritas = FotosTeclas(trabajo, argv[1]) && escritas;
    escritas =
        FotoErrores(trabajo, "Torno/EjeTorno", "FANUC16IT", {4, 9}, argv[1], "editor-fanuc-analisis") && escritas;
    escritas = FotoErrores(trabajo, "Fresa/PlacaFresa", "8050M", {3}, argv[1], "editor-fagor-analisis") && escritas;
    fs::remove_all(trabajo);
    return escritas ? 0 : 1;
}
