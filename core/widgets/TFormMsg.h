#pragma once

#include <QDialog>
#include <QString>

#include <exception>
#include <string>
#include <vector>

class QPushButton;

namespace talvora {

// Icon kinds of the message window: each gives the window its caption and its icon.
constexpr int IconoInformacion = 0;
constexpr int IconoAviso = 1;
constexpr int IconoError = 2;
constexpr int IconoConfirmacion = 3;
constexpr int SinIcono = 4; // neither caption nor icon

// Button kinds of the message window.
constexpr int BotonesAceptar = 0;         // OK (Esc: OK)
constexpr int BotonesAceptarCancelar = 1; // OK, Cancel (Esc: Cancel)
constexpr int BotonesSiNo = 2;            // Yes, No (Esc: No)
constexpr int BotonesSiNoCancelar = 3;    // Yes, No, Cancel (Esc: Cancel)

// What the message window returns: the pressed button.
constexpr int ResultadoAceptar = 1;
constexpr int ResultadoCancelar = 2;
constexpr int ResultadoSi = 6;
constexpr int ResultadoNo = 7;

// The program's own message window: the message's rows beside an icon, and one to three buttons of
// which the first is the default. exec() returns the pressed button's result.
class TFormMsg : public QDialog {
    Q_OBJECT
public:
    // A message row per line of `texto` (lines end at "\n\r", or at any other line break); an icon or button
    // kind out of range is taken as the first.
    TFormMsg(const QString& texto, int tipoIcono, int tipoBotones, QWidget* parent = nullptr);

    // Centred on the screen.
    void Centrar();
    // At x, 14 pixels below y, or 14 pixels above y when the window would not fit below.
    void ColocarJuntoA(int x, int y);

protected:
    void reject() override;

private:
    void AnadirBoton(const char* nombre, int texto, int resultado);

    int resultadoEsc_ = ResultadoAceptar;
    std::vector<QPushButton*> botones_;
};

// Shows the message window modally, centred on the screen, and returns the pressed button's result.
int MostrarMensaje(const QString& texto, int tipoIcono, int tipoBotones);
// The same placed at (x, y) as TFormMsg::ColocarJuntoA does (screen coordinates).
int MostrarMensaje(const QString& texto, int tipoIcono, int tipoBotones, int x, int y);
int MostrarMensaje(const std::string& texto, int tipoIcono, int tipoBotones);
int MostrarMensaje(const std::string& texto, int tipoIcono, int tipoBotones, int x, int y);

// Shows a failure that reached the command that started the work: a numbered failure by its message
// (with its arguments and detail), any other by its own text; error icon, OK button.
void MostrarExcepcion(const std::exception& error);

} // namespace talvora
