#pragma once

#include "TModoAsistente.h"

#include <QDialog>

#include <filesystem>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace talvora::editor {

// The programming assistant: one function's description, format, picture and notes, and a numeric
// field per parameter, in one of its modes. Accepting stores the fields' texts as the entered values.
class TFormAsistenteEdit : public QDialog {
    Q_OBJECT
public:
    struct Carpetas {
        std::filesystem::path graficos; // the pictures
        std::filesystem::path control;  // the more-information documents
        std::filesystem::path registro; // the activity log's project path, empty when none
    };
    // Each field starts with its parameter's current value; the mode list is offered in insert mode
    // when there are several modes.
    TFormAsistenteEdit(std::vector<TModoAsistente> modos, size_t modo, bool insertar, Carpetas carpetas,
                       QWidget* parent = nullptr);

    size_t modo() const { return modo_; }
    const TModoAsistente& modoElegido() const { return modos_[modo_]; }

    void accept() override;

private:
    void Construir();
    void Ajustar();
    void Rechazar(size_t campo, const QString& motivo);

    std::vector<TModoAsistente> modos_;
    size_t modo_;
    Carpetas carpetas_;
    QComboBox* listaModos_ = nullptr;
    QScrollArea* contenido_;
    QLabel* motivo_ = nullptr;
    QPushButton* masInformacion_;
    std::vector<QLineEdit*> campos_;
};

} // namespace talvora::editor
