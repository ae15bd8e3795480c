#include "IconosMain.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <map>

namespace talvora {

namespace {

// Draws a glyph (letters or a shape) at any size, so the icon stays sharp on HiDPI screens.
class IconoGlifo : public QIconEngine {
public:
    IconoGlifo(QString glifo, QColor color) : glifo_(std::move(glifo)), color_(color) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode modo, QIcon::State estado) override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QColor fondo = modo == QIcon::Disabled ? QColor(190, 190, 190) : color_;
        if (estado == QIcon::On) fondo = fondo.darker(130);
        const QRectF caja =
            QRectF(r).adjusted(r.width() * 0.06, r.height() * 0.06, -r.width() * 0.06, -r.height() * 0.06);
        p->setPen(Qt::NoPen);
        p->setBrush(fondo);
        p->drawRoundedRect(caja, r.width() * 0.18, r.height() * 0.18);
        QFont fuente = p->font();
        fuente.setBold(true);
        fuente.setPixelSize(std::max(6, static_cast<int>(r.height() * (glifo_.size() > 2 ? 0.36 : 0.5))));
        p->setFont(fuente);
        p->setPen(Qt::white);
        p->drawText(caja, Qt::AlignCenter, glifo_);
        p->restore();
    }
    QPixmap pixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado) override
    {
        return scaledPixmap(tamano, modo, estado, 1.0);
    }
    QPixmap scaledPixmap(const QSize& tamano, QIcon::Mode modo, QIcon::State estado, qreal escala) override
    {
        QPixmap imagen(tamano * escala);
        imagen.setDevicePixelRatio(escala);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        paint(&p, QRect(QPoint(0, 0), tamano), modo, estado);
        return imagen;
    }
    QIconEngine* clone() const override { return new IconoGlifo(glifo_, color_); }

private:
    QString glifo_;
    QColor color_;
};

struct Glifo {
    const char* texto;
    QColor color;
};

} // namespace

QIcon IconoAccion(const QString& accion, const QStyle* estilo)
{
    static const std::map<QString, QStyle::StandardPixmap> estandar = {
        {"actNuevo", QStyle::SP_FileIcon},
        {"actAbrir", QStyle::SP_DialogOpenButton},
        {"actGuardar", QStyle::SP_DialogSaveButton},
        {"actBorrar", QStyle::SP_TrashIcon},
        {"actCerrar", QStyle::SP_DialogCloseButton},
        {"actMarcha", QStyle::SP_MediaPlay},
        {"actParo", QStyle::SP_MediaPause},
        {"actAbortar", QStyle::SP_MediaStop},
        {"actMarchaDeLinea", QStyle::SP_MediaSkipForward},
        {"actPararPaso", QStyle::SP_MediaSeekForward},
        {"actAyuda", QStyle::SP_DialogHelpButton},
        {"actAcerca", QStyle::SP_MessageBoxInformation},
        {"actSalir", QStyle::SP_DialogCancelButton},
        {"actPreferencias", QStyle::SP_FileDialogDetailedView},
        {"actEditor", QStyle::SP_FileDialogContentsView},
        {"actGestor", QStyle::SP_FileDialogInfoView},
        {"actImprimir", QStyle::SP_FileDialogListView},
        {"actVerErrores", QStyle::SP_MessageBoxWarning},
    };
    static const QColor azul(52, 101, 164), verde(78, 154, 6), gris(85, 87, 83), naranja(206, 92, 0);
    static const std::map<QString, Glifo> glifos = {
        {"actVista1", {"1", azul}},
        {"actVista2", {"2", azul}},
        {"actVista3", {"3", azul}},
        {"actVista4", {"4", azul}},
        {"actVistaNumerica", {"123", azul}},
        {"actZoomMas", {"+", gris}},
        {"actZoomMenos", {"\u2212", gris}},
        {"actZoomVentana", {"[ ]", gris}},
        {"actZoomInicial", {"1:1", gris}},
        {"actAxis3D", {"3D", gris}},
        {"actAxisXY", {"XY", gris}},
        {"actAxisXZ", {"XZ", gris}},
        {"actAxisYZ", {"YZ", gris}},
        {"actAxis", {"xyz", gris}},
        {"actLight", {"\u2600", naranja}},
        {"actTryR", {"R", verde}},
        {"actTryT", {"T", verde}},
        {"actSeccion34", {"\u00be", gris}},
        {"actSeccionPlano", {"\u2215", gris}},
        {"actTransparente", {"\u25cc", gris}},
        {"actPorta", {"\u2293", gris}},
        {"actInspeccion", {"?", gris}},
        {"actPararNada", {"\u2014", naranja}},
        {"actPararColision", {"\u2736", naranja}},
        {"actPararHerramienta", {"T", naranja}},
        {"actPararM00", {"M0", naranja}},
        {"actPararM01", {"M1", naranja}},
        {"actVelocidadAlta", {"A", azul}},
        {"actVelocidadMedia", {"M", azul}},
        {"actVelocidadBaja", {"B", azul}},
        {"actColorTRY", {"\u25a0", verde}},
        {"actColorHerramientas", {"\u25a0", naranja}},
        {"actColorFondo", {"\u25a0", gris}},
        {"actMail", {"@", azul}},
        {"Plano", {"\u25e7", gris}},
    };
    if (auto it = estandar.find(accion); it != estandar.end()) return estilo->standardIcon(it->second);
    if (auto it = glifos.find(accion); it != glifos.end())
        return QIcon(new IconoGlifo(QString::fromUtf8(it->second.texto), it->second.color));
    return {};
}

QIcon IconoPrograma() { return QIcon(new IconoGlifo("T", QColor(36, 63, 102))); }

} // namespace talvora
