/*
 * Builds the message box by hand. The constructor adds the buttons of the chosen set, places the
 * icon, one label per text row and the buttons at fixed positions computed from the font metrics,
 * and fixes the window size. MostrarMensaje creates the box over the active window, centres it on
 * the screen or puts it next to a given point, and returns the result of exec, which each button
 * sets through done with its own code; Escape and closing give the set's escape result through
 * reject. MostrarExcepcion shows any exception as an error box.
 */
#include "TFormMsg.h"

#include "AjustarFuente.h"

#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Texts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace talvora {

namespace {

constexpr int kMargen = 12;           // around the icon and below the buttons
constexpr int kAnchoIcono = 32;       // the icon; its panel is the icon with a margin on each side
constexpr int kAnchoBotonMinimo = 75; // the buttons' width when their texts are short
constexpr int kSeparacionMensaje = 16;
constexpr int kDistanciaPunto = 14; // between the point given and the window's edge

// For each icon type, the number of its caption text and the standard style pixmap shown.
struct Aspecto {
    int caption;
    QStyle::StandardPixmap icono;
};

Aspecto AspectoDe(int tipoIcono)
{
    switch (tipoIcono) {
    case IconoAviso: return {msg::TituloAviso, QStyle::SP_MessageBoxWarning};
    case IconoError: return {msg::TituloError, QStyle::SP_MessageBoxCritical};
    case IconoConfirmacion: return {msg::TituloConfirmacion, QStyle::SP_MessageBoxQuestion};
    // Any other value, SinIcono included, gets the information look; the caption of SinIcono is
    // never used, because the constructor then sets no title.
    default: return {msg::TituloInformacion, QStyle::SP_MessageBoxInformation};
    }
}

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

QScreen* PantallaEn(const QPoint& punto)
{
    QScreen* screen = QGuiApplication::screenAt(punto);
    // Falls back to the primary screen when the point lies on no screen.
    return screen ? screen : QGuiApplication::primaryScreen();
}

std::vector<QString> Filas(const QString& texto)
{
    // The messages break their lines with "\n\r"; a text that breaks them otherwise (a detail from a file or
    // another program) gets a row per line as well, since a row is one line high.
    static const QRegularExpression salto(QStringLiteral("\n\r|\r\n|\n|\r"));
    std::vector<QString> filas;
    // Each row is trimmed; an empty text still gives one empty row, so the box keeps one row's
    // height.
    for (const QString& fila : texto.split(salto)) filas.push_back(fila.trimmed());
    return filas;
}

} // namespace

TFormMsg::TFormMsg(const QString& texto, int tipoIcono, int tipoBotones, QWidget* parent) : QDialog(parent)
{
    setObjectName("FormMsg");
    // The font is adjusted before the metrics are taken below, so widths are measured in the
    // family shown.
    AjustarFuente(this);
    // Without an icon the window keeps an empty title.
    if (tipoIcono != SinIcono) setWindowTitle(Texto(AspectoDe(tipoIcono).caption));

    switch (tipoBotones) {
    case BotonesAceptarCancelar:
        AnadirBoton("BotonAceptar", msg::BotonAceptar, ResultadoAceptar);
        AnadirBoton("BotonCancelar", msg::BotonCancelar, ResultadoCancelar);
        // resultadoEsc_ is what Escape and closing return: Cancel where the set has it, otherwise
        // No or Aceptar.
        resultadoEsc_ = ResultadoCancelar;
        break;
    case BotonesSiNo:
        AnadirBoton("BotonSi", msg::BotonSi, ResultadoSi);
        AnadirBoton("BotonNo", msg::BotonNo, ResultadoNo);
        resultadoEsc_ = ResultadoNo;
        break;
    case BotonesSiNoCancelar:
        AnadirBoton("BotonSi", msg::BotonSi, ResultadoSi);
        AnadirBoton("BotonNo", msg::BotonNo, ResultadoNo);
        AnadirBoton("BotonCancelar", msg::BotonCancelar, ResultadoCancelar);
        resultadoEsc_ = ResultadoCancelar;
        break;
    default:
        AnadirBoton("BotonAceptar", msg::BotonAceptar, ResultadoAceptar);
        resultadoEsc_ = ResultadoAceptar;
        break;
    }

    // The panel is 32 + 2 × 12 = 56 pixels, reserved even when no icon is shown.
    const int panelIcono = kAnchoIcono + 2 * kMargen;
    if (tipoIcono != SinIcono) {
        auto* icono = new QLabel(this);
        icono->setObjectName("Icono");
        icono->setPixmap(style()->standardIcon(AspectoDe(tipoIcono).icono, nullptr, this).pixmap(kAnchoIcono));
        icono->setGeometry(kMargen, kSeparacionMensaje, kAnchoIcono, kAnchoIcono);
    }

    const QFontMetrics metrics(font());
    const std::vector<QString> filas = Filas(texto);
    int anchoTexto = 0;
    // The text width is that of the widest row.
    for (const QString& fila : filas) anchoTexto = std::max(anchoTexto, metrics.horizontalAdvance(fila));

    int anchoBoton = kAnchoBotonMinimo;
    int altoBoton = 0;
    for (QPushButton* boton : botones_) {
        // Every button gets the width and height of the largest one, and at least 75 pixels of
        // width.
        anchoBoton = std::max(anchoBoton, boton->sizeHint().width());
        altoBoton = std::max(altoBoton, boton->sizeHint().height());
    }
    const int n = static_cast<int>(botones_.size());
    // With one 75-pixel button this is 75 + 39 + 15 = 129.
    const int sitioBotones = n * anchoBoton + 39 + 15 * n; // w + 54, 2w + 69, 3w + 84
    // With one short button and a 200-pixel text, the width is 56 + max(250, 129) = 306.
    const int ancho = panelIcono + std::max(anchoTexto + 50, sitioBotones);

    // The rows beside the icon, centred on it when they are lower than it.
    const int altoFila = metrics.height();
    const int altoFilas = altoFila * static_cast<int>(filas.size());
    const int altoMensaje = std::max(altoFilas, tipoIcono == SinIcono ? 0 : kAnchoIcono);
    // One 16-pixel row beside the 32-pixel icon starts at 16 + (32 − 16) / 2 = 24; rows taller
    // than the icon start at 16.
    int y = kSeparacionMensaje + (altoMensaje - altoFilas) / 2;
    for (size_t i = 0; i < filas.size(); ++i, y += altoFila) {
        auto* etiqueta = new QLabel(filas[i], this);
        etiqueta->setObjectName(QString("Fila%1").arg(i + 1));
        etiqueta->setTextFormat(Qt::PlainText);
        // Each label is 25 pixels wider than the widest row.
        etiqueta->setGeometry(panelIcono, y, anchoTexto + 25, altoFila);
    }
    const int yBotones = kSeparacionMensaje + altoMensaje + kSeparacionMensaje;

    // The buttons spread evenly over the window's width.
    const int hueco = (ancho - n * anchoBoton) / (n + 1);
    // Equal gaps before, between and after the buttons: width 306 with two 75-pixel buttons gives
    // (306 − 150) / 3 = 52, so the buttons sit at 52 and 179.
    for (int i = 0; i < n; ++i)
        botones_[static_cast<size_t>(i)]->setGeometry(hueco + i * (anchoBoton + hueco), yBotones, anchoBoton,
                                                      altoBoton);
    // The height ends one margin below the buttons, and the user cannot resize the window.
    setFixedSize(ancho, yBotones + altoBoton + kMargen);
    // The first button of each set is the default and has the focus, so Enter gives Aceptar or Si.
    botones_.front()->setDefault(true);
    botones_.front()->setFocus();
}

void TFormMsg::AnadirBoton(const char* nombre, int texto, int resultado)
{
    auto* boton = new QPushButton(Texto(texto), this);
    boton->setObjectName(nombre);
    // done ends exec and makes this button's result code its return value.
    connect(boton, &QPushButton::clicked, this, [this, resultado] { done(resultado); });
    botones_.push_back(boton);
}

// Escape and the close button come through reject, so they return resultadoEsc_ rather than
// QDialog::Rejected.
void TFormMsg::reject() { done(resultadoEsc_); }

void TFormMsg::Centrar()
{
    // The screen is that of the parent's top window, else the primary one; the box is centred on
    // that screen's free area, not on the parent.
    const QWidget* referencia = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = referencia && referencia->screen() ? referencia->screen() : QGuiApplication::primaryScreen();
    const QRect zona = screen->availableGeometry();
    move(zona.center() - QPoint(width() / 2, height() / 2));
}

void TFormMsg::ColocarJuntoA(int x, int y)
{
    const QRect zona = PantallaEn(QPoint(x, y))->availableGeometry();
    const int debajo = y + kDistanciaPunto;
    // The window goes 14 pixels below the point when it fits above the screen's bottom, otherwise
    // it ends 14 pixels above it. With y = 1000, a height of 150 and a bottom of 1039, 1014 + 149
    // = 1163 does not fit, so the window moves to 1000 − 14 − 150 = 836. x is used as given.
    move(x, debajo + height() - 1 <= zona.bottom() ? debajo : y - kDistanciaPunto - height());
}

int MostrarMensaje(const QString& texto, int tipoIcono, int tipoBotones)
{
    TFormMsg ventana(texto, tipoIcono, tipoBotones, QApplication::activeWindow());
    ventana.Centrar();
    // Returns the result code set by done.
    return ventana.exec();
}

int MostrarMensaje(const QString& texto, int tipoIcono, int tipoBotones, int x, int y)
{
    TFormMsg ventana(texto, tipoIcono, tipoBotones, QApplication::activeWindow());
    ventana.ColocarJuntoA(x, y);
    return ventana.exec();
}

int MostrarMensaje(const std::string& texto, int tipoIcono, int tipoBotones)
{
    return MostrarMensaje(QString::fromStdString(texto), tipoIcono, tipoBotones);
}

int MostrarMensaje(const std::string& texto, int tipoIcono, int tipoBotones, int x, int y)
{
    return MostrarMensaje(QString::fromStdString(texto), tipoIcono, tipoBotones, x, y);
}

void MostrarExcepcion(const std::exception& error)
{
    // A NumberedError shows its numbered message text; any other exception shows what().
    const auto* numerado = dynamic_cast<const NumberedError*>(&error);
    MostrarMensaje(numerado ? TextoMensaje(*numerado) : std::string(error.what()), IconoError, BotonesAceptar);
}

} // namespace talvora
