/*
 * A frame holds one TWindowPanel for view indice and fills it with zero margins, so only the
 * frame's 2-pixel line surrounds the drawing surface. setActive switches the panel style between
 * sunken (active) and raised.
 */
#include "TVista.h"

#include "TWindowPanel.h"

#include <QVBoxLayout>

namespace talvora {

TVista::TVista(TNSEE_PDR& motor, int indice, QWidget* parent) : QFrame(parent)
{
    setObjectName(QString("Vista%1").arg(indice));
    setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0); // the frame's own 2 pixels
    panel_ = new TWindowPanel(motor, indice, this);
    layout->addWidget(panel_);
    setActive(false);
}

void TVista::setActive(bool activa)
{
    activa_ = activa;
    setFrameStyle(QFrame::Panel | (activa ? QFrame::Sunken : QFrame::Raised));
}

} // namespace talvora
