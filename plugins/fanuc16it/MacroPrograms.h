#pragma once

#include <span>
#include <string_view>

namespace talvora::fanuc {

// The programs the multiple-repetitive cycles run, written in the calculator's parametric dialect:
// one numbered block per line, a comment after ";". Programs of one group are loaded together, one
// after the other, so that a block range of one may use blocks of its partners.
std::string_view macroProgramText(int number);

// The numbers of the programs loaded together with `number`, in loading order (it among them).
std::span<const int> macroProgramGroup(int number);

} // namespace talvora::fanuc
