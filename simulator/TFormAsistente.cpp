/*
 * Builds the start assistant. Two radio buttons choose between a new project and opening one, and
 * one tab per machine kind lists its templates. AnadirPagina adds a tab only when that kind's
 * folder exists. Actualizar keeps the tabs and the OK button in step with the choice and the
 * selected template. accept refuses to close on Nuevo without a template, and records the result
 * that resultado and plantilla then report.
 */
#include "TFormAsistente.h"

#include "Plantillas.h"
#include "TextosMain.h"
#include "common/Texts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace talvora {

namespace {
QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }
} // namespace

TFormAsistente::TFormAsistente(const std::filesystem::path& carpetaPlantillas, QWidget* parent) : QDialog(parent)
{
    setObjectName("FormAsistente");
    setWindowTitle(texto(txt::AsistenteTitulo));
    auto* capas = new QVBoxLayout(this);
    auto* pregunta = new QLabel(texto(txt::AsistentePregunta), this);
    QFont grande = pregunta->font();
    grande.setBold(true);
    pregunta->setFont(grande);
    capas->addWidget(pregunta);
    nuevo_ = new QRadioButton(texto(txt::AsistenteCrear), this);
    nuevo_->setObjectName("RadioNuevo");
    abrir_ = new QRadioButton(texto(txt::AsistenteAbrir), this);
    abrir_->setObjectName("RadioAbrir");
    capas->addWidget(nuevo_);
    capas->addWidget(abrir_);

    capas->addWidget(new QLabel(texto(txt::AsistentePlantilla), this));
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName("PaginasMaquina");
    // Each subfolder name comes from a numbered text, as does each tab's title.
    AnadirPagina(carpetaPlantillas, txt::CarpetaFresa, txt::AsistenteFresadora, "ListaFresadora");
    AnadirPagina(carpetaPlantillas, txt::CarpetaTorno, txt::AsistenteTorno, "ListaTorno");
    capas->addWidget(paginas_, 1);
    // With no tab at all, a wrapped note names the templates folder that was searched.
    if (paginas_->count() == 0) {
        auto* ninguna = new QLabel(
            QString::fromStdString(Mensaje(txt::AsistenteSinPlantillas, {carpetaPlantillas.string()})), this);
        ninguna->setWordWrap(true);
        capas->addWidget(ninguna);
    }

    auto* botones = new QDialogButtonBox(this);
    aceptar_ = botones->addButton(texto(1), QDialogButtonBox::AcceptRole);
    aceptar_->setObjectName("BotonAceptar");
    botones->addButton(texto(2), QDialogButtonBox::RejectRole)->setObjectName("BotonCancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capas->addWidget(botones);

    (paginas_->count() > 0 ? nuevo_ : abrir_)->setChecked(true);
    nuevo_->setEnabled(paginas_->count() > 0);
    // Both radio buttons share a parent and are mutually exclusive, so nuevo_ toggles whichever
    // one the user picks; one connection covers both.
    connect(nuevo_, &QRadioButton::toggled, this, &TFormAsistente::Actualizar);
    // This is called once by hand, because the initial check was set before the connection
    // existed.
    Actualizar();
    resize(520, 420);
}

void TFormAsistente::AnadirPagina(const std::filesystem::path& carpeta, int textoCarpeta, int textoPagina,
                                  const char* nombre)
{
    const PlantillasMaquina plantillas = ListarPlantillas(carpeta, TextoNumerado(textoCarpeta));
    // A missing folder adds no tab; an existing but empty folder adds an empty tab.
    if (!plantillas.existe) return;
    auto* lista = new QListWidget(paginas_);
    lista->setObjectName(nombre);
    for (const std::filesystem::path& proyecto : plantillas.proyectos) {
        auto* elemento = new QListWidgetItem(QString::fromStdString(proyecto.stem().string()), lista);
        // The list shows only the file stem; the full path is kept in UserRole for plantilla.
        elemento->setData(Qt::UserRole, QString::fromStdString(proyecto.string()));
        elemento->setToolTip(QString::fromStdString(proyecto.string()));
    }
    // The first template is preselected, so OK is enabled as soon as Nuevo is chosen.
    if (lista->count() > 0) lista->setCurrentRow(0);
    // Connecting to QDialog::accept still calls the override, so a double-click passes the same
    // template check as OK.
    connect(lista, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(lista, &QListWidget::currentRowChanged, this, &TFormAsistente::Actualizar);
    paginas_->addTab(lista, texto(textoPagina));
}

void TFormAsistente::Actualizar()
{
    paginas_->setEnabled(nuevo_->isChecked());
    // Abrir always allows OK; Nuevo allows it only while the current tab has a selected item.
    aceptar_->setEnabled(abrir_->isChecked() || !plantilla().empty());
}

std::filesystem::path TFormAsistente::plantilla() const
{
    // With no tabs, currentWidget is null and an empty path is returned.
    auto* lista = qobject_cast<QListWidget*>(paginas_->currentWidget());
    if (!lista || !lista->currentItem()) return {};
    return lista->currentItem()->data(Qt::UserRole).toString().toStdString();
}

void TFormAsistente::accept()
{
    // Nuevo without a template leaves the dialog open and the result unchanged.
    if (nuevo_->isChecked() && plantilla().empty()) return;
    resultado_ = nuevo_->isChecked() ? Resultado::Nuevo : Resultado::Abrir;
    QDialog::accept();
}

} // namespace talvora
