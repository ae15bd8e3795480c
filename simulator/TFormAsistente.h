#pragma once

#include <QDialog>

#include <filesystem>

class QListWidget;
class QRadioButton;
class QTabWidget;

namespace talvora {

// The start assistant: create a project from a template of one of the machine kinds, or open an
// existing project. A machine kind's page is shown only when its templates folder exists.
class TFormAsistente : public QDialog {
    Q_OBJECT
public:
    enum class Resultado { Cancelado, Abrir, Nuevo };

    explicit TFormAsistente(const std::filesystem::path& carpetaPlantillas, QWidget* parent = nullptr);

    Resultado resultado() const { return resultado_; }
    // The chosen template, for Nuevo.
    std::filesystem::path plantilla() const;

    void accept() override;

private:
    void AnadirPagina(const std::filesystem::path& carpeta, int textoCarpeta, int textoPagina, const char* nombre);
    void Actualizar();

    QRadioButton* nuevo_ = nullptr;
    QRadioButton* abrir_ = nullptr;
    QTabWidget* paginas_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    Resultado resultado_ = Resultado::Cancelado;
};

} // namespace talvora
