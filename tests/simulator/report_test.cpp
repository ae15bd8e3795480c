// The simulation report of the views as they stand, rendered to PDF and read back, with the real engine
// under Xvfb.
#include "simulator/ImagenVistas.h"
#include "simulator/QuickRepSimulado.h"
#include "simulator/TextosInforme.h"
#include "simulator_fixture.h"

#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "widgets/Informe.h"

#include <QDate>
#include <QImage>
#include <QProcess>
#include <QScrollBar>
#include <QSet>

#include <fstream>

namespace fs = std::filesystem;
using namespace talvora;

namespace {

QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess proceso;
    proceso.start(programa, argumentos);
    proceso.waitForFinished(30000);
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

class SimulationReport : public SimulatorFixture {
protected:
    void SetUp() override
    {
        ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        SimulatorFixture::SetUp();
    }

    // The report written as PDF: its text laid out as on the page (ligatures as their letters).
    QString pdf(const QuickRepSimulado& informe)
    {
        const QString fichero = QString::fromStdString((project_ / "informe.pdf").string());
        EXPECT_TRUE(GuardarInformePdf(informe.informe(), fichero));
        return ejecutar("pdftotext", {"-layout", fichero, "-"})
            .replace(QChar(0xFB01), QStringLiteral("fi"))
            .replace(QChar(0xFB02), QStringLiteral("fl"));
    }
    // Width x height of each picture in the PDF.
    QStringList imagenesPdf()
    {
        QStringList tamanos;
        const QStringList filas =
            ejecutar("pdfimages", {"-list", QString::fromStdString((project_ / "informe.pdf").string())}).split('\n');
        for (const QString& fila : filas.mid(2)) {
            const QStringList campos = fila.simplified().split(' ');
            if (campos.size() > 4) tamanos << campos[3] + "x" + campos[4];
        }
        return tamanos;
    }
    // The line of the page's text that holds `etiqueta`.
    static QString linea(const QString& pagina, const QString& etiqueta)
    {
        for (const QString& l : pagina.split('\n'))
            if (l.contains(etiqueta)) return l.trimmed();
        return {};
    }
};

TEST_F(SimulationReport, ThePageHoldsTheLabelsTheCommentAndThePictureOfTheViewsAsArranged)
{
    const fs::path prj = copyExample("Torno/EjeTorno");
    std::string programa = readFile(fs::path(prj).replace_extension(".nc"));
    ASSERT_EQ(programa.substr(0, 3), "%\r\n");
    std::ofstream(fs::path(prj).replace_extension(".nc"), std::ios::binary) << "%  EJE-7 \r\n" << programa.substr(3);
    ASSERT_TRUE(open(prj));
    window_->MostrarVistas(2);
    window_->MostrarTrayectoria(false, true);
    child<QScrollBar>("ScrollBarSpeed")->setValue(100);
    window_->Arrancar();
    ASSERT_TRUE(waitFor([&] { return state() == EstadoSesion::Terminado; }, 60000));

    // Made while the window is out of sight, the picture still has the views and the path over them.
    window_->hide();
    const QuickRepSimulado informe = QuickRepSimulado::Preparar(*window_, window_.get());
    EXPECT_EQ(informe.datos().imagen.toStdString(), (root_ / "cache" / "talvora" / "simulG.bmp").string());
    EXPECT_TRUE(informe.datos().motivo.isEmpty()) << informe.datos().motivo.toStdString();
    // The picture: the graphic area turned a quarter, with something drawn in both views.
    const QImage imagen(informe.datos().imagen);
    const QSize area = window_->areaGrafica()->size();
    ASSERT_EQ(imagen.size(), area.transposed());
    for (const int y : {area.width() / 4, 3 * area.width() / 4}) {
        QSet<QRgb> colores;
        for (int x = 0; x < imagen.width(); ++x) colores.insert(imagen.pixel(x, y));
        EXPECT_GT(colores.size(), 5) << "view at row " << y;
    }
    int camino = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) camino += QColor(imagen.pixel(x, y)) == window_->colorTeorica();
    EXPECT_GT(camino, 50);

    const QString pagina = pdf(informe);
    EXPECT_EQ(linea(pagina, texto(txt::EtiquetaComentario)), texto(txt::EtiquetaComentario) + " EJE-7");
    const QString proyecto = linea(pagina, texto(txt::EtiquetaProyecto));
    // The test's folder makes a path too long for its box: inner folders give way to "..".
    ASSERT_GT(prj.string().size(), 90u);
    EXPECT_TRUE(proyecto.contains("/../")) << proyecto.toStdString();
    EXPECT_FALSE(proyecto.contains(QString::fromStdString(project_.filename().string()))) << proyecto.toStdString();
    EXPECT_TRUE(proyecto.contains("/EjeTorno.prj")) << proyecto.toStdString();
    EXPECT_TRUE(proyecto.contains(texto(txt::EtiquetaFecha) + " " + QDate::currentDate().toString("dd/MM/yyyy")))
        << proyecto.toStdString();
    EXPECT_FALSE(linea(pagina, texto(txt::EtiquetaSimulacion)).isEmpty()) << pagina.toStdString();
    EXPECT_EQ(imagenesPdf(), QStringList{QStringLiteral("%1x%2").arg(area.height()).arg(area.width())});
}

TEST_F(SimulationReport, AProgramWithoutPercentHasAnEmptyCommentAndFourViewsFillThePicture)
{
    ASSERT_TRUE(open(copyExample("Fresa/PlacaFresa")));
    window_->MostrarVistas(4);
    QTest::qWait(200);
    const QuickRepSimulado informe = QuickRepSimulado::Preparar(*window_, window_.get());
    EXPECT_TRUE(informe.datos().comentario.isEmpty());
    const QString pagina = pdf(informe);
    EXPECT_EQ(linea(pagina, texto(txt::EtiquetaComentario)), texto(txt::EtiquetaComentario));
    // Each quarter of the area has its own view.
    const QImage imagen(informe.datos().imagen);
    ASSERT_EQ(imagen.size(), window_->areaGrafica()->size().transposed());
    for (const QPoint& centro : {QPoint(1, 1), QPoint(3, 1), QPoint(1, 3), QPoint(3, 3)}) {
        QSet<QRgb> colores;
        const QPoint p(centro.x() * imagen.width() / 4, centro.y() * imagen.height() / 4);
        for (int d = -imagen.width() / 8; d < imagen.width() / 8; ++d) colores.insert(imagen.pixel(p.x() + d, p.y()));
        EXPECT_GE(colores.size(), 3) << "the background and two faces at " << centro.x() << "," << centro.y();
    }
}

TEST_F(SimulationReport, WithoutItsPictureThePageLeavesTheBandOutAndSaysWhy)
{
    ASSERT_TRUE(open(copyExample("Torno/EjeTorno")));
    const QuickRepSimulado informe = QuickRepSimulado::Preparar(*window_, window_.get());
    ASSERT_TRUE(fs::remove(informe.datos().imagen.toStdString()));
    QString pagina = pdf(informe);
    EXPECT_FALSE(pagina.contains(texto(txt::EtiquetaProyecto))) << pagina.toStdString();
    EXPECT_TRUE(pagina.simplified().contains(
        QString::fromStdString(Mensaje(txt::SinFicheroImagen, {informe.datos().imagen.toStdString()}))))
        << pagina.toStdString();
    EXPECT_TRUE(imagenesPdf().isEmpty());

    // No views to draw: no picture, and an older one never stands in for it.
    window_->CerrarSimulacion();
    QString motivo;
    EXPECT_TRUE(ImagenVistas(*window_->areaGrafica(), &motivo).isNull());
    EXPECT_EQ(motivo, texto(txt::SinVistas));
    std::ofstream(informe.datos().imagen.toStdString()) << "old";
    const QuickRepSimulado vacio = QuickRepSimulado::Preparar(*window_, window_.get());
    EXPECT_FALSE(fs::exists(vacio.datos().imagen.toStdString()));
    pagina = pdf(vacio);
    EXPECT_TRUE(pagina.simplified().contains(texto(txt::SinVistas))) << pagina.toStdString();
}

TEST(SimulationReportPicture, TheViewsAreTurnedAQuarterToTheLeft)
{
    QImage imagen(3, 2, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    imagen.setPixel(2, 0, qRgb(255, 0, 0)); // top right
    imagen.setPixel(0, 1, qRgb(0, 0, 255)); // bottom left
    const QImage girada = GirarCuarto(imagen);
    ASSERT_EQ(girada.size(), QSize(2, 3));
    // (x, y) goes to (y, width - 1 - x).
    EXPECT_EQ(girada.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(girada.pixel(1, 2), qRgb(0, 0, 255));
}

} // namespace
