#pragma once

#include "common/ReglasMascara.h"

#include <QLineEdit>

namespace talvora {

// The single-line number edit: typed, pasted and dropped text keeps the shape of a number with at
// most `DigEnt` integer and `DigDec` decimal digits and the allowed sign; the text is never
// reformatted. A new edit holds "0".
class TEditMascara : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditMascara(QWidget* parent = nullptr);

    int DigEnt() const { return reglas_.DigEnt; }
    int DigDec() const { return reglas_.DigDec; }
    TSigno Signo() const { return reglas_.Signo; }
    TSeparator Separator() const { return separator_; }
    void setDigEnt(int digitos) { reglas_.DigEnt = digitos; }
    void setDigDec(int digitos) { reglas_.DigDec = digitos; }
    void setSigno(TSigno signo) { reglas_.Signo = signo; }
    void setSeparator(TSeparator separator);

    const ReglasMascara& reglas() const { return reglas_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    EstadoMascara estado() const;
    bool pegarPermitido(const QString& texto) const;

    ReglasMascara reglas_;
    TSeparator separator_ = TSeparator::Punto;
};

} // namespace talvora
