/*
 * Lays out up to four engine views inside the graphic area and keeps their count, active view and
 * per-view settings in TLV.ini, separately for lathe jobs. The four TVista frames are made once,
 * in the constructor. CrearVistas first calls LiberarVistas, which saves the current layout and
 * destroys the panels, and then creates the panels this job needs. creadas_ counts the panels that
 * exist, mostradas_ the ones shown, and activa_ is the view made current in the engine.
 */
#include "PanelGrafico.h"

#include "TVista.h"
#include "TWindowPanel.h"

#include "common/IniFile.h"
#include "common/Paths.h"
#include "pipeline/DisposicionVistas.h"
#include "pipeline/TNSEE_PDR.h"

namespace talvora {

namespace {
// Lathe jobs and other jobs keep separate keys, so a change of job kind does not bring in the
// other kind's layout.
const char* claveNumero(bool torno) { return torno ? "NumeroVistasT" : "NumeroVistas"; }
const char* claveActiva(bool torno) { return torno ? "VistaActivaT" : "VistaActiva"; }
} // namespace

PanelGrafico::PanelGrafico(TNSEE_PDR& motor, QWidget* parent) : QWidget(parent), motor_(motor)
{
    setObjectName("PanelGrafico");
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
    // All four frames live as long as the widget and stay hidden until shown; only their panels
    // are created and destroyed with each job.
    for (int i = 0; i < 4; ++i) {
        vistas_[i] = new TVista(motor_, i + 1, this);
        vistas_[i]->hide();
        TWindowPanel* p = vistas_[i]->panel();
        connect(p, &TWindowPanel::OnEnter, this, &PanelGrafico::FijarActiva);
        connect(p, &TWindowPanel::lineaElegida, this, &PanelGrafico::lineaElegida);
        // A change of view angle is passed on only for the active view; i is captured by value, so
        // each lambda keeps its own index.
        for (auto senal : {&TWindowPanel::OnPsiChange, &TWindowPanel::OnPsi3DChange})
            connect(p, senal, this, [this, i] {
                if (i + 1 == activa_) emit vistaActivaCambiada();
            });
    }
}

TWindowPanel* PanelGrafico::panel(int indice) const
{
    // Indexes start at 1; a view beyond creadas_ has no panel in this job, and null is returned.
    return indice >= 1 && indice <= creadas_ ? vistas_[indice - 1]->panel() : nullptr;
}

// Unlike panel, marco reaches all four frames whatever creadas_ is.
TVista* PanelGrafico::marco(int indice) const { return indice >= 1 && indice <= 4 ? vistas_[indice - 1] : nullptr; }

// Null while no views are created, because panel rejects every index when creadas_ is 0.
TWindowPanel* PanelGrafico::activa() const { return panel(activa_); }

std::vector<TWindowPanel*> PanelGrafico::visibles() const
{
    std::vector<TWindowPanel*> v;
    // min keeps the list within the created panels even if mostradas_ is larger.
    for (int i = 1; i <= std::min(mostradas_, creadas_); ++i) v.push_back(panel(i));
    return v;
}

void PanelGrafico::CrearVistas(bool torno, const SeguimientoEstado* seguimiento, bool portaherramientas)
{
    // The previous job's layout is saved before the settings are read, so a job of the same kind
    // reads back what was just written.
    LiberarVistas();
    const IniFile ini = IniFile::load(userSettingsFile("TLV.ini"));
    torno_ = torno;
    creadas_ = VistasCreadas(torno);
    mostradas_ = VistasMostradas(ini.readInt("Interface", claveNumero(torno), 1), creadas_);
    const int activa = ini.readInt("Interface", claveActiva(torno), 1);
    // A saved active view that is not shown falls back to 1, e.g. VistaActiva 3 with 2 views shown
    // gives 1.
    activa_ = activa >= 1 && activa <= mostradas_ ? activa : 1;
    disponer();
    // The scene boxes are read from the engine once and given to every panel.
    const std::vector<CajaEscena> cajas = motor_.DatosEscena();
    for (int i = 1; i <= creadas_; ++i) {
        TWindowPanel* p = panel(i);
        p->Crear(LeerAjustesVista(ini.readString("Interface", ClaveVista(i, torno), "")), i == 1, torno, cajas);
        p->FijarSeguimiento(seguimiento);
    }
    motor_.VistasCreadas();
    motor_.VerPortaherramientas(portaherramientas);
    for (int i = 1; i <= mostradas_; ++i) vistas_[i - 1]->show();
    // FijarActiva also makes the engine current on that view and emits vistaActivaCambiada.
    FijarActiva(activa_);
}

void PanelGrafico::LiberarVistas()
{
    // With nothing created there is nothing to save, so a second call does nothing.
    if (creadas_ == 0) return;
    const auto fichero = userSettingsFile("TLV.ini");
    IniFile ini = IniFile::load(fichero);
    ini.write("Interface", claveNumero(torno_), std::to_string(mostradas_));
    ini.write("Interface", claveActiva(torno_), std::to_string(activa_));
    for (int i = 1; i <= creadas_; ++i)
        ini.write("Interface", ClaveVista(i, torno_), EscribirAjustesVista(panel(i)->Ajustes()));
    try {
        ini.save(fichero);
    } catch (const std::exception&) {
        // The views' settings are a convenience; a read-only settings folder loses them.
    }
    // Panels are destroyed only after their settings are written, because Ajustes reads them from
    // the live panel.
    for (int i = 1; i <= creadas_; ++i) {
        vistas_[i - 1]->hide();
        panel(i)->FijarSeguimiento(nullptr);
        panel(i)->Destruir();
    }
    // mostradas_ and activa_ keep their values until the next CrearVistas sets them again.
    creadas_ = 0;
}

void PanelGrafico::MostrarVistas(int n)
{
    // A count outside 1 to creadas_ leaves the layout as it is.
    if (creadas_ == 0 || n < 1 || n > creadas_) return;
    // Every frame is hidden and the first n are shown again, so going from 3 views to 2 hides view
    // 3.
    for (TVista* v : vistas_) v->hide();
    const int antes = mostradas_;
    mostradas_ = n;
    // Views that come into sight start from their initial zoom.
    if (n != antes)
        for (int i = antes + 1; i <= n; ++i) panel(i)->ZoomInicial();
    disponer();
    for (int i = 1; i <= n; ++i) vistas_[i - 1]->show();
    // An active view that is no longer shown gives way to view 1, e.g. view 4 when the count drops
    // to 2.
    FijarActiva(activa_ <= n ? activa_ : 1);
}

void PanelGrafico::FijarActiva(int indice)
{
    // Indexes outside 1 to creadas_ are ignored, so nothing changes while no panels exist.
    if (indice < 1 || indice > creadas_) return;
    activa_ = indice;
    for (int i = 0; i < 4; ++i) vistas_[i]->setActive(i + 1 == indice);
    motor_.HacerActual(panel(indice)->vista());
    emit vistaActivaCambiada();
}

void PanelGrafico::PuntosNuevos()
{
    // Only the shown views are told; created panels that are hidden are not.
    for (TWindowPanel* p : visibles()) p->PuntosNuevos();
}

void PanelGrafico::FijarColores(const QColor& teorica, const QColor& real)
{
    // Colours and locking reach all four panels, whatever creadas_ is.
    for (TVista* v : vistas_) v->panel()->FijarColores(teorica, real);
}

void PanelGrafico::FijarBloqueo(bool bloqueo)
{
    for (TVista* v : vistas_) v->panel()->setLocked(bloqueo);
}

void PanelGrafico::Repintar()
{
    for (TWindowPanel* p : visibles()) p->Repintar();
}

void PanelGrafico::disponer()
{
    // Frames beyond the rectangles returned keep their last geometry.
    const std::vector<RectanguloVista> sitios = DisponerVistas(mostradas_, width(), height());
    for (size_t i = 0; i < sitios.size(); ++i)
        vistas_[i]->setGeometry(sitios[i].izquierda, sitios[i].arriba, sitios[i].ancho, sitios[i].alto);
}

void PanelGrafico::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each resize lays the frames out again at the new size.
    disponer();
}

} // namespace talvora
