/*
 * Declares the two text pages, one showing the program read only and one editing the notes, each
 * with a single plain-text editor as its main widget.
 */
#pragma once

#include "PaginaGestor.h"

class QPlainTextEdit;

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
    // Made by the page and parented to it.
    QPlainTextEdit* texto_;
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
    // Up while Limpiar or Cargar fills the editor, so those changes are not reported.
    bool cargando_ = false;
};

} // namespace talvora::gestor
