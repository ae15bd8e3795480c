#pragma once

#include "TablaSintaxis.h"

#include <QSyntaxHighlighter>

namespace talvora::editor {

// Colours the blocks of the edit area by the control's syntax table.
class ResaltadoPrograma : public QSyntaxHighlighter {
public:
    ResaltadoPrograma(QTextDocument* documento, TablaSintaxis tabla);

protected:
    void highlightBlock(const QString& texto) override;

private:
    TablaSintaxis tabla_;
};

} // namespace talvora::editor
