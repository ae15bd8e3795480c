// The preferences dialog and the editor and manager launchers of the main window, driven as a user
// drives them: real plug-ins and engine, a copy of the program folder, the user's folders in the test's
// folder, a small test editor, the manager library, and a library in its place that lacks its export.
#include "common/ActivityLog.h"
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/EngineConfig.h"
#include "simulator/FicherosEntrega.h"
#include "simulator/LanzadorEditor.h"
#include "simulator/TFormMain.h"
#include "simulator/TFormSimulador.h"
#include "simulator/TextosSimulador.h"

#include "tlv_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

// Each test gets a short folder of its own. TearDown writes default preferences, so every test
// starts from them.
class Preferences : public TLVFixture {
protected:
    // Runs once before the first test; the prefix is kept short.
    static void SetUpTestSuite() { PrepararSuite("tlvp"); }

    void SetUp() override
    {
        // Short folders: project paths of 90 characters or more are refused.
        static int numero = 0;
        // The folders are named t1, t2, ... under the suite root.
        carpeta_ = raiz_ / ("t" + std::to_string(++numero));
        fs::create_directories(carpeta_);
    }
    // Default Preferencias are written back to the shared settings file.
    void TearDown() override { GuardarPreferencias(userSettingsFile("TLV.ini"), Preferencias{}); }

    // Closed before it goes, as the user closes it: the simulation ends first.
    struct Cerrar {
        // unique_ptr's deleter: a test that leaves early through an ASSERT still closes the window
        // when the pointer goes out of scope.
        void operator()(TFormMain* w) const
        {
            w->close();
            delete w;
        }
    };
    using Ventana = std::unique_ptr<TFormMain, Cerrar>;

    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that returns a
    // value.
    Ventana ventana()
    {
        Ventana w(new TFormMain);
        w->resize(1100, 760);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    // A bundled example copied into the test's folder; the main window opens it and waits for its job.
    fs::path abrirEjemplo(TFormMain& w, const std::string& ejemplo)
    {
        // The copy has no overwrite option, so std::filesystem throws if a file already exists.
        // Each example can be opened only once per test folder.
        const fs::path origen = programa_ / "Plantillas" / ejemplo;
        for (const char* ext : {".prj", ".nc", ".txt"})
            fs::copy_file(fs::path(origen).concat(ext), carpeta_ / origen.filename().concat(ext));
        const fs::path prj = carpeta_ / origen.filename().concat(".prj");
        w.AbrirProyecto(QString::fromStdString(prj.string()));
        // Waits until nothing runs in the background and the session is Cargado. The .prj path is
        // returned even if the wait times out.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !w.simulador().ocupado() && w.simulador().controlador().estado() == EstadoSesion::Cargado; },
            120000));
        return prj;
    }

    // Opens the preferences from the main window's command and lets `rellenar` work on the dialog.
    static void preferencias(TFormMain& w, std::function<void(QWidget*)> rellenar)
    {
        // Set by the handler, so the test can see whether the dialog opened at all.
        bool visto = false;
        QPointer<QTimer> vigia = alAbrirseModal([&](QWidget* d) {
            visto = true;
            rellenar(d);
        });
        QAction* accion = w.findChild<QAction*>("actPreferencias");
        EXPECT_TRUE(accion->isEnabled());
        accion->trigger();
        // Deleting the watcher once the dialog has closed stops it answering a later modal window.
        // If the timer is already gone, QPointer reads null and the delete does nothing.
        delete vigia;
        EXPECT_TRUE(visto);
    }

    // Clicks the dialog's push button with the given object name.
    static void pulsar(QWidget* d, const char* boton) { d->findChild<QPushButton*>(boton)->click(); }

    // Triggers the manager command and lets `enVentana` work on the first modal window; returns the
    // launcher's result (-1 for none).
    static int lanzarGestor(TFormMain& w, std::function<void(QWidget*)> enVentana, bool esperaResultado)
    {
        // The spy is made before the trigger, so a signal sent during trigger() is caught.
        QSignalSpy fin(&w, &TFormMain::lanzadorTerminado);
        QPointer<QTimer> vigia = alAbrirseModal(std::move(enVentana));
        w.findChild<QAction*>("actGestor")->trigger();
        delete vigia;
        // Waits only if no result arrived yet: up to 120 s when one is expected, 100 ms otherwise.
        if (fin.count() == 0) fin.wait(esperaResultado ? 120000 : 100);
        // The first argument of the first emission is the launcher's result.
        return fin.count() == 0 ? -1 : fin.at(0).at(0).toInt();
    }

    // The test's own folder, created in SetUp.
    fs::path carpeta_;
};

// Notes what the settings and the log switch say at the moment the dialog is hidden.
class AlOcultar : public QObject {
public:
    // registro and guardado start true, so a false seen by the test can only come from the moment
    // of hiding.
    bool registro = true;
    bool guardado = true;
    bool visto = false;

protected:
    // Only the first Hide is recorded. Returning false lets the event go on to the dialog.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !visto) {
            visto = true;
            registro = RegistroActivo();
            guardado = LeerPreferencias(userSettingsFile("TLV.ini")).logEnabled;
        }
        return false;
    }
};

TEST_F(Preferences, EveryKeyGoesRoundTripAndTheLogStopsBeforeTheDialogCloses)
{
    // The expected values flip every switch from its default and point every folder field to a
    // folder made here.
    Preferencias esperadas;
    esperadas.autoArranque = true;
    esperadas.autoEditor = true;
    esperadas.simulacion = true;
    esperadas.logEnabled = false;
    // The folders are made first, since the dialog refuses a folder that does not exist.
    for (const char* c : {"proyectos", "programas", "librerias", "plantillas con blanco"})
        fs::create_directories(carpeta_ / c);
    esperadas.proyectos = (carpeta_ / "proyectos").string();
    esperadas.iso = (carpeta_ / "programas").string();
    esperadas.librerias = (carpeta_ / "librerias").string();
    esperadas.plantillas = (carpeta_ / "plantillas con blanco").string();
    esperadas.smtp = "smtp.escuela.test";
    esperadas.from = "alumno@escuela.test";
    // A connection list is written so the test can check below that OK deletes it.
    fs::create_directories(FicheroOnline().parent_path());
    std::ofstream(FicheroOnline()) << "8050M;192.0.2.1\n";

    auto w = ventana();
    abrirEjemplo(*w, "Fresa/PlacaFresa");
    // The log is switched on before the dialog, so switching it off can be seen.
    FijarRegistroActivo(true);
    AlOcultar vigia;
    preferencias(*w, [&](QWidget* d) {
        // The first dialog shows the defaults: log on, automatic start off.
        EXPECT_TRUE(d->findChild<QCheckBox*>("CheckBoxLogEnabled")->isChecked()) << "the log is on by default";
        EXPECT_FALSE(d->findChild<QCheckBox*>("CheckBoxAutoArranque")->isChecked());
        d->findChild<QCheckBox*>("CheckBoxAutoArranque")->setChecked(true);
        d->findChild<QCheckBox*>("CheckBoxAutoEditor")->setChecked(true);
        d->findChild<QCheckBox*>("CheckBoxSimulacion")->setChecked(true);
        d->findChild<QCheckBox*>("CheckBoxLogEnabled")->setChecked(false);
        d->findChild<QLineEdit*>("EditProyectos")->setText(QString::fromStdString(esperadas.proyectos));
        d->findChild<QLineEdit*>("EditISO")->setText(QString::fromStdString(esperadas.iso));
        d->findChild<QLineEdit*>("EditLibrerias")->setText(QString::fromStdString(esperadas.librerias));
        d->findChild<QLineEdit*>("EditPlantillas")->setText(QString::fromStdString(esperadas.plantillas));
        d->findChild<QLineEdit*>("EditSMTP")->setText(QString::fromStdString(esperadas.smtp));
        d->findChild<QLineEdit*>("EditFROM")->setText(QString::fromStdString(esperadas.from));
        // The filter is installed just before OK, so it catches the hide that OK causes.
        d->installEventFilter(&vigia);
        pulsar(d, "BotonAceptar");
    });
    // When the dialog was hidden, both the live log switch and the saved setting were already off.
    ASSERT_TRUE(vigia.visto);
    EXPECT_FALSE(vigia.registro) << "the log switch changes before the dialog closes";
    EXPECT_FALSE(vigia.guardado);
    // Every key read back from the settings file equals what was entered.
    const Preferencias leidas = LeerPreferencias(userSettingsFile("TLV.ini"));
    EXPECT_EQ(leidas.autoArranque, esperadas.autoArranque);
    EXPECT_EQ(leidas.autoEditor, esperadas.autoEditor);
    EXPECT_EQ(leidas.simulacion, esperadas.simulacion);
    EXPECT_EQ(leidas.logEnabled, esperadas.logEnabled);
    EXPECT_EQ(leidas.proyectos, esperadas.proyectos);
    EXPECT_EQ(leidas.iso, esperadas.iso);
    EXPECT_EQ(leidas.librerias, esperadas.librerias);
    EXPECT_EQ(leidas.plantillas, esperadas.plantillas);
    EXPECT_EQ(leidas.smtp, esperadas.smtp);
    EXPECT_EQ(leidas.from, esperadas.from);
    // PreferenciaPlantillas returns the new templates folder.
    EXPECT_EQ(PreferenciaPlantillas(), esperadas.plantillas);
    // OK deletes the connection list.
    EXPECT_FALSE(fs::exists(FicheroOnline())) << "OK deletes the connection list";

    // The dialog shows what was stored; Cancel changes nothing, not even the connection list.
    std::ofstream(FicheroOnline()) << "8050M;192.0.2.1\n";
    // The settings file is kept byte for byte, to compare after Cancel.
    const std::string antes = readFile(userSettingsFile("TLV.ini"));
    // The reopened dialog shows the stored values. The log switch and the SMTP field are then
    // changed and cancelled.
    preferencias(*w, [&](QWidget* d) {
        EXPECT_TRUE(d->findChild<QCheckBox*>("CheckBoxAutoArranque")->isChecked());
        EXPECT_TRUE(d->findChild<QCheckBox*>("CheckBoxAutoEditor")->isChecked());
        EXPECT_TRUE(d->findChild<QCheckBox*>("CheckBoxSimulacion")->isChecked());
        EXPECT_FALSE(d->findChild<QCheckBox*>("CheckBoxLogEnabled")->isChecked());
        EXPECT_EQ(d->findChild<QLineEdit*>("EditPlantillas")->text().toStdString(), esperadas.plantillas);
        EXPECT_EQ(d->findChild<QLineEdit*>("EditFROM")->text().toStdString(), esperadas.from);
        d->findChild<QCheckBox*>("CheckBoxLogEnabled")->setChecked(true);
        d->findChild<QLineEdit*>("EditSMTP")->clear();
        pulsar(d, "BotonCancelar");
    });
    // After Cancel the file, the log switch and the connection list are unchanged.
    EXPECT_EQ(readFile(userSettingsFile("TLV.ini")), antes);
    EXPECT_FALSE(RegistroActivo());
    EXPECT_TRUE(fs::exists(FicheroOnline()));
    // The log is switched back on for the tests that follow.
    FijarRegistroActivo(true);
}

TEST_F(Preferences, AFolderThatIsMissingOrNotAFolderIsRefusedAndNothingIsWritten)
{
    // A file whose path is given where a folder is expected.
    std::ofstream(carpeta_ / "fichero.txt") << "x";
    struct Caso {
        const char* campo;
        fs::path carpeta;
    };
    // One missing folder and one path that is a file.
    const std::vector<Caso> casos = {{"EditLibrerias", carpeta_ / "no existe"},
                                     {"EditProyectos", carpeta_ / "fichero.txt"}};
    auto w = ventana();
    abrirEjemplo(*w, "Fresa/PlacaFresa");
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        // The settings file before the attempt; it must be the same after.
        const std::string antes = readFile(userSettingsFile("TLV.ini"));
        QString mensaje;
        bool abierto = false;
        preferencias(*w, [&](QWidget* d) {
            d->findChild<QLineEdit*>(caso.campo)->setText(QString::fromStdString(caso.carpeta.string()));
            // A second watcher for the message that OK raises, deleted once OK returns.
            QPointer<QTimer> vigia = alAbrirseModal([&](QWidget* m) { leerYCerrarMensaje(m, &mensaje); }, d);
            pulsar(d, "BotonAceptar");
            delete vigia;
            // After the message the dialog is still visible, and Cancel then closes it.
            abierto = d->isVisible();
            pulsar(d, "BotonCancelar");
        });
        EXPECT_TRUE(abierto) << "the dialog stays open for the user to mend the folder";
        // Both cases give the same message wording, which names the path.
        EXPECT_EQ(mensaje.trimmed().toStdString(), "The folder " + caso.carpeta.string() + " does not exist.");
        EXPECT_EQ(readFile(userSettingsFile("TLV.ini")), antes);
    }
}

// Returns what LeerIdiomaMotor reads as the engine's language.
std::string lineaIdiomaMotor() { return LeerIdiomaMotor(); }

TEST_F(Preferences, OnlyAnotherLanguageReloadsTheCaptionsAndTheEngineLanguage)
{
    auto w = ventana();
    abrirEjemplo(*w, "Fresa/PlacaFresa");
    QAction* prefs = w->findChild<QAction*>("actPreferencias");
    // A marker caption: it survives only if the texts are not reloaded.
    prefs->setText("marca");
    // The engine's configuration file before the dialog, to show that the same language leaves it
    // alone.
    const std::string motorAntes = readFile(ficheroConfiguracionMotor());
    preferencias(*w, [&](QWidget* d) {
        EXPECT_EQ(d->findChild<QComboBox*>("ComboBoxIdioma")->currentText(), "English");
        pulsar(d, "BotonAceptar");
    });
    // Accepting the same language keeps the marker and the engine file, and stores "English".
    EXPECT_EQ(prefs->text(), "marca") << "the same language reloads nothing";
    EXPECT_EQ(readFile(ficheroConfiguracionMotor()), motorAntes);
    EXPECT_EQ(IniFile::load(userSettingsFile("TLV.ini")).readString("General", "Language", ""), "English");

    preferencias(*w, [&](QWidget* d) {
        // Index 0 is the language that the checks below show as 1 and "Español".
        d->findChild<QComboBox*>("ComboBoxIdioma")->setCurrentIndex(0);
        pulsar(d, "BotonAceptar");
    });
    // The captions were reloaded: the marker is replaced and the simulator's and menus' texts are
    // those of the new language.
    EXPECT_EQ(prefs->text(), "Preferencias...");
    EXPECT_EQ(w->simulador().findChild<QGroupBox*>("GroupBoxModos")->title().toStdString(),
              Mensaje(simulador::texto::ModosParada));
    EXPECT_EQ(w->simulador().findChild<QCheckBox*>("CheckBoxM00")->text().toStdString(),
              Mensaje(simulador::texto::ParadaM00));
    EXPECT_EQ(w->findChild<QMenu*>("miProyecto")->title().toStdString(), TextoNumerado(805100));
    // The active language, the engine's language and the stored name all change.
    EXPECT_EQ(IdiomaActivo(), 1);
    EXPECT_EQ(lineaIdiomaMotor(), "Español");
    EXPECT_EQ(IniFile::load(userSettingsFile("TLV.ini")).readString("General", "Language", ""), "Español");
    // Reading the settings back against the language file gives 1 again.
    EXPECT_EQ(IdiomaConfigurado(userSettingsFile("TLV.ini"), programa_ / "Language.sib"), 1)
        << "the next start reads the name back";

    // Language 2 is loaded again and written to the shared settings for the tests that follow.
    CargarIdioma(programa_ / "Language.sib", 2);
    IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
    ini.write("General", "Language", "2");
    ini.save(userSettingsFile("TLV.ini"));
}

TEST_F(Preferences, WithoutAnEditorTheEditorCommandIsNotAvailableAndTheManagerIs)
{
    // An empty function registers no editor.
    RegistrarEditor({});
    auto w = ventana();
    QAction* editor = w->findChild<QAction*>("actEditor");
    // The editor command is marked unavailable, is disabled and names why in its tool tip; the
    // manager command stays available.
    EXPECT_FALSE(editor->property("Disponible").toBool());
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_TRUE(editor->toolTip().contains(QString::fromStdString(TextoNumerado(805120))));
    EXPECT_TRUE(w->findChild<QAction*>("actGestor")->property("Disponible").toBool());
}

// What the test editor does when it is shown: it keeps the hand-over file as it found it, then leaves
// the program alone, saves it, or saves a program with an error.
enum class Edicion { SinGuardar, Guardar, GuardarConError };

TEST_F(Preferences, TheEditorGetsItsHandOverFileAndASavedProgramIsRebuilt)
{
    // Chosen by each case before the editor command; the editor function reads it when it is
    // called.
    Edicion edicion = Edicion::SinGuardar;
    std::string entrega;
    int llamadas = 0;
    // Every call keeps the hand-over file's text as found and reads the program's path from it.
    RegistrarEditor([&](QWidget*, const DescribirInserto&) {
        ++llamadas;
        entrega = readFile(FicheroEditorISO());
        const IniFile ini(entrega);
        const fs::path programa = ini.readString("General", "Program", "");
        if (edicion == Edicion::SinGuardar) return;
        std::string texto = readFile(programa);
        // The error case swaps a good line for one with the malformed number "X1..2".
        if (edicion == Edicion::GuardarConError) texto = replaceAll(texto, "N30 M06", "N30 G01 X1..2");
        writeFileAtomically(programa, texto);
        // An empty .syn file is written beside the saved program.
        std::ofstream(withExtension(programa, ".syn")).flush();
    });
    Preferencias p;
    // With autoEditor set, opening the project calls the editor once by itself.
    p.autoEditor = true;
    GuardarPreferencias(userSettingsFile("TLV.ini"), p);
    auto w = ventana();
    const fs::path prj = abrirEjemplo(*w, "Fresa/PlacaFresa");
    EXPECT_TRUE(QTest::qWaitFor([&] { return llamadas == 1; }, 5000)) << "the preference opens the editor";
    // Preferences are reset right away, so the cases below open the editor only through its
    // command.
    GuardarPreferencias(userSettingsFile("TLV.ini"), Preferencias{});
    // Removed so the first case can show the .stp file being written again.
    fs::remove(withExtension(prj, ".stp"));

    struct Caso {
        Edicion edicion;
        int resultado;
    };
    // Results 0, 1 and 2 go with leaving the program alone, saving it, and saving it with an
    // error.
    for (const Caso& caso :
         {Caso{Edicion::SinGuardar, 0}, Caso{Edicion::Guardar, 1}, Caso{Edicion::GuardarConError, 2}}) {
        SCOPED_TRACE(caso.resultado);
        edicion = caso.edicion;
        QAction* accion = w->findChild<QAction*>("actEditor");
        ASSERT_TRUE(accion->isEnabled());
        // The spy is made before the trigger, so a result sent during trigger() is not missed.
        QSignalSpy fin(w.get(), &TFormMain::lanzadorTerminado);
        accion->trigger();
        ASSERT_TRUE(fin.count() == 1 || fin.wait(120000));
        EXPECT_EQ(fin.at(0).at(0).toInt(), caso.resultado);
        // Start stays available unless the saved program has an error.
        EXPECT_EQ(w->findChild<QAction*>("actMarcha")->isEnabled(), caso.resultado != 2);
        EXPECT_TRUE(w->findChild<QAction*>("actGestor")->isEnabled());
        EXPECT_TRUE(accion->isEnabled());
        if (caso.resultado == 0) {
            EXPECT_TRUE(fs::exists(withExtension(prj, ".stp"))) << "written for the editor";
        }
    }
    // entrega holds the last call's hand-over file; its exact text, with CRLF lines, is compared.
    EXPECT_EQ(entrega, "[General]\r\nControl=8050M\r\nProgram=" + withExtension(prj, ".nc").string() +
                           "\r\nTitle=" + prj.string() + "\r\nModoEntrada=0\r\nDemoMode=0\r\nModo=2\r\n");
    struct stat carpeta {};
    // The folder holding the hand-over file allows the owner only (0700).
    ASSERT_EQ(::stat(FicheroEditorISO().parent_path().c_str(), &carpeta), 0);
    EXPECT_EQ(carpeta.st_mode & 0777, 0700u) << "the hand-over file is private to the user";
    // The editor is unregistered for the tests that follow.
    RegistrarEditor({});
}

TEST_F(Preferences, TheManagerLibraryIsCalledWithItsHandOverFileAndMissingPartsAreNamed)
{
    auto w = ventana();
    const fs::path prj = abrirEjemplo(*w, "Fresa/PlacaFresa");
    const fs::path gesmod = programa_ / "Gesmod.so";
    const fs::path real = raiz_ / "Gesmod.so";
    // The manager library is kept in the suite root, so it can be removed and restored.
    fs::copy_file(gesmod, real);
    const auto lanzar = [&](std::function<void(QWidget*)> enVentana, bool esperaResultado) {
        return lanzarGestor(*w, std::move(enVentana), esperaResultado);
    };

    QString mensaje;
    fs::remove(gesmod);
    // With the library gone, a message naming its path appears and no result is sent (-1).
    EXPECT_EQ(lanzar([&](QWidget* m) { leerYCerrarMensaje(m, &mensaje); }, false), -1);
    EXPECT_EQ(mensaje.trimmed().toStdString(), "DLL no encontrada: " + gesmod.string());

    // The manager library itself: leaving without saving rebuilds nothing, saving rebuilds the job.
    fs::copy_file(real, gesmod);
    // false leaves without saving (result 0); true saves first (result 1).
    for (const bool guardar : {false, true}) {
        SCOPED_TRACE(guardar);
        QString ventana;
        EXPECT_EQ(lanzar(
                      [&](QWidget* m) {
                          ventana = m->objectName();
                          if (guardar) m->findChild<QAction*>("actGuardar")->trigger();
                          m->close();
                      },
                      true),
                  guardar ? 1 : 0);
        EXPECT_EQ(ventana.toStdString(), "FormGestor");
        // The manager's hand-over file is compared exactly, CRLF lines included.
        EXPECT_EQ(readFile(FicheroGestorPRJ()), "[General]\r\nControl=8050M\r\nProgram=" +
                                                    withExtension(prj, ".nc").string() + "\r\nTitle=" + prj.string() +
                                                    "\r\nModoEntrada=0\r\nTipoMaquina=0\r\nDemoMode=0\r\nPagina=-1\r\n"
                                                    "Separator=.\r\nModo=2\r\nLogEnabled=1\r\n");
        // After the launch, no change marker is left on the project, and start is available.
        EXPECT_FALSE(HayMarcaCambio(prj)) << "the rebuild takes the marker away";
        EXPECT_TRUE(w->findChild<QAction*>("actMarcha")->isEnabled());
    }

    // A library without the export.
    fs::remove(gesmod);
    // The library in place now lacks ShowGestor, so a message names that function and no result
    // comes.
    fs::copy_file(GESMOD_SIN_EXPORT, gesmod);
    mensaje.clear();
    EXPECT_EQ(lanzar([&](QWidget* m) { leerYCerrarMensaje(m, &mensaje); }, false), -1);
    EXPECT_EQ(mensaje.trimmed().toStdString(), "Funcion no encontrada: ShowGestor");
    // The suite's program folder is shared by the tests that follow in this process.
    fs::remove(gesmod);
    // The kept library is moved back into the program folder.
    fs::rename(real, gesmod);
}

TEST_F(Preferences, ALatheToolTurnedAndSavedInTheManagerIsTheToolTheRebuiltJobCutsWith)
{
    auto w = ventana();
    const fs::path prj = abrirEjemplo(*w, "Torno/EjeTorno");
    // The roughing tool's lines in the job's tool file: its insert kind, quadrant and turret first.
    const auto desbaste = [&] {
        // The section runs from "*T1.1" up to "*T2.2". When "*T1.1" is missing, the whole text is
        // returned so the failure message shows it.
        const std::string texto = readFile(withExtension(prj, ".tol"));
        const size_t desde = texto.find("*T1.1");
        return desde == std::string::npos ? texto : texto.substr(desde, texto.find("*T2.2") - desde);
    };
    // Before the change, the roughing tool's line reads "22001 1001 1 0".
    ASSERT_NE(desbaste().find("22001 1001 1 0"), std::string::npos) << desbaste();
    // The roughing tool's nose code 7 puts its imaginary tip up and towards the tailstock.
    EXPECT_EQ(lanzarGestor(
                  *w,
                  [&](QWidget* m) {
                      // Selects the lathe tools page and its first tool, then types 7 over the
                      // nose code.
                      QWidget* pagina = m->findChild<QWidget*>("TabHtasTorno");
                      m->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
                      pagina->findChild<QListWidget*>("ListaHtas")->setCurrentRow(0);
                      auto* codigo = pagina->findChild<QLineEdit*>("EditCodForma");
                      codigo->selectAll();
                      QTest::keyClicks(codigo, "7");
                      // Saving before closing gives result 1 and a rebuilt job.
                      m->findChild<QAction*>("actGuardar")->trigger();
                      m->close();
                  },
                  true),
              1);
    // Only the third number changes, from 1 to 4, after nose code 7 was saved.
    EXPECT_NE(desbaste().find("22001 1001 4 0"), std::string::npos) << desbaste();
    EXPECT_TRUE(w->findChild<QAction*>("actMarcha")->isEnabled());
}

} // namespace
