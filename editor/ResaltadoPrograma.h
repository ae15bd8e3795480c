#pragma once

#include "TablaSintaxis.h"

#include <QObject>

class QPlainTextEdit;

namespace talvora::editor {

// Colours the blocks of the edit area by the control's syntax table. A block is coloured when it comes
// into view and again when it changes, so that a long program opens without going over lines nobody
// looks at.
class ResaltadoPrograma : public QObject {
public:
    ResaltadoPrograma(QPlainTextEdit* area, TablaSintaxis tabla);

private:
    void Cambiado(int desde, int quitados, int anadidos);
    void ColorearVisibles();

    QPlainTextEdit* area_;
    TablaSintaxis tabla_;
    bool coloreando_ = false;
};

} // namespace talvora::editor
