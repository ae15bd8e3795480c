#pragma once

#include <QColor>
#include <QDialog>

class QFrame;

namespace talvora {

// The colours of the path overlays: the theoretical and the real path, each shown on a panel with a
// button that opens the colour chooser. The colours count only when the dialog is accepted.
class TFormColor : public QDialog {
    Q_OBJECT
public:
    TFormColor(const QColor& teorica, const QColor& real, QWidget* parent = nullptr);

    QColor teorica() const;
    QColor real() const;

private:
    QFrame* panel(const char* nombre, const QColor& color);
    void elegir(QFrame* panel);

    QFrame* panelTeorica_;
    QFrame* panelReal_;
};

} // namespace talvora
