// The manager's tool pages through the real manager library loaded as its callers load it: tools
// edited, added, refused and undone in the window, and the tool lines a save leaves in the project.
#include "GoldenFile.h"
#include "VentanasPrueba.h"
#include "gesmod_fixture.h"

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

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

// Each test copies an example project with entregar, drives the manager window inside abrir, and
// then reloads the project file to check the tool lines that a save left there.
class PaginasHerramientas : public GesmodFixture {
protected:
    PaginasHerramientas() : GesmodFixture("htas_gui_", {"Gesmod.so", "Language.sib", "CONTROLS"}) {}

    // Selects all and then types with keyClicks, so the text replaces the field's value the way a
    // user's typing would. ASSERT_NE returns only from this helper, so a missing edit fails the
    // test while the caller keeps running.
    static void escribir(QWidget* pagina, const char* edit, const QString& texto)
    {
        auto* e = pagina->findChild<QLineEdit*>(edit);
        ASSERT_NE(e, nullptr) << edit;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    }

    // Returns the list's rows in their shown order, for example "T1.1: Fresa plana 16", "T2.2:
    // Fresa plana 8".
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
        // The handler is registered before the click that opens the dialog. It captures numero and
        // corrector by reference, so it must run during that click, before nueva returns.
        CuandoSeAbra("FormHerramientaNueva", [&](QWidget* d) {
            for (auto [nombre, texto] : {std::pair{"EditHerramienta", numero}, std::pair{"EditCorrector", corrector}}) {
                auto* e = d->findChild<QLineEdit*>(nombre);
                // selectAll makes the typed value replace whatever the dialog filled in.
                e->selectAll();
                QTest::keyClicks(e, texto);
            }
            d->findChild<QPushButton*>("BtnAceptar")->click();
        });
        pagina->findChild<QPushButton*>("BtnAnadir")->click();
    }
};

// For each example, the tools page that matches its machine must be the only one shown. One row is
// edited and saved, and the saved tool lines must match the golden file.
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
    // The lathe case edits row 1, and the mill case edits row 2, giving it a 6.6 drill diameter.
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
        const fs::path prj = entregar(c.ejemplo);
        abrir([&](QMainWindow* w) {
            auto* paginas = w->findChild<QTabWidget*>("PageControl1");
            QWidget* pagina = w->findChild<QWidget*>(c.pagina);
            EXPECT_TRUE(paginas->isTabVisible(paginas->indexOf(pagina)));
            // The other machine's tools tab must stay hidden.
            EXPECT_FALSE(paginas->isTabVisible(paginas->indexOf(w->findChild<QWidget*>(c.otra))));
            EXPECT_NE(pagina->findChild<QWidget*>("TTorno"), nullptr) << "the drawing sits on the shown page";
            paginas->setCurrentWidget(pagina);
            pagina->findChild<QListWidget*>("ListaHtas")->setCurrentRow(c.fila);
            for (const auto& [edit, texto] : c.cambios) escribir(pagina, edit, texto);
            // The save comes before leaving, so the project file holds the edits when it is
            // reloaded below.
            w->findChild<QAction*>("actGuardar")->trigger();
            w->findChild<QAction*>("actSalir")->trigger();
        });
        TPRJ guardado;
        guardado.Cargar(prj);
        std::string lineas;
        // The lines are joined with a newline after each one, the same form the golden file is
        // compared in.
        for (const std::string& l : guardado.Tools.Lineas) lineas += l + "\n";
        EXPECT_TRUE(test::GoldenFile(fs::path(TALVORA_TEST_DATA) / "data" / c.golden).matches(lineas));
    }
}

// Merely showing each lathe tool in turn and then saving must give back the original tool lines,
// quadrants included, unchanged.
TEST_F(PaginasHerramientas, TheLatheExamplesToolsShownAndSavedKeepTheirQuadrants)
{
    const fs::path prj = entregar("Torno/EjeTorno");
    TPRJ original;
    original.Cargar(prj);
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabHtasTorno");
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        auto* lista = pagina->findChild<QListWidget*>("ListaHtas");
        // Going through every row gives each tool a chance to be shown and stored back.
        for (int fila = 0; fila < lista->count(); ++fila) lista->setCurrentRow(fila);
        w->findChild<QAction*>("actGuardar")->trigger();
        w->findChild<QAction*>("actSalir")->trigger();
    });
    TPRJ guardado;
    guardado.Cargar(prj);
    EXPECT_EQ(guardado.Tools.Lineas, original.Tools.Lineas);
}

// Row 0's shape code is retyped and saved each time. Codes 8 and 7 give quadrants 6 and 4, while 0
// and 3 both give quadrant 1.
TEST_F(PaginasHerramientas, ALatheToolsShapeCodeTurnsItAsTheControlsTableSays)
{
    struct Caso {
        const char* codigo;
        const char* cuadrante;
    };
    const fs::path prj = entregar("Torno/EjeTorno");
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabHtasTorno");
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        pagina->findChild<QListWidget*>("ListaHtas")->setCurrentRow(0);
        for (const Caso& c :
             {Caso{"8", "Quadrant=6 "}, Caso{"7", "Quadrant=4 "}, Caso{"0", "Quadrant=1 "}, Caso{"3", "Quadrant=1 "}}) {
            SCOPED_TRACE(c.codigo);
            escribir(pagina, "EditCodForma", c.codigo);
            // The project is saved and reloaded inside the open window after each code, so each
            // case checks only its own save.
            w->findChild<QAction*>("actGuardar")->trigger();
            TPRJ guardado;
            guardado.Cargar(prj);
            ASSERT_FALSE(guardado.Tools.Lineas.empty());
            // The first tool line belongs to row 0, the tool that was edited.
            const std::string& linea = guardado.Tools.Lineas.front();
            EXPECT_NE(linea.find(std::string("_CodForma=") + c.codigo + " "), std::string::npos) << linea;
            EXPECT_NE(linea.find(c.cuadrante), std::string::npos) << linea;
        }
        w->findChild<QAction*>("actSalir")->trigger();
    });
}

TEST_F(PaginasHerramientas, AnAddedToolTakesItsOrderedPlaceAndADuplicateIsRefused)
{
    entregar("Fresa/PlacaFresa");
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabHtasFresa");
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        auto* lista = pagina->findChild<QListWidget*>("ListaHtas");
        lista->setCurrentRow(1); // the new tool starts as a copy of the one shown
        // Tool 2 with corrector 1 is ordered by number and then corrector, so it goes between T1.1
        // and T2.2 and becomes current row 1. It takes the shown tool's 8.000 diameter, but
        // neither its description nor its CheckMango state.
        nueva(pagina, "2", "1");
        EXPECT_EQ(titulos(pagina),
                  (QStringList{"T1.1: Fresa plana 16", "T2.1: ", "T2.2: Fresa plana 8", "T3.3: Broca 6.8"}));
        EXPECT_EQ(lista->currentRow(), 1);
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditDiametro")->text(), "8.000");
        EXPECT_FALSE(pagina->findChild<QWidget*>("CheckMango")->property("checked").toBool());

        QString mensaje;
        // Catches the refusal message and closes it with its only button.
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            mensaje = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>()->click();
        });
        // T3.3 is already listed, so the dialog's answer is refused and the list keeps its four
        // rows.
        nueva(pagina, "3", "3");
        EXPECT_EQ(mensaje.toStdString(), Mensaje(gestor::texto::HerramientaRepetida));
        EXPECT_EQ(lista->count(), 4);

        // Corrector 0: the corrector values go to 0 and cannot be edited.
        nueva(pagina, "0", "0");
        // T0.0 sorts before every other tool, so it lands in the first row.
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
        // Typing 1 and 1 turns the current T0.0 into T1.1, which is already listed. The check runs
        // only when the focus moves to EditDescripcion.
        escribir(pagina, "EditNumHta", "1");
        escribir(pagina, "EditCorrector", "1");
        pagina->findChild<QLineEdit*>("EditDescripcion")->setFocus();
        EXPECT_EQ(mensaje.toStdString(), Mensaje(gestor::texto::HerramientaRepetida));
        // After the refusal the focus goes back to EditCorrector, so the user can correct the
        // value.
        EXPECT_TRUE(pagina->findChild<QLineEdit*>("EditCorrector")->hasFocus());
        escribir(pagina, "EditCorrector", "4");
        pagina->findChild<QLineEdit*>("EditDescripcion")->setFocus();
        // As T1.4 the edited tool is sorted again, moving from the first row to the second.
        EXPECT_EQ(titulos(pagina).mid(0, 2), (QStringList{"T1.1: Fresa plana 16", "T1.4: "}));
        // Answers No to the question asked when closing with changes, so this test saves nothing.
        CuandoSeAbra("FormMsg", [](QWidget* m) { m->findChild<QPushButton*>("BotonNo")->click(); });
        w->close();
    });
}

TEST_F(PaginasHerramientas, UndoPutsBackTheToolAsItWasBeforeTheLastEditAndDeletingEmptiesThePage)
{
    const fs::path prj = entregar("Torno/EjeTorno");
    TPRJ original;
    original.Cargar(prj);
    abrir([&](QMainWindow* w) {
        QWidget* pagina = w->findChild<QWidget*>("TabHtasTorno");
        w->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(pagina);
        auto* tipo = pagina->findChild<QComboBox*>("ComboTipo");
        pagina->findChild<QListWidget*>("ListaHtas")->setCurrentRow(2);
        // Two typings in a row into the same edit count as one edit for undo, so a single undo
        // returns the original 12.000.
        escribir(pagina, "EditParametro1", "20");
        escribir(pagina, "EditParametro1", "25");
        pagina->findChild<QPushButton*>("BtnDeshacer")->click();
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditParametro1")->text(), "12.000") << "both keystrokes undone";
        tipo->setCurrentIndex(tipo->findText("BUTTON"));
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
        // page's handler the way a user's choice would.
        emit tipo->activated(tipo->currentIndex());
        EXPECT_FALSE(pagina->findChild<QLineEdit*>("EditParametro1")->isVisible());
        EXPECT_EQ(pagina->findChild<QLineEdit*>("EditCodForma")->text(), "0") << "a round insert has shape code 0";
        // A second undo reverts the type change, giving back GROOVING.
        pagina->findChild<QPushButton*>("BtnDeshacer")->click();
        EXPECT_EQ(tipo->currentText(), "GROOVING");
        w->findChild<QAction*>("actGuardar")->trigger();

        // Three deletes empty this example's list. With no tool left, only adding is possible, and
        // the tool fields are blank.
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
    // Saving a project that has no tools must write no tool lines and must not fail.
    EXPECT_TRUE(guardado.Tools.Lineas.empty()) << "a project without tools saves";
}

TEST_F(PaginasHerramientas, ALibrarySavedFromThePageIsAddedBackAskingBeforeReplacingAListedTool)
{
    const fs::path prj = entregar("Fresa/PlacaFresa");
    TPRJ original;
    original.Cargar(prj);
    // The handler captures the file by value because it runs later, when the button below opens
    // the dialog, after this lambda has returned. accept is reached through invokeMethod, since it
    // is a slot.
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
        // Two deletes starting from the last row leave only tool 1.
        for (int i = 0; i < 2; ++i) pagina->findChild<QPushButton*>("BtnBorrar")->click();
        ASSERT_EQ(titulos(pagina), QStringList{"T1.1: Propia"});
        QString pregunta;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            pregunta = TextoDe(m, "Fila1");
            // Answering No keeps the edited tool 1 instead of the library's copy.
            m->findChild<QPushButton*>("BotonNo")->click();
        });
        elegir(dir_ / "propias.her");
        pagina->findChild<QPushButton*>("BtnAbrirLibreria")->click();
        // The question names the tool's number and corrector, here 1 and 1.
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
    // The library file holds the three original lines, each followed by a newline.
    EXPECT_EQ(readFile(dir_ / "propias.her"),
              original.Tools.Lineas[0] + "\n" + original.Tools.Lineas[1] + "\n" + original.Tools.Lineas[2] + "\n");
}

TEST_F(PaginasHerramientas, AToolLineWithValuesThatAreNotNumbersSaysWhichKeys)
{
    const fs::path prj = entregar("Fresa/PlacaFresa");
    std::string texto = readFile(prj);
    // "16,5" uses a comma and "x" is not a number, so keys D and H of tool T1.1 both fail to read.
    texto = replaceAll(texto, "D=16.00000 H=30.00000", "D=16,5 H=x");
    writeFileAtomically(prj, texto);
    QString mensaje;
    // Registered before abrir, because the message shows as soon as the project is loaded.
    CuandoSeAbra("FormMsg", [&](QWidget* m) {
        mensaje = TextoDe(m, "Fila1");
        m->findChild<QPushButton*>()->click();
    });
    abrir([&](QMainWindow* w) { w->findChild<QAction*>("actSalir")->trigger(); });
    EXPECT_EQ(mensaje.toStdString(), Mensaje(gestor::texto::ValoresNoNumericos, {"T1.1: Fresa plana 16", "D, H"}));
}

} // namespace
