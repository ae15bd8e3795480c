#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace talvora {

// One TLV per user: the first start listens on a local socket; a later start hands it its project
// path (possibly empty) and ends.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    explicit InstanciaUnica(QString nombre, QObject* parent = nullptr);

    // True when a running TLV took `proyecto`; this start then ends.
    bool EntregarAPrimera(const QString& proyecto) const;
    // Listens for later starts; a socket left by a program that ended without closing it is replaced.
    bool Escuchar();

signals:
    // A later start asked to come to the front and open `proyecto` (empty: just come to the front).
    void proyectoRecibido(const QString& proyecto);

private:
    void Aceptar();

    QString nombre_;
    QLocalServer* servidor_ = nullptr;
};

} // namespace talvora
