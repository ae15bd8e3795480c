// TLV: one program per user; the language file, the splash, the main window.
#include "ArranqueTLV.h"
#include "FicherosEntrega.h"
#include "InstanciaUnica.h"
#include "LanzadorEditor.h"
#include "TFormMain.h"
#include "TextosMain.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "editor/TFormEditor.h"
#include "widgets/IconoGlifo.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSplashScreen>

#include <clocale>
#include <cstdio>
#include <unistd.h>

using namespace talvora;

namespace {

// Paints the splash at the screen's device pixel ratio, so it stays sharp on high-density screens,
// while all drawing uses the logical 460 by 220 coordinates.
QPixmap ImagenSplash()
{
    const qreal escala = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    QPixmap imagen(QSize(460, 220) * escala);
    imagen.setDevicePixelRatio(escala);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 220);
    fondo.setColorAt(0, QColor(36, 63, 102));
    fondo.setColorAt(1, QColor(18, 32, 54));
    p.fillRect(QRect(0, 0, 460, 220), fondo);
    p.setPen(Qt::white);
    QFont fuente = p.font();
    fuente.setPixelSize(40);
    fuente.setBold(true);
    p.setFont(fuente);
    // The three texts come from the language file, so the splash can only be built after
    // CargarIdioma has run.
    p.drawText(QRect(28, 40, 404, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(TextoNumerado(txt::SplashProducto)));
    fuente.setPixelSize(17);
    fuente.setBold(false);
    p.setFont(fuente);
    p.drawText(QRect(28, 104, 404, 30), Qt::AlignLeft, QString::fromStdString(TextoNumerado(txt::SplashEdicion)));
    fuente.setPixelSize(13);
    p.setFont(fuente);
    p.setPen(QColor(190, 205, 225));
    p.drawText(QRect(28, 176, 404, 24), Qt::AlignLeft, QString::fromStdString(TextoNumerado(txt::SplashVersion)));
    return imagen;
}

} // namespace

int main(int argc, char** argv)
{
    // Built first: on Unix its constructor applies the user's locale, and the numeric reset just
    // below must come after it to stay in force.
    QApplication aplicacion(argc, argv);
    // Numbers are written and read with "." whatever the user's locale says.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName("Talvora");
    // The desktop entry it is installed with: the desktop groups its windows under that entry's icon.
    QGuiApplication::setDesktopFileName("talvora");
    QApplication::setWindowIcon(IconoPrograma());

    QStringList argumentos = QApplication::arguments();
    // The program's own path is dropped, so ProyectoDeLineaOrdenes sees only the arguments.
    argumentos.removeFirst();
    std::vector<std::string> lista;
    for (const QString& a : argumentos) lista.push_back(a.toStdString());
    QString proyecto = QString::fromStdString(ProyectoDeLineaOrdenes(lista));
    // The first program may run in another folder.
    if (!proyecto.isEmpty()) proyecto = QFileInfo(proyecto).absoluteFilePath();

    // The server name is built from the user's runtime folder and user id, so each user gets a
    // separate first instance.
    InstanciaUnica instancia(QString::fromStdString(
        NombreServidorInstancia(qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString(), ::getuid())));
    // When a first instance takes the project, this process ends at once, before loading the
    // language or showing anything.
    if (instancia.EntregarAPrimera(proyecto)) return 0;

    const std::filesystem::path idioma = programFolder() / "Language.sib";
    try {
        CargarIdioma(idioma, IdiomaConfigurado(userSettingsFile("TLV.ini"), idioma));
    } catch (const std::exception&) {
        const QString texto = "Can't find languaje resource: " + QString::fromStdString(idioma.string());
        std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
        QMessageBox::critical(nullptr, "TLV", texto);
        return 1;
    }

    QSplashScreen splash(ImagenSplash());
    splash.setObjectName("FormSplash");
    splash.show();
    // Lets the splash paint before the main window's construction holds up the event loop.
    QApplication::processEvents();

    // The editor is opened modally on FicheroEditorISO, with the parent and the description handed
    // over by the caller.
    RegistrarEditor([](QWidget* padre, const DescribirInserto& describir) {
        editor::MostrarEditorModal(FicheroEditorISO(), padre, describir);
    });
    TFormMain ventana(proyecto);
    // Connected before Escuchar starts listening, so every project a later instance sends reaches
    // the window.
    QObject::connect(&instancia, &InstanciaUnica::proyectoRecibido, &ventana, &TFormMain::RecibirProyecto);
    instancia.Escuchar();
    ventana.show();
    splash.finish(&ventana);
    return QApplication::exec();
}
