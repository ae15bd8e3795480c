#pragma once

#include "PaginaGestor.h"

#include <QImage>

#include <memory>

class QLabel;
class QPushButton;
class QSvgRenderer;

namespace talvora::gestor {

// The drawing of the part, fitted to the page and centred: SVG, PNG, JPEG, GIF or BMP. A Windows metafile,
// a missing or an unreadable drawing shows a notice instead. Another drawing can be chosen; saving makes
// it the project's drawing.
class PaginaPlano : public PaginaGestor {
    Q_OBJECT
public:
    PaginaPlano(bool configurando, bool demostracion, QWidget* parent = nullptr);
    ~PaginaPlano() override;
    void Limpiar() override;
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    void EscribirFichero(const std::filesystem::path& proyecto) const override;
    QWidget* principal() const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Mostrar(const std::filesystem::path& fichero);
    void Ajustar();
    void Elegir(const std::filesystem::path& fichero);
    void ElegirConDialogo();

    bool configurando_;
    QLabel* plano_;
    QPushButton* cambiar_;
    QImage imagen_;
    std::unique_ptr<QSvgRenderer> svg_;
    std::filesystem::path elegido_;
};

} // namespace talvora::gestor
