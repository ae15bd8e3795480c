#pragma once

#include <QImage>
#include <QString>

namespace talvora {

class PanelGrafico;

// The picture of the graphic area as it stands: each shown view's last engine picture with its path
// overlay on top, in its place as the views are arranged, each in a raised frame. A null image when
// there is nothing to draw or a view cannot give its picture; `motivo` then says why.
QImage ImagenVistas(const PanelGrafico& area, QString* motivo);

// `imagen` turned a quarter to the left: pixel (x, y) goes to (y, width - 1 - x).
QImage GirarCuarto(const QImage& imagen);

} // namespace talvora
