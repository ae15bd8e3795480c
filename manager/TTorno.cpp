/*
 * Tool lines are read into juego_, which calls repintar to repaint and emit Cambio. vista_ keeps
 * the window of tool units fitted to the figures, and estilo_ keeps the pen, brush and axes
 * setting. paintEvent and Imagen both hand these three to DibujarHerramienta.
 */
#include "TTorno.h"

#include <QPainter>

namespace talvora {

// juego_ is given repintar as its callback, so the tool set can both repaint the control and
// signal Cambio.
TTorno::TTorno(QWidget* parent) : QWidget(parent), juego_([this] { repintar(); })
{
    setObjectName("TTorno");
    resize(301, 301);
}

void TTorno::repintar()
{
    update();
    emit Cambio();
}

std::vector<std::string> TTorno::LeerLinea(const std::string& linea)
{
    std::vector<std::string> errores = juego_.LeerLinea(linea);
    // Shown once it holds a tool, on the page it belongs to; a control drawing only into images stays hidden.
    if (juego_.herramienta && parentWidget()) setVisible(true);
    return errores;
}

void TTorno::AjustarVista()
{
    vista_.Ajustar(juego_.Figuras(), width(), height());
    update();
}

void TTorno::AjustarVista(int zoom)
{
    // Figures come holder first, then the shank of a milling tool, then the cutting part.
    std::vector<FiguraHerramienta> figuras = juego_.Figuras();
    // quitar counts figures dropped from the front. Zoom 1 drops a shown holder, and zoom 0 also
    // drops a shown milling shank. For example, a mill at zoom 0 with holder and shank shown gives
    // quitar 2, so only the cutting part is fitted.
    size_t quitar = 0;
    if (zoom < 2 && juego_.porta && juego_.porta->mostrado) ++quitar;
    if (zoom == 0 && juego_.Tipo == TTipo::TipoFresa && juego_.mango && juego_.mango->mostrado) ++quitar;
    // When quitar is not below the figure count, nothing is erased and the whole set is fitted.
    if (quitar < figuras.size()) figuras.erase(figuras.begin(), figuras.begin() + static_cast<std::ptrdiff_t>(quitar));
    vista_.Ajustar(figuras, width(), height());
    update();
}

void TTorno::setPen(const QPen& pen)
{
    estilo_.marco = pen;
    update();
}

void TTorno::setBrush(const QBrush& brush)
{
    estilo_.fondo = brush;
    update();
}

void TTorno::setMinX(double valor)
{
    // Repaints only when the view accepted the value.
    if (vista_.PonerMinX(valor)) update();
}

void TTorno::setMaxX(double valor)
{
    if (vista_.PonerMaxX(valor)) update();
}

void TTorno::setMinY(double valor)
{
    if (vista_.PonerMinY(valor)) update();
}

void TTorno::setMaxY(double valor)
{
    if (vista_.PonerMaxY(valor)) update();
}

void TTorno::setCuadrante(int cuadrante)
{
    // An unchanged quadrant returns early, with no repaint and no Cambio.
    if (juego_.Cuadrante == cuadrante) return;
    juego_.Cuadrante = cuadrante;
    repintar();
}

void TTorno::setTipo(TTipo tipo)
{
    if (juego_.Tipo == tipo) return;
    juego_.Tipo = tipo;
    repintar();
}

void TTorno::setViewEje(bool ver)
{
    estilo_.ejes = ver;
    update();
}

void TTorno::setActive(bool activo)
{
    active_ = activo;
    update();
}

QImage TTorno::Imagen(QSize tamano) const
{
    QImage imagen(tamano, QImage::Format_RGB32);
    QPainter pintor(&imagen);
    // Unlike paintEvent, this draws even when the control is inactive.
    DibujarHerramienta(pintor, juego_, vista_, tamano.width(), tamano.height(), estilo_);
    return imagen;
}

void TTorno::paintEvent(QPaintEvent*)
{
    if (!active_) return;
    QPainter pintor(this);
    DibujarHerramienta(pintor, juego_, vista_, width(), height(), estilo_);
}

} // namespace talvora
