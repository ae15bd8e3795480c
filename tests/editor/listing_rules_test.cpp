// The program listing's rows and pages, without a window.
#include "editor/ListadoPrograma.h"

#include <gtest/gtest.h>

using namespace talvora::editor;

namespace {

// A row fits when it has at most `ancho` characters (bytes: the cases are ASCII but for the accent case).
auto CabenHasta(std::size_t ancho)
{
    return [ancho](std::string_view texto) { return texto.size() <= ancho; };
}

TEST(ListingRows, ALineThatDoesNotFitGoesOnInRowsOf80Characters)
{
    const std::string larga(200, 'X');
    const std::string justa(90, 'Y');
    const auto filas = FilasListado({"N10 G90", larga, "", justa, "N20 M30"}, CabenHasta(90));
    const std::vector<FilaListado> esperadas = {
        {0, 0, "N10 G90"},
        {1, 0, larga.substr(0, 80)},
        {1, 80, larga.substr(80, 80)},
        {1, 160, larga.substr(160)},
        {2, 0, ""},
        // Wider than 80 characters, but it fits: one row.
        {3, 0, justa},
        {4, 0, "N20 M30"},
    };
    EXPECT_EQ(filas, esperadas);
}

TEST(ListingRows, EdgesOfTheCut)
{
    // A rest of 80 characters or fewer ends the line even when it is too wide: never an empty extra row.
    EXPECT_EQ(FilasListado({std::string(160, 'A')}, CabenHasta(10)),
              (std::vector<FilaListado>{{0, 0, std::string(80, 'A')}, {0, 80, std::string(80, 'A')}}));
    // Characters, not bytes: the accented letters are never cut in two.
    std::string acentos;
    for (int i = 0; i < 85; ++i) acentos += "\xC3\xA1"; // a with an acute accent
    const auto filas = FilasListado({acentos}, CabenHasta(0));
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].texto, acentos.substr(0, 160));
    EXPECT_EQ(filas[1], (FilaListado{0, 80, acentos.substr(160)}));
    EXPECT_TRUE(FilasListado({}, CabenHasta(80)).empty());
}

TEST(ListingPages, TheFirstPageHoldsFewerRowsThanTheOthers)
{
    const struct {
        std::size_t filas;
        std::vector<PaginaListado> paginas;
    } casos[] = {
        {0, {{0, 0}}},
        {10, {{0, 10}}},
        {40, {{0, 40}}},
        {41, {{0, 40}, {40, 1}}},
        {140, {{0, 40}, {40, 50}, {90, 50}}},
        {141, {{0, 40}, {40, 50}, {90, 50}, {140, 1}}},
    };
    for (const auto& caso : casos) EXPECT_EQ(PaginarListado(caso.filas, 40, 50), caso.paginas) << caso.filas;
}

} // namespace
