#pragma once

// The numbered texts of the help requests.
namespace talvora::txt {

constexpr int AyudaNoEncontrada = 820200;
constexpr int AyudaSinNavegador = 820201;

} // namespace talvora::txt
