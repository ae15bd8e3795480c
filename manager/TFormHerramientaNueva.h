#pragma once

#include <QDialog>

#include <optional>
#include <utility>

namespace talvora {
class TEditMascara;
}

namespace talvora::gestor {

// "Herramienta nueva": asks for the tool number and corrector of a new tool, two digits each.
class TFormHerramientaNueva : public QDialog {
    Q_OBJECT
public:
    explicit TFormHerramientaNueva(QWidget* parent = nullptr);

    // The number and corrector accepted, or nothing when cancelled.
    static std::optional<std::pair<int, int>> Pedir(QWidget* parent);

    void accept() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TEditMascara* numero_;
    TEditMascara* corrector_;
};

// Both texts filled with a value from 0 to 99.
std::optional<std::pair<int, int>> IdentidadNueva(const std::string& numero, const std::string& corrector);

} // namespace talvora::gestor
