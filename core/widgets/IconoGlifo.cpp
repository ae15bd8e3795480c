/*
 * Builds icons whose engine draws a glyph on request, so nothing is painted until a size is asked
 * for. QIcon asks MotorGlifo for a pixmap at a size and device scale; scaledPixmap makes a
 * transparent image of that many device pixels and hands it to paint, which draws the rounded
 * square and the glyph in logical coordinates. The engine holds only the glyph and its colour,
 * which is all clone needs to copy.
 */
#include "IconoGlifo.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace talvora {

namespace {

// Draws a glyph (letters or a shape) at any size, so the icon stays sharp on HiDPI screens.
class MotorGlifo : public QIconEngine {
public:
    MotorGlifo(QString glifo, QColor color) : glifo_(std::move(glifo)), color_(color) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode modo, QIcon::State estado) override
    {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // Disabled mode swaps the colour for a fixed light grey; the On state then darkens
        // whichever colour was chosen, by a factor of 130.
        QColor fondo = modo == QIcon::Disabled ? QColor(190, 190, 190) : color_;
        if (estado == QIcon::On) fondo = fondo.darker(130);
        // A 6% inset on each side; for a 32-pixel icon that leaves about 1.9 pixels of transparent
        // edge.
        const QRectF caja =
            QRectF(r).adjusted(r.width() * 0.06, r.height() * 0.06, -r.width() * 0.06, -r.height() * 0.06);
        p->setPen(Qt::NoPen);
        p->setBrush(fondo);
        p->drawRoundedRect(caja, r.width() * 0.18, r.height() * 0.18);
        QFont fuente = p->font();
        fuente.setBold(true);
        // Glyphs of more than two characters get 36% of the height instead of half, never below 6
        // pixels: at 32 pixels high "T" gets 16 and "ABC" gets 11 (32 × 0.36 = 11.52).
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
        // The image has tamano × escala device pixels, but paint is given the logical rectangle;
        // the device pixel ratio makes the painter scale up by escala.
        QPixmap imagen(tamano * escala);
        imagen.setDevicePixelRatio(escala);
        imagen.fill(Qt::transparent);
        QPainter p(&imagen);
        paint(&p, QRect(QPoint(0, 0), tamano), modo, estado);
        return imagen;
    }
    QIconEngine* clone() const override { return new MotorGlifo(glifo_, color_); }

private:
    QString glifo_;
    QColor color_;
};

} // namespace

// The QIcon takes ownership of the engine created here.
QIcon IconoGlifo(const QString& glifo, const QColor& color) { return QIcon(new MotorGlifo(glifo, color)); }

QIcon IconoPrograma() { return IconoGlifo("T", QColor(36, 63, 102)); }

} // namespace talvora
