/*
 * Captures a shown widget and saves it as a PNG framed by a grey one-pixel border. Above the
 * picture is a blue strip with the window title in white, and the widget is hidden again before
 * the file is saved.
 */
#include "FotoVentana.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace talvora::prueba {

bool GuardarFoto(QWidget* ventana, const QString& carpeta, const QString& nombre)
{
    ventana->show();
    // A few rounds of events let layout and painting settle before grab().
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const QPixmap contenido = ventana->grab();

    // The strip is one font line tall plus 10 pixels of padding.
    const int altoTitulo = ventana->fontMetrics().height() + 10;
    QImage foto(contenido.width() + 2, contenido.height() + altoTitulo + 1, QImage::Format_RGB32);
    foto.fill(QColor(90, 90, 90));
    QPainter pintor(&foto);
    pintor.fillRect(1, 1, foto.width() - 2, altoTitulo - 1, QColor(52, 101, 164));
    pintor.setPen(Qt::white);
    pintor.setFont(ventana->font());
    pintor.drawText(QRect(8, 1, foto.width() - 16, altoTitulo - 1), Qt::AlignVCenter | Qt::AlignLeft,
                    ventana->windowTitle());
    pintor.drawPixmap(1, altoTitulo, contenido);
    pintor.end();
    ventana->hide();
    return foto.save(QDir(carpeta).filePath(nombre + ".png"));
}

} // namespace talvora::prueba
