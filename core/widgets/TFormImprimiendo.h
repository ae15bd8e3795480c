#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace talvora {

// The small "printing" window shown while a report is being built; its label blinks while it is shown.
class TFormImprimiendo : public QWidget {
    Q_OBJECT
public:
    explicit TFormImprimiendo(QWidget* parent = nullptr);

    QLabel* etiqueta() const { return etiqueta_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* etiqueta_;
    QTimer* parpadeo_;
};

} // namespace talvora
