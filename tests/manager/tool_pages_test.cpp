// The manager's tool pages through the real manager library loaded as its callers load it: tools
// edited, added, refused and undone in the window, and the tool lines a save leaves in the project.
#include "GoldenFile.h"
#include "VentanasPrueba.h"

#include "manager/TextosHerramientas.h"

#include "common/EntregaGestor.h"
#include "common/IniFile.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "pipeline/Biblioteca.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

class PaginasHerramientas : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararAplicacion();
        dir_ = fs::temp_directory_path() / ("htas_gui_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "program");
        for (const char* fichero : {"Gesmod.so", "Language.sib"})
            fs::copy_file(fs::path(TALVORA_PROGRAM_DIR) / fichero, dir_ / "program" / fichero);
        fs::copy(fs::path(TALVORA_PROGRAM_DIR) / "CONTROLS", dir_ / "program" / "CONTROLS",
                 fs::copy_options::recursive);
        fs::create_directories(dir_ / "run");
        fs::permissions(dir_ / "run", fs::perms::owner_all);
        ::setenv("TALVORA_PROGRAM_FOLDER", (dir_ / "program").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (dir_ / "run").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        IniFile ini;
        ini.write("General", "Language", "2");
        ini.save(userSettingsFile("TLV.ini"));
    }
    void TearDown() override
    {
        for (const char* variable : {"TALVORA_PROGRAM_FOLDER", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"})
            ::unsetenv(variable);
        fs::remove_all(dir_);
    }

    // Copies a bundled example and hands it to the manager.
    fs::path ejemplo(const std::string& nombre)
    {
        const fs::path origen = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / nombre;
        for (const char* ext : {".prj", ".nc", ".txt"})
            fs::copy_file(fs::path(origen).concat(ext), dir_ / origen.filename().concat(ext),
                          fs::copy_options::overwrite_existing);
        const fs::path prj = dir_ / origen.filename().concat(".prj");
        TPRJ proyecto;
        proyecto.Cargar(prj);
        entrega_.control = proyecto.Maquina.ControlText;
        entrega_.programa = withExtension(prj, ".nc").string();
        return prj;
    }

    void abrir(std::function<void(QMainWindow*)> enVentana)
    {
        EscribirEntregaGestor(FicheroGestorPRJ(), entrega_);
        bool visto = false;
        CuandoSeAbra("FormGestor", [&](QWidget* w) {
            visto = true;
            enVentana(qobject_cast<QMainWindow*>(w));
        });
        LlamarFuncionDll(dir_ / "program" / "Gesmod.so", "ShowGestor");
        EXPECT_TRUE(visto);
    }

    static void escribir(QWidget* pagina, const char* edit, const QString& texto)
    {
        auto* e = pagina->findChild<QLineEdit*>(edit);
        ASSERT_NE(e, nullptr) << edit;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }

    static QStringList titulos(QWidget* pagina)
    {
        QStringList t;
        auto* lista = pagina->findChild<QListWidget*>("ListaHtas");
        for (int i = 0; i < lista->count(); ++i) t << lista->item(i)->text();
        return t;
    }

    // Answers the "Herramienta nueva" dialog with a number and corrector.
    static void nueva(QWidget* pagina, const QString& numero, const QString& corrector)
    {
        CuandoSeAbra("FormHerramientaNueva", [&](QWidget* d) {
            for (auto [nombre, texto] : {std::pair{"EditHerramienta", numero}, std::pair{"EditCorrector", corrector}}) {
                auto* e = d->findChild<QLineEdit*>(nombre);
                e->selectAll();
                QTest::keyClicks(e, texto);
            }
            d->findChild<QPushButton*>("BtnAceptar")->click();
        });
        pagina->findChild<QPushButton*>("BtnAnadir")->click();
    }

    fs::path dir_;
    EntregaGestor entrega_;
};

TEST_F(PaginasHerramientas, EditedToolsOfTheLatheAndMillExamplesAreSavedAsTheirToolLines)
{
    struct Caso {
        const char* ejemplo;
        const char* pagina;
        const char* otra;
        int fila;
        std::vector<std::pair<const char*, const char*>> cambios;
        const char* golden;
    };
    const Caso casos[] = {
        {"Torno/EjeTorno",
         "TabHtasTorno",
         "TabHtasFresa",
         1,
         {{"EditRadio", "0.2"}, {"EditDesgasteX", "0.05"}, {"EditDescripcion", "Acabado fino"}},
         "EjeTorno.tools"},
        {"Fresa/PlacaFresa",
         "TabHtasFresa",
         "TabHtasTorno",
         2,
         {{"EditDiametro", "6.6"}, {"EditCorrDiametro", "6.6"}, {"EditDescripcion", "Broca 6.6"}},
         "PlacaFresa.tools"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ejemplo);
        const fs::path prj = ejemplo(c.ejemplo);
        abrir([&](QMainWindow* w) {
            auto* paginas = w->findChild<QTabWidget*>("PageControl1");
            QWidget* pagina = w->findChild<QWidget*>(c.pagina);
            EXPECT_TRUE(paginas->isTabVisible(paginas->indexOf(pagina)));
            EXPECT_FALSE(paginas->isTabVisible(paginas->indexOf(w->findChild<QWidget*>(c.otra))));
            EXPECT_NE(pagina->findChild<QWidget*>("TTorno"), nullptr) << "the drawing sits on the shown page";
            paginas->setCurrentWidget(pagina);
            pagina->findChild<QListWidget*>("ListaHtas")->setCurrentRow(c.fila);
            for (const auto& [edit, texto] : c.cambios) escribir(pagina, edit, texto);
            w->findChild<QAction*>("actGuardar")->trigger();
            w->findChild<QAction*>("actSalir")->trigger();
        });
        TPRJ guardado;
        guardado.Cargar(prj);
        std::string lineas;
        for (const std::string& l : guardado.Tools.Lineas) lineas += l + "\n";
        EXPECT_TRUE(test::GoldenFile(fs::path(TALVORA_TEST_DATA) / "data" / c.golden).matches(lineas));
    }
}

TEST_F(PaginasHerramientas, AnAddedToolTakesItsOrderedPlaceAndADuplicateIsRefused)
{
    ejemplo("Fresa/PlacaFresa");
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabHtasFresa");
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        auto* lista = pagina->findChild<QListWidget*>("ListaHtas");
        lista->setCurrentRow(1); // the new tool starts as a copy of the one shown
        nueva(pagina, "2", "1");
        EXPECT_EQ(titulos(pagina),
                  (QStringList{"T1.1: Fresa plana 16", "T2.1: ", "T2.2: Fresa plana 8", "T3.3: Broca 6.8"}));
        EXPECT_EQ(lista->currentRow(), 1);
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditDiametro")->text(), "8.000");
        EXPECT_FALSE(pagina->findChild<QWidget*>("CheckMango")->property("checked").toBool());

        QString mensaje;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            mensaje = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>()->click();
        });
        nueva(pagina, "3", "3");
        EXPECT_EQ(mensaje.toStdString(), Mensaje(gestor::texto::HerramientaRepetida));
        EXPECT_EQ(lista->count(), 4);

        // Corrector 0: the corrector values go to 0 and cannot be edited.
        nueva(pagina, "0", "0");
        EXPECT_EQ(titulos(pagina).front(), "T0.0: ");
        for (const char* nombre : {"EditCorrDiametro", "EditCorrLongitud", "EditDesgasteR", "EditDesgasteL"}) {
            auto* e = pagina->findChild<QLineEdit*>(nombre);
            EXPECT_EQ(e->text(), "0") << nombre;
            EXPECT_FALSE(e->isEnabled()) << nombre;
        }
        // Giving an edited tool another's number and corrector is refused on leaving the edit.
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            mensaje = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>()->click();
        });
        escribir(pagina, "EditNumHta", "1");
        escribir(pagina, "EditCorrector", "1");
        pagina->findChild<QLineEdit*>("EditDescripcion")->setFocus();
        EXPECT_EQ(mensaje.toStdString(), Mensaje(gestor::texto::HerramientaRepetida));
        EXPECT_TRUE(pagina->findChild<QLineEdit*>("EditCorrector")->hasFocus());
        escribir(pagina, "EditCorrector", "4");
        pagina->findChild<QLineEdit*>("EditDescripcion")->setFocus();
        EXPECT_EQ(titulos(pagina).mid(0, 2), (QStringList{"T1.1: Fresa plana 16", "T1.4: "}));
        CuandoSeAbra("FormMsg", [](QWidget* m) { m->findChild<QPushButton*>("BotonNo")->click(); });
        w->close();
    });
}

TEST_F(PaginasHerramientas, UndoPutsBackTheToolAsItWasBeforeTheLastEditAndDeletingEmptiesThePage)
{
    const fs::path prj = ejemplo("Torno/EjeTorno");
    TPRJ original;
    original.Cargar(prj);
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabHtasTorno");
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        auto* tipo = pagina->findChild<QComboBox*>("ComboTipo");
        pagina->findChild<QListWidget*>("ListaHtas")->setCurrentRow(2);
        escribir(pagina, "EditParametro1", "20");
        escribir(pagina, "EditParametro1", "25");
        pagina->findChild<QPushButton*>("BtnDeshacer")->click();
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditParametro1")->text(), "12.000") << "both keystrokes undone";
        tipo->setCurrentIndex(tipo->findText("BUTTON"));
        emit tipo->activated(tipo->currentIndex());
        EXPECT_FALSE(pagina->findChild<QLineEdit*>("EditParametro1")->isVisible());
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditCodForma")->text(), "0") << "a round insert has shape code 0";
        pagina->findChild<QPushButton*>("BtnDeshacer")->click();
        EXPECT_EQ(tipo->currentText(), "GROOVING");
        w->findChild<QAction*>("actGuardar")->trigger();

        for (int i = 0; i < 3; ++i) pagina->findChild<QPushButton*>("BtnBorrar")->click();
        EXPECT_EQ(titulos(pagina), QStringList{});
        for (const char* boton : {"BtnBorrar", "BtnSalvarLibreria", "BtnZoom"})
            EXPECT_FALSE(pagina->findChild<QPushButton*>(boton)->isEnabled()) << boton;
        EXPECT_TRUE(pagina->findChild<QPushButton*>("BtnAnadir")->isEnabled());
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditNumHta")->text(), "");
        w->findChild<QAction*>("actGuardar")->trigger();
        w->findChild<QAction*>("actSalir")->trigger();
    });
    TPRJ guardado;
    guardado.Cargar(prj);
    EXPECT_TRUE(guardado.Tools.Lineas.empty()) << "a project without tools saves";
}

TEST_F(PaginasHerramientas, ALibrarySavedFromThePageIsAddedBackAskingBeforeReplacingAListedTool)
{
    const fs::path prj = ejemplo("Fresa/PlacaFresa");
    TPRJ original;
    original.Cargar(prj);
    const auto elegir = [](const fs::path& fichero) {
        CuandoSeAbra("DialogoLibreria", [fichero](QWidget* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            dialogo->selectFile(QString::fromStdString(fichero.string()));
            QMetaObject::invokeMethod(dialogo, "accept");
        });
    };
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabHtasFresa");
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        // Saved under the filter's extension, whatever was typed.
        elegir(dir_ / "propias.txt");
        pagina->findChild<QPushButton*>("BtnSalvarLibreria")->click();
        ASSERT_TRUE(fs::exists(dir_ / "propias.her"));
        EXPECT_FALSE(fs::exists(dir_ / "propias.txt"));

        // Tool 1 changed and the others deleted; the library brings them back and asks about tool 1.
        escribir(pagina, "EditDescripcion", "Propia");
        pagina->findChild<QListWidget*>("ListaHtas")->setCurrentRow(2);
        for (int i = 0; i < 2; ++i) pagina->findChild<QPushButton*>("BtnBorrar")->click();
        ASSERT_EQ(titulos(pagina), QStringList{"T1.1: Propia"});
        QString pregunta;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            pregunta = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>("BotonNo")->click();
        });
        elegir(dir_ / "propias.her");
        pagina->findChild<QPushButton*>("BtnAbrirLibreria")->click();
        EXPECT_EQ(pregunta.toStdString(), Mensaje(gestor::texto::ReemplazarHerramienta, {"1", "1"}));
        EXPECT_EQ(titulos(pagina), (QStringList{"T1.1: Propia", "T2.2: Fresa plana 8", "T3.3: Broca 6.8"}));
        w->findChild<QAction*>("actGuardar")->trigger();
        w->findChild<QAction*>("actSalir")->trigger();
    });
    TPRJ guardado;
    guardado.Cargar(prj);
    ASSERT_EQ(guardado.Tools.Lineas.size(), 3u);
    EXPECT_EQ(guardado.Tools.Lineas[1], original.Tools.Lineas[1]) << "library lines come back byte for byte";
    EXPECT_EQ(guardado.Tools.Lineas[2], original.Tools.Lineas[2]);
    EXPECT_EQ(readFile(dir_ / "propias.her"),
              original.Tools.Lineas[0] + "\n" + original.Tools.Lineas[1] + "\n" + original.Tools.Lineas[2] + "\n");
}

TEST_F(PaginasHerramientas, AToolLineWithValuesThatAreNotNumbersSaysWhichKeys)
{
    const fs::path prj = ejemplo("Fresa/PlacaFresa");
    std::string texto = readFile(prj);
    texto = replaceAll(texto, "D=16.00000 H=30.00000", "D=16,5 H=x");
    writeFileAtomically(prj, texto);
    QString mensaje;
    CuandoSeAbra("FormMsg", [&](QWidget* m) {
        mensaje = TextoDe(m, "Fila1");
        m->findChild<QPushButton*>()->click();
    });
    abrir([&](QMainWindow* w) { w->findChild<QAction*>("actSalir")->trigger(); });
    EXPECT_EQ(mensaje.toStdString(), Mensaje(gestor::texto::ValoresNoNumericos, {"T1.1: Fresa plana 16", "D, H"}));
}

} // namespace
