#include "InstanciaUnica.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace talvora {

namespace {
constexpr int kEsperaMs = 2000;
}

InstanciaUnica::InstanciaUnica(QString nombre, QObject* parent) : QObject(parent), nombre_(std::move(nombre)) {}

bool InstanciaUnica::EntregarAPrimera(const QString& proyecto) const
{
    QLocalSocket socket;
    socket.connectToServer(nombre_);
    if (!socket.waitForConnected(kEsperaMs)) return false;
    socket.write(proyecto.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kEsperaMs)) return false;
    // The first program closes the connection once it has read the line.
    socket.waitForDisconnected(kEsperaMs);
    return true;
}

bool InstanciaUnica::Escuchar()
{
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!servidor_->listen(nombre_)) {
        // Nobody answered EntregarAPrimera: the socket is a leftover of a program that crashed.
        QLocalServer::removeServer(nombre_);
        if (!servidor_->listen(nombre_)) return false;
    }
    connect(servidor_, &QLocalServer::newConnection, this, &InstanciaUnica::Aceptar);
    return true;
}

void InstanciaUnica::Aceptar()
{
    while (QLocalSocket* socket = servidor_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto leer = [this, socket] {
            if (!socket->canReadLine()) return;
            QByteArray linea = socket->readLine();
            linea.chop(1);
            socket->disconnectFromServer();
            emit proyectoRecibido(QString::fromUtf8(linea));
        };
        connect(socket, &QLocalSocket::readyRead, this, leer);
        leer(); // the line may have arrived with the connection
    }
}

} // namespace talvora
