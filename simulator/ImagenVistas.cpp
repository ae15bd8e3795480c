/*
 * Composes a picture of the graphic area as shown on screen. It takes the view rectangles from
 * DisponerVistas, the same layout PanelGrafico uses, grabs each visible view's OpenGL framebuffer,
 * frames it and paints the path overlay on top. Any failure returns a null image and writes a
 * numbered text to motivo, which must not be null.
 */
#include "ImagenVistas.h"

#include "CapaTrayectorias.h"
#include "PanelGrafico.h"
#include "TWindowPanel.h"
#include "TextosInforme.h"

#include "common/Texts.h"
#include "pipeline/DisposicionVistas.h"

#include <QOpenGLWidget>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

namespace talvora {

QImage ImagenVistas(const PanelGrafico& area, QString* motivo)
{
    const std::vector<TWindowPanel*> vistas = area.visibles();
    // An area under 8 pixels either way counts as having no views.
    if (vistas.empty() || area.width() < 8 || area.height() < 8) {
        *motivo = QString::fromStdString(TextoNumerado(txt::SinVistas));
        return {};
    }
    QImage imagen(area.size(), QImage::Format_RGB32);
    imagen.fill(area.palette().color(QPalette::Window));
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    const std::vector<RectanguloVista> sitios =
        DisponerVistas(static_cast<int>(vistas.size()), area.width(), area.height());
    // Both bounds are checked, so a layout with fewer rectangles than views draws only the views
    // that have one.
    for (size_t i = 0; i < vistas.size() && i < sitios.size(); ++i) {
        const RectanguloVista& s = sitios[i];
        const QRect marco(s.izquierda, s.arriba, s.ancho, s.alto);
        auto* motor = vistas[i]->findChild<QOpenGLWidget*>();
        // A view without an OpenGL child, or whose grab gives nothing, fails the whole picture: a
        // partial image is never returned.
        const QImage escena = motor ? motor->grabFramebuffer() : QImage();
        if (escena.isNull()) {
            *motivo = QString::fromStdString(TextoNumerado(txt::VistasSinOpenGL));
            return {};
        }
        // The frames are all drawn raised: the picture does not tell the active view.
        qDrawShadePanel(&pintor, marco, area.palette(), false, 2);
        // The inner rectangle keeps the 2-pixel shade visible; the engine picture and the overlay
        // are both scaled into it.
        const QRect dentro = marco.adjusted(2, 2, -2, -2);
        pintor.drawImage(dentro, escena);
        if (const CapaTrayectorias* capa = vistas[i]->capa(); capa && !capa->isHidden() && !capa->imagen().isNull())
            pintor.drawImage(dentro, capa->imagen());
    }
    return imagen;
}

// transformed() moves the rotated image back to the origin, so width and height swap.
QImage GirarCuarto(const QImage& imagen) { return imagen.transformed(QTransform().rotate(-90)); }

} // namespace talvora
