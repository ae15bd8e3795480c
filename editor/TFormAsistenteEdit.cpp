/*
 * Builds the assistant dialog for one function in a chosen mode: panels for the description,
 * format and notes, an SVG picture, and a masked numeric field for each parameter. The constructor
 * creates the mode list, scroll area and buttons once, and Construir rebuilds the scrolled page
 * each time the mode changes. A VigiaCampo on each field explains a refused keystroke in the red
 * reason label, and any edit clears that label. accept checks every field against its limits and
 * whether it is required, stops at the first failure, and only when every field passes stores the
 * trimmed texts as the mode's entered values.
 */
#include "TFormAsistenteEdit.h"

#include "TextosAsistente.h"

#include "common/ActivityLog.h"
#include "common/NumerosMensaje.h"
#include "common/Texts.h"
#include "simulator/MostrarAyuda.h"
#include "simulator/PaginasAyuda.h"
#include "widgets/TEditMascara.h"
#include "widgets/TFormMsg.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

namespace talvora::editor {

namespace {

// Values past the 32nd get no field, so accept neither checks nor stores them.
constexpr int kMaximoParametros = 32;
// The height the window may take where no screen is known.
constexpr int kAltoSinPantalla = 580;
// The box the picture is scaled to fit, keeping its aspect ratio.
constexpr QSize kDibujo(360, 270);

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// Tells why the field refused a typed key: the field itself keeps its text within the limits.
class VigiaCampo : public QObject {
public:
    // Parented to the field, so it is destroyed with the field; it watches the field's events
    // through the filter installed here.
    VigiaCampo(TEditMascara* campo, TValor valor, std::function<void(const RechazoValor&)> aviso)
        : QObject(campo), campo_(campo), valor_(std::move(valor)), aviso_(std::move(aviso))
    {
        campo->installEventFilter(this);
    }
    // Always returns false, so the field still receives every key and applies its own mask; the
    // filter only produces the message that explains a refusal.
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress) return false;
        const QString tecla = static_cast<QKeyEvent*>(evento)->text();
        // Only a single printable ASCII character is judged; control keys, multi-character input
        // and non-ASCII text pass on with no message.
        if (tecla.size() != 1 || !tecla[0].isPrint() || tecla[0].unicode() > 0x7f) return false;
        const QString texto = campo_->text();
        // The typed key replaces the selection, or is inserted at the cursor when nothing is
        // selected (length 0). For example, text "12.5" with the cursor at 2 and key "7" gives
        // "127.5".
        const int inicio = campo_->hasSelectedText() ? campo_->selectionStart() : campo_->cursorPosition();
        const int largo = static_cast<int>(campo_->selectedText().size());
        const EstadoMascara estado{texto.toStdString(), campo_->cursorPosition(), inicio, largo};
        // A character the mask takes needs no explanation.
        if (PulsarCaracter(campo_->reglas(), estado, static_cast<char>(tecla[0].unicode())).aceptada) return false;
        const QString resultado = QString(texto).replace(inicio, largo, tecla);
        // The text as it would read after the key is judged against the value's limits to find the
        // reason for the refusal.
        RechazoValor rechazo = ComprobarValorParcial(valor_, resultado.toStdString());
        // When the limits find nothing wrong, the refusal is put down to a character that is not
        // numeric.
        if (rechazo.mensaje == 0) rechazo.mensaje = texto::NoNumerico;
        aviso_(rechazo);
        return false;
    }

private:
    TEditMascara* campo_;
    TValor valor_;
    std::function<void(const RechazoValor&)> aviso_;
};

// A titled group box named nombre, holding the lines joined by newlines in a mouse-selectable
// label named nombre + "Texto"; fija switches to the system fixed-width font so that format
// columns line up.
QGroupBox* Panel(int titulo, const std::vector<std::string>& lineas, const char* nombre, bool fija)
{
    auto* panel = new QGroupBox(Texto(titulo));
    panel->setObjectName(nombre);
    QStringList texto;
    for (const std::string& l : lineas) texto << QString::fromStdString(l);
    auto* etiqueta = new QLabel(texto.join('\n'), panel);
    etiqueta->setObjectName(QString(nombre) + "Texto");
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (fija) etiqueta->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    (new QVBoxLayout(panel))->addWidget(etiqueta);
    return panel;
}

// The picture drawn at its size within the place kept for it; an empty place when it cannot be read.
QLabel* Dibujo(const std::filesystem::path& fichero)
{
    auto* etiqueta = new QLabel;
    etiqueta->setObjectName("ImageDibujo");
    etiqueta->setAlignment(Qt::AlignCenter);
    // The minimum size keeps the place the same size whether or not a picture is drawn.
    etiqueta->setMinimumSize(kDibujo);
    std::error_code error;
    // A missing file, a directory or an empty path leaves the empty place; the error_code form
    // keeps the check from throwing.
    if (!std::filesystem::is_regular_file(fichero, error)) return etiqueta;
    QSvgRenderer svg(QString::fromStdString(fichero.string()));
    if (!svg.isValid()) return etiqueta;
    // For example, an 800x400 drawing becomes 360x180, and a 100x100 drawing is enlarged to
    // 270x270.
    const QSize tamano = svg.defaultSize().scaled(kDibujo, Qt::KeepAspectRatio);
    // The pixmap is made in device pixels and then marked with the ratio. At ratio 2, a 360x180
    // picture gets 720x360 pixels but shows at 360x180, sharp.
    const qreal escala = etiqueta->devicePixelRatioF();
    QPixmap imagen(tamano * escala);
    imagen.setDevicePixelRatio(escala);
    // White behind the drawing's transparent parts.
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg.render(&pintor, QRectF(QPointF(0, 0), tamano));
    // The painter is finished before the pixmap is handed to the label.
    pintor.end();
    etiqueta->setPixmap(imagen);
    return etiqueta;
}

} // namespace

// A mode index past the end falls on the last mode; for example, 5 among 3 modes gives 2.
TFormAsistenteEdit::TFormAsistenteEdit(std::vector<TModoAsistente> modos, size_t modo, bool insertar, Carpetas carpetas,
                                       QWidget* parent)
    : QDialog(parent), modos_(std::move(modos)), modo_(std::min(modo, modos_.size() - 1)),
      carpetas_(std::move(carpetas))
{
    setObjectName("FormAsistenteEdit");
    setWindowTitle(Texto(texto::TituloAsistente));
    auto* principal = new QVBoxLayout(this);
    // The mode list exists only when inserting with more than one mode; otherwise listaModos_
    // stays null.
    if (insertar && modos_.size() > 1) {
        auto* fila = new QHBoxLayout;
        fila->addWidget(new QLabel(Texto(texto::Modo), this));
        listaModos_ = new QComboBox(this);
        listaModos_->setObjectName("ComboBoxModo");
        for (const TModoAsistente& m : modos_) listaModos_->addItem(QString::fromStdString(m.nombreModo));
        listaModos_->setCurrentIndex(static_cast<int>(modo_));
        // Picking another mode rebuilds the page, and its fields start again from that mode's
        // current values.
        connect(listaModos_, &QComboBox::currentIndexChanged, this, [this](int i) {
            modo_ = static_cast<size_t>(i);
            Construir();
        });
        fila->addWidget(listaModos_, 1);
        principal->addLayout(fila);
    }
    // Holds the page that Construir builds. The horizontal bar is off because Ajustar widens the
    // area to fit the page.
    contenido_ = new QScrollArea(this);
    contenido_->setWidgetResizable(true);
    contenido_->setFrameShape(QFrame::NoFrame);
    contenido_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    principal->addWidget(contenido_, 1);

    auto* botones = new QHBoxLayout;
    masInformacion_ = new QPushButton(Texto(texto::MasInformacion), this);
    masInformacion_->setObjectName("ButtonMasInformacion");
    connect(masInformacion_, &QPushButton::clicked, this, [this] {
        // The document path is relative to the control folder; the button is hidden for modes that
        // have no document.
        const std::filesystem::path documento = carpetas_.control / modoElegido().masInformacion;
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(documento.string())));
    });
    botones->addWidget(masInformacion_);
    auto* ayuda = new QPushButton(Texto(texto::Ayuda), this);
    ayuda->setObjectName("ButtonAyuda");
    connect(ayuda, &QPushButton::clicked, this, [] { MostrarAyuda(ayuda::TemaEditor); });
    botones->addWidget(ayuda);
    botones->addStretch(1);
    auto* aceptar = new QPushButton(Texto(msg::BotonAceptar), this);
    aceptar->setObjectName("ButtonAceptar");
    // Default button, so Enter in a field runs accept.
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancelar = new QPushButton(Texto(msg::BotonCancelar), this);
    cancelar->setObjectName("ButtonCancelar");
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    principal->addLayout(botones);
    // Runs last because it needs the buttons, and sets masInformacion_'s visibility.
    Construir();
}

void TFormAsistenteEdit::Construir()
{
    const TModoAsistente& modo = modos_[modo_];
    // The mode's own title replaces the generic one set in the constructor.
    setWindowTitle(QString::fromStdString(modo.titulo));
    // Records the shown mode's title in the activity log under the project path in
    // carpetas_.registro.
    RegistrarTexto(TextoNumerado(msg::TituloAplicacion), "FormEditor", "TreeViewFun", true, carpetas_.registro,
                   modo.titulo);

    // A fresh page each time. Setting it into the scroll area at the end destroys the previous
    // page and its fields, which is why campos_ and motivo_ are filled anew here.
    auto* hoja = new QWidget;
    auto* columna = new QVBoxLayout(hoja);
    columna->setSpacing(10);
    if (!modo.descripcion.empty())
        columna->addWidget(Panel(texto::Descripcion, modo.descripcion, "PanelDescripcion", false));
    if (!modo.formato.empty()) columna->addWidget(Panel(texto::Formato, modo.formato, "PanelFormato", true));

    auto* centro = new QHBoxLayout;
    centro->setSpacing(10);
    // An empty picture name gives an empty path, which Dibujo turns into an empty place.
    centro->addWidget(Dibujo(modo.dibujo.empty() ? std::filesystem::path() : carpetas_.graficos / modo.dibujo), 0,
                      Qt::AlignCenter);
    auto* parametros = new QGroupBox(Texto(texto::Parametros));
    parametros->setObjectName("PanelParametros");
    auto* rejilla = new QGridLayout(parametros);
    // The old pointers refer to fields on the page about to be replaced.
    campos_.clear();
    const size_t cuantos = std::min<size_t>(modo.valores.size(), kMaximoParametros);
    for (size_t k = 0; k < cuantos; ++k) {
        const TValor& valor = modo.valores[k];
        // One-based, for the object names Label1, EditMascara1 and so on.
        const int n = static_cast<int>(k) + 1;
        auto* etiqueta = new QLabel(QString::fromStdString(NombreParaMensaje(modo, k)), parametros);
        etiqueta->setObjectName(QString("Label%1").arg(n));
        auto* campo = new TEditMascara(parametros);
        campo->setObjectName(QString("EditMascara%1").arg(n));
        campo->setDigEnt(valor.digitosEnteros);
        campo->setDigDec(valor.digitosDecimales);
        // Sign 2 allows only positive values; any other value allows both signs.
        campo->setSigno(valor.signo == 2 ? TSigno::posi : TSigno::ambos);
        campo->setText(QString::fromStdString(valor.actual));
        const std::string nombre = NombreParaMensaje(modo, k);
        // k is captured so that Rechazar returns focus to this same field, and the message names
        // its parameter.
        new VigiaCampo(campo, valor, [this, k, nombre](const RechazoValor& r) {
            Rechazar(k, QString::fromStdString(Mensaje(r.mensaje, {nombre, r.limite})));
        });
        connect(campo, &QLineEdit::textEdited, this, [this] { motivo_->clear(); });
        // The label's mnemonic moves focus to its field.
        etiqueta->setBuddy(campo);
        rejilla->addWidget(etiqueta, static_cast<int>(k), 0);
        rejilla->addWidget(campo, static_cast<int>(k), 1);
        campos_.push_back(campo);
    }
    motivo_ = new QLabel(parametros);
    motivo_->setObjectName("LabelMotivo");
    motivo_->setWordWrap(true);
    motivo_->setStyleSheet("color: #b00000");
    // The reason row spans both columns below the last field; the stretch row under it keeps the
    // fields at the top.
    rejilla->addWidget(motivo_, static_cast<int>(cuantos), 0, 1, 2);
    rejilla->setRowStretch(static_cast<int>(cuantos) + 1, 1);
    centro->addWidget(parametros, 1);
    columna->addLayout(centro);

    if (!modo.notas.empty()) columna->addWidget(Panel(texto::Notas, modo.notas, "PanelNotas", false));
    columna->addStretch(1);
    contenido_->setWidget(hoja);
    masInformacion_->setVisible(!modo.masInformacion.empty());
    if (!campos_.empty()) campos_.front()->setFocus();
    Ajustar();
}

// As large as the content while the screen has room for it (its title bar left free), centred on the
// screen; beyond that the content scrolls.
void TFormAsistenteEdit::Ajustar()
{
    // The page's width plus a vertical bar's width, so that a bar appearing never needs horizontal
    // scrolling.
    QWidget* hoja = contenido_->widget();
    const QSize hint = hoja->sizeHint();
    contenido_->setMinimumWidth(hint.width() + contenido_->verticalScrollBar()->sizeHint().width());
    const QScreen* pantalla = screen();
    // With no screen known, a 1024-wide area at the origin is assumed.
    const QRect zona = pantalla ? pantalla->availableGeometry() : QRect(0, 0, 1024, kAltoSinPantalla);
    const int altoMaximo = zona.height() - style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The dialog's height outside the scroll area: the mode row, the buttons and the margins.
    const int resto = sizeHint().height() - contenido_->sizeHint().height();
    // The content's own height, capped so that the dialog fits, and never below 0. For example,
    // with altoMaximo 1000 and resto 80, a 600 page gets 600 and a 1200 page gets 920, with the
    // remainder scrolling.
    contenido_->setMinimumHeight(std::max(0, std::min(hint.height(), altoMaximo - resto)));
    adjustSize();
    // adjustSize can still exceed the screen, so the height is capped again.
    resize(width(), std::min(height(), altoMaximo));
    move(zona.x() + (zona.width() - width()) / 2, zona.y() + (zona.height() - height()) / 2);
}

// Shows the reason and returns focus to field k; an index past the fields only shows the text.
void TFormAsistenteEdit::Rechazar(size_t campo, const QString& motivo)
{
    motivo_->setText(motivo);
    if (campo < campos_.size()) campos_[campo]->setFocus();
}

// Two passes, so a failure leaves every stored value untouched and exec only reports Accepted once
// all fields are stored.
void TFormAsistenteEdit::accept()
{
    TModoAsistente& modo = modos_[modo_];
    for (size_t k = 0; k < campos_.size(); ++k) {
        const std::string texto = campos_[k]->text().trimmed().toStdString();
        const std::string nombre = NombreParaMensaje(modo, k);
        if (const RechazoValor r = ComprobarValor(modo.valores[k], texto); r.mensaje != 0) {
            Rechazar(k, QString::fromStdString(Mensaje(r.mensaje, {nombre, r.limite})));
            return;
        }
        // A field that is within its limits but empty and required is refused with a message box.
        if (texto.empty() && modo.valores[k].requerido) {
            campos_[k]->setFocus();
            MostrarMensaje(QString::fromStdString(Mensaje(texto::FaltaObligatorio, {nombre})), IconoAviso,
                           BotonesAceptar);
            // Focus is set again after the message box closes, since the box holds focus while
            // open.
            campos_[k]->setFocus();
            return;
        }
    }
    // Trimmed, so " 12 " is stored as "12".
    for (size_t k = 0; k < campos_.size(); ++k)
        modo.valores[k].introducido = campos_[k]->text().trimmed().toStdString();
    QDialog::accept();
}

} // namespace talvora::editor
