// The report preview, printing and PDF files, on a small report of numbered pages.
#include "VentanasPrueba.h"
#include "common/Texts.h"
#include "widgets/Informe.h"
#include "widgets/TFormImprimiendo.h"
#include "widgets/TFormPreview.h"
#include "widgets/TextosPreview.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::prueba;

namespace {

// Each page says its number in large letters across the sheet.
Informe paginas(int cuantas)
{
    // The report's title, page count and a paint callback that receives the page number to draw.
    Informe informe;
    informe.titulo = QStringLiteral("Numeros");
    informe.paginas = cuantas;
    // Each page draws "Hoja N" centred in a band 600 units high at the top, and a frame inset by
    // 100 on each side. The tests look for the text in PDF output and for dark pixels in the
    // preview.
    informe.pintar = [](QPainter& p, int pagina) {
        QFont f;
        f.setPixelSize(120);
        p.setFont(f);
        p.drawText(QRectF(0, 0, AnchoA4, 600), Qt::AlignCenter, QStringLiteral("Hoja %1").arg(pagina));
        p.drawRect(QRectF(100, 100, AnchoA4 - 200, AltoA4 - 200));
    };
    return informe;
}

// Runs the external pdftotext tool, waiting up to 30 seconds, with "-" so the text goes to
// standard output. pdftotext ends each page with a form feed, which the tests count.
QString pdfATexto(const QString& fichero)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {fichero, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

class Preview : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepararAplicacion(); }
    void SetUp() override
    {
        // The process id in the folder name keeps separate runs apart; TearDown removes the folder
        // with everything in it.
        dir_ = fs::temp_directory_path() / ("talvora-preview-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    static QToolButton* boton(const QWidget& v, const char* nombre) { return v.findChild<QToolButton*>(nombre); }
    // First, previous, next and last, enabled or not.
    static std::vector<bool> paso(const QWidget& v)
    {
        std::vector<bool> estados;
        for (const char* n : {"BotonPrimera", "BotonAnterior", "BotonSiguiente", "BotonUltima"})
            estados.push_back(boton(v, n)->isEnabled());
        return estados;
    }

    fs::path dir_;
};

TEST_F(Preview, ThePageButtonsAndTheCounterFollowThePage)
{
    // A default-constructed QPrinterInfo, which names no printer, is enough for browsing the
    // pages.
    TFormPreview vista(paginas(3), QPrinterInfo());
    vista.show();
    const auto contador = [&vista] { return TextoDe(&vista, "LabelPagina"); };
    EXPECT_EQ(contador(), "Page 1 of 3");
    EXPECT_EQ(paso(vista), (std::vector<bool>{false, false, true, true}));
    boton(vista, "BotonSiguiente")->click();
    EXPECT_EQ(vista.pagina(), 2);
    EXPECT_EQ(paso(vista), (std::vector<bool>{true, true, true, true}));
    boton(vista, "BotonUltima")->click();
    EXPECT_EQ(contador(), "Page 3 of 3");
    EXPECT_EQ(paso(vista), (std::vector<bool>{true, true, false, false}));
    boton(vista, "BotonAnterior")->click();
    EXPECT_EQ(vista.pagina(), 2);
    boton(vista, "BotonPrimera")->click();
    EXPECT_EQ(vista.pagina(), 1);
    // Asking for page 7 of 3 lands on the last page.
    vista.IrAPagina(7);
    EXPECT_EQ(vista.pagina(), 3);

    // A single page: nowhere to go.
    TFormPreview una(paginas(1), QPrinterInfo());
    EXPECT_EQ(paso(una), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(TextoDe(&una, "LabelPagina"), "Page 1 of 1");
}

TEST_F(Preview, EveryButtonHasItsHintAndTheZoomFollowsThem)
{
    TFormPreview vista(paginas(2), QPrinterInfo());
    vista.resize(700, 900);
    vista.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vista));
    EXPECT_EQ(vista.windowTitle(), QString::fromStdString(TextoNumerado(txt::TituloPreview)) + " - Numeros");
    const char* botones[] = {"BotonPagina",   "BotonAncho",    "BotonMargenes",  "BotonAlejar", "BotonAcercar",
                             "BotonPrimera",  "BotonAnterior", "BotonSiguiente", "BotonUltima", "BotonConfigurar",
                             "BotonImprimir", "BotonAbrir",    "BotonGuardar",   "BotonCerrar"};
    // The hints are consecutive numbered texts starting at PistaAjustarPagina, in the order of
    // this array, so the array's order must match the text numbering.
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(boton(vista, botones[i])->toolTip(),
                  QString::fromStdString(TextoNumerado(txt::PistaAjustarPagina + i)))
            << botones[i];

    // A tall window: the whole page is as wide as the height allows, the page's width fills the window,
    // the margins' width fills it and more.
    const int pagina = vista.anchoPagina();
    // Fitting the whole page makes its height, scaled from the A4 proportions, smaller than the
    // window's height.
    EXPECT_LT(pagina * AltoA4 / AnchoA4, vista.height());
    boton(vista, "BotonAncho")->click();
    const int ancho = vista.anchoPagina();
    EXPECT_GT(ancho, pagina);
    EXPECT_LE(ancho, vista.width());
    boton(vista, "BotonMargenes")->click();
    EXPECT_GT(vista.anchoPagina(), ancho);
    boton(vista, "BotonPagina")->click();
    EXPECT_EQ(vista.anchoPagina(), pagina);
    boton(vista, "BotonAcercar")->click();
    // Zooming in scales the width by 1.25 and rounds it. Zooming back out returns to within 1
    // pixel because of that rounding.
    EXPECT_EQ(vista.anchoPagina(), qRound(pagina * 1.25));
    boton(vista, "BotonAlejar")->click();
    EXPECT_NEAR(vista.anchoPagina(), pagina, 1);
    // The page as pictured holds the page's drawing.
    const QImage imagen = vista.findChild<QLabel*>("Hoja")->pixmap().toImage();
    EXPECT_FALSE(imagen.isNull());
    // Page row 300 lies inside the 600-unit text band, scaled to the image height. More than 5
    // pixels with lightness below 128 along it count as drawn text.
    const int fila = imagen.height() * 300 / AltoA4; // across "Hoja 1"
    int tinta = 0;
    for (int x = 0; x < imagen.width(); ++x) tinta += imagen.pixelColor(x, fila).lightness() < 128;
    EXPECT_GT(tinta, 5);

    boton(vista, "BotonCerrar")->click();
    EXPECT_FALSE(vista.isVisible());
}

TEST_F(Preview, TheReportIsSavedAsAPdfOfAllItsPages)
{
    TFormPreview vista(paginas(3), QPrinterInfo());
    const QString fichero = QString::fromStdString((dir_ / "numeros").string());
    // Guardar adds ".pdf" to the name. The file starts with "%PDF-" and has three
    // form-feed-separated pages.
    ASSERT_TRUE(vista.Guardar(fichero));
    QFile pdf(fichero + ".pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    const QString texto = pdfATexto(fichero + ".pdf");
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(texto.contains(QStringLiteral("Hoja %1").arg(n))) << texto.toStdString();
    EXPECT_EQ(texto.count('\f'), 3) << "one page each";

    // A folder that does not exist: the user is told, and nothing is left behind.
    QString aviso;
    CuandoSeAbra("FormMsg", [&aviso](QWidget* ventana) {
        for (QLabel* fila : ventana->findChildren<QLabel*>()) aviso += fila->text();
        ventana->findChild<QPushButton*>()->click();
    });
    // The folder "none" does not exist. Guardar returns false, the message names the path, and the
    // folder is not created.
    const QString perdido = QString::fromStdString((dir_ / "none" / "x.pdf").string());
    EXPECT_FALSE(vista.Guardar(perdido));
    EXPECT_TRUE(aviso.contains(perdido)) << aviso.toStdString();
    EXPECT_FALSE(fs::exists(dir_ / "none"));
}

TEST_F(Preview, PrintingPaintsEveryPageOnAnA4Sheet)
{
    // A printer writing to a file stands in for paper.
    QPrinter impresora(QPrinter::HighResolution);
    // A QPrinter set to PDF output writes to a file, and pdfinfo then checks the A4 page size.
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const QString fichero = QString::fromStdString((dir_ / "impreso.pdf").string());
    impresora.setOutputFileName(fichero);
    ASSERT_TRUE(ImprimirInforme(paginas(2), impresora));
    const QString texto = pdfATexto(fichero);
    EXPECT_TRUE(texto.contains("Hoja 1") && texto.contains("Hoja 2")) << texto.toStdString();
    EXPECT_EQ(texto.count('\f'), 2);
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {fichero});
    pdfinfo.waitForFinished(30000);
    EXPECT_TRUE(QString::fromUtf8(pdfinfo.readAllStandardOutput()).contains("(A4)"));
}

TEST_F(Preview, PrintingWithoutADefaultPrinterSaysSo)
{
    QString aviso;
    CuandoSeAbra("FormMsg", [&aviso](QWidget* ventana) {
        for (QLabel* fila : ventana->findChildren<QLabel*>()) aviso += fila->text();
        ventana->findChild<QPushButton*>()->click();
    });
    // With a printer info that names no printer, printing returns false and a message holding the
    // SinImpresora text is shown.
    EXPECT_FALSE(ImprimirEnImpresora(paginas(1), QPrinterInfo()));
    EXPECT_TRUE(aviso.contains(QString::fromStdString(TextoNumerado(txt::SinImpresora)))) << aviso.toStdString();
}

TEST_F(Preview, ThePrintingLabelBlinksWhileTheWindowIsShown)
{
    TFormImprimiendo ventana;
    EXPECT_EQ(ventana.etiqueta()->text(), QString::fromStdString(TextoNumerado(txt::Imprimiendo)));
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    EXPECT_TRUE(ventana.etiqueta()->isVisible());
    // While shown, the label goes hidden and then visible again, each within 1.5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ventana.etiqueta()->isVisible(); }, 1500));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ventana.etiqueta()->isVisible(); }, 1500));
    ventana.hide();
    // After being hidden for 600 ms, the label must be visible as soon as the window is shown
    // again.
    QTest::qWait(600);
    ventana.show();
    EXPECT_TRUE(ventana.etiqueta()->isVisible()) << "shown again, it starts lit";
}

} // namespace
