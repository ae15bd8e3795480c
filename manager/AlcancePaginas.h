#pragma once

namespace talvora::gestor {

// The manager's pages by number, as callers name them in the hand-over file.
namespace pagina {
enum : int {
    Plano = 1,
    Proceso = 2,
    Programa = 3,
    Maquina = 4,
    Bruto = 5,
    Herramientas = 6,
    Origenes = 7,
    Comunicacion = 8,
    Notas = 9,
};
} // namespace pagina

// Which pages a call works on: "Pagina" -1 or 0 all of them, 1 to 9 that one alone, anything else none
// (the tabs stay as designed and nothing is cleared, loaded, validated or stored).
class AlcancePaginas {
public:
    explicit AlcancePaginas(int pagina) : pagina_(pagina) {}
    bool todas() const { return pagina_ == -1 || pagina_ == 0; }
    bool unica() const { return pagina_ >= pagina::Plano && pagina_ <= pagina::Notas; }
    bool incluye(int pagina) const { return todas() || pagina_ == pagina; }
    int pagina() const { return pagina_; }

private:
    int pagina_;
};

} // namespace talvora::gestor
