/*
 * Checks how the function tree is built from numbered texts and how an item's text gives the
 * function it inserts. Texts are read from number 1 upward until the first missing one. A text
 * starting with '*' opens a group titled without the asterisk, and any items before the first
 * group go into an untitled group. The second test loads each shipped control's language table and
 * requires a non-empty tree from it.
 */
#include "editor/ArbolFunciones.h"

#include "common/TablaTextos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace talvora;
using namespace talvora::editor;

namespace {

TEST(FunctionTree, GroupsAndItemsUpToTheFirstMissingText)
{
    const std::map<int, std::string> textos = {{1, "G04 loose"},     {2, "*Moves"}, {3, "G00 Rapid"},
                                               {4, "G1 Line"},       {5, "*Misc"},  {6, "M3 Spindle"},
                                               {8, "M30 never read"}};
    // Number 7 is missing, so reading stops there and text 8 never reaches the tree.
    const auto arbol = ArbolFunciones([&](int n) { return textos.count(n) ? textos.at(n) : std::string(); });
    ASSERT_EQ(arbol.size(), 3u);
    EXPECT_EQ(arbol[0].titulo, "");
    EXPECT_EQ(arbol[0].elementos, std::vector<std::string>{"G04 loose"});
    EXPECT_EQ(arbol[1].titulo, "Moves");
    EXPECT_EQ(arbol[1].elementos, (std::vector<std::string>{"G00 Rapid", "G1 Line"}));
    EXPECT_EQ(arbol[2].elementos, std::vector<std::string>{"M3 Spindle"});

    // The function is the item's first word, with a one-digit G or M number padded to two digits.
    // "T1" stays as it is.
    EXPECT_EQ(FuncionDeElemento("G1 Line"), "G01");
    EXPECT_EQ(FuncionDeElemento("M3 Spindle"), "M03");
    EXPECT_EQ(FuncionDeElemento("G00 Rapid"), "G00");
    EXPECT_EQ(FuncionDeElemento("T1 Tool"), "T1");
    EXPECT_EQ(FuncionDeElemento("G81"), "G81");
}

TEST(FunctionTree, EveryShippedControlHasOne)
{
    // Each control's table sits in its own folder and uses keys of the form "<control>_FUN_<n>" in
    // language 1.
    const fs::path controles = fs::path(TALVORA_TEST_DATA) / ".." / ".." / "resources" / "CONTROLS";
    for (const char* control : {"FANUC16IT", "8050T", "8025T", "8050M", "8025M"}) {
        const TablaTextos tabla = TablaTextos::Cargar(controles / control / (std::string(control) + ".sib"));
        const auto arbol =
            ArbolFunciones([&](int n) { return tabla.texto(std::string(control) + "_FUN_" + std::to_string(n), 1); });
        ASSERT_FALSE(arbol.empty()) << control;
        EXPECT_FALSE(arbol.front().titulo.empty()) << control;
        // Every group of a shipped tree must hold at least one item.
        for (const auto& grupo : arbol) EXPECT_FALSE(grupo.elementos.empty()) << control << " " << grupo.titulo;
    }
}

} // namespace
