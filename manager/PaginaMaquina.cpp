/*
 * Builds the machine page: a header with the model file and the type, control and units lists,
 * five inner tabs of masked edits and two-option radio groups, and two machine pictures of which
 * only one is shown. Values come in through Cargar and Poner and go out through valores(), which
 * feeds Validar, Almacenar, the pictures and model saving. cargando_ is raised while Limpiar and
 * Poner write the fields, so the signals fired meanwhile neither redraw nor report a change.
 * clase_ chooses the control list, the enabling rules and the visible picture; choosing a type or
 * loading a model can change it after a confirmation and then emits claseCambiada.
 */
#include "PaginaMaquina.h"

#include "BibliotecaHerramientas.h"
#include "DialogoFichero.h"
#include "DibujosProyecto.h"
#include "ReglasMaquina.h"
#include "TextosHerramientas.h"
#include "TextosMaquina.h"

#include "common/Errors.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"
#include "widgets/AplicarConfiguracion.h"
#include "widgets/TEditMascara.h"
#include "widgets/TFormMsg.h"
#include "widgets/TextosNumerados.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvora::gestor {

namespace fs = std::filesystem;

namespace {

// Used both as column headings and as object-name parts, such as "EditYMax".
constexpr const char* kEjes[] = {"X", "Y", "Z"};

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }
QString Qs(const std::string& texto) { return QString::fromStdString(texto); }
std::string Ss(const QLineEdit* edit) { return edit->text().toStdString(); }

// A widget is enabled only when the rule allows it and PermitidoPorTag also does.
void Habilitar(QWidget* w, bool si) { w->setEnabled(si && PermitidoPorTag(w)); }

void LlenarLista(QComboBox* lista, int primero)
{
    lista->clear();
    // Offers the numbered texts from primero to primero + 99, each with its tag as item data; the
    // list is then left with nothing chosen.
    for (const ElementoNumerado& e : ListaNumerada(primero, primero + 99)) lista->addItem(Qs(e.texto), e.tag);
    lista->setCurrentIndex(-1);
}

// The buddy lets the label's mnemonic move the focus to its edit.
QLabel* Etiqueta(QWidget* padre, int numero, QWidget* de)
{
    auto* etiqueta = ConTexto(new QLabel(padre), numero);
    etiqueta->setBuddy(de);
    return etiqueta;
}

} // namespace

// checkedId is -1 when no button is checked.
int PaginaMaquina::Grupo::valor() const { return botones->checkedId(); }

void PaginaMaquina::Grupo::poner(int valor) const
{
    // An exclusive group cannot be emptied: a value out of the group shows nothing chosen.
    botones->setExclusive(false);
    // Ids are 0 and 1 in option order, so poner(1) checks the second option and poner(-1) leaves
    // both unchecked.
    for (QAbstractButton* b : botones->buttons()) b->setChecked(botones->id(b) == valor);
    botones->setExclusive(true);
}

// Edit reads separador_, so it is set in the initialiser list before the body's Crear* calls build
// the edits.
PaginaMaquina::PaginaMaquina(ControlesInstalados controles, char separador, int modoEntrada, bool normal,
                             QWidget* parent)
    : PaginaGestor(pagina::Maquina, parent), instalados_(std::move(controles)), separador_(separador),
      modoEntrada_(modoEntrada), normal_(normal), modelo_(new QLineEdit(this)),
      cargar_(ConTexto(new QPushButton(this), texto::CargarModelo)),
      guardar_(ConTexto(new QPushButton(this), texto::GuardarModelo)), tipos_(new QComboBox(this)),
      controles_(new QComboBox(this)), unidades_(new QComboBox(this)), interior_(new QTabWidget(this)),
      fresa_(new TMaquinaFresa(this)), torno_(new TMaqTorno(this))
{
    setObjectName("TabMaquina");
    modelo_->setObjectName("EditMaquina");
    modelo_->setReadOnly(true);
    cargar_->setObjectName("BtnCargarMaquina");
    guardar_->setObjectName("BtnGuardarMaquina");
    tipos_->setObjectName("ComboTipoMaquina");
    controles_->setObjectName("ComboControl");
    unidades_->setObjectName("ComboUnidades");
    interior_->setObjectName("PageControlMaquina");
    fresa_->setObjectName("MaquinaFresa");
    torno_->setObjectName("MaqTorno");
    for (QComboBox* lista : {tipos_, controles_, unidades_}) lista->setMinimumContentsLength(16);
    LlenarLista(tipos_, texto::ListaTipos);
    LlenarLista(unidades_, texto::ListaUnidades);

    auto* cabeza = new QGridLayout;
    cabeza->addWidget(Etiqueta(this, texto::EtiquetaModelo, modelo_), 0, 0);
    cabeza->addWidget(modelo_, 0, 1, 1, 3);
    cabeza->addWidget(cargar_, 0, 4);
    cabeza->addWidget(guardar_, 0, 5);
    cabeza->addWidget(Etiqueta(this, texto::EtiquetaTipo, tipos_), 1, 0);
    cabeza->addWidget(tipos_, 1, 1);
    cabeza->addWidget(Etiqueta(this, texto::EtiquetaControl, controles_), 1, 2);
    cabeza->addWidget(controles_, 1, 3);
    cabeza->addWidget(Etiqueta(this, texto::EtiquetaUnidades, unidades_), 1, 4);
    cabeza->addWidget(unidades_, 1, 5);
    cabeza->setColumnStretch(1, 1);
    cabeza->setColumnStretch(3, 1);

    // The tab order fixes the titles: tab i takes TituloRecorrido + i.
    const std::array<std::pair<QWidget*, const char*>, 5> paginas = {
        std::pair{CrearRecorrido(), "TabRecorrido"}, std::pair{CrearHerramienta(), "TabHerramienta"},
        std::pair{CrearVelocidades(), "TabVelocidades"}, std::pair{CrearProgramacion(), "TabProgramacion"},
        std::pair{CrearArmoni(), "TabArmoni"}};
    for (size_t i = 0; i < paginas.size(); ++i) {
        paginas[i].first->setObjectName(paginas[i].second);
        interior_->addTab(paginas[i].first, Texto(texto::TituloRecorrido + static_cast<int>(i)));
    }
    // Kept as a widget, not an index, so AplicarClase can find the tab with indexOf and hide or
    // show it.
    armoni_ = interior_->widget(4);

    // Both pictures go into the layout; AplicarClase shows only the one matching clase_.
    for (DibujoMaquina* d : std::initializer_list<DibujoMaquina*>{fresa_, torno_}) d->setMinimumSize(360, 300);
    auto* cuerpo = new QHBoxLayout;
    cuerpo->addWidget(interior_);
    cuerpo->addWidget(fresa_, 1);
    cuerpo->addWidget(torno_, 1);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(cabeza);
    columna->addLayout(cuerpo, 1);
    // Connections need every edit and group to exist; AplicarClase then applies the enabling rules
    // of the starting clase_.
    Conectar();
    AplicarClase();
}

// enteros and decimales are the digit counts the mask accepts; a ',' separator selects coma, any
// other character selects Punto.
TEditMascara* PaginaMaquina::Edit(const QString& nombre, int enteros, int decimales, int signo)
{
    auto* edit = new TEditMascara(this);
    edit->setObjectName(nombre);
    edit->setDigEnt(enteros);
    edit->setDigDec(decimales);
    edit->setSigno(static_cast<TSigno>(signo));
    edit->setSeparator(separador_ == ',' ? TSeparator::coma : TSeparator::Punto);
    edit->setMaximumWidth(110);
    return edit;
}

// The two buttons get ids 0 and 1 in option order; these ids are what Grupo::valor returns and
// what Registrar sends.
PaginaMaquina::Grupo PaginaMaquina::CrearGrupo(const char* nombre, int titulo,
                                               std::array<std::pair<const char*, int>, 2> opciones)
{
    Grupo grupo{ConTexto(new QGroupBox(this), titulo), new QButtonGroup(this)};
    grupo.caja->setObjectName(nombre);
    auto* fila = new QHBoxLayout(grupo.caja);
    for (int i = 0; i < 2; ++i) {
        auto* boton = ConTexto(new QRadioButton(grupo.caja), opciones[static_cast<size_t>(i)].second);
        boton->setObjectName(opciones[static_cast<size_t>(i)].first);
        grupo.botones->addButton(boton, i);
        fila->addWidget(boton);
    }
    fila->addStretch();
    return grupo;
}

QWidget* PaginaMaquina::CrearRecorrido()
{
    auto* pagina = new QWidget(this);
    auto* rejilla = new QGridLayout(pagina);
    for (int c = 0; c < 3; ++c) rejilla->addWidget(new QLabel(kEjes[c], pagina), 0, c + 1, Qt::AlignCenter);
    const int nega = static_cast<int>(TSigno::nega);
    for (int i = 0; i < 6; ++i)
        limites_[i] = Edit(QString("Edit%1%2").arg(kEjes[i % 3], i < 3 ? "Min" : "Max"), 4, 3, nega);
    for (int c = 0; c < 3; ++c) {
        cero_[c] = Edit(QString("EditCero") + kEjes[c], 4, 3, nega);
        pref_[c] = Edit(QString("EditPref") + kEjes[c], 4, 3, nega);
        // Backlashes take integers only, with no sign.
        holguras_[c] = Edit(QString("EditHolgura") + kEjes[c], 6, 0, static_cast<int>(TSigno::nada));
    }
    const struct {
        int titulo;
        std::array<TEditMascara*, 3> edits;
    } filas[] = {{texto::Minimo, {limites_[0], limites_[1], limites_[2]}},
                 {texto::Maximo, {limites_[3], limites_[4], limites_[5]}},
                 {texto::CeroMaquina, cero_},
                 {texto::OrigenPref, pref_},
                 {texto::Holguras, holguras_}};
    // Row 0 holds the axis headings; after the five rows the check boxes take rows 6 and 7 and row
    // 8 stretches.
    int f = 1;
    for (const auto& fila : filas) {
        rejilla->addWidget(Etiqueta(pagina, fila.titulo, fila.edits[0]), f, 0);
        for (int c = 0; c < 3; ++c) rejilla->addWidget(fila.edits[static_cast<size_t>(c)], f, c + 1);
        ++f;
    }
    verCero_ = ConTexto(new QCheckBox(pagina), texto::VerCero);
    verCero_->setObjectName("CheckBoxVerCero");
    verPref_ = ConTexto(new QCheckBox(pagina), texto::VerPref);
    verPref_->setObjectName("CheckBoxVerPref");
    rejilla->addWidget(verCero_, f++, 0, 1, 4);
    rejilla->addWidget(verPref_, f++, 0, 1, 4);
    rejilla->setRowStretch(f, 1);
    return pagina;
}

QWidget* PaginaMaquina::CrearHerramienta()
{
    auto* pagina = new QWidget(this);
    auto* columna = new QVBoxLayout(pagina);
    grupoCambio_ = ConTexto(new QGroupBox(pagina), texto::PosicionCambio);
    grupoCambio_->setObjectName("GroupBoxCambio");
    auto* rejilla = new QGridLayout(grupoCambio_);
    for (int c = 0; c < 3; ++c) {
        cambio_[c] = Edit(QString("EditCambio") + kEjes[c], 4, 3, static_cast<int>(TSigno::nega));
        rejilla->addWidget(new QLabel(kEjes[c], grupoCambio_), 0, c, Qt::AlignCenter);
        rejilla->addWidget(cambio_[c], 1, c);
    }
    columna->addWidget(grupoCambio_);
    auto* tiempo = new QHBoxLayout;
    tiempo_ = Edit("EditTiempoCambio", 4, 3, static_cast<int>(TSigno::nada));
    tiempo->addWidget(Etiqueta(pagina, texto::TiempoCambio, tiempo_));
    tiempo->addWidget(tiempo_);
    tiempo->addStretch();
    columna->addLayout(tiempo);
    torreta_ = CrearGrupo("RadioGroupTorreta", texto::Torreta,
                          {std::pair{"RadioDelante", texto::Delante}, std::pair{"RadioDetras", texto::Detras}});
    columna->addWidget(torreta_.caja);
    columna->addStretch();
    return pagina;
}

QWidget* PaginaMaquina::CrearVelocidades()
{
    auto* pagina = new QWidget(this);
    auto* rejilla = new QGridLayout(pagina);
    const char* nombres[] = {"EditVelocidadMaxima", "EditVelocidadMinima", "EditAvanceMaximo", "EditAvanceG00"};
    for (int i = 0; i < 4; ++i) {
        // The names' order fixes the indices that valores() maps: 0 maximum speed, 1 minimum, 2
        // maximum feed, 3 G00 feed.
        velocidades_[i] = Edit(nombres[i], 5, 4, static_cast<int>(TSigno::nada));
        rejilla->addWidget(Etiqueta(pagina, texto::VelocidadMaxima + i, velocidades_[i]), i, 0);
        rejilla->addWidget(velocidades_[i], i, 1);
    }
    rejilla->setColumnStretch(2, 1);
    rejilla->setRowStretch(4, 1);
    return pagina;
}

QWidget* PaginaMaquina::CrearProgramacion()
{
    auto* pagina = new QWidget(this);
    auto* columna = new QVBoxLayout(pagina);
    giro_ = CrearGrupo(
        "RadioGroupGiroCabezal", texto::GiroCabezal,
        {std::pair{"RadioGiroHorario", texto::Horario}, std::pair{"RadioGiroAntihorario", texto::Antihorario}});
    trayectoria_ = CrearGrupo(
        "RadioGroupTrayectoria", texto::SentidoG02,
        {std::pair{"RadioG02Horario", texto::Horario}, std::pair{"RadioG02Antihorario", texto::Antihorario}});
    cotaX_ = CrearGrupo("RadioGroupCotaX", texto::CotasX,
                        {std::pair{"RadioDiametros", texto::Diametros}, std::pair{"RadioRadios", texto::Radios}});
    for (const Grupo* g : {&giro_, &trayectoria_, &cotaX_}) columna->addWidget(g->caja);
    columna->addStretch();
    return pagina;
}

QWidget* PaginaMaquina::CrearArmoni()
{
    auto* pagina = new QWidget(this);
    auto* rejilla = new QGridLayout(pagina);
    const char* nombres[] = {"EditFBusquedaCero",  "EditFGiroCarrusel",  "EditFBusqCeroPuertaAbierta",
                             "EditCotaZCambioHta", "EditOFFSETCarrusel", "EditRampaAceleracion"};
    for (int i = 0; i < 6; ++i) {
        // The Z level and the offset are positions; the others feeds and a ramp.
        const bool conSigno = i == 3 || i == 4;
        carrusel_[i] = Edit(nombres[i], 4, 4, static_cast<int>(conSigno ? TSigno::ambos : TSigno::nada));
        QLabel* etiqueta = Etiqueta(pagina, texto::Carrusel + i, carrusel_[i]);
        rejilla->addWidget(etiqueta, i, 0);
        rejilla->addWidget(carrusel_[i], i, 1);
        // Kept so the door-open row can be hidden below.
        if (i == 2) etiquetaPuerta_ = etiqueta;
    }
    // The door-open search feed is kept in the project but never offered.
    etiquetaPuerta_->hide();
    carrusel_[2]->hide();
    rejilla->setColumnStretch(2, 1);
    rejilla->setRowStretch(6, 1);
    return pagina;
}

void PaginaMaquina::Conectar()
{
    // Gathers all 29 masked edits: six limits, four rows of three, the change time, four speeds
    // and six carousel values.
    std::vector<TEditMascara*> edits(limites_.begin(), limites_.end());
    for (const auto* grupo : {&cero_, &pref_, &holguras_, &cambio_})
        edits.insert(edits.end(), grupo->begin(), grupo->end());
    edits.push_back(tiempo_);
    edits.insert(edits.end(), velocidades_.begin(), velocidades_.end());
    edits.insert(edits.end(), carrusel_.begin(), carrusel_.end());
    for (TEditMascara* edit : edits) {
        // textChanged also fires on setText, hence Dibujar's cargando_ check; textEdited fires
        // only on typing, so only typing counts as a change.
        connect(edit, &QLineEdit::textChanged, this, &PaginaMaquina::Dibujar);
        connect(edit, &QLineEdit::textEdited, this, &PaginaMaquina::Cambio);
    }
    for (QCheckBox* caja : {verCero_, verPref_}) {
        connect(caja, &QCheckBox::toggled, this, &PaginaMaquina::Dibujar);
        // toggled redraws on any check change, while clicked fires only for the user, who alone is
        // recorded as "1" or "0".
        connect(caja, &QCheckBox::clicked, this, [this, caja](bool si) {
            emit Registrar(caja->objectName(), si ? "1" : "0");
            Cambio();
        });
    }
    for (const Grupo* g : {&torreta_, &giro_, &trayectoria_, &cotaX_})
        connect(g->botones, &QButtonGroup::idClicked, this, [this, g](int id) {
            emit Registrar(g->caja->objectName(), QString::number(id));
            Cambio();
        });
    for (QComboBox* lista : {controles_, unidades_})
        connect(lista, &QComboBox::activated, this, [this, lista] {
            emit Registrar(lista->objectName(), lista->currentText());
            Cambio();
        });
    // Choosing a type needs confirmation and may change the class, so it has its own handler.
    connect(tipos_, &QComboBox::activated, this, &PaginaMaquina::TipoElegido);
    connect(cargar_, &QPushButton::clicked, this, &PaginaMaquina::CargarModelo);
    connect(guardar_, &QPushButton::clicked, this, &PaginaMaquina::GuardarModelo);
}

void PaginaMaquina::Limpiar()
{
    // Suppresses redrawing while the defaults are written; Limpiar itself does not redraw
    // afterwards.
    cargando_ = true;
    modelo_->clear();
    tipos_->setCurrentIndex(-1);
    // With -1 stored, a type choice the user then rejects returns the list to no selection.
    tipoAnterior_ = -1;
    controles_->setCurrentIndex(-1);
    unidades_->setCurrentIndex(-1);
    for (const auto* grupo : {&cero_, &pref_, &cambio_})
        for (TEditMascara* e : *grupo) e->setText("0.00");
    for (TEditMascara* e : limites_) e->setText("0.00");
    for (TEditMascara* e : holguras_) e->setText("0");
    tiempo_->setText("0.00");
    for (TEditMascara* e : velocidades_) e->setText("0");
    for (TEditMascara* e : carrusel_) e->setText("0");
    // Every radio group is reset to its first option.
    for (const Grupo* g : {&torreta_, &giro_, &trayectoria_, &cotaX_}) g->poner(0);
    cargando_ = false;
}

void PaginaMaquina::Cargar(const TPRJ& prj, TipoMaquina tipo)
{
    // Set before Poner, which reads clase_ for the type index, the control list and the enabling
    // rules.
    clase_ = tipo;
    Poner(ValoresDe(prj.Maquina, prj.General));
}

void PaginaMaquina::Poner(const ValoresMaquina& v)
{
    cargando_ = true;
    modelo_->setText(Qs(v.modelo));
    std::vector<int> codigos;
    for (int i = 0; i < tipos_->count(); ++i) codigos.push_back(tipos_->itemData(i).toInt());
    // TipoAlCargar picks the list position from the items' codes, the stored type and clase_.
    const int tipo = TipoAlCargar(codigos, v.tipo, clase_);
    tipos_->setCurrentIndex(tipo);
    // The control list is refilled for clase_ before the stored control is matched by exact text;
    // findText gives -1 when none matches.
    LlenarControles();
    controles_->setCurrentIndex(controles_->findText(Qs(v.control), Qt::MatchExactly));
    unidades_->setCurrentIndex(unidades_->count() > 0 ? 0 : -1);
    tipos_->setCurrentIndex(tipo);
    tipoAnterior_ = tipo;
    for (int i = 0; i < 6; ++i) limites_[i]->setText(Qs(v.limites[i]));
    for (int c = 0; c < 3; ++c) {
        cero_[c]->setText(Qs(v.cero[c]));
        pref_[c]->setText(Qs(v.pref[c]));
        holguras_[c]->setText(Qs(v.holguras[c]));
        cambio_[c]->setText(Qs(v.cambio[c]));
    }
    verCero_->setChecked(v.verCero);
    verPref_->setChecked(v.verPref);
    tiempo_->setText(Qs(v.tiempoCambio));
    torreta_.poner(v.torreta);
    const std::array<std::string, 4> velocidades = {v.velocidadMaxima, v.velocidadMinima, v.avanceMaximo, v.avanceG00};
    for (int i = 0; i < 4; ++i) velocidades_[i]->setText(Qs(velocidades[i]));
    giro_.poner(v.giroCabezal);
    trayectoria_.poner(v.trayectoria);
    cotaX_.poner(v.cotaX);
    for (int i = 0; i < 6; ++i) carrusel_[i]->setText(Qs(v.carrusel[i]));
    // Cleared before AplicarClase and Dibujar so the picture is drawn once, from the complete
    // values.
    cargando_ = false;
    AplicarClase();
    Dibujar();
}

void PaginaMaquina::LlenarControles()
{
    controles_->clear();
    for (const std::string& control : instalados_.de(clase_)) controles_->addItem(Qs(control));
    controles_->setCurrentIndex(-1);
}

ValoresMaquina PaginaMaquina::valores() const
{
    ValoresMaquina v;
    v.modelo = Ss(modelo_);
    // tipo is the list position, not the item code; the class comes from the chosen item's code,
    // or stays clase_ when no type is chosen.
    v.tipo = tipos_->currentIndex();
    v.clase = v.tipo >= 0 ? ClaseDeCodigo(tipos_->currentData().toInt()) : clase_;
    v.control = controles_->currentIndex() >= 0 ? controles_->currentText().toStdString() : std::string();
    v.unidad = unidades_->currentIndex();
    for (int i = 0; i < 6; ++i) v.limites[i] = Ss(limites_[i]);
    for (int c = 0; c < 3; ++c) {
        v.cero[c] = Ss(cero_[c]);
        v.pref[c] = Ss(pref_[c]);
        v.holguras[c] = Ss(holguras_[c]);
        v.cambio[c] = Ss(cambio_[c]);
    }
    v.verCero = verCero_->isChecked();
    v.verPref = verPref_->isChecked();
    v.tiempoCambio = Ss(tiempo_);
    // An unchecked turret group reads -1 and is stored as 0; the other groups pass -1 through.
    v.torreta = std::max(0, torreta_.valor());
    v.velocidadMaxima = Ss(velocidades_[0]);
    v.velocidadMinima = Ss(velocidades_[1]);
    v.avanceMaximo = Ss(velocidades_[2]);
    v.avanceG00 = Ss(velocidades_[3]);
    v.giroCabezal = giro_.valor();
    v.trayectoria = trayectoria_.valor();
    v.cotaX = cotaX_.valor();
    for (int i = 0; i < 6; ++i) v.carrusel[i] = Ss(carrusel_[i]);
    return v;
}

fs::path PaginaMaquina::modelo() const { return Ss(modelo_); }

void PaginaMaquina::setModelo(const fs::path& modelo) { modelo_->setText(Qs(modelo.string())); }

int PaginaMaquina::Validar() const { return ValidarMaquina(valores(), separador_); }

void PaginaMaquina::Almacenar(TPRJ& prj) const { gestor::Almacenar(valores(), prj.Maquina, prj.General); }

void PaginaMaquina::Habilitar()
{
    // Every masked edit and the spindle group are first enabled as far as tags allow; AplicarClase
    // must run after this, because it disables the fields the class does not use.
    for (TEditMascara* e : findChildren<TEditMascara*>()) gestor::Habilitar(e, true);
    gestor::Habilitar(giro_.caja, true);
    AplicarClase();
}

void PaginaMaquina::AplicarClase()
{
    const HabilitacionMaquina h = HabilitacionDe(clase_, modoEntrada_);
    // The Y entries: limites_[1] is the Y minimum and limites_[4] the Y maximum.
    for (QWidget* y : std::initializer_list<QWidget*>{limites_[1], limites_[4], cero_[1], pref_[1], holguras_[1]})
        gestor::Habilitar(y, h.ejeY);
    gestor::Habilitar(trayectoria_.caja, h.programacion);
    gestor::Habilitar(cotaX_.caja, h.programacion);
    gestor::Habilitar(torreta_.caja, h.torreta);
    gestor::Habilitar(cambio_[1], h.cambioY);
    for (QWidget* w : std::initializer_list<QWidget*>{cargar_, guardar_, tipos_, controles_, unidades_})
        gestor::Habilitar(w, h.listas);
    interior_->setTabVisible(interior_->indexOf(armoni_), h.carrusel);
    // The milling picture shows for every class except Torno, including Ninguna.
    fresa_->setVisible(clase_ != TipoMaquina::Torno);
    torno_->setVisible(clase_ == TipoMaquina::Torno);
}

void PaginaMaquina::Dibujar()
{
    // Skips the signals that Limpiar and Poner fire while they write fields.
    if (cargando_) return;
    const ValoresMaquina v = valores();
    MostrarMaquina(*fresa_, v, separador_);
    MostrarMaquina(*torno_, v, separador_);
}

void PaginaMaquina::Cambio()
{
    // Only a normal page reports changes, and never while loading.
    if (!cargando_ && normal_) emit maquinaCambiada();
}

bool PaginaMaquina::ConfirmarClase(TipoMaquina nueva) const
{
    // Asks only when CambioDeClase reports the change as significant; otherwise the change is
    // accepted without a question.
    return !CambioDeClase(clase_, nueva) ||
           MostrarMensaje(Mensaje(texto::CambiarClase), IconoConfirmacion, BotonesSiNo) == ResultadoSi;
}

void PaginaMaquina::TipoElegido(int indice)
{
    // Recorded before the normal_ check, so even a page that is not normal records the choice,
    // though nothing else follows.
    emit Registrar(tipos_->objectName(), tipos_->currentText());
    if (!normal_) return;
    const TipoMaquina nueva = ClaseDeCodigo(tipos_->itemData(indice).toInt());
    if (!ConfirmarClase(nueva)) {
        // A refused class change puts back the previously accepted type.
        tipos_->setCurrentIndex(tipoAnterior_);
        return;
    }
    tipoAnterior_ = indice;
    // A type of class Ninguna, or of the current class, keeps the controls and pictures but still
    // counts as a change.
    if (nueva != TipoMaquina::Ninguna && nueva != clase_) {
        const int control = controles_->currentIndex();
        clase_ = nueva;
        LlenarControles();
        // Reseleccion gets the old control position and the new list's count to choose the
        // position to keep.
        controles_->setCurrentIndex(Reseleccion(control, controles_->count()));
        AplicarClase();
        Dibujar();
        emit claseCambiada(nueva);
    }
    Cambio();
}

void PaginaMaquina::CargarModelo()
{
    if (!normal_) return;
    const Eleccion eleccion =
        ElegirFichero(this, "DialogoMaquina", false, TextoFiltros(texto::FiltrosMaquina, "*.mch|*.mch"));
    if (eleccion.fichero.isEmpty()) return;
    const fs::path fichero = eleccion.fichero.toStdString();
    std::error_code error;
    // A name that is not a regular file gets a warning with its short name and nothing is read.
    if (!fs::is_regular_file(fichero, error)) {
        MostrarMensaje(Mensaje(texto::FicheroNoExiste, {NombreCorto(fichero.string())}), IconoAviso, BotonesAceptar);
        return;
    }
    TMaquina maquina;
    try {
        modelo::Leer(fichero, maquina);
    } catch (const FileError& e) {
        MostrarMensaje(Mensaje(texto::ModeloNoLeido, {e.what()}), IconoError, BotonesAceptar);
        return;
    }
    // The class question comes after reading and before any field changes, so refusing it leaves
    // the page as it was.
    if (!ConfirmarClase(maquina.Tipomaquina)) return;
    const ValoresMaquina antes = valores();
    ValoresMaquina v = ValoresDe(maquina, TGeneral());
    v.holguras = antes.holguras; // start values are not the model's
    const TipoMaquina anterior = clase_;
    // A model of class Ninguna keeps the page's current class.
    if (maquina.Tipomaquina != TipoMaquina::Ninguna) clase_ = maquina.Tipomaquina;
    Poner(v);
    emit Registrar(cargar_->objectName(), eleccion.fichero);
    if (clase_ != anterior) emit claseCambiada(clase_);
    // Compared against the values before loading, so reloading the model already shown reports no
    // change.
    if (!(valores() == antes)) Cambio();
}

void PaginaMaquina::GuardarModelo()
{
    if (!normal_) return;
    const std::string filtros = TextoFiltros(texto::FiltrosMaquina, "*.mch|*.mch");
    const Eleccion eleccion = ElegirFichero(this, "DialogoMaquina", true, filtros);
    if (eleccion.fichero.isEmpty()) return;
    fs::path fichero = eleccion.fichero.toStdString();
    const std::vector<biblioteca::Filtro> lista = biblioteca::Filtros(filtros);
    // When the chosen filter index is valid, its pattern sets the file's extension through
    // ConExtension.
    if (eleccion.filtro >= 0 && static_cast<size_t>(eleccion.filtro) < lista.size())
        fichero = biblioteca::ConExtension(fichero, lista[static_cast<size_t>(eleccion.filtro)].patron);
    std::error_code error;
    // Refusing to replace an existing file returns before anything is written.
    if (fs::exists(fichero, error) &&
        MostrarMensaje(Mensaje(texto::ReemplazarFichero), IconoConfirmacion, BotonesSiNo) != ResultadoSi)
        return;
    try {
        modelo::Guardar(fichero, valores());
    } catch (const FileError& e) {
        MostrarMensaje(Mensaje(texto::ModeloNoGuardado, {e.what()}), IconoError, BotonesAceptar);
        return;
    }
    // Compared before setModelo overwrites the name, so saving under the same path reports no
    // change.
    const bool otro = modelo() != fichero;
    setModelo(fichero);
    emit Registrar(guardar_->objectName(), Qs(fichero.string()));
    if (otro) Cambio();
}

// The X minimum edit takes the focus when the page is shown alone.
QWidget* PaginaMaquina::principal() const { return limites_[0]; }

} // namespace talvora::gestor
