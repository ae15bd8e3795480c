#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace talvora::fanuc {

// One word of a block: an address letter and the text of its value, or an assignment Pn=value.
// (No member initializers: a block's word array is filled as it is parsed, not cleared first.)
struct Word {
    char letter;      // 'X', 'G'...; '=' for an assignment
    bool incremental; // XU and ZW
    bool used;
    int parameter;          // destination of an assignment, -1 for other words
    std::string_view value; // "20.5", "-P3", "(P1+2)", "10.12.3", "LOOP"
};

// The words of a block in the order written. Words are marked used as the block is worked through;
// what is left decides the form of the move.
struct Block {
    static constexpr size_t MaxWords = 48;
    std::array<Word, MaxWords> words;
    size_t count = 0;

    Word* begin() { return words.data(); }
    Word* end() { return words.data() + count; }
    // The first word of the letter not used yet.
    Word* find(char letter);
    bool has(char letter) { return find(letter) != nullptr; }
};

// The G codes of a block, in the order written.
struct GCodes {
    static constexpr size_t Max = 16;
    std::array<int, Max> codes{};
    size_t count = 0;

    const int* begin() const { return codes.data(); }
    const int* end() const { return codes.data() + count; }
    size_t size() const { return count; }
    bool holds(int code) const
    {
        for (int c : *this)
            if (c == code) return true;
        return false;
    }
};

// Splits the text of a block (without its leading N number) into words. Returns 0 or the error code
// (150 for a character or word that is not allowed).
int parseBlock(std::string_view body, Block& block);

} // namespace talvora::fanuc
