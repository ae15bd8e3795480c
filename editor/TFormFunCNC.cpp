/*
 * Builds the floating function tree. The constructor creates the tree, fills it from the control's
 * language file through ArbolFunciones, and places it at the default position. Each function item
 * keeps its function word in Qt::UserRole; Elegir emits funcionElegida only for items with a
 * non-empty word, reached by double-click or, through the event filter, by Return and Enter.
 * Escape emits volverAlTexto, and show and hide events emit visibilidadCambiada so the editor's
 * menu check can follow.
 */
#include "TFormFunCNC.h"

#include "ArbolFunciones.h"
#include "TextosEditor.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/TablaTextos.h"
#include "common/Texts.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace talvora::editor {

TFormFunCNC::TFormFunCNC(const std::string& control, const std::filesystem::path& idioma, QWidget* parent)
    : QDialog(parent, Qt::Tool), arbol_(new QTreeWidget(this))
{
    setObjectName("FormFunCNC");
    setWindowTitle(QString::fromStdString(TextoNumerado(texto::TituloFunciones)));
    // Shown beside the editor, it leaves the keyboard to the text.
    setAttribute(Qt::WA_ShowWithoutActivating);
    arbol_->setObjectName("TreeViewFun");
    arbol_->setHeaderHidden(true);
    arbol_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(arbol_);
    Llenar(control, idioma);
    // Double-click and Enter choose, whatever the desktop's single-click setting.
    connect(arbol_, &QTreeWidget::itemDoubleClicked, this, &TFormFunCNC::Elegir);
    arbol_->installEventFilter(this);
    // The default placement applies until the editor calls Colocar with the saved one.
    Colocar(PosicionInicial());
}

void TFormFunCNC::Llenar(const std::string& control, const std::filesystem::path& idioma)
{
    // If loading fails, the tree holds a single warning item. It is enabled but not selectable and
    // has no UserRole data, so choosing it does nothing.
    std::optional<TablaTextos> tabla;
    try {
        tabla = TablaTextos::Cargar(idioma);
    } catch (const FileError&) {
        // Said in the window itself: the editor opens without a message to answer.
        auto* aviso = new QTreeWidgetItem(arbol_);
        aviso->setText(0, QString::fromStdString(Mensaje(msg::IdiomaControlFalta) + " " + idioma.string()));
        aviso->setFlags(Qt::ItemIsEnabled);
        return;
    }
    const int lengua = IdiomaActivo();
    const auto grupos = ArbolFunciones([&](int n) {
        // For control "C" and n 3 the key is "C_FUN_3".
        const std::string clave = control + "_FUN_" + std::to_string(n);
        // A text missing in the active language falls back to the first.
        std::string t = tabla->texto(clave, lengua);
        return t.empty() ? tabla->texto(clave, 1) : t;
    });
    for (const GrupoFunciones& grupo : grupos) {
        QTreeWidgetItem* padre = nullptr;
        // Items of a group with an empty title go straight to the top level.
        if (!grupo.titulo.empty()) {
            padre = new QTreeWidgetItem(arbol_);
            padre->setText(0, QString::fromStdString(grupo.titulo));
        }
        for (const std::string& e : grupo.elementos) {
            auto* elemento = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(arbol_);
            elemento->setText(0, QString::fromStdString(e));
            elemento->setData(0, Qt::UserRole, QString::fromStdString(FuncionDeElemento(e)));
        }
    }
}

PosicionVentana TFormFunCNC::PosicionInicial()
{
    const QRect pantalla = QGuiApplication::primaryScreen()->availableGeometry();
    // On a 700-high screen the height is min(460, 560) = 460; on 500 it is 360. The window sits 24
    // in from the right edge and 90 below the top.
    const int ancho = 300, alto = std::min(460, pantalla.height() - 140);
    return {pantalla.right() - ancho - 24, pantalla.top() + 90, ancho, alto, true};
}

PosicionVentana TFormFunCNC::posicion() const { return {x(), y(), width(), height(), isVisible()}; }

void TFormFunCNC::Colocar(const PosicionVentana& p)
{
    move(p.left, p.top);
    resize(p.width, p.height);
}

void TFormFunCNC::Elegir(QTreeWidgetItem* elemento)
{
    // Group headers carry no function word, so choosing them emits nothing.
    const QString funcion = elemento ? elemento->data(0, Qt::UserRole).toString() : QString();
    if (!funcion.isEmpty()) emit funcionElegida(funcion);
}

bool TFormFunCNC::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == arbol_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Elegir(arbol_->currentItem());
            // Returning true keeps the tree and the dialog from handling Enter again.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormFunCNC::keyPressEvent(QKeyEvent* evento)
{
    // Escape never reaches QDialog::keyPressEvent, which would reject and close the window.
    if (evento->key() == Qt::Key_Escape) {
        emit volverAlTexto();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TFormFunCNC::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    emit visibilidadCambiada(true);
}

void TFormFunCNC::hideEvent(QHideEvent* evento)
{
    QDialog::hideEvent(evento);
    emit visibilidadCambiada(false);
}

} // namespace talvora::editor
