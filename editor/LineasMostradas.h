#pragma once

#include <map>
#include <string>
#include <vector>

namespace talvora::editor {

// The program's lines as a text widget can show them, and back. A byte that is not part of valid UTF-8,
// and a control character other than the tab, is shown as the replacement mark U+FFFD; a shown line
// that still reads as it was shown gets its original bytes back on saving, so a file that is not text
// is written back unchanged where it was not edited.
class LineasMostradas {
public:
    explicit LineasMostradas(const std::vector<std::string>& lineas);

    const std::vector<std::string>& mostradas() const { return mostradas_; }

    // The bytes to save for the edited lines: each line still as shown takes the bytes of a loaded line
    // that was shown so, in order, each loaded line once; every other line is saved as it is.
    std::vector<std::string> Bytes(std::vector<std::string> editadas) const;

private:
    std::vector<std::string> mostradas_;
    // Shown text holding the mark -> the loaded lines shown as it, in file order.
    std::map<std::string, std::vector<std::string>> originales_;
};

// The text with every byte that is not valid UTF-8, and every control character but the tab, replaced by U+FFFD.
std::string TextoMostrable(const std::string& bytes);

} // namespace talvora::editor
