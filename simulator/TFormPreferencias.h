#pragma once

#include <QDialog>

#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

namespace talvora {

// The preferences dialog of TLV: start behaviour, cyclic simulation, working folders, mail settings,
// activity log and language, from and to the user's TLV.ini. OK refuses a folder that does not exist or
// cannot be written; otherwise it writes every key, switches the activity log at once and stores the
// chosen language's name. Cancel changes nothing.
class TFormPreferencias : public QDialog {
    Q_OBJECT
public:
    explicit TFormPreferencias(QWidget* parent = nullptr);

    // The chosen language's index in the language file (1-based).
    int idioma() const;

    void accept() override;

private:
    QLineEdit* carpeta(const char* nombre, int titulo, QGridLayout* rejilla, int fila);
    void ElegirCarpeta(QLineEdit* campo);

    QCheckBox* autoArranque_ = nullptr;
    QCheckBox* autoEditor_ = nullptr;
    QCheckBox* simulacion_ = nullptr;
    QCheckBox* registro_ = nullptr;
    QLineEdit* proyectos_ = nullptr;
    QLineEdit* iso_ = nullptr;
    QLineEdit* librerias_ = nullptr;
    QLineEdit* plantillas_ = nullptr;
    QLineEdit* smtp_ = nullptr;
    QLineEdit* from_ = nullptr;
    QComboBox* idioma_ = nullptr;
};

} // namespace talvora
