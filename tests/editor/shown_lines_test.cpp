#include "editor/LineasMostradas.h"

#include <gtest/gtest.h>

using namespace talvora::editor;

namespace {

const std::string kMarca = "\xEF\xBF\xBD";

TEST(ShownLines, BytesThatAreNotTextShowAsTheReplacementMark)
{
    const struct {
        std::string bytes, mostrado;
    } casos[] = {
        {"G1 X1\t;ok", "G1 X1\t;ok"},
        {"; caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "; caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"; caf\xe9", "; caf" + kMarca},
        {std::string("\0\x01\r\x7f", 4), kMarca + kMarca + kMarca + kMarca},
        {"\xc0\xaf", kMarca + kMarca},                           // overlong
        {"\xed\xa0\x80", kMarca + kMarca + kMarca},              // surrogate
        {"\xe2\x82", kMarca + kMarca},                           // cut short
        {"\xf4\x90\x80\x80", kMarca + kMarca + kMarca + kMarca}, // beyond U+10FFFF
    };
    for (const auto& caso : casos) EXPECT_EQ(TextoMostrable(caso.bytes), caso.mostrado) << caso.bytes;
}

TEST(ShownLines, UneditedLinesGetTheirBytesBackWhereverTheyMoved)
{
    const std::vector<std::string> cargadas = {"%\xff",       "G1 ;caf\xe9",           "G2", std::string("\0bin", 4),
                                               "G1 ;caf\xe8", "; " + kMarca + " typed"};
    const LineasMostradas lineas(cargadas);
    EXPECT_EQ(lineas.Bytes(lineas.mostradas()), cargadas);

    // A line removed above, one edited, the two lines shown alike keep their own bytes in order, and a
    // line typed with the mark beyond the loaded ones stays as typed.
    std::vector<std::string> editadas = lineas.mostradas();
    editadas.erase(editadas.begin());
    editadas[1] = "G2 X5";
    editadas.push_back(editadas[0]);
    EXPECT_EQ(lineas.Bytes(editadas),
              (std::vector<std::string>{"G1 ;caf\xe9", "G2 X5", std::string("\0bin", 4), "G1 ;caf\xe8",
                                        "; " + kMarca + " typed", "G1 ;caf" + kMarca}));
}

} // namespace
