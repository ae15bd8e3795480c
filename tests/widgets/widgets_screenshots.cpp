// Writes pictures of the common windows into the folder given: widgets_screenshots FOLDER
#include "FotoVentana.h"
#include "common/NumerosMensaje.h"
#include "common/Texts.h"
#include "widgets/PedirNumero.h"
#include "widgets/TFormMsg.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>

using namespace talvora;

int main(int argc, char** argv)
{
    QApplication aplicacion(argc, argv);
    // Any argument count other than exactly one folder prints the usage line and exits with 2,
    // before any dialog is built.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QDir().mkpath(argv[1]);
    // Loads language 1 from the program folder's language file, so the numbered texts the dialogs
    // show below come from it.
    CargarIdioma(std::filesystem::path(TALVORA_PROGRAM_DIR) / "Language.sib", 1);

    // Starts true and is ANDed with each picture's result, so a single failed save turns the exit
    // status into 1.
    bool escrito = true;
    TFormMsg pregunta(QString::fromStdString(TextoNumerado(57)), IconoConfirmacion, BotonesSiNo);
    escrito &= prueba::GuardarFoto(&pregunta, argv[1], "FormMsg-pregunta");

    // Three messages joined with "\n\r" into one text, so the dialog must lay out several rows,
    // some of them long paths.
    const std::string largo = Mensaje(msg::LibreriaCaida) + "\n\r" +
                              Mensaje(msg::ProyectoNoExiste, {"/home/alumno/proyectos/torno/EjeTorno.prj"}) + "\n\r" +
                              Mensaje(msg::IdiomaControlFalta) + " /usr/lib/talvora/CONTROLS/8050T/8050T.sib";
    TFormMsg error(QString::fromStdString(largo), IconoError, BotonesAceptar);
    escrito &= prueba::GuardarFoto(&error, argv[1], "FormMsg-varias-filas");

    // The numeric input dialog is modal: its picture is taken once it shows, which also closes it.
    QTimer::singleShot(0, [&escrito, carpeta = QString(argv[1])] {
        if (QWidget* dialogo = QApplication::activeModalWidget())
            escrito &= prueba::GuardarFoto(dialogo, carpeta, "FormPedirNumero");
        else
            escrito = false;
    });
    // The zero-delay timer queued above can only fire once an event loop runs, which the dialog
    // opened here provides.
    PedirNumero(999, 25);
    return escrito ? 0 : 1;
}
