#pragma once

#include "ListadoPrograma.h"

#include "widgets/Informe.h"

#include <QDate>
#include <QString>

#include <string>
#include <vector>

class QPainter;

namespace talvora::editor {

// The printed listing of a program: on every page a framed header with the program's path, the date,
// the emblem and the program's internal name; the title on the first page; then the program's lines,
// one row each, a line too wide for its row going on in rows of 80 characters.
class TFormImpProgCN {
public:
    struct Datos {
        QString programa; // the program's path
        QDate fecha;
        QString nombre;                  // the internal name, from the program as saved
        std::vector<std::string> lineas; // the lines as the edit area shows them, saved or not
    };

    // The listing of `lineas` for the program at `programa`, saved with the control's `porciento`.
    static Datos Preparar(const QString& programa, int porciento, std::vector<std::string> lineas);

    explicit TFormImpProgCN(Datos datos);

    const Datos& datos() const { return datos_; }
    const std::vector<FilaListado>& filas() const { return filas_; }
    int paginas() const { return static_cast<int>(paginas_.size()); }
    // The report: its title is the title's caption followed by the program's file name.
    Informe informe() const;
    void Pintar(QPainter& pintor, int pagina) const;

private:
    Datos datos_;
    std::vector<FilaListado> filas_;
    std::vector<PaginaListado> paginas_;
};

} // namespace talvora::editor
