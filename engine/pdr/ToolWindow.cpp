/*
 * Accepts the close so the window goes away, then tells the owner through onClosed when one is
 * set.
 */
#include "ToolWindow.h"

#include <QCloseEvent>

namespace talvora::pdr {

ToolWindow::ToolWindow(QWidget* owner, const QString& title) : QWidget(owner, Qt::Tool) { setWindowTitle(title); }

void ToolWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (onClosed) onClosed();
}

} // namespace talvora::pdr
