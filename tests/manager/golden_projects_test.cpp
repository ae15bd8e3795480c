// The bundled lathe and mill examples through the real manager library: one value changed on every page
// a user edits, saved, and the whole project compared with a reviewed copy; and one page in scope alone.
#include "GoldenFile.h"
#include "VentanasPrueba.h"
#include "gesmod_fixture.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <variant>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

// Runs the manager window on copied examples and offers helpers over its main tab widget,
// "PageControl1".
class ProyectosGolden : public GesmodFixture {
protected:
    ProyectosGolden() : GesmodFixture("proyectos_golden_", {"Gesmod.so", "Language.sib", "CONTROLS"}) {}

    static QTabWidget* paginas(QMainWindow* w) { return w->findChild<QTabWidget*>("PageControl1"); }

    // Returns the object names of the visible main tabs in tab order. Comparing them with a
    // one-name list checks both which page shows and that no other page does.
    static QStringList visibles(QMainWindow* w)
    {
        QStringList nombres;
        for (int i = 0; i < paginas(w)->count(); ++i)
            if (paginas(w)->isTabVisible(i)) nombres << paginas(w)->widget(i)->objectName();
        return nombres;
    }
};

// An edit typed over as the user does, or a line added at the end of a text.
struct Escribir {
    const char* edit;
    const char* texto;
};
struct Anadir {
    const char* memo;
    const char* linea;
};
// A tool chosen in the list of the tool page.
struct Fila {
    int fila;
};
// An inner page of the machine page brought to the front.
struct Interior {
    const char* pagina;
};
// A radio button or check box clicked.
struct Pulsar {
    const char* boton;
};
// Another drawing chosen on the drawing page.
struct OtroPlano {};
using Cambio = std::variant<Escribir, Anadir, Fila, Interior, Pulsar, OtroPlano>;

// A main tab, named by its object name, and the changes made on it in the listed order.
struct Pagina {
    const char* nombre;
    std::vector<Cambio> cambios;
};

TEST_F(ProyectosGolden, TheExamplesSavedWithOneChangeOnEachPageAreTheirReviewedProjects)
{
    // modoEntrada goes onto the delivery before the window opens. golden and hoja are file names
    // under the test data's "data" folder.
    struct Caso {
        const char* ejemplo;
        int modoEntrada;
        std::vector<Pagina> paginas;
        const char* golden;
        const char* hoja; // the process sheet written back; none when it and the drawing are left alone
    };
    // The first two cases change one value on every page of each example. The third opens the mill
    // in entry mode 1 and touches only the carousel page, so it leaves the sheet and the drawing
    // alone.
    const Caso casos[] = {
        {"Torno/EjeTorno",
         0,
         {{"TabPlano", {OtroPlano{}}},
          {"TabProceso", {Anadir{"MemoProceso", "Control final: diametros"}}},
          {"TabMaquina",
           {Interior{"TabRecorrido"}, Escribir{"EditZMax", "320"}, Interior{"TabHerramienta"},
            Escribir{"EditTiempoCambio", "2.5"}, Interior{"TabVelocidades"}, Escribir{"EditAvanceG00", "9000"},
            Interior{"TabProgramacion"}, Pulsar{"RadioRadios"}}},
          {"TabBruto", {Escribir{"EditCota3", "52"}}},
          {"TabHtasTorno", {Fila{1}, Escribir{"EditRadio", "0.2"}}},
          {"TabOrigenes", {Escribir{"EditG55Z", "-12.5"}}},
          {"TabNotas", {Anadir{"MemoNotas", "Revisado"}}}},
         "EjeTorno.prj",
         "EjeTorno.txt"},
        {"Fresa/PlacaFresa",
         0,
         {{"TabPlano", {OtroPlano{}}},
          {"TabProceso", {Anadir{"MemoProceso", "Control final: cotas"}}},
          {"TabMaquina",
           {Interior{"TabRecorrido"}, Escribir{"EditYMax", "450"}, Interior{"TabHerramienta"},
            Escribir{"EditCambioZ", "160"}, Interior{"TabVelocidades"}, Escribir{"EditVelocidadMaxima", "9000"},
            Interior{"TabProgramacion"}, Pulsar{"RadioGiroAntihorario"}}},
          {"TabBruto", {Escribir{"EditCota4", "110"}}},
          {"TabHtasFresa", {Fila{2}, Escribir{"EditDiametro", "6.6"}, Escribir{"EditDescripcion", "Broca 6.6"}}},
          {"TabOrigenes", {Escribir{"EditG54Y", "40"}}},
          {"TabNotas", {Anadir{"MemoNotas", "Revisada"}}}},
         "PlacaFresa.prj",
         "PlacaFresa.txt"},
        // The carousel values are offered on a control's own keyboard only.
        {"Fresa/PlacaFresa",
         1,
         {{"TabMaquina",
           {Interior{"TabArmoni"}, Escribir{"EditCotaZCambioHta", "-50"}, Escribir{"EditOFFSETCarrusel", "2.5"}}}},
         "PlacaFresa-carrusel.prj",
         nullptr},
    };
    // A 60x40 blue picture becomes the new drawing. It is later compared byte for byte with the
    // .png saved beside the project.
    QImage dibujo(60, 40, QImage::Format_RGB32);
    dibujo.fill(Qt::blue);
    ASSERT_TRUE(dibujo.save(QString::fromStdString((dir_ / "otro.png").string())));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ejemplo);
        // The path of the copied example's project, read back after the window closes.
        const fs::path prj = entregar(c.ejemplo);
        entrega_.modoEntrada = c.modoEntrada;
        abrir([&](QMainWindow* w) {
            for (const Pagina& p : c.paginas) {
                SCOPED_TRACE(p.nombre);
                QWidget* pagina = w->findChild<QWidget*>(p.nombre);
                ASSERT_NE(pagina, nullptr);
                paginas(w)->setCurrentWidget(pagina);
                // Stops the case if the page could not be brought to the front, because the
                // changes below search only inside that page.
                ASSERT_EQ(paginas(w)->currentWidget(), pagina);
                for (const Cambio& cambio : p.cambios) {
                    if (const auto* e = std::get_if<Escribir>(&cambio)) {
                        auto* edit = pagina->findChild<QLineEdit*>(e->edit);
                        ASSERT_NE(edit, nullptr) << e->edit;
                        // Focus and select-all make the typed keys replace the whole text, as when
                        // a user types over it. keyClicks sends real key events, so the edit's own
                        // handlers run.
                        edit->setFocus();
                        edit->selectAll();
                        QTest::keyClicks(edit, e->texto);
                    } else if (const auto* a = std::get_if<Anadir>(&cambio)) {
                        auto* memo = pagina->findChild<QPlainTextEdit*>(a->memo);
                        ASSERT_NE(memo, nullptr) << a->memo;
                        memo->setFocus();
                        // Moving to the end and pressing Return first puts the new line after the
                        // existing text instead of joining its last line.
                        memo->moveCursor(QTextCursor::End);
                        QTest::keyClick(memo, Qt::Key_Return);
                        QTest::keyClicks(memo, a->linea);
                    } else if (const auto* f = std::get_if<Fila>(&cambio)) {
                        // Rows count from 0, so Fila{1} chooses the second tool.
                        pagina->findChild<QListWidget*>("ListaHtas")->setCurrentRow(f->fila);
                    } else if (const auto* i = std::get_if<Interior>(&cambio)) {
                        QWidget* interior = pagina->findChild<QWidget*>(i->pagina);
                        ASSERT_NE(interior, nullptr) << i->pagina;
                        // Inner pages belong to the machine page's own tab widget, not to the main
                        // one.
                        pagina->findChild<QTabWidget*>("PageControlMaquina")->setCurrentWidget(interior);
                    } else if (const auto* b = std::get_if<Pulsar>(&cambio)) {
                        auto* boton = pagina->findChild<QAbstractButton*>(b->boton);
                        ASSERT_NE(boton, nullptr) << b->boton;
                        boton->click();
                    } else {
                        // The answer is set up before the click that opens the file dialog, so it
                        // is ready when the dialog appears.
                        CuandoSeAbra("OpenDialogPlano", [&](QWidget* d) {
                            auto* dialogo = qobject_cast<QFileDialog*>(d);
                            dialogo->selectFile(QString::fromStdString((dir_ / "otro.png").string()));
                            static_cast<QDialog*>(dialogo)->accept();
                        });
                        pagina->findChild<QPushButton*>("BtnCambiarPlano")->click();
                    }
                }
            }
            // Saves and then quits. The window being hidden shows that quitting after a save asks
            // no question.
            w->findChild<QAction*>("actGuardar")->trigger();
            w->findChild<QAction*>("actSalir")->trigger();
            EXPECT_FALSE(w->isVisible()) << "saved: leaving asks nothing";
        });
        const fs::path datos = fs::path(TALVORA_TEST_DATA) / "data";
        EXPECT_TRUE(test::GoldenFile(datos / c.golden).matches(readFile(prj)));
        // Only cases that changed the drawing and the sheet check the saved .txt sheet. They also
        // check that the project's .png now holds exactly the picture chosen.
        if (c.hoja) {
            EXPECT_TRUE(test::GoldenFile(datos / c.hoja).matches(readFile(withExtension(prj, ".txt"))));
            EXPECT_EQ(readFile(withExtension(prj, ".png")), readFile(dir_ / "otro.png"));
        }
        // Every save, including the carousel case, leaves a .SYN file beside the project.
        EXPECT_TRUE(fs::exists(withExtension(prj, ".SYN")));
    }
}

// For each of the nine pages the delivery may name, the window shows that page alone. The expected
// control has the keyboard, or nothing on the page does.
TEST_F(ProyectosGolden, OnePageInScopeIsTheOnlyPageShownWithItsMainControlFocused)
{
    struct Caso {
        int pagina;
        const char* torno;   // the page shown for the lathe example
        const char* fresa;   // and for the mill example
        const char* enfoque; // the control focused; empty: none asked for
    };
    const Caso casos[] = {
        {1, "TabPlano", "TabPlano", ""},
        {2, "TabProceso", "TabProceso", "MemoProceso"},
        {3, "TabPrograma", "TabPrograma", "MemoPrograma"},
        {4, "TabMaquina", "TabMaquina", "EditXMin"},
        {5, "TabBruto", "TabBruto", "EditCota1"},
        {6, "TabHtasTorno", "TabHtasFresa", "ListaHtas"},
        {7, "TabOrigenes", "TabOrigenes", "EditG54X"}, // both controls keep G53 to themselves
        {8, "TabComunicacion", "TabComunicacion", "StringGridMaquinas"},
        {9, "TabNotas", "TabNotas", "MemoNotas"},
    };
    for (const char* ejemplo : {"Torno/EjeTorno", "Fresa/PlacaFresa"}) {
        // The kind of example comes from its path prefix, and it chooses between the lathe and
        // mill tool pages in the table.
        const bool torno = std::string(ejemplo).starts_with("Torno");
        for (const Caso& c : casos) {
            SCOPED_TRACE(::testing::Message() << ejemplo << " page " << c.pagina);
            entregar(ejemplo);
            // Pages are numbered from 1, in the order of the table.
            entrega_.pagina = c.pagina;
            abrir([&](QMainWindow* w) {
                const QString esperada = torno ? c.torno : c.fresa;
                EXPECT_EQ(visibles(w), QStringList{esperada});
                EXPECT_EQ(paginas(w)->currentWidget()->objectName(), esperada);
                // A non-empty name means a focused control is expected.
                if (*c.enfoque) {
                    ASSERT_NE(w->focusWidget(), nullptr);
                    EXPECT_EQ(w->focusWidget()->objectName(), c.enfoque);
                } else {
                    // With no control asked for, either nothing has focus or the focused widget
                    // lies outside the shown page.
                    EXPECT_FALSE(w->focusWidget() && paginas(w)->currentWidget()->isAncestorOf(w->focusWidget()))
                        << "nothing on the page takes the keyboard";
                }
                // Nothing was changed, so quitting closes the window without a question.
                w->findChild<QAction*>("actSalir")->trigger();
            });
        }
    }
}

} // namespace
