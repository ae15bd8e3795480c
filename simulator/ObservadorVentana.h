#pragma once

#include "pipeline/ObservadorSesion.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace talvora {

// Passes what the session reports to the simulation window as signals. The session may report from
// a worker thread (an opening or a rebuild); the signals then reach the window queued, on its own
// thread, in the order they were raised.
class ObservadorVentana : public QObject, public ObservadorSesion {
    Q_OBJECT
public:
    using QObject::QObject;

    void CambioEstado(EstadoSesion estado) override { emit cambioEstado(static_cast<int>(estado)); }
    void Paso(PasoApertura paso) override { emit pasoApertura(static_cast<int>(paso)); }
    void Calculando(const ProgresoCalculo& progreso) override { emit calculando(progreso.bloques, progreso.linea); }
    void Informe(const InformeEstado&, const SeguimientoEstado*) override { emit informe(); }
    void SegundoProgreso(int valor) override { emit segundoProgreso(valor); }
    void EventoMotor(int evento, const std::string& texto) override
    {
        emit eventoMotor(evento, QString::fromStdString(texto));
    }
    void Aviso(const std::string& texto) override { emit aviso(QString::fromStdString(texto)); }
    void ErroresPrograma(const std::string& titulo, const std::vector<std::string>& lineas) override
    {
        QStringList list;
        for (const std::string& line : lineas) list << QString::fromStdString(line);
        emit erroresPrograma(QString::fromStdString(titulo), list);
    }

signals:
    void cambioEstado(int estado);
    void pasoApertura(int paso);
    void calculando(int bloques, int linea);
    void informe();
    void segundoProgreso(int valor);
    void eventoMotor(int evento, const QString& texto);
    void aviso(const QString& texto);
    void erroresPrograma(const QString& titulo, const QStringList& lineas);
};

} // namespace talvora
