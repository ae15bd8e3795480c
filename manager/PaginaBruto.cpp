/*
 * The stock page: shape and clamping lists, six dimension edits, a volume switch, and the mill and
 * lathe pictures in one grid cell, only the one for the machine type shown. Loading fills the
 * controls under `cargando_` so that cambiado is not emitted; user edits redraw and emit it.
 * `maquina_`, taken from the project and updated by TomarMaquina, supplies the volume, the change
 * position and the PREF the picture uses.
 */
#include "PaginaBruto.h"

#include "DibujosProyecto.h"
#include "ReglasMaquina.h"
#include "TextosGestor.h"

#include "common/IniFile.h"
#include "common/NumberFormat.h"
#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"
#include "project/TPRJ.h"
#include "widgets/TEditMascara.h"
#include "widgets/TextosNumerados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace talvora::gestor {

PaginaBruto::PaginaBruto(char separador, QWidget* parent)
    : PaginaGestor(pagina::Bruto, parent), separador_(separador), forma_(new QComboBox(this)),
      fijacion_(new QComboBox(this)), volumen_(new QCheckBox(this)), fresa_(new TBrutoFresa(this)),
      torno_(new TBruTorno(this))
{
    setObjectName("TabBruto");
    forma_->setObjectName("ComboForma");
    fijacion_->setObjectName("ComboFijacion");
    volumen_->setObjectName("CheckVolumen");
    FijarTextoNumerado(volumen_, texto::VerVolumen);
    fresa_->setObjectName("BrutoFresa");
    torno_->setObjectName("BruTorno");
    PrepararBruto(*fresa_);
    PrepararBruto(*torno_);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(ConTexto(new QLabel(this), texto::EtiquetaForma), 0, 0);
    rejilla->addWidget(forma_, 0, 1);
    rejilla->addWidget(ConTexto(new QLabel(this), texto::EtiquetaFijacion), 1, 0);
    rejilla->addWidget(fijacion_, 1, 1);
    // Edit i sits in row 2 + i under its label.
    for (int i = 0; i < 6; ++i) {
        etiquetas_[i] = new QLabel(this);
        cotas_[i] = new TEditMascara(this);
        cotas_[i]->setObjectName(QString("EditCota%1").arg(i + 1));
        // Four integer and three decimal digits.
        cotas_[i]->setDigEnt(4);
        cotas_[i]->setDigDec(3);
        cotas_[i]->setSeparator(separador == ',' ? TSeparator::coma : TSeparator::Punto);
        rejilla->addWidget(etiquetas_[i], 2 + i, 0);
        rejilla->addWidget(cotas_[i], 2 + i, 1);
        // Every text change redraws; Cambio emits only outside loading.
        connect(cotas_[i], &QLineEdit::textChanged, this, [this] {
            Dibujar();
            Cambio();
        });
    }
    rejilla->addWidget(volumen_, 8, 0, 1, 2);
    rejilla->setRowStretch(9, 1);
    // Both pictures share the cell; LlenarListas makes one of them visible.
    rejilla->addWidget(fresa_, 0, 2, 10, 1);
    rejilla->addWidget(torno_, 0, 2, 10, 1);
    rejilla->setColumnStretch(2, 1);
    fresa_->setMinimumSize(360, 300);
    torno_->setMinimumSize(360, 300);
    // The switch starts from the user's Interface/VolumenMaquina setting, off by default.
    volumen_->setChecked(IniFile::load(userSettingsFile("TLV.ini")).readBool("Interface", "VolumenMaquina", false));
    connect(volumen_, &QCheckBox::toggled, this, [this](bool ver) {
        fresa_->setVerEspacio(ver);
        torno_->setVerEspacio(ver);
    });
    // The switch is set before the connection, so its state is applied here by hand.
    fresa_->setVerEspacio(volumen_->isChecked());
    torno_->setVerEspacio(volumen_->isChecked());
    // `activated` comes from user picks only, so setCurrentIndex during loading does not reach
    // this.
    connect(forma_, &QComboBox::activated, this, [this] {
        AplicarForma();
        Cambio();
    });
    connect(fijacion_, &QComboBox::activated, this, [this] {
        Dibujar();
        Cambio();
    });
    LlenarListas();
    AplicarForma();
}

void PaginaBruto::LlenarListas()
{
    const bool torno = tipo_ == TipoMaquina::Torno;
    // Each list gets the fifty numbered texts from `primero`, and starts with nothing selected.
    const auto llenar = [](QComboBox* lista, int primero, int ultimo) {
        lista->clear();
        for (const ElementoNumerado& e : ListaNumerada(primero, ultimo))
            lista->addItem(QString::fromStdString(e.texto), e.tag);
        lista->setCurrentIndex(-1);
    };
    llenar(forma_, torno ? texto::FormasTorno : texto::FormasFresa,
           (torno ? texto::FormasTorno : texto::FormasFresa) + 49);
    llenar(fijacion_, torno ? texto::FijacionesTorno : texto::FijacionesFresa,
           (torno ? texto::FijacionesTorno : texto::FijacionesFresa) + 49);
    fresa_->setVisible(!torno);
    torno_->setVisible(torno);
}

void PaginaBruto::AplicarForma()
{
    const bool torno = tipo_ == TipoMaquina::Torno;
    // No selection gives -1, which on the mill is not the box, so cylinder labels apply.
    const int codigo = forma_->currentData().isValid() ? forma_->currentData().toInt() : -1;
    const bool caja = !torno && codigo == CodigoCubo;
    const int base = torno ? texto::CotasTorno : caja ? texto::CotasCaja : texto::CotasCilindro;
    for (int i = 0; i < 6; ++i) {
        FijarTextoNumerado(etiquetas_[i], base + i);
        // Lengths and diameters of cylinders have no sign: one already typed goes.
        const bool conSigno = caja || (i != 3 && i != 4);
        cotas_[i]->setSigno(conSigno ? TSigno::ambos : TSigno::nada);
        if (!conSigno && cotas_[i]->text().startsWith('-')) cotas_[i]->setText(cotas_[i]->text().mid(1));
    }
    // The sixth edit serves the box only.
    etiquetas_[5]->setVisible(caja);
    cotas_[5]->setVisible(caja);
    Dibujar();
}

void PaginaBruto::Limpiar()
{
    // setText fires textChanged, which redraws; `cargando_` keeps Cambio from emitting.
    cargando_ = true;
    forma_->setCurrentIndex(-1);
    fijacion_->setCurrentIndex(-1);
    for (TEditMascara* cota : cotas_) cota->setText("0.00");
    cargando_ = false;
}

void PaginaBruto::Cargar(const TPRJ& prj, TipoMaquina tipo)
{
    cargando_ = true;
    tipo_ = tipo;
    maquina_ = ValoresDe(prj.Maquina, prj.General);
    LlenarListas();
    const ValoresBruto v = ValoresDe(prj.Bruto);
    // A saved index beyond the list selects nothing.
    forma_->setCurrentIndex(v.forma < forma_->count() ? v.forma : -1);
    fijacion_->setCurrentIndex(v.fijacion < fijacion_->count() ? v.fijacion : -1);
    for (int i = 0; i < 6; ++i) cotas_[i]->setText(QString::fromStdString(v.cotas[i]));
    // Run after the texts are set, so labels and signs fit the shape and a minus on an unsigned
    // edit is removed.
    AplicarForma();
    cargando_ = false;
}

void PaginaBruto::CambiarTipo(TipoMaquina tipo)
{
    // The old indexes are kept before the refill clears them, then handed to Reseleccion with the
    // new counts.
    const int forma = forma_->currentIndex(), fijacion = fijacion_->currentIndex();
    tipo_ = tipo;
    LlenarListas();
    forma_->setCurrentIndex(Reseleccion(forma, forma_->count()));
    fijacion_->setCurrentIndex(Reseleccion(fijacion, fijacion_->count()));
    AplicarForma();
}

void PaginaBruto::TomarMaquina(const ValoresMaquina& maquina)
{
    maquina_.limites = maquina.limites;
    maquina_.cambio = maquina.cambio;
    // A blank PREF part keeps the project's value.
    for (size_t i = 0; i < maquina_.pref.size(); ++i)
        if (!trim(maquina.pref[i]).empty()) maquina_.pref[i] = maquina.pref[i];
    Dibujar();
}

ValoresBruto PaginaBruto::valores() const
{
    ValoresBruto v;
    v.forma = forma_->currentIndex();
    // The shape code comes from the item data only when an item is selected.
    v.codigoForma = v.forma >= 0 ? forma_->currentData().toInt() : -1;
    v.fijacion = fijacion_->currentIndex();
    v.codigoFijacion = v.fijacion >= 0 ? fijacion_->currentData().toInt() : -1;
    for (int i = 0; i < 6; ++i) v.cotas[i] = cotas_[i]->text().toStdString();
    return v;
}

bool PaginaBruto::verVolumen() const { return volumen_->isChecked(); }

void PaginaBruto::Dibujar()
{
    // The lathe picture takes no PREF.
    if (tipo_ == TipoMaquina::Torno)
        MostrarBruto(*torno_, valores(), maquina_, separador_);
    else
        MostrarBruto(*fresa_, valores(), maquina_, maquina_.pref, separador_);
}

void PaginaBruto::Cambio()
{
    if (!cargando_) emit cambiado();
}

int PaginaBruto::Validar() const { return ValidarBruto(valores(), tipo_, separador_); }

void PaginaBruto::Almacenar(TPRJ& prj) const { gestor::Almacenar(valores(), prj.Bruto); }

// The first dimension edit is the page's main widget.
QWidget* PaginaBruto::principal() const { return cotas_[0]; }

} // namespace talvora::gestor
