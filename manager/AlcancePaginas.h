#pragma once

namespace talvora::gestor {

// The manager's pages by number, as callers name them in the hand-over file.
enum Pagina : int {
    PaginaPlano = 1,
    PaginaProceso = 2,
    PaginaPrograma = 3,
    PaginaMaquina = 4,
    PaginaBruto = 5,
    PaginaHerramientas = 6,
    PaginaOrigenes = 7,
    PaginaComunicacion = 8,
    PaginaNotas = 9,
};

// Which pages a call works on: "Pagina" -1 or 0 all of them, 1 to 9 that one alone, anything else none
// (the tabs stay as designed and nothing is cleared, loaded, validated or stored).
class AlcancePaginas {
public:
    explicit AlcancePaginas(int pagina) : pagina_(pagina) {}
    bool todas() const { return pagina_ == -1 || pagina_ == 0; }
    bool unica() const { return pagina_ >= PaginaPlano && pagina_ <= PaginaNotas; }
    bool incluye(int pagina) const { return todas() || pagina_ == pagina; }
    int pagina() const { return pagina_; }

private:
    int pagina_;
};

} // namespace talvora::gestor
