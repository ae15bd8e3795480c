/*
 * Builds a frameless, application-modal window holding a raised frame with one bold label at 1.4
 * times its font's point size. A 500 ms timer toggles the label's visibility; showEvent makes the
 * label visible and starts the timer, and hideEvent stops it, so the blinking runs only while the
 * window is shown and each showing starts with the text visible.
 */
#include "TFormImprimiendo.h"

#include "TextosPreview.h"
#include "common/Texts.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace talvora {

TFormImprimiendo::TFormImprimiendo(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), etiqueta_(new QLabel(this)), parpadeo_(new QTimer(this))
{
    setObjectName("FormImprimiendo");
    // While shown, the window blocks input to every other window of the program.
    setWindowModality(Qt::ApplicationModal);
    auto* marco = new QFrame(this);
    marco->setFrameStyle(QFrame::Panel | QFrame::Raised);
    marco->setLineWidth(2);
    auto* dentro = new QVBoxLayout(marco);
    dentro->setContentsMargins(36, 20, 36, 20);
    etiqueta_->setObjectName("LabelImprimiendo");
    etiqueta_->setText(QString::fromStdString(TextoNumerado(txt::Imprimiendo)));
    QFont fuente = etiqueta_->font();
    fuente.setBold(true);
    fuente.setPointSizeF(fuente.pointSizeF() * 1.4);
    etiqueta_->setFont(fuente);
    etiqueta_->setAlignment(Qt::AlignCenter);
    dentro->addWidget(etiqueta_);
    auto* fuera = new QVBoxLayout(this);
    fuera->setContentsMargins(0, 0, 0, 0);
    fuera->addWidget(marco);
    // The label is hidden and shown again, keeping its place.
    QSizePolicy politica = etiqueta_->sizePolicy();
    // Without this, hiding the label would let the layout shrink and the window change size on
    // each blink.
    politica.setRetainSizeWhenHidden(true);
    etiqueta_->setSizePolicy(politica);
    parpadeo_->setInterval(500);
    connect(parpadeo_, &QTimer::timeout, this, [this] { etiqueta_->setVisible(!etiqueta_->isVisible()); });
}

void TFormImprimiendo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    etiqueta_->setVisible(true);
    parpadeo_->start();
}

void TFormImprimiendo::hideEvent(QHideEvent* event)
{
    // The timer is stopped before the hide is handled, so no toggle is left running for a hidden
    // window.
    parpadeo_->stop();
    QWidget::hideEvent(event);
}

} // namespace talvora
