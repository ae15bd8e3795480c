// The editor's listing commands: the program as the edit area shows it, previewed or printed.
#include "AreaEdicion.h"
#include "TFormEditor.h"
#include "TFormImpProgCN.h"

#include "widgets/TFormPreview.h"

#include <QPointer>
#include <QPrinterInfo>

namespace talvora::editor {

TFormImpProgCN TFormEditor::Listado() const
{
    std::vector<std::string> lineas;
    for (const QString& linea : area_->toPlainText().split('\n')) lineas.push_back(linea.toStdString());
    return TFormImpProgCN(
        TFormImpProgCN::Preparar(QString::fromStdString(entrega_.programa), control_.porciento, std::move(lineas)));
}

void TFormEditor::PrevisualizarListado()
{
    // The floating tool windows would stand over the preview: they are hidden while it is shown.
    std::vector<QPointer<QWidget>> ocultas;
    for (QWidget* ventana : findChildren<QWidget*>())
        if (ventana->isWindow() && ventana->isVisible()) {
            ocultas.emplace_back(ventana);
            ventana->hide();
        }
    TFormPreview vista(Listado().informe(), QPrinterInfo::defaultPrinter(), this);
    vista.exec();
    for (const QPointer<QWidget>& ventana : ocultas)
        if (ventana) ventana->show();
}

void TFormEditor::ImprimirListado() { ImprimirEnImpresora(Listado().informe(), QPrinterInfo::defaultPrinter()); }

} // namespace talvora::editor
