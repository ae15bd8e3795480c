// The manager library as its callers use it: the real Gesmod.so loaded from a program folder, an export
// called with a hand-over file written before, the window driven while it is open, and what it leaves.
#include "UrlsAbiertas.h"
#include "VentanasPrueba.h"
#include "gesmod_fixture.h"

#include "manager/TextosGestor.h"
#include "manager/TextosPaginas.h"

#include "common/EntregaGestor.h"
#include "common/IniFile.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/TMaqCfg.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "pipeline/Biblioteca.h"
#include "project/TPRJ.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

// Each test works on a fresh copy of the milling example and drives the manager through llamar,
// changing entrega_ (page, mode, entry mode, demonstration) before each call; later calls in a
// test see the files the earlier ones left.
class Gesmod : public GesmodFixture {
protected:
    // The installed CONTROLS folder is copied into the program folder together with the library
    // and the language file.
    Gesmod() : GesmodFixture("gesmod_", {"Gesmod.so", "Language.sib", "CONTROLS"}) {}
    void SetUp() override
    {
        GesmodFixture::SetUp();
        // entregar also fills entrega_ for this project, so a test only changes the fields it is
        // about.
        prj_ = entregar("Fresa/PlacaFresa");
    }

    fs::path prj_;
};

TEST_F(Gesmod, OpensModallyOverTheCallerWithItsCaptionAndSavingLeavesTheMarkerForTheCaller)
{
    // The host is shown and made active before the call, since the check below expects it to
    // become the manager's parent.
    QMainWindow anfitrion;
    anfitrion.show();
    anfitrion.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&anfitrion));
    // Read before the call so the file written by the save can be compared with the untouched
    // example.
    const std::string antes = readFile(prj_);
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Talvora - Project manager - " + prj_.string());
        EXPECT_EQ(w->parentWidget(), &anfitrion) << "the caller's window is the owner";
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(w->isMaximized());
        EXPECT_TRUE(w->findChild<QToolBar*>("ToolBar1")->isVisible());
        EXPECT_EQ(w->findChild<QWidget*>("PanelTeclas"), nullptr);
        QAction* guardar = accion(w, "actGuardar");
        ASSERT_TRUE(guardar->isEnabled());
        guardar->trigger();
        // Checked inside the window, before actSalir, so the marker is shown to come from the save
        // itself.
        EXPECT_TRUE(fs::exists(withExtension(prj_, ".SYN"))) << "written by the save, not at closing";
        accion(w, "actSalir")->trigger();
    });
    // The marker is an empty .SYN beside the project, and the same save leaves a .stp next to it.
    EXPECT_EQ(readFile(withExtension(prj_, ".SYN")), "");
    EXPECT_TRUE(fs::exists(withExtension(prj_, ".stp")));
    TPRJ prj;
    prj.Cargar(prj_);
    // The saved file must equal what TPRJ writes after loading it, and also the original, so a
    // save with no edits changes no byte.
    EXPECT_EQ(readFile(prj_), prj.Texto()) << "the project as the shared model writes it";
    EXPECT_EQ(readFile(prj_), antes) << "the example is already in that form";
    const std::string log = readFile(withExtension(prj_, ".rec"));
    // The .rec log holds the triggered action as the form name followed by actGuardar, in the
    // padded layout searched for here.
    EXPECT_NE(log.find("FormGestor;   actGuardar"), std::string::npos) << log;

    // Leaving without saving leaves nothing for the caller.
    fs::remove(withExtension(prj_, ".SYN"));
    // The window is closed without triggering actGuardar; the .SYN was removed just before, so its
    // absence afterwards means something.
    llamar("ShowGestor", [&](QMainWindow* w) { w->close(); });
    EXPECT_FALSE(fs::exists(withExtension(prj_, ".SYN")));
}

TEST_F(Gesmod, AHandOverWithoutAProjectOrWithAMissingOneOpensNothingAndSaysWhy)
{
    struct Caso {
        std::string programa;
        std::string mensaje;
    };
    // Two hand-overs: no program at all, and a program whose project is missing; the second
    // message names Falta.prj, the .prj beside the given Falta.nc.
    for (const Caso& c :
         {Caso{"", Mensaje(gestor::texto::SinProyecto)},
          Caso{(dir_ / "Falta.nc").string(), Mensaje(msg::ProyectoNoExiste, {(dir_ / "Falta.prj").string()})}}) {
        SCOPED_TRACE(c.programa);
        entrega_.programa = c.programa;
        EscribirEntregaGestor(FicheroGestorPRJ(), entrega_);
        QString texto;
        // No manager window is expected, so the export is called directly rather than through
        // llamar, whose visto check would fail; the message box is closed with its first button so
        // the call can return.
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            texto = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>()->click();
        });
        LlamarFuncionDll(programa() / "Gesmod.so", "ShowGestor");
        EXPECT_EQ(texto.toStdString(), c.mensaje);
    }
}

TEST_F(Gesmod, ConfigurationModeSavesTheManagersPermissionsOnlyThroughItsOwnExport)
{
    struct Caso {
        const char* exportacion;
        int modo;
        bool escrito;
    };
    const fs::path cf4 = withExtension(prj_, ".cf4");
    // Only the configuration export in mode 0 writes the .cf4; the plain export in mode 0 and the
    // configuration export in mode 2 leave none.
    for (const Caso& c : {Caso{"ShowGestor", 0, false}, Caso{"ShowGestorParaGuardarCfg", 2, false},
                          Caso{"ShowGestorParaGuardarCfg", 0, true}}) {
        SCOPED_TRACE(::testing::Message() << c.exportacion << " " << c.modo);
        fs::remove(cf4);
        fs::remove(withExtension(prj_, ".SYN"));
        entrega_.modo = c.modo;
        llamar(c.exportacion, [&](QMainWindow* w) {
            QAction* guardar = accion(w, "actGuardar");
            // In mode 0 a save is tried and must write no .SYN; disabling actGuardar afterwards is
            // the change the configuration file then records.
            if (c.modo == 0) {
                guardar->trigger();
                EXPECT_FALSE(fs::exists(withExtension(prj_, ".SYN"))) << "configuration mode saves no project";
                guardar->setEnabled(false); // the teacher switches the command off
            }
            w->close();
        });
        EXPECT_EQ(fs::exists(cf4), c.escrito);
    }

    // The saved file is what the next configuration call starts from.
    entrega_.modo = 0;
    // guardado is the .cf4 from the last case, saved with actGuardar off; the next plain mode 0
    // call must start from it, with saving off and actSalir still on.
    const std::string guardado = readFile(withExtension(prj_, ".cf4"));
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(accion(w, "actGuardar")->isEnabled());
        EXPECT_TRUE(accion(w, "actSalir")->isEnabled());
        w->close();
    });
    // The stored configuration names the form it applies to.
    EXPECT_NE(guardado.find("FormGestor"), std::string::npos);
}

TEST_F(Gesmod, TheProjectsPermissionsDemonstrationsAndTheSoftKeyEntryModes)
{
    // A teacher's permission file switches saving off.
    writeFileAtomically(withExtension(prj_, ".cfg"),
                        "Talvora;            FormGestor;         actGuardar;         Enabled;            0;    "
                        "              200;                 \r\n");
    // The .cf4 written just above is one padded, semicolon-separated line naming FormGestor,
    // actGuardar, Enabled and 0; it is removed after this call so the following ones run without
    // it.
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(accion(w, "actGuardar")->isEnabled());
        w->close();
    });
    fs::remove(withExtension(prj_, ".cfg"));

    // A demonstration hand-over disables saving even with no permission file present.
    entrega_.demostracion = true;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(accion(w, "actGuardar")->isEnabled()) << "a demonstration is never saved";
        w->close();
    });
    entrega_.demostracion = false;

    // Entry mode 2 gives a caption without the product prefix, hides the toolbar and shows the
    // soft-key panel, whose BtnF1 saves like actGuardar.
    entrega_.modoEntrada = 2;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(w->windowTitle().toStdString(), "Project manager - " + prj_.string());
        EXPECT_FALSE(w->findChild<QToolBar*>("ToolBar1")->isVisible());
        ASSERT_NE(w->findChild<QWidget*>("PanelTeclas"), nullptr);
        EXPECT_TRUE(w->findChild<QWidget*>("PanelTeclas")->isVisible());
        w->findChild<QPushButton*>("BtnF1")->click();
        EXPECT_TRUE(fs::exists(withExtension(prj_, ".SYN")));
        // Escape is sent only once the window is active again after the click, so the key event
        // reaches it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_Escape);
        // If Escape did not close the window it is closed here, so the modal call can still
        // return.
        if (w->isVisible()) {
            ADD_FAILURE() << "Esc did not leave";
            w->close();
        }
    });
}

// The tabs shown, by object name, in order.
QStringList Pestanas(QWidget* w)
{
    // Tabs hidden with setTabVisible are left out, so the list shows what the page selection and
    // the machine kind leave, in tab order.
    auto* tabs = w->findChild<QTabWidget*>("PageControl1");
    QStringList visibles;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i)) visibles << tabs->widget(i)->objectName();
    return visibles;
}

TEST_F(Gesmod, OnePageInScopeIsShownAloneAndEditedNotesAreAskedAboutBeforeLeaving)
{
    // The .nc is read first to compare with the read-only program view; the \r are stripped
    // because the view holds plain line breaks.
    const std::string programa = readFile(withExtension(prj_, ".nc"));
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w), (QStringList{"TabPlano", "TabProceso", "TabPrograma", "TabMaquina", "TabBruto",
                                            "TabHtasFresa", "TabOrigenes", "TabComunicacion", "TabNotas"}));
        auto* memo = w->findChild<QPlainTextEdit*>("MemoPrograma");
        EXPECT_TRUE(memo->isReadOnly());
        EXPECT_EQ(memo->toPlainText().trimmed(), QString::fromStdString(programa).remove('\r').trimmed());
        w->close();
        // Nothing was edited, so the close must end the window without a question box.
        EXPECT_FALSE(w->isVisible()) << "nothing changed: no question";
    });

    // Page 9 limits the window to the notes tab, made current, with the cursor at the start of the
    // text.
    entrega_.pagina = 9;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w), QStringList{"TabNotas"});
        auto* notas = w->findChild<QPlainTextEdit*>("MemoNotas");
        EXPECT_EQ(w->findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(), "TabNotas");
        EXPECT_TRUE(notas->toPlainText().startsWith("Placa de aluminio"));
        EXPECT_EQ(notas->textCursor().position(), 0);
        notas->moveCursor(QTextCursor::End);
        notas->insertPlainText("\nRevisada");
        // Cancel keeps the window and the edit; Yes saves and leaves.
        for (const char* boton : {"BotonCancelar", "BotonSi"}) {
            QString pregunta;
            CuandoSeAbra("FormMsg", [&](QWidget* m) {
                pregunta = TextoDe(m, "Fila1");
                m->findChild<QPushButton*>(boton)->click();
            });
            w->close();
            EXPECT_EQ(pregunta.toStdString(), Mensaje(gestor::texto::GuardarCambios));
            EXPECT_EQ(w->isVisible(), std::string(boton) == "BotonCancelar");
        }
    });
    TPRJ guardado;
    guardado.Cargar(prj_);
    // The leading newline puts Revisada on its own last line of the saved notes.
    ASSERT_EQ(guardado.Notas.Lineas.size(), 3u);
    EXPECT_EQ(guardado.Notas.Lineas.back(), "Revisada");
    EXPECT_TRUE(fs::exists(withExtension(prj_, ".SYN")));
}

TEST_F(Gesmod, TheOriginsPageValidatesAndStoresOnlyItsOwnSection)
{
    fs::remove(prj_);
    // The milling copy is removed and the lathe example taken instead, whose control has no G53
    // and whose machine has no Y axis.
    prj_ = entregar("Torno/EjeTorno");
    ASSERT_EQ(entrega_.control, "FANUC16IT");
    entrega_.pagina = 7;
    // The project's machine section as written by hand: the save keeps it as the project had it.
    std::string texto = readFile(prj_);
    // Replaces exactly the 16 characters of "AvanceG00 = 8000" with 8000.0, so finding 8000.0
    // after the save shows the machine section was kept as written.
    texto.replace(texto.find("AvanceG00 = 8000"), 16, "AvanceG00 = 8000.0");
    writeFileAtomically(prj_, texto);
    TPRJ antes;
    antes.Cargar(prj_);
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w), QStringList{"TabOrigenes"});
        // Focus goes to G54X, the first origin field that is enabled.
        EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>("EditG54X")) << "the first open origin";
        EXPECT_FALSE(w->findChild<QLineEdit*>("EditG53X")->isEnabled()) << "the control has no G53";
        EXPECT_FALSE(w->findChild<QLineEdit*>("EditG54Y")->isEnabled()) << "a lathe has no Y";
        auto* z = w->findChild<QLineEdit*>("EditG55Z");
        EXPECT_EQ(w->findChild<QLineEdit*>("EditG54Z")->text(), "100");
        z->clear();
        QString mensaje;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            mensaje = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>()->click();
        });
        accion(w, "actGuardar")->trigger();
        // The message number is OrigenVacio plus 3 * 2 + 2 = 8 for the emptied G55Z, the origin
        // later stored as Origenes[2] with Z as its third value.
        EXPECT_EQ(mensaje.toStdString(), Mensaje(gestor::texto::OrigenVacio + 3 * 2 + 2));
        // A failed validation saves nothing, so no .SYN appears until a value is typed back.
        EXPECT_FALSE(fs::exists(withExtension(prj_, ".SYN")));
        QTest::keyClicks(z, "-12.5");
        accion(w, "actGuardar")->trigger();
        EXPECT_TRUE(fs::exists(withExtension(prj_, ".SYN")));
        w->close();
    });
    TPRJ despues;
    despues.Cargar(prj_);
    // Only the origins section changed: G55 is now 0,0,-12.5, while the hand-written feed and the
    // notes are as before.
    EXPECT_EQ(despues.Origen.Origenes[2], "0,0,-12.5");
    EXPECT_EQ(despues.Maquina.AvanceG00, "8000.0");
    EXPECT_EQ(despues.Notas.Lineas, antes.Notas.Lineas);

    // A page number out of range: every tab as designed, nothing loaded, and saving stores nothing.
    entrega_.pagina = 10;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w).size(), 9) << "the tool page of the machine kind only";
        EXPECT_TRUE(w->findChild<QPlainTextEdit*>("MemoNotas")->toPlainText().isEmpty());
        accion(w, "actGuardar")->trigger();
        w->close();
    });
    TPRJ igual;
    igual.Cargar(prj_);
    EXPECT_EQ(igual.Texto(), despues.Texto());
}

TEST_F(Gesmod, TheStockPageChangesShapeValidatesAndStoresTheStock)
{
    entrega_.pagina = 5;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w), QStringList{"TabBruto"});
        auto* forma = w->findChild<QComboBox*>("ComboForma");
        auto* largo = w->findChild<QLineEdit*>("EditCota4");
        // The example's stock starts with shape code 50, ComboFijacion at index 1, a length of 100
        // and EditCota6 in use.
        EXPECT_EQ(forma->currentData().toInt(), 50);
        EXPECT_EQ(w->findChild<QComboBox*>("ComboFijacion")->currentIndex(), 1);
        EXPECT_EQ(largo->text(), "100");
        EXPECT_TRUE(w->findChild<QLineEdit*>("EditCota6")->isVisibleTo(w));
        largo->setText("-120");
        forma->setCurrentIndex(3);
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the signal is emitted by hand to run the shape change.
        emit forma->activated(3);
        // The shape change rewrites the length typed as -120 without its sign and hides EditCota6.
        EXPECT_EQ(largo->text(), "120") << "a cylinder's length has no sign";
        EXPECT_FALSE(w->findChild<QLineEdit*>("EditCota6")->isVisibleTo(w));
        w->findChild<QLineEdit*>("EditCota5")->clear();
        QString mensaje;
        CuandoSeAbra("FormMsg", [&](QWidget* m) {
            mensaje = TextoDe(m, "Fila1");
            m->findChild<QPushButton*>()->click();
        });
        accion(w, "actGuardar")->trigger();
        // Saving with EditCota5 empty fails with message 595 and stores nothing; the second save,
        // with 60, goes through.
        EXPECT_EQ(mensaje.toStdString(), Mensaje(595));
        w->findChild<QLineEdit*>("EditCota5")->setText("60");
        accion(w, "actGuardar")->trigger();
        // The volume box is ticked after the last save, yet TLV.ini holds it after the call, so it
        // is stored apart from the project save.
        w->findChild<QCheckBox*>("CheckVolumen")->setChecked(true);
        w->close();
    });
    TPRJ prj;
    prj.Cargar(prj_);
    // Combo index 3 is stored as Forma 3 with code 53; EditCota4 and EditCota5 land in
    // Dimensiones[3] and [4].
    EXPECT_EQ(prj.Bruto.Forma, "3");
    EXPECT_EQ(prj.Bruto.CodForma, "53");
    EXPECT_EQ(prj.Bruto.Dimensiones[3], "120");
    EXPECT_EQ(prj.Bruto.Dimensiones[4], "60");
    EXPECT_TRUE(fs::exists(withExtension(prj_, ".SYN")));
    EXPECT_TRUE(IniFile::load(userSettingsFile("TLV.ini")).readBool("Interface", "VolumenMaquina", false))
        << "the volume switch is kept for the next time";
}

TEST_F(Gesmod, ATextProcessSheetIsEditedAndWrittenBackAPdfOneIsOnlyOpened)
{
    entrega_.pagina = 2;
    const fs::path hoja = withExtension(prj_, ".txt");
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w), QStringList{"TabProceso"});
        auto* texto = w->findChild<QPlainTextEdit*>("MemoProceso");
        EXPECT_TRUE(texto->isVisibleTo(w));
        EXPECT_FALSE(w->findChild<QPushButton*>("BtnAbrirProceso")->isVisibleTo(w));
        // The sheet is the project's .txt; the file keeps \r\n line ends, which the view does not
        // show.
        EXPECT_EQ(texto->toPlainText().trimmed(), QString::fromStdString(readFile(hoja)).remove('\r').trimmed());
        texto->setPlainText("1. Planear\n2. Contornear");
        accion(w, "actGuardar")->trigger();
        w->close();
    });
    // The memo's \n line breaks are written as \r\n, with one after the last line as well.
    EXPECT_EQ(readFile(hoja), "1. Planear\r\n2. Contornear\r\n");

    fs::remove(hoja);
    const fs::path pdf = withExtension(prj_, ".pdf");
    writeFileAtomically(pdf, "%PDF-1.4 hoja");
    // A .pdf beside the project hides the text view and shows the open button instead; saving
    // leaves the PDF bytes alone and makes no .txt.
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(w->findChild<QPlainTextEdit*>("MemoProceso")->isVisibleTo(w));
        EXPECT_TRUE(w->findChild<QPushButton*>("BtnAbrirProceso")->isVisibleTo(w));
        accion(w, "actGuardar")->trigger();
        w->close();
    });
    EXPECT_EQ(readFile(pdf), "%PDF-1.4 hoja");
    EXPECT_FALSE(fs::exists(hoja)) << "a PDF sheet is never turned into a text one";
    EXPECT_TRUE(fs::exists(withExtension(prj_, ".SYN")));

    // Without any sheet an empty text makes none.
    fs::remove(pdf);
    // With neither sheet present the view is empty, and saving it must not create a .txt.
    llamar("ShowGestor", [&](QMainWindow* w) {
        accion(w, "actGuardar")->trigger();
        w->close();
    });
    EXPECT_FALSE(fs::exists(hoja));
}

TEST_F(Gesmod, TheDrawingIsShownWholeAndAMetafileIsNamedInstead)
{
    entrega_.pagina = 1;
    // A 400 by 200 picture, twice as wide as it is tall, so the shown pixmap must keep a 2:1 ratio
    // within 2 pixels.
    QImage dibujo(400, 200, QImage::Format_RGB32);
    dibujo.fill(Qt::red);
    ASSERT_TRUE(dibujo.save(QString::fromStdString(withExtension(prj_, ".bmp").string())));
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w), QStringList{"TabPlano"});
        auto* plano = w->findChild<QLabel*>("ImagenPlano");
        const QPixmap imagen = plano->pixmap();
        ASSERT_FALSE(imagen.isNull());
        EXPECT_NEAR(imagen.width(), 2 * imagen.height(), 2) << "the drawing keeps its proportions";
        // Fitting means one side of the pixmap equals the label's side while the other is no
        // larger.
        EXPECT_TRUE(imagen.width() == plano->width() || imagen.height() == plano->height()) << "and fills the page";
        w->close();
    });
    fs::remove(withExtension(prj_, ".bmp"));
    // A .wmf is not drawn: the label names the file, PlacaFresa.wmf, in the PlanoWmf message.
    writeFileAtomically(withExtension(prj_, ".wmf"), std::string("\xd7\xcd\xc6\x9a", 4));
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(w->findChild<QLabel*>("ImagenPlano")->text().toStdString(),
                  Mensaje(gestor::texto::PlanoWmf, {"PlacaFresa.wmf"}));
        w->close();
    });
}

// The part of `vista` the drawing covers: the bounding box of the pixels that are not white paper.
QRect Dibujado(QWidget* vista)
{
    // grab renders the label as shown; each pixel not exactly white grows the box by a 1 by 1
    // rectangle, so an all-white view gives an empty QRect.
    const QImage imagen = vista->grab().toImage();
    QRect caja;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (imagen.pixel(x, y) != qRgb(255, 255, 255)) caja |= QRect(x, y, 1, 1);
    return caja;
}

TEST_F(Gesmod, TheDrawingIsFittedOrANoticeSaysWhyNotAndAChosenDrawingIsSavedWithTheProject)
{
    // A tall red picture: fitted to the page's height and centred across.
    QImage alto(40, 200, QImage::Format_RGB32);
    alto.fill(Qt::red);
    // A 40 by 200 picture, five times taller than wide: fitted to the view's height h it must be
    // about h / 5 wide and centred across.
    ASSERT_TRUE(alto.save(QString::fromStdString((dir_ / "alto.png").string())));
    struct Caso {
        const char* fichero; // the project's drawing, copied from the test's folder; empty: none
        std::string aviso;
    };
    const fs::path svg = fs::path(TALVORA_PROGRAM_DIR) / "Plantillas" / "Fresa" / "PlacaFresa.svg";
    writeFileAtomically(dir_ / "roto.gif", "not a picture");
    writeFileAtomically(dir_ / "viejo.wmf", "metafile");
    // Cases: no drawing, the installed template SVG, the tall PNG, an unreadable GIF and a
    // metafile; the notices name the project's copy, not the source file.
    for (const Caso& c : {Caso{"", Mensaje(gestor::texto::SinPlano)}, Caso{"svg", ""}, Caso{"alto.png", ""},
                          Caso{"roto.gif", Mensaje(gestor::texto::PlanoIlegible, {"PlacaFresa.gif"})},
                          Caso{"viejo.wmf", Mensaje(gestor::texto::PlanoWmf, {"PlacaFresa.wmf"})}}) {
        SCOPED_TRACE(c.fichero);
        // All four extensions are cleared each round so the copy made next is the project's only
        // drawing of those kinds.
        for (const char* ext : {".wmf", ".gif", ".png", ".svg"}) fs::remove(withExtension(prj_, ext));
        const std::string nombre = c.fichero;
        if (nombre == "svg")
            fs::copy_file(svg, withExtension(prj_, ".svg"));
        else if (!nombre.empty())
            fs::copy_file(dir_ / nombre, withExtension(prj_, fs::path(nombre).extension().string()));
        entrega_.pagina = 1;
        llamar("ShowGestor", [&](QMainWindow* w) {
            EXPECT_EQ(Pestanas(w), QStringList{"TabPlano"});
            auto* vista = w->findChild<QLabel*>("ImagenPlano");
            EXPECT_EQ(vista->text().toStdString(), c.aviso);
            const QRect dibujado = Dibujado(vista);
            if (c.aviso.empty()) {
                EXPECT_FALSE(dibujado.isEmpty());
                // Without a notice something must be drawn, and inside the label.
                EXPECT_TRUE(vista->rect().contains(dibujado));
            }
            if (nombre == "alto.png") {
                EXPECT_NEAR(dibujado.height(), vista->height(), 1);
                EXPECT_NEAR(dibujado.width(), vista->height() / 5, 2);
                EXPECT_NEAR(dibujado.center().x(), vista->width() / 2, 2);
            }
            w->close();
        });
    }

    // Another drawing chosen and saved replaces the project's metafile.
    llamar("ShowGestor", [&](QMainWindow* w) {
        // The loop ended with the metafile case, so this call starts with PlacaFresa.wmf; the file
        // dialog handler picks alto.png.
        CuandoSeAbra("OpenDialogPlano", [&](QWidget* d) {
            auto* dialogo = qobject_cast<QFileDialog*>(d);
            dialogo->selectFile(QString::fromStdString((dir_ / "alto.png").string()));
            // accept is reached through QDialog, where it is public, and being virtual it still
            // runs the file dialog's own accept.
            static_cast<QDialog*>(dialogo)->accept();
        });
        w->findChild<QPushButton*>("BtnCambiarPlano")->click();
        auto* vista = w->findChild<QLabel*>("ImagenPlano");
        EXPECT_TRUE(vista->text().isEmpty());
        EXPECT_FALSE(Dibujado(vista).isEmpty());
        accion(w, "actGuardar")->trigger();
        w->close();
        EXPECT_FALSE(w->isVisible()) << "saved: no question";
    });
    // Saving the chosen drawing removes the metafile and stores a copy named after the project,
    // with alto.png's bytes.
    EXPECT_FALSE(fs::exists(withExtension(prj_, ".wmf")));
    TPRJ guardado;
    guardado.Cargar(prj_);
    EXPECT_EQ(guardado.Plano.Fichero, withExtension(prj_, ".png").string());
    EXPECT_EQ(readFile(guardado.Plano.Fichero), readFile(dir_ / "alto.png"));
}

TEST_F(Gesmod, TheProcessSheetIsEditedWithUndoAndSavedWhileAPdfSheetOpensInTheDesktopsViewer)
{
    entrega_.pagina = 2;
    llamar("ShowGestor", [&](QMainWindow* w) {
        auto* texto = w->findChild<QPlainTextEdit*>("MemoProceso");
        auto* deshacer = w->findChild<QPushButton*>("BtnDeshacerProceso");
        // Page 2 puts focus in the process text, which the example starts with HOJA DE PROCESO.
        EXPECT_EQ(w->focusWidget(), texto);
        EXPECT_TRUE(texto->toPlainText().startsWith("HOJA DE PROCESO"));
        EXPECT_FALSE(w->findChild<QPushButton*>("BtnAbrirProceso")->isVisible());
        // Undo starts disabled and is enabled by the first typed key; clicking it takes the X back
        // off.
        EXPECT_FALSE(deshacer->isEnabled()) << "the loaded text is not an edit";
        texto->moveCursor(QTextCursor::End);
        QTest::keyClicks(texto, "X");
        ASSERT_TRUE(deshacer->isEnabled());
        deshacer->click();
        EXPECT_TRUE(texto->toPlainText().startsWith("HOJA DE PROCESO"));
        EXPECT_FALSE(texto->toPlainText().endsWith("X"));
        texto->setPlainText(QString::fromUtf8("Fase 10: refrentado\nFase 20: taladro Ø8"));
        accion(w, "actGuardar")->trigger();
        w->close();
    });
    // The Ø is written back with the same bytes as the source string, and the line ends become
    // \r\n.
    EXPECT_EQ(readFile(withExtension(prj_, ".txt")), "Fase 10: refrentado\r\nFase 20: taladro Ø8\r\n");

    // A PDF sheet wins over the text one: a button opens it, and saving touches neither.
    writeFileAtomically(withExtension(prj_, ".pdf"), "%PDF-1.4 sheet");
    const std::string textoAntes = readFile(withExtension(prj_, ".txt"));
    UrlsAbiertas escritorio;
    // Qt sends openUrl calls for file URLs to escritorio's abrir instead of the desktop; the
    // handler is unset after the call so other tests are unaffected.
    QDesktopServices::setUrlHandler("file", &escritorio, "abrir");
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(w->findChild<QPlainTextEdit*>("MemoProceso")->isVisible());
        auto* abrir = w->findChild<QPushButton*>("BtnAbrirProceso");
        ASSERT_TRUE(abrir->isVisible());
        EXPECT_EQ(abrir->text().toStdString(), TextoNumerado(gestor::texto::AbrirProceso));
        abrir->click();
        accion(w, "actGuardar")->trigger();
        w->close();
    });
    QDesktopServices::unsetUrlHandler("file");
    // The button opens exactly one URL, the local path of the project's .pdf, and saving changes
    // neither sheet.
    ASSERT_EQ(escritorio.urls.size(), 1);
    EXPECT_EQ(escritorio.urls.front().toLocalFile().toStdString(), withExtension(prj_, ".pdf").string());
    EXPECT_EQ(readFile(withExtension(prj_, ".pdf")), "%PDF-1.4 sheet");
    EXPECT_EQ(readFile(withExtension(prj_, ".txt")), textoAntes);
}

TEST_F(Gesmod, TheMachinesOfTheUsersListWithTheDefaultCurrentAndTransfersNotYetAvailable)
{
    // Three machine lines, one with lowercase keys, plus a comment and a blank line; the grid's
    // three rows show the comment and blank are skipped and lowercase keys are read.
    writeFileAtomically(FicheroNetConfig(),
                        "Host:;Maquina:Fresa aula;Control:8050M;Pred:0;IndexPuerto:0;Puerto:/dev/ttyS0;Baudios:9600;"
                        "Stop:1;Datos:8;Paridad:2;DNC:1;\r\n"
                        "// the teacher's machine is away\r\n"
                        "\r\n"
                        "host:PC-TALLER;maquina:Torno 1;control:FANUC16IT;pred:1;DNC:0;\r\n"
                        "Host:PC-TALLER;Maquina:Torno 2;Control:8050T;Pred:1;DNC:1;\r\n");
    entrega_.pagina = 8;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_EQ(Pestanas(w), QStringList{"TabComunicacion"});
        auto* rejilla = w->findChild<QTableWidget*>("StringGridMaquinas");
        EXPECT_EQ(w->focusWidget(), rejilla);
        ASSERT_EQ(rejilla->rowCount(), 3);
        const auto celda = [&](int fila, int columna) { return rejilla->item(fila, columna)->text().toStdString(); };
        EXPECT_EQ(celda(0, 1), "Fresa aula");
        // The first line's empty Host shows as the HostLocal text, while the others show their own
        // host.
        EXPECT_EQ(celda(0, 3), TextoNumerado(gestor::texto::HostLocal));
        EXPECT_EQ(celda(0, 6), "/dev/ttyS0");
        EXPECT_EQ(celda(1, 1), "Torno 1");
        EXPECT_EQ(celda(1, 3), "PC-TALLER");
        EXPECT_EQ(celda(1, 4), "0");
        // Torno 1 and Torno 2 are both Pred:1, but only the first default becomes the current row
        // and gets the icon in column 0.
        EXPECT_EQ(rejilla->currentRow(), 1) << "the first default machine";
        for (int fila = 0; fila < 3; ++fila) EXPECT_EQ(rejilla->item(fila, 0)->icon().isNull(), fila != 1) << fila;
        // The four transfer buttons are shown but disabled, each with the SinTransferencias
        // tooltip.
        for (const char* nombre : {"BitBtnEnviarProg", "BitBtnRecibirProg", "BitBtnEjecutarProg", "BitBtnCancelar"}) {
            auto* boton = w->findChild<QPushButton*>(nombre);
            EXPECT_TRUE(boton->isVisible()) << nombre;
            EXPECT_FALSE(boton->isEnabled()) << nombre;
            EXPECT_EQ(boton->toolTip().toStdString(), TextoNumerado(gestor::texto::SinTransferencias));
        }
        EXPECT_FALSE(w->findChild<QPushButton*>("BitBtnEnviarTablas")->isVisible()) << "entry mode 0";
        w->close();
    });

    // The control's own keyboard (entry mode 1) has no communication page.
    entrega_.pagina = -1;
    entrega_.modoEntrada = 1;
    llamar("ShowGestor", [&](QMainWindow* w) {
        EXPECT_FALSE(Pestanas(w).contains("TabComunicacion"));
        w->close();
    });
}

} // namespace
