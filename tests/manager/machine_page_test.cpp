// The manager's machine page through the real manager library loaded as its callers load it: the machine
// type changed with its question, machine-model files saved and loaded, the page alone, its refusals and
// the model a control's own keyboard saves into.
#include "VentanasPrueba.h"
#include "gesmod_fixture.h"

#include "common/EntregaGestor.h"
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

// Runs the manager window on copied examples, with helpers that type, choose, answer messages and
// dialogs, and close without saving.
class PaginaMaquina : public GesmodFixture {
protected:
    PaginaMaquina() : GesmodFixture("maquina_gui_", {"Gesmod.so", "Language.sib", "CONTROLS"}) {}

    // Object names of the visible main tabs, in tab order.
    static QStringList Pestanas(QWidget* w)
    {
        auto* tabs = w->findChild<QTabWidget*>("PageControl1");
        QStringList visibles;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) visibles << tabs->widget(i)->objectName();
        return visibles;
    }

    // Focus and select-all make the typed text replace the whole field. Real key events let the
    // page react as it does to a user.
    static void escribir(QWidget* w, const char* edit, const QString& texto)
    {
        auto* e = w->findChild<QLineEdit*>(edit);
        ASSERT_NE(e, nullptr) << edit;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }

    // Chooses entry `indice` of the machine type list as the user does, answering message 56 (when it
    // comes) with `boton`; the question, or empty.
    static QString elegirTipo(QWidget* w, int indice, const char* boton)
    {
        QString pregunta;
        // The handler is set up before the choice is made. If no message opens, pregunta stays
        // empty.
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            pregunta = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>(boton)->click();
        });
        auto* tipos = w->findChild<QComboBox*>("ComboTipoMaquina");
        tipos->setCurrentIndex(indice);
        // setCurrentIndex alone does not emit activated, which Qt emits only for user choices.
        // Emitting it runs the page's reaction to the choice.
        emit tipos->activated(indice);
        return pregunta;
    }

    // Answers the next machine-model dialog with `fichero`, accepted as typed.
    static void elegirFichero(const fs::path& fichero)
    {
        // The path is captured by value because the handler runs after this function has returned,
        // when a later click opens the dialog.
        CuandoSeAbra("DialogoMaquina", [fichero](QWidget* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            dialogo->selectFile(QString::fromStdString(fichero.string()));
            // done(Accepted) skips QFileDialog::accept and its checks, so the typed name comes
            // back as it is, even for a file that does not exist.
            QMetaObject::invokeMethod(dialogo, "done", Q_ARG(int, QDialog::Accepted));
        });
    }

    // Runs `accion` and returns the text of the message it shows, answered with Yes or OK.
    static QString mensajeDe(const std::function<void()>& accion)
    {
        QString texto;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            texto = TextoDe(m, "Fila1");
            auto* si = m->findChild<QPushButton*>("BotonSi");
            (si && si->isVisible() ? si : m->findChild<QPushButton*>("BotonAceptar"))->click();
        });
        accion();
        return texto;
    }

    static void cerrarSinGuardar(QMainWindow* w)
    {
        // No answers the question about unsaved changes, so the window closes without writing.
        CuandoSeAbra("FormMsg", [](QWidget* m) { m->findChild<QPushButton*>("BotonNo")->click(); });
        w->close();
    }
};

TEST_F(PaginaMaquina, ChangingBetweenMillAndLatheAsksFirstThenMovesTheToolsStockAndControls)
{
    const fs::path prj = entregar("Fresa/PlacaFresa");
    abrir([&](QMainWindow* w) {
        auto* tabs = w->findChild<QTabWidget*>("PageControl1");
        tabs->setCurrentWidget(w->findChild<QWidget*>("TabMaquina"));
        auto* controles = w->findChild<QComboBox*>("ComboControl");
        EXPECT_EQ(controles->currentText(), "8050M");
        // Index 1 of the mill list is checked so the lathe list can later be shown to keep the
        // same position: 8050M becomes 8050T.
        ASSERT_EQ(controles->currentIndex(), 1) << "the mill controls: 8025M, 8050M";
        auto* formas = w->findChild<QComboBox*>("ComboForma");
        const QString formaFresa = formas->currentText();
        const int htasFresa = w->findChild<QWidget*>("TabHtasFresa")->findChild<QListWidget*>("ListaHtas")->count();
        ASSERT_GT(htasFresa, 0);
        EXPECT_TRUE(w->findChild<QLineEdit*>("EditG54Y")->isEnabled());

        // No keeps everything as it was.
        EXPECT_EQ(elegirTipo(w, 3, "BotonNo").toStdString(), Mensaje(56));
        EXPECT_EQ(w->findChild<QComboBox*>("ComboTipoMaquina")->currentIndex(), 0);
        EXPECT_TRUE(Pestanas(w).contains("TabHtasFresa"));
        EXPECT_EQ(w->findChild<QWidget*>("TabHtasFresa")->findChild<QListWidget*>("ListaHtas")->count(), htasFresa);
        EXPECT_EQ(formas->currentText(), formaFresa);

        // Yes: the lathe's controls, tools and stock lists, the same positions where they exist.
        EXPECT_EQ(elegirTipo(w, 3, "BotonSi").toStdString(), Mensaje(56));
        EXPECT_EQ(controles->currentText(), "8050T");
        QStringList visibles = Pestanas(w);
        EXPECT_TRUE(visibles.contains("TabHtasTorno"));
        EXPECT_FALSE(visibles.contains("TabHtasFresa"));
        QWidget* torno = w->findChild<QWidget*>("TabHtasTorno");
        // The lathe tool page starts empty, with tool number 0 and shape code 1.
        EXPECT_EQ(torno->findChild<QListWidget*>("ListaHtas")->count(), 0);
        EXPECT_EQ(torno->findChild<QLineEdit*>("EditNumHta")->text(), "0");
        EXPECT_EQ(torno->findChild<QLineEdit*>("EditCodForma")->text(), "1");
        EXPECT_FALSE(torno->findChild<QLineEdit*>("EditLongitudX")->isEnabled());
        EXPECT_EQ(w->findChild<QWidget*>("TabHtasFresa")->findChild<QListWidget*>("ListaHtas")->count(), 0)
            << "the mill's tools went";
        // The first shape is the numbered text 400350 without its first three characters.
        EXPECT_EQ(formas->itemText(0).toStdString(), TextoNumerado(400350).substr(3));
        EXPECT_EQ(formas->currentIndex(), 0);
        EXPECT_FALSE(w->findChild<QLineEdit*>("EditYMax")->isEnabled());
        EXPECT_FALSE(w->findChild<QLineEdit*>("EditG54Y")->isEnabled()) << "a lathe has no Y origins";
        EXPECT_TRUE(w->findChild<QLineEdit*>("EditG54Z")->isEnabled());
        EXPECT_TRUE(w->findChild<QGroupBox*>("RadioGroupTrayectoria")->isEnabled());
        EXPECT_TRUE(w->findChild<QWidget*>("MaqTorno")->isVisible());
        EXPECT_FALSE(w->findChild<QWidget*>("MaquinaFresa")->isVisible());

        // The change is the machine's: leaving asks; saved, the project is a lathe without the mill tools.
        QString pregunta;
        // Answering No leaves without saving, so the project read after the window must still be a
        // mill.
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            pregunta = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>("BotonNo")->click();
        });
        w->close();
        EXPECT_FALSE(pregunta.isEmpty()) << "the machine data changed";
    });
    TPRJ guardado;
    guardado.Cargar(prj);
    EXPECT_EQ(guardado.Maquina.Tipomaquina, TipoMaquina::Fresa) << "left without saving";
}

TEST_F(PaginaMaquina, TheMachinePageAloneSavesALatheWithoutTheMillsTools)
{
    const fs::path prj = entregar("Fresa/PlacaFresa");
    // Page 4 is the machine page, shown alone.
    entrega_.pagina = 4;
    abrir([&](QMainWindow* w) {
        // The question is still asked when the machine page is shown alone.
        EXPECT_FALSE(elegirTipo(w, 3, "BotonSi").isEmpty());
        EXPECT_EQ(Pestanas(w), QStringList{"TabMaquina"});
        for (const char* opcion : {"RadioG02Horario", "RadioDiametros"}) {
            auto* boton = w->findChild<QAbstractButton*>(opcion);
            ASSERT_NE(boton, nullptr) << opcion;
            boton->click();
        }
        accion(w, "actGuardar")->trigger();
        // The .SYN file shows the save went through.
        EXPECT_TRUE(fs::exists(withExtension(prj, ".SYN")));
        w->close();
    });
    TPRJ guardado;
    guardado.Cargar(prj);
    EXPECT_EQ(guardado.Maquina.Tipomaquina, TipoMaquina::Torno);
    EXPECT_EQ(guardado.Maquina.ControlText, "8050T");
    EXPECT_TRUE(guardado.Tools.Lineas.empty());
}

TEST_F(PaginaMaquina, AMachineModelSavedLoadsBackAndAMissingOneIsNamed)
{
    entregar("Torno/EjeTorno");
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabMaquina");
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        auto* modelo = w->findChild<QLineEdit*>("EditMaquina");
        EXPECT_TRUE(modelo->text().isEmpty());
        // Saved under the filter's extension.
        elegirFichero(dir_ / "propia.txt");
        pagina->findChild<QPushButton*>("BtnGuardarMaquina")->click();
        const fs::path fichero = dir_ / "propia.mch";
        ASSERT_TRUE(fs::exists(fichero));
        EXPECT_EQ(modelo->text().toStdString(), fichero.string());
        TMaquina escrita;
        escrita.Leer(fichero);
        EXPECT_EQ(escrita.Tipomaquina, TipoMaquina::Torno);
        // "3" matches entry 3 of the type list, which elegirTipo uses for the lathe.
        EXPECT_EQ(escrita.Tipo, "3");
        EXPECT_EQ(escrita.AvanceG00, "8000");

        // Another value typed, then the model loaded again: its values come back.
        escribir(pagina, "EditAvanceG00", "6000");
        elegirFichero(fichero);
        pagina->findChild<QPushButton*>("BtnCargarMaquina")->click();
        // Loading the model brings back its 8000 over the 6000 typed.
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditAvanceG00")->text(), "8000");
        EXPECT_EQ(modelo->text().toStdString(), fichero.string());

        // Saving over it asks first.
        const std::string antes = readFile(fichero);
        escribir(pagina, "EditAvanceG00", "7000");
        elegirFichero(fichero);
        // Message 57 asks before overwriting. Answered Yes, the file is rewritten with the new
        // value.
        EXPECT_EQ(mensajeDe([&] { pagina->findChild<QPushButton*>("BtnGuardarMaquina")->click(); }).toStdString(),
                  Mensaje(57));
        EXPECT_NE(readFile(fichero), antes);

        const fs::path falta = dir_ / "una_carpeta_larga" / "maquina_que_no_existe.mch";
        elegirFichero(falta);
        EXPECT_EQ(mensajeDe([&] { pagina->findChild<QPushButton*>("BtnCargarMaquina")->click(); }).toStdString(),
                  Mensaje(50, {falta.string().substr(0, 3) + "...maquina_que_no_existe.mch"}));
        EXPECT_EQ(modelo->text().toStdString(), fichero.string()) << "the page keeps its values";
        cerrarSinGuardar(w);
    });
}

TEST_F(PaginaMaquina, ThePageAloneFocusesXMinAndAFailedRuleKeepsTheWindowAndWritesNothing)
{
    const fs::path prj = entregar("Fresa/PlacaFresa");
    entrega_.pagina = 4;
    const std::string antes = readFile(prj);
    abrir([&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w), QStringList{"TabMaquina"});
        // With the machine page alone, the keyboard starts on XMin.
        EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>("EditXMin"));
        auto* interior = w->findChild<QTabWidget*>("PageControlMaquina");
        EXPECT_FALSE(interior->isTabVisible(4)) << "the carousel page is for entry mode 1";
        // isVisibleTo(w) is false whichever inner page is in front, so this control is hidden on
        // the page itself.
        EXPECT_FALSE(w->findChild<QLineEdit*>("EditFBusqCeroPuertaAbierta")->isVisibleTo(w));
        // A negative XMax makes the save fail with message 510. The window stays open and neither
        // the project nor a .SYN file is written.
        escribir(w, "EditXMax", "-5");
        EXPECT_EQ(mensajeDe([&] { accion(w, "actGuardar")->trigger(); }).toStdString(), Mensaje(510));
        EXPECT_TRUE(w->isVisible());
        cerrarSinGuardar(w);
    });
    EXPECT_EQ(readFile(prj), antes);
    EXPECT_FALSE(fs::exists(withExtension(prj, ".SYN")));
}

TEST_F(PaginaMaquina, AControlsOwnKeyboardSavesAChangedMachineIntoItsModel)
{
    const fs::path prj = entregar("Fresa/PlacaFresa");
    fs::create_directories(programa() / "lib");
    const fs::path modelo = programa() / "lib" / "Taller.mch";
    // A model in the program's "lib" folder with a key the page does not show, Directorio, and
    // AvanceG00 set to 1.
    writeFileAtomically(modelo, "[MAQUINA]\r\nDirectorio=/taller/fresas\r\nAvanceG00 = 1\r\n");
    entrega_.modoEntrada = 1;
    entrega_.tipoMaquina = 1;
    // Only the file name is given. The page shows it as the full path inside the program's "lib"
    // folder.
    entrega_.maquina = "Taller.mch";
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabMaquina");
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditMaquina")->text().toStdString(), modelo.string());
        EXPECT_TRUE(w->findChild<QTabWidget*>("PageControlMaquina")->isTabVisible(4)) << "the carousel";
        // In this mode the machine type, the control and loading another model are all locked.
        for (const char* fijo : {"ComboTipoMaquina", "ComboControl", "BtnCargarMaquina"})
            EXPECT_FALSE(pagina->findChild<QWidget*>(fijo)->isEnabled()) << fijo;
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        escribir(pagina, "EditAvanceG00", "9000");
        accion(w, "actGuardar")->trigger();
        EXPECT_TRUE(fs::exists(withExtension(prj, ".SYN")));
        w->close();
    });
    const IniFile ini = IniFile::load(modelo);
    // The saved value reaches the model while its other key stays, unlike modelo::Guardar, which
    // replaces the whole file.
    EXPECT_EQ(ini.readString("MAQUINA", "AvanceG00", ""), "9000");
    EXPECT_EQ(ini.readString("MAQUINA", "Directorio", ""), "/taller/fresas");
    TPRJ guardado;
    guardado.Cargar(prj);
    EXPECT_EQ(guardado.Maquina.AvanceG00, "9000");
}

TEST_F(PaginaMaquina, TheStockPictureTakesTheMachinesPrefWhenItsPageIsEntered)
{
    entregar("Fresa/PlacaFresa");
    abrir([&](QMainWindow* w) {
        auto* tabs = w->findChild<QTabWidget*>("PageControl1");
        QWidget* bruto = w->findChild<QWidget*>("TabBruto");
        tabs->setCurrentWidget(bruto);
        QWidget* dibujo = bruto->findChild<QWidget*>("BrutoFresa");
        // The picture is taken after the stock page has been shown once, so later grabs compare
        // like with like.
        const QImage antes = dibujo->grab().toImage();
        tabs->setCurrentWidget(w->findChild<QWidget*>("TabMaquina"));
        // The PREF is changed on the machine page, and the stock picture takes it only when its
        // page is entered again.
        escribir(w, "EditPrefX", "-200");
        tabs->setCurrentWidget(bruto);
        const QImage movido = dibujo->grab().toImage();
        EXPECT_NE(movido, antes) << "the box moved by the new PREF";
        // Back to the PREF the picture started with: the same picture again.
        tabs->setCurrentWidget(w->findChild<QWidget*>("TabMaquina"));
        escribir(w, "EditPrefX", "0");
        tabs->setCurrentWidget(bruto);
        // Returning to PREF 0 gives the first picture back, so the drawing depends only on the
        // current PREF.
        EXPECT_EQ(dibujo->grab().toImage(), antes);
        cerrarSinGuardar(w);
    });
}

} // namespace
