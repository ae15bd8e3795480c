#pragma once

#include "NombreInterno.h"

#include <QDialog>

class QLineEdit;

namespace talvora::editor {

// Edits the program's internal name in the control's format: digits only, or any characters, up to
// its length.
class TFormNombre : public QDialog {
    Q_OBJECT
public:
    TFormNombre(const std::string& nombre, const FormatoNombre& formato, QWidget* parent = nullptr);
    // The name as the header will hold it; nullopt when the entry does not fit the format.
    std::optional<std::string> nombre() const;

private:
    FormatoNombre formato_;
    QLineEdit* campo_;
};

} // namespace talvora::editor
