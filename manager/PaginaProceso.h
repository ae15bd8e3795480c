#pragma once

#include "PaginaGestor.h"

class QPlainTextEdit;
class QPushButton;

namespace talvora::gestor {

// The process sheet: a text sheet edited here and rewritten on saving, with undo of the last edits; a
// PDF sheet is opened in the desktop's viewer and never touched.
class PaginaProceso : public PaginaGestor {
    Q_OBJECT
public:
    explicit PaginaProceso(QWidget* parent = nullptr);
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    void EscribirFichero(const std::filesystem::path& proyecto) const override;
    QWidget* principal() const override;

private:
    void AbrirPdf();

    QPlainTextEdit* texto_;
    QPushButton* deshacer_;
    QPushButton* abrir_;
    std::string pdf_; // the PDF sheet; empty for a text sheet
    bool cargando_ = false;
    bool cargado_ = false;
};

} // namespace talvora::gestor
