#pragma once

#include "PaginaGestor.h"

class QPlainTextEdit;
class QPushButton;

namespace talvora::gestor {

// The CNC program, read only.
class PaginaPrograma : public PaginaGestor {
    Q_OBJECT
public:
    explicit PaginaPrograma(QWidget* parent = nullptr);
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    QWidget* principal() const override;

private:
    QPlainTextEdit* texto_;
};

// The process sheet: a text sheet edited here and written back on saving, or a PDF sheet opened in the
// desktop's viewer.
class PaginaProceso : public PaginaGestor {
    Q_OBJECT
public:
    explicit PaginaProceso(QWidget* parent = nullptr);
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    void EscribirFichero(const std::filesystem::path& proyecto) const override;
    QWidget* principal() const override;

private:
    QPlainTextEdit* texto_;
    QPushButton* abrir_;
    std::filesystem::path pdf_;
    bool cargando_ = false;
};

// The project's notes, free text.
class PaginaNotas : public PaginaGestor {
    Q_OBJECT
public:
    explicit PaginaNotas(QWidget* parent = nullptr);
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    void Almacenar(TPRJ& prj) const override;
    QWidget* principal() const override;

private:
    QPlainTextEdit* texto_;
    bool cargando_ = false;
};

} // namespace talvora::gestor
