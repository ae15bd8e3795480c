/*
 * Turns F1 and Shift+F1 pressed in any widget into help requests. The event filter works out the
 * context through ContextoPedido, claims the key, and hands the request to a zero-delay timer.
 * That timer closes any open popup menus and then shows either the window-help message or the page
 * for the context.
 */
#include "PeticionesAyuda.h"

#include "PaginasAyuda.h"
#include "common/Texts.h"
#include "widgets/TFormMsg.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>

namespace talvora {

// A window-help request is answered with an information message that has only an OK button.
void MostrarAyudaVentana() { MostrarMensaje(QString("Mensaje HELP_WM_HELP"), IconoInformacion, BotonesAceptar); }

PeticionesAyuda::PeticionesAyuda(QObject* parent) : QObject(parent) {}

std::optional<int> PeticionesAyuda::ContextoPedido(const QWidget* foco)
{
    if (!foco) return std::nullopt;
    if (auto* menu = qobject_cast<const QMenu*>(foco)) {
        const QAction* accion = menu->activeAction();
        // A highlighted action carrying a "Tag" property gives that page; a menu with no active
        // action, or an action without a Tag, gives the contents page.
        return accion && accion->property("Tag").isValid() ? accion->property("Tag").toInt() : ayuda::Contenido;
    }
    const QWidget* ventana = foco->window();
    // Nothing is returned for the main window, so the key reaches its own help command.
    if (qobject_cast<const QMainWindow*>(ventana)) return std::nullopt;
    return ContextoDeVentana(ventana->objectName().toStdString());
}

bool PeticionesAyuda::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress && evento->type() != QEvent::ShortcutOverride) return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() != Qt::Key_F1 || !objeto->isWidgetType()) return false;
    // The keypad flag is masked off so that it cannot stop the exact comparisons below from
    // matching.
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    std::optional<int> contexto;
    if (modificadores == Qt::ShiftModifier)
        contexto = -1;
    else if (modificadores == Qt::NoModifier)
        contexto = ContextoPedido(static_cast<QWidget*>(objeto));
    // F1 with Ctrl or Alt, or in the main window, is not claimed at all.
    if (!contexto) return false;
    // Taken here, so that no shortcut of the window behind answers it.
    evento->accept();
    // Claiming ShortcutOverride only makes the real KeyPress follow. The request is made once, on
    // that KeyPress; autorepeats of a held key are swallowed without opening anything.
    if (evento->type() == QEvent::ShortcutOverride || tecla->isAutoRepeat()) return true;
    // Out of the key's delivery first: the page or the message may open a window.
    QTimer::singleShot(0, this, [pedido = *contexto] {
        // The loop stops when a popup refuses to close, so it cannot spin on the same menu
        // forever.
        for (QWidget* menu = QApplication::activePopupWidget(); menu && menu->close();)
            menu = QApplication::activePopupWidget();
        if (pedido < 0)
            MostrarAyudaVentana();
        else
            MostrarAyuda(pedido);
    });
    return true;
}

} // namespace talvora
