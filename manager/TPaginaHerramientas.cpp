/*
 * Edits the tool list of one machine kind, mill or lathe as fixed by tipo_, with a list widget,
 * identity and parameter fields, and a TTorno drawing borrowed into the page. The drawing owns the
 * edited JuegoHerramienta. Activar attaches it, and CargarLineas fills lista_ from the project.
 * Selecting a row reads its line into the drawing (Mostrar) and copies the values into the fields
 * (Rellenar). Edits flow back through PasarValores, PasarMango or PasarPorta, GuardarEnEntrada
 * writes the set as a line into lista_ at actual_, and Confirmar commits the identity through
 * lista_.Confirmar while Editado keeps a single undo step.
 */
#include "TPaginaHerramientas.h"

#include "BibliotecaHerramientas.h"
#include "DialogoFichero.h"
#include "NombreHerramienta.h"
#include "TFormHerramientaNueva.h"
#include "TTorno.h"
#include "TextosHerramientas.h"

#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"
#include "simulator/MostrarAyuda.h"
#include "simulator/PaginasAyuda.h"
#include "widgets/AplicarConfiguracion.h"
#include "widgets/TEditMascara.h"
#include "widgets/TFormMsg.h"
#include "widgets/TextosNumerados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace talvora::gestor {

namespace fs = std::filesystem;

namespace {

// Looks up a numbered text as a QString; used for the lathe parameter captions.
QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

struct TipoLista {
    int codigo;
    const char* tipo;
};
// Each row pairs the code stored as combo item data with the type name the tool line uses;
// TipoElegido and ElegirTipo convert between them through these tables.
constexpr TipoLista kTiposFresa[] = {{100, "FLAT"},    {101, "BALL"},   {102, "BULL"},
                                     {103, "DRILL"},   {104, "RADIUS"}, {105, "SPHERE"},
                                     {106, "CHAMFER"}, {107, "DOVE"},   {108, "TAPPER_BALL"}};
constexpr TipoLista kTiposTorno[] = {{130, "DIAMOND"},   {131, "TRIANGLE"},    {132, "SQUARE"},   {133, "PENTAGONAL"},
                                     {134, "HEXAGONAL"}, {135, "BALL_GROOVE"}, {136, "GROOVING"}, {137, "BUTTON"},
                                     {138, "THREAD"},    {139, "LTH-DRILL"}};
// Mill holder types in the order of the holder combo, so a combo index maps straight to a name in
// PasarPorta and Rellenar.
constexpr const char* kPortasFresa[] = {"FLAT", "BALL", "BULL", "CHAMFER"};

// The captions of the four lathe parameters by type; 0 hides the parameter.
struct ParametrosTorno {
    const char* tipo;
    int textos[4];
};
// Each row gives caption numbers for parametros_ 0 to 3 of one lathe type; e.g. TRIANGLE has 0 at
// indexes 1 and 3, so only the first and third fields show.
constexpr ParametrosTorno kParametrosTorno[] = {
    {"DIAMOND", {20414, 0, 20419, 20420}},  {"TRIANGLE", {20414, 0, 20419, 0}},  {"SQUARE", {20414, 0, 20419, 0}},
    {"PENTAGONAL", {20414, 0, 20419, 0}},   {"HEXAGONAL", {20414, 0, 20419, 0}}, {"BALL_GROOVE", {20416, 20417, 0, 0}},
    {"GROOVING", {20416, 20417, 0, 20420}}, {"BUTTON", {0, 20417, 0, 0}},        {"THREAD", {20416, 0, 20419, 20420}},
    {"LTH-DRILL", {20415, 20417, 0, 20420}}};

const ParametrosTorno& ParametrosDe(const std::string& tipo)
{
    for (const ParametrosTorno& p : kParametrosTorno)
        if (tipo == p.tipo) return p;
    // An unknown type falls back to the first row, so callers always receive a valid entry.
    return kParametrosTorno[0];
}

// True when tipo equals any of the listed names.
bool Es(const std::string& tipo, std::initializer_list<const char*> tipos)
{
    for (const char* t : tipos)
        if (tipo == t) return true;
    return false;
}

} // namespace

TPaginaHerramientas::TPaginaHerramientas(TTipo tipo, QWidget* parent)
    : PaginaGestor(pagina::Herramientas, parent), tipo_(tipo), listaHtas_(new QListWidget(this)),
      panelDibujo_(new QWidget(this))
{
    setObjectName(esTorno() ? "TabHtasTorno" : "TabHtasFresa");
    auto* fila = new QHBoxLayout(this);
    auto* columna = new QVBoxLayout;
    listaHtas_->setObjectName("ListaHtas");
    listaHtas_->setMinimumWidth(220);
    auto* grupoLista = ConTexto(new QGroupBox(this), esTorno() ? 20423 : 20314);
    (new QVBoxLayout(grupoLista))->addWidget(listaHtas_);
    columna->addWidget(grupoLista, 1);
    CrearBotones(columna);
    fila->addLayout(columna);
    CrearEditor();
    panelDibujo_->setObjectName("PanelDibujo");
    // Fixed size, because Activar sizes the drawing to this panel.
    panelDibujo_->setFixedSize(301, 301);
    auto* columnaDibujo = new QVBoxLayout;
    columnaDibujo->addWidget(panelDibujo_);
    columnaDibujo->addStretch();
    fila->addLayout(columnaDibujo);
    fila->addStretch();
    // Only user moves to another row load an entry. Seleccionar and RellenarLista block the list's
    // signals, and the row already shown is not reloaded.
    connect(listaHtas_, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0 && fila != actual_) Seleccionar(fila);
    });
}

void TPaginaHerramientas::CrearBotones(QVBoxLayout* columna)
{
    // Button captions are consecutive numbers from a base that depends on the kind; Deshacer uses
    // its own text.
    const int base = esTorno() ? 20430 : 20320;
    auto boton = [&](const char* nombre, int texto, void (TPaginaHerramientas::*orden)()) {
        auto* b = ConTexto(new QPushButton(this), texto);
        b->setObjectName(nombre);
        b->setProperty("Tag", 1);
        connect(b, &QPushButton::clicked, this, [this, b, orden] {
            // Every click is logged, even when the command does not run because the page is not in
            // normal mode.
            emit Registrar(b->objectName(), {});
            if (normal_) (this->*orden)();
        });
        columna->addWidget(b);
        return b;
    };
    anadir_ = boton("BtnAnadir", base, &TPaginaHerramientas::Anadir);
    borrar_ = boton("BtnBorrar", base + 1, &TPaginaHerramientas::Borrar);
    zoomBoton_ = boton("BtnZoom", base + 2, &TPaginaHerramientas::Zoom);
    abrirBiblioteca_ = boton("BtnAbrirLibreria", base + 3, &TPaginaHerramientas::AbrirBiblioteca);
    guardarBiblioteca_ = boton("BtnSalvarLibreria", base + 4, &TPaginaHerramientas::GuardarBiblioteca);
    boton("BtnDeshacer", texto::Deshacer, &TPaginaHerramientas::Deshacer);
    boton("BtnAyuda", base + 5, &TPaginaHerramientas::Ayuda);
}

TPaginaHerramientas::Campo TPaginaHerramientas::CrearCampo(const char* nombre, int texto, bool conSigno,
                                                           int digitosEnteros, int decimales)
{
    // The label's buddy is the edit. Each typed change goes to ParametroCambiado, which decides
    // from the edit which part of the tool set it feeds.
    Campo campo{new TEditMascara(this), ConTexto(new QLabel(this), texto)};
    campo.edit->setObjectName(nombre);
    campo.edit->setDigEnt(digitosEnteros);
    campo.edit->setDigDec(decimales);
    campo.edit->setSigno(conSigno ? TSigno::ambos : TSigno::nada);
    campo.edit->setMaximumWidth(90);
    campo.etiqueta->setBuddy(campo.edit);
    connect(campo.edit, &QLineEdit::textEdited, this, [this, e = campo.edit] { ParametroCambiado(e); });
    return campo;
}

void TPaginaHerramientas::CrearEditor()
{
    auto* columna = new QVBoxLayout;
    auto* identidad = new QGridLayout;
    const int base = esTorno() ? 20401 : 20301;
    numero_ = new TEditMascara(this);
    corrector_ = new TEditMascara(this);
    // Number and corrector take two integer digits with no sign or decimals, as in the new-tool
    // dialog.
    for (auto [edit, nombre] : {std::pair{numero_, "EditNumHta"}, std::pair{corrector_, "EditCorrector"}}) {
        auto* e = static_cast<TEditMascara*>(edit);
        e->setObjectName(nombre);
        e->setDigEnt(2);
        e->setDigDec(0);
        e->setSigno(TSigno::nada);
        e->setMaximumWidth(50);
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // Leaving either edit commits the identity, but only while the page is visible and an
            // entry is shown, so a hidden page or an empty list raises no messages.
            if (isVisible() && actual_ != ListaHerramientas::kSinEntrada) Confirmar(e);
        });
    }
    // Typing in the number only records the undo step and signals a change; the name is rebuilt
    // when the edit is committed.
    connect(numero_, &QLineEdit::textEdited, this, [this] {
        Editado(numero_);
        emit cambiado();
    });
    // The corrector also decides whether the correction fields apply, so they are re-evaluated on
    // each keystroke.
    connect(corrector_, &QLineEdit::textEdited, this, [this] {
        Editado(corrector_);
        CorrectorCambiado();
        emit cambiado();
    });
    descripcion_ = new QLineEdit(this);
    descripcion_->setObjectName("EditDescripcion");
    connect(descripcion_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        Editado(descripcion_);
        // The description goes straight into the tool set and is written into the list when
        // editing finishes.
        juego().Descripcion = texto.toStdString();
        emit cambiado();
    });
    connect(descripcion_, &QLineEdit::editingFinished, this, [this] { GuardarEnEntrada(); });
    tipos_ = new QComboBox(this);
    tipos_->setObjectName("ComboTipo");
    // Numbered texts from the list's base up to base+99, each carrying its tag as item data;
    // TipoElegido reads a tag missing from the code tables as the first type.
    const auto elementos = ListaNumerada(esTorno() ? texto::ListaTiposTorno : texto::ListaTiposFresa,
                                         (esTorno() ? texto::ListaTiposTorno : texto::ListaTiposFresa) + 99);
    for (const ElementoNumerado& e : elementos) tipos_->addItem(QString::fromStdString(e.texto), e.tag);
    if (elementos.empty()) { // without the language file the lists show the tool line's own names
        if (esTorno())
            for (const TipoLista& t : kTiposTorno) tipos_->addItem(t.tipo, t.codigo);
        else
            for (const TipoLista& t : kTiposFresa) tipos_->addItem(t.tipo, t.codigo);
    }
    // activated fires only on user choice, so the silent setCurrentIndex calls in Rellenar and
    // ElegirTipo do not rebuild the tool.
    connect(tipos_, &QComboBox::activated, this, [this] { TipoCambiado(); });
    identidad->addWidget(ConTexto(new QLabel(this), base), 0, 0);
    identidad->addWidget(numero_, 0, 1);
    identidad->addWidget(ConTexto(new QLabel(this), base + 1), 0, 2);
    identidad->addWidget(corrector_, 0, 3);
    identidad->addWidget(ConTexto(new QLabel(this), base + 2), 1, 0);
    identidad->addWidget(descripcion_, 1, 1, 1, 3);
    identidad->addWidget(ConTexto(new QLabel(this), base + 3), 2, 0);
    identidad->addWidget(tipos_, 2, 1, 1, 3);
    columna->addLayout(identidad);
    auto* rejilla = new QGridLayout;
    if (esTorno())
        CrearEditorTorno(rejilla);
    else
        CrearEditorFresa(rejilla);
    columna->addLayout(rejilla);
    columna->addStretch();
    // The constructor installed a QHBoxLayout on the page before calling this, so the cast holds;
    // the editor column lands between the list column and the drawing.
    static_cast<QHBoxLayout*>(layout())->addLayout(columna);
}

namespace {
// Places the label at the given column and its edit at the next one.
void Colocar(QGridLayout* rejilla, int fila, int columna, QLabel* etiqueta, QWidget* edit)
{
    rejilla->addWidget(etiqueta, fila, columna);
    rejilla->addWidget(edit, fila, columna + 1);
}
} // namespace

void TPaginaHerramientas::CrearEditorFresa(QGridLayout* rejilla)
{
    // parametros_ maps by index to Ancho, Largo, Esquina and Alpha in PasarValores and Rellenar;
    // only the angle takes a sign.
    parametros_ = {CrearCampo("EditDiametro", 20305, false), CrearCampo("EditLongitud", 20306, false),
                   CrearCampo("EditDInferior", 20307, false), CrearCampo("EditAngulo", 20308, true)};
    verMango_ = ConTexto(new QCheckBox(this), 20309);
    verMango_->setObjectName("CheckMango");
    mango_ = {CrearCampo("EditMangoDiametro", 20305, false), CrearCampo("EditMangoLongitud", 20306, false)};
    verPorta_ = ConTexto(new QCheckBox(this), 20310);
    verPorta_->setObjectName("CheckPorta");
    tiposPorta_ = new QComboBox(this);
    tiposPorta_->setObjectName("ComboTipoPorta");
    const auto portas = ListaNumerada(texto::ListaPortasFresa, texto::ListaPortasFresa + 99);
    for (const ElementoNumerado& e : portas) tiposPorta_->addItem(QString::fromStdString(e.texto), e.tag);
    if (portas.empty())
        for (const char* p : kPortasFresa) tiposPorta_->addItem(p);
    // porta_ maps by index to alto, ancho, esquina and angulo in PasarPorta and Rellenar.
    porta_ = {CrearCampo("EditPortaLongitud", 20306, false), CrearCampo("EditPortaDiametro", 20305, false),
              CrearCampo("EditPortaDInferior", 20307, false), CrearCampo("EditPortaAngulo", 20308, true)};
    // The corrections are all signed and map to CorrD, CorrL, DesgR and DesgL.
    correctores_ = {CrearCampo("EditCorrDiametro", 20305, true), CrearCampo("EditCorrLongitud", 20306, true),
                    CrearCampo("EditDesgasteR", 20311, true), CrearCampo("EditDesgasteL", 20312, true)};

    auto* corte = ConTexto(new QGroupBox(this), 20315);
    auto* g = new QGridLayout(corte);
    // Two fields per row: index i goes to row i/2 and column pair (i%2)*2; e.g. i=3 lands at row
    // 1, columns 2 and 3.
    for (int i = 0; i < 4; ++i) Colocar(g, i / 2, (i % 2) * 2, parametros_[i].etiqueta, parametros_[i].edit);
    rejilla->addWidget(corte, 0, 0);
    auto* mango = new QGroupBox(this);
    g = new QGridLayout(mango);
    g->addWidget(verMango_, 0, 0, 1, 4);
    for (int i = 0; i < 2; ++i) Colocar(g, 1, i * 2, mango_[i].etiqueta, mango_[i].edit);
    rejilla->addWidget(mango, 1, 0);
    auto* porta = new QGroupBox(this);
    g = new QGridLayout(porta);
    g->addWidget(verPorta_, 0, 0, 1, 2);
    g->addWidget(ConTexto(new QLabel(this), 20304), 1, 0);
    g->addWidget(tiposPorta_, 1, 1, 1, 3);
    // Holder fields start at row 2, below the checkbox and the type combo.
    for (int i = 0; i < 4; ++i) Colocar(g, 2 + i / 2, (i % 2) * 2, porta_[i].etiqueta, porta_[i].edit);
    rejilla->addWidget(porta, 2, 0);
    auto* corr = ConTexto(new QGroupBox(this), 20313);
    g = new QGridLayout(corr);
    for (int i = 0; i < 4; ++i) Colocar(g, i / 2, (i % 2) * 2, correctores_[i].etiqueta, correctores_[i].edit);
    rejilla->addWidget(corr, 3, 0);

    // The undo state is taken before the part changes, and the line is written after it, so the
    // stored line includes the new visibility.
    connect(verMango_, &QCheckBox::clicked, this, [this](bool ver) {
        Editado(verMango_);
        PasarMango();
        emit Registrar(verMango_->objectName(), ver ? "1" : "0");
        GuardarEnEntrada();
        Ajustar();
        emit cambiado();
    });
    connect(verPorta_, &QCheckBox::clicked, this, [this](bool ver) {
        Editado(verPorta_);
        PasarPorta();
        emit Registrar(verPorta_->objectName(), ver ? "1" : "0");
        GuardarEnEntrada();
        Ajustar();
        emit cambiado();
    });
    // The holder is dropped so that PasarPorta builds a new one of the chosen type from the
    // fields. MostrarParametros then shows the holder fields that type uses.
    connect(tiposPorta_, &QComboBox::activated, this, [this] {
        Editado(tiposPorta_);
        juego().porta.reset();
        PasarPorta();
        MostrarParametros();
        emit Registrar(tiposPorta_->objectName(), tiposPorta_->currentText());
        GuardarEnEntrada();
        Ajustar();
        emit cambiado();
    });
}

void TPaginaHerramientas::CrearEditorTorno(QGridLayout* rejilla)
{
    // Captions start at consecutive numbers and are replaced per type in MostrarParametros; the
    // third and fourth fields take a sign.
    parametros_ = {CrearCampo("EditParametro1", texto::ParametroTorno1, false),
                   CrearCampo("EditParametro2", texto::ParametroTorno1 + 1, false),
                   CrearCampo("EditParametro3", texto::ParametroTorno1 + 2, true),
                   CrearCampo("EditParametro4", texto::ParametroTorno1 + 3, true)};
    verMango_ = ConTexto(new QCheckBox(this), 20405);
    verMango_->setObjectName("CheckMango");
    // The bar fields map to alto, ancho, angulo, holguraX and holguraZ by index.
    porta_ = {CrearCampo("EditAltura", 20406, false), CrearCampo("EditAnchura", 20407, false),
              CrearCampo("EditAnguloBarra", 20408, true), CrearCampo("EditSeparacionX", 20409, true),
              CrearCampo("EditSeparacionZ", 20410, true)};
    // The first five map to CorrD, CorrL, DesgR, DesgL and Esquina; the last holds the shape code
    // as one integer digit.
    correctores_ = {
        CrearCampo("EditLongitudX", 20411, true),          CrearCampo("EditLongitudZ", 20412, true),
        CrearCampo("EditDesgasteX", 20421, true),          CrearCampo("EditDesgasteZ", 20422, true),
        CrearCampo("EditRadio", texto::RadioFinal, false), CrearCampo("EditCodForma", texto::CodigoForma, false, 1, 0)};

    auto* corte = ConTexto(new QGroupBox(this), 20424);
    auto* g = new QGridLayout(corte);
    for (int i = 0; i < 4; ++i) Colocar(g, i / 2, (i % 2) * 2, parametros_[i].etiqueta, parametros_[i].edit);
    rejilla->addWidget(corte, 0, 0);
    auto* barra = new QGroupBox(this);
    g = new QGridLayout(barra);
    g->addWidget(verMango_, 0, 0, 1, 4);
    // Five bar fields fill rows 1 to 3 below the checkbox; e.g. i=4 sits at row 3, column 0.
    for (int i = 0; i < 5; ++i) Colocar(g, 1 + i / 2, (i % 2) * 2, porta_[i].etiqueta, porta_[i].edit);
    rejilla->addWidget(barra, 1, 0);
    auto* corr = ConTexto(new QGroupBox(this), 20413);
    g = new QGridLayout(corr);
    for (int i = 0; i < 6; ++i) Colocar(g, i / 2, (i % 2) * 2, correctores_[i].etiqueta, correctores_[i].edit);
    rejilla->addWidget(corr, 2, 0);

    // On the lathe this checkbox drives the bar holder's visibility, since PasarPorta reads
    // verMango_ there.
    connect(verMango_, &QCheckBox::clicked, this, [this](bool ver) {
        Editado(verMango_);
        PasarPorta();
        emit Registrar(verMango_->objectName(), ver ? "1" : "0");
        GuardarEnEntrada();
        Ajustar();
        emit cambiado();
    });
}

// Stores the flags and switches every masked edit to the given decimal separator. Activar copies
// separador_ into the drawing's format, so it uses the value set here.
void TPaginaHerramientas::Configurar(const ControlHerramientas& control, char separador, bool normal, bool demostracion)
{
    control_ = control;
    separador_ = separador;
    normal_ = normal;
    demostracion_ = demostracion;
    const TSeparator s = separador == ',' ? TSeparator::coma : TSeparator::Punto;
    for (TEditMascara* e : findChildren<TEditMascara*>()) e->setSeparator(s);
    HabilitarComandos();
}

// Needs an attached drawing, because dibujo_ is dereferenced without a check.
JuegoHerramienta& TPaginaHerramientas::juego() { return dibujo_->juego(); }

// Takes the shared drawing into this page's panel and resets it for this kind. On the mill the
// shank and holder are rebuilt hidden from the fields, and on the lathe a shown SIMPLEBAR bar is
// created. A fresh tool of the selected type replaces whatever tool the drawing held, and no entry
// is selected afterwards.
void TPaginaHerramientas::Activar(TTorno* dibujo)
{
    dibujo_ = dibujo;
    dibujo_->setParent(panelDibujo_);
    dibujo_->move(0, 0);
    dibujo_->resize(panelDibujo_->size());
    dibujo_->setTipo(tipo_);
    dibujo_->juego().formato.separador = separador_;
    JuegoHerramienta& j = juego();
    if (!esTorno()) {
        verMango_->setChecked(false);
        verPorta_->setChecked(false);
        tiposPorta_->setCurrentIndex(0);
        PasarMango();
        PasarPorta();
    } else {
        j.porta = CrearPorta("SIMPLEBAR");
        verMango_->setChecked(true);
    }
    j.herramienta = CrearHerramienta(TipoElegido(), [d = dibujo_] { d->update(); });
    actual_ = ListaHerramientas::kSinEntrada;
    dibujo_->show();
}

void TPaginaHerramientas::Retirar()
{
    // Emptying the list before detaching leaves the drawing without a tool. Afterwards Limpiar,
    // Cargar and Almacenar do nothing until the next Activar.
    if (!dibujo_) return;
    CargarLineas({});
    dibujo_->update();
    dibujo_ = nullptr;
}

void TPaginaHerramientas::ReiniciarCampos()
{
    // Runs only with an empty list. It zeroes the identity and corrections and disables the
    // correction fields.
    if (!lista_.empty()) return;
    numero_->setText("0");
    corrector_->setText("0");
    for (Campo& c : correctores_) c.edit->setText("0");
    HabilitarCorrector(false);
    descripcion_->clear();
    // The lathe's quadrant (shape code) starts at the first.
    if (esTorno()) correctores_.back().edit->setText("1");
}

void TPaginaHerramientas::Limpiar()
{
    if (dibujo_) CargarLineas({});
}

void TPaginaHerramientas::Cargar(const TPRJ& prj, TipoMaquina)
{
    if (dibujo_) CargarLineas(prj.Tools.Lineas);
}

void TPaginaHerramientas::Almacenar(TPRJ& prj) const
{
    // Writes lista_ only while a drawing is attached; otherwise the project keeps its lines.
    if (dibujo_) prj.Tools.Lineas = lista_.lineas();
}

QWidget* TPaginaHerramientas::principal() const { return listaHtas_; }

void TPaginaHerramientas::CargarLineas(const std::vector<std::string>& lineas)
{
    // Replaces the list and forgets both the selection and the undo step. It drops the tool parts,
    // resets the drawing's X range to -10..10, and selects the first line when there is one.
    lista_.Asignar(lineas);
    actual_ = ListaHerramientas::kSinEntrada;
    antes_ = {};
    JuegoHerramienta& j = juego();
    j.herramienta.reset();
    j.mango.reset();
    j.porta.reset();
    dibujo_->setMinX(-10);
    dibujo_->setMaxX(10);
    RellenarLista();
    if (!lista_.empty()) Seleccionar(0);
    HabilitarComandos();
}

void TPaginaHerramientas::HabilitarComandos()
{
    // Adding and opening a library need normal, non-demonstration mode. Deleting and saving also
    // need a non-empty list, and zoom only needs entries. Each also has to pass PermitidoPorTag.
    const bool cambiar = normal_ && !demostracion_;
    for (QPushButton* b : {anadir_, abrirBiblioteca_}) b->setEnabled(cambiar && PermitidoPorTag(b));
    for (QPushButton* b : {borrar_, guardarBiblioteca_})
        b->setEnabled(cambiar && !lista_.empty() && PermitidoPorTag(b));
    zoomBoton_->setEnabled(!lista_.empty() && PermitidoPorTag(zoomBoton_));
}

void TPaginaHerramientas::RellenarLista()
{
    // Blocked so that clearing and refilling the rows cannot reach the currentRowChanged handler.
    const QSignalBlocker bloqueo(listaHtas_);
    listaHtas_->clear();
    for (const std::string& linea : lista_.lineas())
        listaHtas_->addItem(QString::fromStdString(ListaHerramientas::Titulo(linea)));
    listaHtas_->setCurrentRow(actual_);
}

void TPaginaHerramientas::Seleccionar(int indice)
{
    {
        // The row changes silently; Mostrar then loads it exactly once.
        const QSignalBlocker bloqueo(listaHtas_);
        listaHtas_->setCurrentRow(indice);
    }
    Mostrar(indice);
}

void TPaginaHerramientas::Mostrar(int indice)
{
    // When switching away from a shown entry, it is stored first. Its Tool name is cleared and the
    // type combo reset silently, so the next line's values are not mixed with the previous one.
    if (actual_ != ListaHerramientas::kSinEntrada && actual_ != indice) {
        GuardarEnEntrada();
        juego().Tool.clear();
        const QSignalBlocker a(tipos_);
        tipos_->setCurrentIndex(0);
    }
    actual_ = indice;
    // indice must be a valid row of lista_; every caller passes a selected or existing row.
    const std::string& linea = lista_[static_cast<size_t>(indice)];
    verMango_->setChecked(false);
    if (verPorta_) verPorta_->setChecked(false);
    // LeerLinea returns the keys whose values were not numeric. They are joined with ", " into one
    // warning, and the line is still shown.
    const std::vector<std::string> errores = dibujo_->LeerLinea(linea);
    if (!errores.empty()) {
        std::string claves;
        for (const std::string& e : errores) claves += (claves.empty() ? "" : ", ") + e;
        MostrarMensaje(Mensaje(texto::ValoresNoNumericos, {ListaHerramientas::Titulo(linea), claves}), IconoAviso,
                       BotonesAceptar);
    }
    JuegoHerramienta& j = juego();
    // A lathe line without a cutting part of ours still shows and edits as the first type.
    if (!j.herramienta) j.herramienta = CrearHerramienta(TipoElegido(), [d = dibujo_] { d->update(); });
    j.herramienta->mostrada = true;
    Rellenar();
    Ajustar();
    emit Registrar(listaHtas_->objectName(), listaHtas_->currentItem() ? listaHtas_->currentItem()->text() : QString());
}

void TPaginaHerramientas::Poner(TEditMascara* edit, double valor)
{
    // Three decimals, with the point swapped for a comma when that is the separator; e.g. 2.5
    // gives "2,500".
    QString texto = QString::asprintf("%.3f", valor);
    if (separador_ == ',') texto.replace('.', ',');
    edit->setText(texto);
}

double TPaginaHerramientas::Valor(const TEditMascara* edit) const
{
    // Either separator is accepted, and empty or unparsable text reads as 0.
    return parseNumber(edit->text().replace(',', '.').toStdString()).value_or(0);
}

int TPaginaHerramientas::Entero(const QLineEdit* edit) const
{
    // Empty or unparsable text gives -1; GuardarEnEntrada stores that as NumHta or Corrector.
    return parseInteger(edit->text().toStdString()).value_or(-1);
}

void TPaginaHerramientas::Rellenar()
{
    JuegoHerramienta& j = juego();
    const THerramienta& h = *j.herramienta;
    // Tool names are stored with ^ in place of spaces (see Nombre), so they are turned back before
    // parsing; negative parts leave the edit empty.
    const PartesNombre partes = LeerNombre(control_.formato, replaceAll(j.Tool, "^", " "));
    numero_->setText(partes.numero >= 0 ? QString::number(partes.numero) : QString());
    corrector_->setText(partes.corrector >= 0 ? QString::number(partes.corrector) : QString());
    descripcion_->setText(QString::fromStdString(j.Descripcion));
    ElegirTipo(h.Tipo());
    const std::string tipo = h.Tipo();
    if (esTorno()) {
        j.Cuadrante = control_.Cuadrante(h.codForma, j.Cuadrante);
        const ParametrosTorno& p = ParametrosDe(tipo);
        Poner(parametros_[0].edit, h.largo);
        // A field the type hides, marked by caption 0, shows a fixed value instead of the tool's:
        // width 5, and a third field of 90 for grooves or 120 for button and drill. E.g. BUTTON
        // has 0 at index 2, so that field shows 120.
        Poner(parametros_[1].edit, p.textos[1] ? h.ancho : 5);
        const double tercero = Es(tipo, {"BALL_GROOVE", "GROOVING"}) ? 90
                               : Es(tipo, {"BUTTON", "LTH-DRILL"})   ? 120
                                                                     : h.orient;
        Poner(parametros_[2].edit, p.textos[2] ? h.orient : tercero);
        Poner(parametros_[3].edit, h.alpha);
        const double corr[] = {h.corrD, h.corrL, h.desgR, h.desgL, h.esquina};
        for (int i = 0; i < 5; ++i) Poner(correctores_[static_cast<size_t>(i)].edit, corr[i]);
        correctores_[5].edit->setText(QString::number(h.codForma));
        const TPorta* barra = j.porta.get();
        verMango_->setChecked(barra && barra->mostrado);
        // Without a bar, the fields show the values of a default-built TPortaBarraSimple.
        const TPortaBarraSimple defecto;
        const TPorta& b = barra ? *barra : static_cast<const TPorta&>(defecto);
        const double valores[] = {b.alto, b.ancho, b.angulo, b.holguraX, b.holguraZ};
        for (int i = 0; i < 5; ++i) Poner(porta_[static_cast<size_t>(i)].edit, valores[i]);
    } else {
        Poner(parametros_[0].edit, h.ancho);
        // Hidden mill parameters show fixed values: length 10 for SPHERE, a lower diameter of 1,
        // and an angle of 25 for types that do not use them.
        Poner(parametros_[1].edit, tipo == "SPHERE" ? 10 : h.largo);
        Poner(parametros_[2].edit, Es(tipo, {"BULL", "RADIUS", "CHAMFER", "DOVE"}) ? h.esquina : 1);
        Poner(parametros_[3].edit, Es(tipo, {"DRILL", "CHAMFER", "DOVE", "TAPPER_BALL"}) ? h.alpha : 25);
        const double corr[] = {h.corrD, h.corrL, h.desgR, h.desgL};
        for (int i = 0; i < 4; ++i) Poner(correctores_[static_cast<size_t>(i)].edit, corr[i]);
        const TMangoPlano mangoDefecto;
        const TMango& m = j.mango ? *j.mango : static_cast<const TMango&>(mangoDefecto);
        verMango_->setChecked(j.mango && j.mango->mostrado);
        Poner(mango_[0].edit, m.diametro);
        Poner(mango_[1].edit, m.largo);
        verPorta_->setChecked(j.porta && j.porta->mostrado);
        const TPortaPlana portaDefecto;
        const TPorta& p = j.porta ? *j.porta : static_cast<const TPorta&>(portaDefecto);
        int indice = 0;
        // The holder combo follows the holder's type name, and an unknown name selects index 0.
        for (int i = 0; i < 4; ++i)
            if (std::string(p.Tipo()) == kPortasFresa[i]) indice = i;
        tiposPorta_->setCurrentIndex(indice);
        const double valores[] = {p.alto, p.ancho, p.esquina, p.angulo};
        for (int i = 0; i < 4; ++i) Poner(porta_[static_cast<size_t>(i)].edit, valores[i]);
    }
    // Corrector 0 means no correction, so the fields are zeroed and disabled; a missing corrector
    // (-1) counts as having one.
    const bool conCorrector = partes.corrector != 0;
    if (!conCorrector)
        for (Campo& c : correctores_) c.edit->setText("0");
    HabilitarCorrector(conCorrector);
    MostrarParametros();
}

std::string TPaginaHerramientas::TipoElegido() const
{
    // Item data is mapped back to a type name, and a code not in the table gives the first type.
    const int codigo = tipos_->currentData().toInt();
    if (esTorno()) {
        for (const TipoLista& t : kTiposTorno)
            if (t.codigo == codigo) return t.tipo;
        return kTiposTorno[0].tipo;
    }
    for (const TipoLista& t : kTiposFresa)
        if (t.codigo == codigo) return t.tipo;
    return kTiposFresa[0].tipo;
}

void TPaginaHerramientas::ElegirTipo(const std::string& tipo)
{
    // Name to code to combo index; an unknown name, or a code the combo lacks, selects index 0.
    int codigo = 0;
    if (esTorno()) {
        for (const TipoLista& t : kTiposTorno)
            if (tipo == t.tipo) codigo = t.codigo;
    } else {
        for (const TipoLista& t : kTiposFresa)
            if (tipo == t.tipo) codigo = t.codigo;
    }
    const int indice = tipos_->findData(codigo);
    tipos_->setCurrentIndex(indice < 0 ? 0 : indice);
}

void TPaginaHerramientas::MostrarParametros()
{
    const std::string tipo = TipoElegido();
    if (esTorno()) {
        const ParametrosTorno& p = ParametrosDe(tipo);
        for (size_t i = 0; i < 4; ++i) {
            // On the lathe the caption is emptied rather than hidden, and the edit shows only when
            // the type has a caption for it.
            parametros_[i].etiqueta->setText(p.textos[i] ? Texto(p.textos[i]) : QString());
            parametros_[i].edit->setVisible(p.textos[i] != 0);
        }
        return;
    }
    // Mill visibility follows the same type lists that Rellenar uses for its fixed values.
    parametros_[1].edit->setVisible(tipo != "SPHERE");
    parametros_[1].etiqueta->setVisible(tipo != "SPHERE");
    const bool inferior = Es(tipo, {"BULL", "RADIUS", "CHAMFER", "DOVE"});
    parametros_[2].edit->setVisible(inferior);
    parametros_[2].etiqueta->setVisible(inferior);
    if (inferior)
        FijarTextoNumerado(parametros_[2].etiqueta,
                           Es(tipo, {"BULL", "RADIUS"}) ? texto::DInferiorRadio : texto::DInferiorChaflan);
    const bool angulo = Es(tipo, {"DRILL", "CHAMFER", "DOVE", "TAPPER_BALL"});
    parametros_[3].edit->setVisible(angulo);
    parametros_[3].etiqueta->setVisible(angulo);
    const int porta = tiposPorta_->currentIndex();
    for (size_t i : {size_t{2}, size_t{3}}) {
        // Holder index 2 (BULL) shows the corner field, and index 3 (CHAMFER) shows the corner and
        // the angle.
        const bool ver = i == 2 ? (porta == 2 || porta == 3) : porta == 3;
        porta_[i].edit->setVisible(ver);
        porta_[i].etiqueta->setVisible(ver);
    }
}

// Copies the fields into the tool in the same index order that Rellenar fills them.
void TPaginaHerramientas::PasarValores()
{
    THerramienta& h = *juego().herramienta;
    if (esTorno()) {
        h.PonerValor(CampoHta::Largo, Valor(parametros_[0].edit));
        h.PonerValor(CampoHta::Ancho, Valor(parametros_[1].edit));
        h.PonerValor(CampoHta::Orient, Valor(parametros_[2].edit));
        h.PonerValor(CampoHta::Alpha, Valor(parametros_[3].edit));
        const CampoHta campos[] = {CampoHta::CorrD, CampoHta::CorrL, CampoHta::DesgR, CampoHta::DesgL,
                                   CampoHta::Esquina};
        for (size_t i = 0; i < 5; ++i) h.PonerValor(campos[i], Valor(correctores_[i].edit));
        // BALL_GROOVE and BUTTON force the shape code to 0 before it is read.
        if (Es(h.Tipo(), {"BALL_GROOVE", "BUTTON"})) correctores_[5].edit->setText("0");
        const int codigo = Entero(correctores_[5].edit);
        // An invalid shape code (-1) leaves the tool's code and the drawing's quadrant unchanged.
        if (codigo >= 0) {
            h.PonerValor(CampoHta::CodForma, codigo);
            dibujo_->setCuadrante(control_.Cuadrante(codigo, dibujo_->Cuadrante()));
        }
        return;
    }
    const CampoHta campos[] = {CampoHta::Ancho, CampoHta::Largo, CampoHta::Esquina, CampoHta::Alpha};
    for (size_t i = 0; i < 4; ++i) h.PonerValor(campos[i], Valor(parametros_[i].edit));
    const CampoHta corr[] = {CampoHta::CorrD, CampoHta::CorrL, CampoHta::DesgR, CampoHta::DesgL};
    for (size_t i = 0; i < 4; ++i) h.PonerValor(corr[i], Valor(correctores_[i].edit));
}

void TPaginaHerramientas::PasarMango()
{
    JuegoHerramienta& j = juego();
    if (!j.mango) j.mango = std::make_unique<TMangoPlano>(); // created when first shown
    j.mango->mostrado = verMango_->isChecked();
    j.mango->diametro = Valor(mango_[0].edit);
    j.mango->largo = Valor(mango_[1].edit);
    dibujo_->update();
}

void TPaginaHerramientas::PasarPorta()
{
    JuegoHerramienta& j = juego();
    if (esTorno()) {
        if (!j.porta) j.porta = CrearPorta("SIMPLEBAR");
        j.porta->mostrado = verMango_->isChecked();
        double TPorta::*campos[] = {&TPorta::alto, &TPorta::ancho, &TPorta::angulo, &TPorta::holguraX,
                                    &TPorta::holguraZ};
        // A table of member pointers maps porta_ by index onto the holder.
        for (size_t i = 0; i < 5; ++i) (*j.porta).*campos[i] = Valor(porta_[i].edit);
    } else {
        // -1 is clamped to 0 and the index taken modulo 4, so any combo index picks a name from
        // kPortasFresa.
        const char* tipo = kPortasFresa[std::max(0, tiposPorta_->currentIndex()) % 4];
        // Replaced only when missing or of another type; otherwise the current holder object is
        // kept.
        if (!j.porta || std::string(j.porta->Tipo()) != tipo) j.porta = CrearPorta(tipo);
        j.porta->mostrado = verPorta_->isChecked();
        double TPorta::*campos[] = {&TPorta::alto, &TPorta::ancho, &TPorta::esquina, &TPorta::angulo};
        for (size_t i = 0; i < 4; ++i) (*j.porta).*campos[i] = Valor(porta_[i].edit);
    }
    dibujo_->update();
}

void TPaginaHerramientas::HabilitarCorrector(bool habilitar)
{
    for (Campo& c : correctores_) c.edit->setEnabled(habilitar && PermitidoPorTag(c.edit));
}

void TPaginaHerramientas::CorrectorCambiado()
{
    // Only the text "0" means no correction, so an empty corrector leaves the fields enabled.
    const bool conCorrector = corrector_->text() != "0";
    if (!conCorrector)
        for (Campo& c : correctores_) c.edit->setText("0");
    HabilitarCorrector(conCorrector);
    // Runs after zeroing, so the cleared corrections reach both the tool and the stored line.
    PasarValores();
    GuardarEnEntrada();
}

void TPaginaHerramientas::Editado(QObject* origen)
{
    if (actual_ == ListaHerramientas::kSinEntrada) return;
    // One undo step per control: typing on in the same edit keeps the state from before it.
    if (antes_.indice == actual_ && antes_.campo == origen) return;
    // Stores the shown index, its line before the edit, and the control that started it.
    antes_ = {actual_, lista_[static_cast<size_t>(actual_)], origen};
}

void TPaginaHerramientas::Deshacer()
{
    // Nothing happens when no step is recorded, or when its index is beyond the list after a
    // deletion.
    if (antes_.indice == ListaHerramientas::kSinEntrada || static_cast<size_t>(antes_.indice) >= lista_.size()) return;
    const int indice = antes_.indice;
    lista_.Guardar(static_cast<size_t>(indice), antes_.linea);
    antes_ = {};
    actual_ = ListaHerramientas::kSinEntrada; // the undone state is not stored over
    RellenarLista();
    // Mostrar reads the restored line, and with no entry current it does not store the edited
    // state over it.
    Seleccionar(indice);
    emit cambiado();
}

void TPaginaHerramientas::TipoCambiado()
{
    Editado(tipos_);
    JuegoHerramienta& j = juego();
    // A new tool object of the chosen type is built, and PasarValores then fills it from the
    // fields, so the typed numbers survive the change of type.
    std::unique_ptr<THerramienta> nueva = CrearHerramienta(TipoElegido(), [d = dibujo_] { d->update(); });
    if (j.herramienta) {
        // The tool keeps its colour and sense of rotation across a change of type.
        nueva->color = j.herramienta->color;
        nueva->rotacion = j.herramienta->rotacion;
    }
    nueva->mostrada = true;
    j.herramienta = std::move(nueva);
    PasarValores();
    MostrarParametros();
    // The set is written back only when it has a Tool name and an entry is shown.
    if (!j.Tool.empty() && actual_ != ListaHerramientas::kSinEntrada) GuardarEnEntrada();
    Ajustar();
    emit cambiado();
    emit Registrar(tipos_->objectName(), tipos_->currentText());
}

void TPaginaHerramientas::ParametroCambiado(QObject* origen)
{
    // Ignored before a drawing is attached or while it has no tool.
    if (!dibujo_ || !juego().herramienta) return;
    Editado(origen);
    const auto esDe = [origen](const std::vector<Campo>& campos) {
        for (const Campo& c : campos)
            if (c.edit == origen) return true;
        return false;
    };
    // The source edit decides which part is updated; any other field, including the corrections,
    // counts as a tool value.
    if (esDe(mango_))
        PasarMango();
    else if (esDe(porta_))
        PasarPorta();
    else
        PasarValores();
    GuardarEnEntrada();
    Ajustar();
    emit cambiado();
}

std::string TPaginaHerramientas::Nombre() const
{
    // Spaces become ^ in the stored name, the reverse of Rellenar's replacement. An empty number
    // or corrector enters as -1.
    return replaceAll(
        NombreHerramienta(control_.formato, Entero(numero_), Entero(corrector_), descripcion_->text().toStdString()),
        " ", "^");
}

void TPaginaHerramientas::GuardarEnEntrada()
{
    // Writes nothing without a drawing, a shown entry or a tool.
    if (!dibujo_ || actual_ == ListaHerramientas::kSinEntrada || !juego().herramienta) return;
    JuegoHerramienta& j = juego();
    j.NumHta = Entero(numero_);
    j.Corrector = Entero(corrector_);
    j.Descripcion = descripcion_->text().toStdString();
    const std::string linea = dibujo_->EscribirLinea(Nombre());
    lista_.Guardar(static_cast<size_t>(actual_), linea);
    // The list row's title is refreshed from the new line.
    if (QListWidgetItem* item = listaHtas_->item(actual_))
        item->setText(QString::fromStdString(ListaHerramientas::Titulo(linea)));
}

bool TPaginaHerramientas::Confirmar(QLineEdit* dejada)
{
    // confirmando_ blocks nested calls while one confirmation is running.
    if (!normal_ || confirmando_ || !dibujo_) return true;
    // Nothing edited, nothing to commit: an empty list saves as it is.
    if (actual_ == ListaHerramientas::kSinEntrada) return true;
    confirmando_ = true;
    JuegoHerramienta& j = juego();
    j.NumHta = Entero(numero_);
    j.Corrector = Entero(corrector_);
    const std::string nombre = Nombre();
    const std::string linea = dibujo_->EscribirLinea(nombre);
    // An empty number or corrector never commits, whichever edit was left.
    QLineEdit* vacia = numero_->text().isEmpty() ? numero_ : corrector_->text().isEmpty() ? corrector_ : nullptr;
    ListaHerramientas::Confirmacion hecho;
    try {
        // ConversionError is shown with its value and key, and nothing is committed.
        hecho = lista_.Confirmar(actual_, linea, vacia != nullptr);
    } catch (const ConversionError& error) {
        MostrarMensaje(Mensaje(texto::NoEsNumero, {error.value(), error.key()}), IconoError, BotonesAceptar);
        confirmando_ = false;
        return false;
    }
    if (!hecho.hecha) {
        if (hecho.mensaje) {
            MostrarMensaje(Mensaje(hecho.mensaje), IconoAviso, BotonesAceptar);
            (vacia ? vacia : dejada ? dejada : numero_)->setFocus();
        }
        confirmando_ = false;
        return false;
    }
    j.Tool = nombre;
    // lista_ reports where the entry now sits, and actual_ follows it. The undo step is dropped,
    // the list refilled and the line rewritten at that index.
    actual_ = hecho.indice;
    antes_ = {};
    RellenarLista();
    GuardarEnEntrada();
    confirmando_ = false;
    return true;
}

bool TPaginaHerramientas::numeroVacio() const { return numero_->text().isEmpty(); }

void TPaginaHerramientas::EnfocarNumero() { numero_->setFocus(); }

void TPaginaHerramientas::Ayuda() { MostrarAyuda(ayuda::TemaGestor); }

void TPaginaHerramientas::Ajustar()
{
    // The view is refitted only while a tool is shown.
    if (dibujo_ && juego().herramienta && juego().herramienta->mostrada) dibujo_->AjustarVista(zoom_);
}

void TPaginaHerramientas::Anadir()
{
    if (demostracion_) return;
    // The shown entry is committed first, and a refusal stops the addition.
    if (!Confirmar()) return;
    const auto identidad = TFormHerramientaNueva::Pedir(this);
    if (!identidad) return;
    const auto [numero, corrector] = *identidad;
    // An existing number and corrector pair is refused with a warning.
    if (lista_.Buscar(numero, corrector) != ListaHerramientas::kSinEntrada) {
        MostrarMensaje(Mensaje(texto::HerramientaRepetida), IconoAviso, BotonesAceptar);
        return;
    }
    const bool habiaSeleccion = actual_ != ListaHerramientas::kSinEntrada;
    const std::string cabeza = NombreHerramienta(control_.formato, numero, corrector, "");
    // The new line goes in at the top. It holds Tool= with the formatted head minus its last
    // character, plus zeroed correction keys for this kind.
    lista_.Insertar(0, "Tool=" + cabeza.substr(0, cabeza.size() - 1) +
                           (esTorno() ? " _DiametroDesg=0 _LongitudDesg=0 _DesgR=0 _DesgL=0 r=0 _CodForma=0"
                                      : " _D=0 _H=0 _DesgR=0 _DesgL=0"));
    actual_ = 0;
    RellenarLista();
    numero_->setText(QString::number(numero));
    corrector_->setText(QString::number(corrector));
    if (corrector == 0)
        for (Campo& c : correctores_) c.edit->setText("0");
    HabilitarCorrector(corrector != 0);
    descripcion_->clear();
    JuegoHerramienta& j = juego();
    j.Descripcion.clear();
    j.Tool.clear();
    // With no entry shown, both type combos return to the first item.
    if (!habiaSeleccion) {
        tipos_->setCurrentIndex(0);
        if (tiposPorta_) tiposPorta_->setCurrentIndex(0);
    }
    // The new tool starts as a copy of the one shown in the editor.
    if (!j.herramienta || std::string(j.herramienta->Tipo()) != TipoElegido())
        j.herramienta = CrearHerramienta(TipoElegido(), [d = dibujo_] { d->update(); });
    j.herramienta->mostrada = true;
    PasarValores();
    if (!esTorno()) {
        verMango_->setChecked(false);
        verPorta_->setChecked(false);
        PasarMango();
        PasarPorta();
    } else if (!j.porta) {
        PasarPorta();
    }
    MostrarParametros();
    // Commits the new top entry so that its line carries the tool values just set.
    Confirmar();
    HabilitarComandos();
    Ajustar();
    numero_->setFocus();
    emit cambiado();
}

void TPaginaHerramientas::Borrar()
{
    if (demostracion_ || actual_ == ListaHerramientas::kSinEntrada) return;
    const int borrado = actual_;
    lista_.Borrar(static_cast<size_t>(borrado));
    actual_ = ListaHerramientas::kSinEntrada;
    antes_ = {};
    RellenarLista();
    JuegoHerramienta& j = juego();
    // With the list empty, the tool is hidden, the X range reset to -10..10, the parts dropped and
    // the fields cleared.
    if (lista_.empty()) {
        if (j.herramienta) j.herramienta->mostrada = false;
        dibujo_->setMinX(-10);
        dibujo_->setMaxX(10);
        j.mango.reset();
        j.porta.reset();
        numero_->clear();
        corrector_->clear();
        descripcion_->clear();
        tipos_->setCurrentIndex(0);
        if (tiposPorta_) tiposPorta_->setCurrentIndex(0);
        dibujo_->update();
    } else {
        // Selects the row before the deleted one, or row 0 when row 0 was deleted; e.g. deleting
        // row 0 of three selects the former row 1, now row 0.
        Seleccionar(std::max(0, borrado - 1));
    }
    HabilitarComandos();
    emit cambiado();
}

void TPaginaHerramientas::Zoom()
{
    // The lathe toggles between 0 and 2, and the mill cycles through 0, 1 and 2.
    zoom_ = esTorno() ? (zoom_ == 0 ? 2 : 0) : (zoom_ + 1) % 3;
    Ajustar();
}

void TPaginaHerramientas::AbrirBiblioteca()
{
    if (demostracion_) return;
    const QString elegido = ElegirFichero(false, nullptr);
    // An empty choice means the dialog was cancelled.
    if (elegido.isEmpty()) return;
    const fs::path fichero = elegido.toStdString();
    std::error_code error;
    // The error_code overload does not throw, so a missing or unreadable path ends in the warning.
    if (!fs::is_regular_file(fichero, error)) {
        MostrarMensaje(Mensaje(texto::FicheroNoExiste, {shortenPathForMessage(fichero.string())}), IconoAviso,
                       BotonesAceptar);
        return;
    }
    std::vector<std::string> lineas;
    try {
        lineas = biblioteca::Leer(fichero);
    } catch (const FileError& e) {
        MostrarMensaje(Mensaje(texto::BibliotecaNoLeida, {e.what()}), IconoError, BotonesAceptar);
        return;
    }
    // The shown entry is stored before the merge, then the selection and undo are dropped because
    // row indexes may shift.
    GuardarEnEntrada();
    actual_ = ListaHerramientas::kSinEntrada;
    antes_ = {};
    // Asks once for each duplicate number and corrector, and replaces it only on Yes.
    const biblioteca::Anadidas anadidas = biblioteca::Anadir(lista_, lineas, [](int numero, int corrector) {
        return MostrarMensaje(
                   Mensaje(texto::ReemplazarHerramienta, {std::to_string(numero), std::to_string(corrector)}),
                   IconoConfirmacion, BotonesSiNo) == ResultadoSi;
    });
    if (anadidas.error)
        MostrarMensaje(Mensaje(texto::NoEsNumero, {anadidas.error->value(), anadidas.error->key()}), IconoError,
                       BotonesAceptar);
    RellenarLista();
    // The first entry is selected and a change signalled only when lines were read and the list
    // has entries.
    if (anadidas.leidas > 0 && !lista_.empty()) {
        Seleccionar(0);
        emit cambiado();
    }
    HabilitarComandos();
    emit Registrar("Libreria", elegido);
}

QString TPaginaHerramientas::ElegirFichero(bool guardar, int* filtro)
{
    const Eleccion eleccion = gestor::ElegirFichero(this, "DialogoLibreria", guardar, TextoFiltros());
    // The chosen filter index is written only when the caller asks for it.
    if (filtro) *filtro = eleccion.filtro;
    return eleccion.fichero;
}

std::string TPaginaHerramientas::TextoFiltros()
{
    return gestor::TextoFiltros(texto::FiltrosBiblioteca, "*.her|*.her");
}

void TPaginaHerramientas::GuardarBiblioteca()
{
    if (demostracion_ || lista_.empty()) return;
    GuardarEnEntrada();
    const std::vector<biblioteca::Filtro> filtros = biblioteca::Filtros(TextoFiltros());
    int filtro = 0;
    const QString elegido = ElegirFichero(true, &filtro);
    if (elegido.isEmpty()) return;
    fs::path fichero = elegido.toStdString();
    // The extension of the chosen filter is applied when its index is within the parsed filters.
    if (filtro >= 0 && static_cast<size_t>(filtro) < filtros.size())
        fichero = biblioteca::ConExtension(fichero, filtros[static_cast<size_t>(filtro)].patron);
    std::error_code error;
    // An existing file needs confirmation before it is replaced; if the existence check fails with
    // an error, no question is asked.
    if (fs::exists(fichero, error) &&
        MostrarMensaje(Mensaje(texto::ReemplazarFichero), IconoConfirmacion, BotonesSiNo) != ResultadoSi)
        return;
    try {
        biblioteca::Guardar(fichero, lista_.lineas());
    } catch (const FileError& e) {
        MostrarMensaje(Mensaje(texto::BibliotecaNoGuardada, {e.what()}), IconoError, BotonesAceptar);
        return;
    }
    emit Registrar("Libreria", QString::fromStdString(fichero.string()));
    emit cambiado();
}

} // namespace talvora::gestor
