#pragma once

#include <QFrame>

namespace talvora {

// The numeric view: the position of the tool in large figures, as displayed and from the work origin.
// It takes the graphic area's place when the user asks for it.
class PanelNumerico : public QFrame {
    Q_OBJECT
public:
    explicit PanelNumerico(QWidget* parent = nullptr);

    // A lathe job has no Y.
    void FijarTorno(bool torno);
};

} // namespace talvora
