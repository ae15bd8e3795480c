#pragma once

#include "Informe.h"

#include <QDialog>
#include <QPrinterInfo>

#include <memory>

class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace talvora {

// The report preview: the report's pages one at a time, fitted to the window or zoomed, with the page
// counter, printing (on the printer given, or the one chosen in the set-up), and the report saved as
// PDF or a saved one opened in the desktop's viewer.
class TFormPreview : public QDialog {
    Q_OBJECT
public:
    TFormPreview(Informe informe, QPrinterInfo impresora, QWidget* parent = nullptr);
    ~TFormPreview() override;

    int pagina() const { return pagina_; }
    void IrAPagina(int pagina);
    // Width of the pictured page in pixels.
    int anchoPagina() const { return ancho_; }
    // Writes the report to `fichero` as PDF (".pdf" added when it has no extension); tells the user
    // when it cannot.
    bool Guardar(QString fichero);
    // Prints the report; tells the user when there is no printer or printing fails.
    bool Imprimir();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Ajuste { Pagina, Ancho, Margenes, Libre };

    QToolButton* boton(const char* nombre, int pista, const QIcon& icono);
    void ajustar(Ajuste ajuste);
    void zoom(double factor);
    void mostrar();
    void configurar();
    void abrirGuardado();
    void pedirFichero();

    Informe informe_;
    QPrinterInfo impresora_;
    std::unique_ptr<QPrinter> configurada_;
    int pagina_ = 1;
    int ancho_ = 600;
    Ajuste ajuste_ = Ajuste::Pagina;
    QScrollArea* area_;
    QLabel* hoja_;
    QLabel* contador_;
    QToolButton* primera_ = nullptr;
    QToolButton* anterior_ = nullptr;
    QToolButton* siguiente_ = nullptr;
    QToolButton* ultima_ = nullptr;
};

// Prints `informe` on `impresora`, telling the user in the message window when there is no such
// printer or printing fails.
bool ImprimirEnImpresora(const Informe& informe, const QPrinterInfo& impresora);

} // namespace talvora
