#pragma once

#include "widgets/Informe.h"

#include <QDate>
#include <QString>

class QPainter;
class QWidget;

namespace talvora {

class TFormSimulador;

// The simulation report: one A4 page with the project, the date, the program's name or comment and the
// picture of the views, framed. The picture is read from its file each time the page is painted; when
// the file is missing the band is left out and the page says why.
class QuickRepSimulado {
public:
    struct Datos {
        QString proyecto;
        QDate fecha;
        QString comentario;
        QString imagen; // the picture file ("simulG.bmp" in the user's cache folder)
        QString motivo; // why there is no picture file, when the picture could not be made
    };

    explicit QuickRepSimulado(Datos datos) : datos_(std::move(datos)) {}

    // The report of the simulation window's project: its labels, and the picture of the views as they
    // stand, turned a quarter to the left and saved, while the small printing window is shown.
    static QuickRepSimulado Preparar(TFormSimulador& simulador, QWidget* ventana);
    // The picture file of the report, in the user's own cache folder.
    static QString FicheroImagen();

    const Datos& datos() const { return datos_; }
    Informe informe() const;
    void Pintar(QPainter& pintor) const;

private:
    Datos datos_;
};

} // namespace talvora
