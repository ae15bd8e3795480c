/*
 * Builds the preferences dialog in code, fills it from the user's TLV.ini, and on OK checks the
 * four folder fields before writing every setting back. The constructor lays out the start
 * checkboxes, a grid of folder rows made by carpeta, the two mail fields, the language combo and
 * the buttons, and only then reads the settings into them. The language is not read from TLV.ini:
 * the combo starts at IdiomaActivo and idioma() hands the choice back 1-based to the caller, which
 * decides whether the language changes.
 */
#include "TFormPreferencias.h"

#include "CambioIdioma.h"
#include "TextosPreferencias.h"
#include "common/ActivityLog.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/Texts.h"
#include "widgets/TFormMsg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace talvora {

namespace {

QString texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }
QString q(const std::string& s) { return QString::fromStdString(s); }
// Text is trimmed, so a field holding only spaces is checked and stored as an empty string.
std::string s(const QLineEdit* campo) { return campo->text().trimmed().toStdString(); }

} // namespace

TFormPreferencias::TFormPreferencias(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormPreferencias");
    setWindowTitle(texto(pref::Titulo));
    auto* layout = new QVBoxLayout(this);

    auto* arranque = new QGroupBox(texto(pref::Arranque), this);
    auto* casillas = new QVBoxLayout(arranque);
    // Each checkbox is stacked in the start group in creation order and carries an object name.
    auto casilla = [&](const char* nombre, int titulo) {
        auto* c = new QCheckBox(texto(titulo), arranque);
        c->setObjectName(nombre);
        casillas->addWidget(c);
        return c;
    };
    autoArranque_ = casilla("CheckBoxAutoArranque", pref::AutoArranque);
    autoEditor_ = casilla("CheckBoxAutoEditor", pref::AutoEditor);
    simulacion_ = casilla("CheckBoxSimulacion", pref::Simulacion);
    registro_ = casilla("CheckBoxLogEnabled", pref::LogEnabled);
    layout->addWidget(arranque);

    auto* carpetas = new QGroupBox(texto(pref::Carpetas), this);
    auto* rejilla = new QGridLayout(carpetas);
    // The folder rows fill grid rows 0 to 3 in this order, each as label, line edit and browse
    // button.
    proyectos_ = carpeta("EditProyectos", pref::Proyectos, rejilla, 0);
    iso_ = carpeta("EditISO", pref::ISO, rejilla, 1);
    librerias_ = carpeta("EditLibrerias", pref::Librerias, rejilla, 2);
    plantillas_ = carpeta("EditPlantillas", pref::Plantillas, rejilla, 3);
    layout->addWidget(carpetas);

    auto* correo = new QGroupBox(texto(pref::Correo), this);
    auto* filasCorreo = new QGridLayout(correo);
    auto campo = [&](const char* nombre, int titulo, int fila) {
        auto* e = new QLineEdit(correo);
        e->setObjectName(nombre);
        filasCorreo->addWidget(new QLabel(texto(titulo), correo), fila, 0);
        filasCorreo->addWidget(e, fila, 1);
        return e;
    };
    smtp_ = campo("EditSMTP", pref::SMTP, 0);
    from_ = campo("EditFROM", pref::FROM, 1);
    layout->addWidget(correo);

    auto* filaIdioma = new QHBoxLayout;
    filaIdioma->addWidget(new QLabel(texto(pref::Idioma), this));
    idioma_ = new QComboBox(this);
    idioma_->setObjectName("ComboBoxIdioma");
    for (const std::string& nombre : IdiomasDisponibles()) idioma_->addItem(q(nombre));
    // The combo is 0-based and the active language 1-based: language 1 selects item 0.
    idioma_->setCurrentIndex(IdiomaActivo() - 1);
    filaIdioma->addWidget(idioma_, 1);
    layout->addLayout(filaIdioma);

    auto* botones = new QDialogButtonBox(this);
    botones->addButton(texto(msg::BotonAceptar), QDialogButtonBox::AcceptRole)->setObjectName("BotonAceptar");
    botones->addButton(texto(msg::BotonCancelar), QDialogButtonBox::RejectRole)->setObjectName("BotonCancelar");
    connect(botones, &QDialogButtonBox::accepted, this, &TFormPreferencias::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botones);

    // Values are loaded only after every field exists, so each setting lands on its own widget.
    const Preferencias p = LeerPreferencias(userSettingsFile("TLV.ini"));
    autoArranque_->setChecked(p.autoArranque);
    autoEditor_->setChecked(p.autoEditor);
    simulacion_->setChecked(p.simulacion);
    registro_->setChecked(p.logEnabled);
    proyectos_->setText(q(p.proyectos));
    iso_->setText(q(p.iso));
    librerias_->setText(q(p.librerias));
    plantillas_->setText(q(p.plantillas));
    smtp_->setText(q(p.smtp));
    from_->setText(q(p.from));
    setMinimumWidth(520);
}

QLineEdit* TFormPreferencias::carpeta(const char* nombre, int titulo, QGridLayout* rejilla, int fila)
{
    QWidget* grupo = rejilla->parentWidget();
    auto* e = new QLineEdit(grupo);
    e->setObjectName(nombre);
    auto* boton = new QPushButton("...", grupo);
    // The button's name follows its field's: "EditISO" gives "BotonISO".
    boton->setObjectName(QString(nombre).replace("Edit", "Boton"));
    // The width of "..." in the button's font plus 24 pixels of margin.
    boton->setFixedWidth(boton->fontMetrics().horizontalAdvance("...") + 24);
    // Each button captures its own line edit, so a chosen folder fills only that row.
    connect(boton, &QPushButton::clicked, this, [this, e] { ElegirCarpeta(e); });
    rejilla->addWidget(new QLabel(texto(titulo), grupo), fila, 0);
    rejilla->addWidget(e, fila, 1);
    rejilla->addWidget(boton, fila, 2);
    return e;
}

void TFormPreferencias::ElegirCarpeta(QLineEdit* campo)
{
    // The platform's own folder chooser.
    QFileDialog dialogo(this, texto(pref::ElegirCarpeta), campo->text().isEmpty() ? QDir::homePath() : campo->text());
    dialogo.setObjectName("TFormSelecDir");
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    // Nothing changes on cancel or an empty selection; a chosen folder is written with the
    // platform's separators.
    if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
        campo->setText(QDir::toNativeSeparators(dialogo.selectedFiles().front()));
}

// With no item chosen, currentIndex is -1 and this returns 0.
int TFormPreferencias::idioma() const { return idioma_->currentIndex() + 1; }

void TFormPreferencias::accept()
{
    // Folders are checked in row order; the first one RechazoCarpeta rejects shows its numbered
    // message with the folder's text, gets focus with its text selected, and stops OK before
    // anything is saved.
    for (QLineEdit* campo : {proyectos_, iso_, librerias_, plantillas_}) {
        if (const std::optional<int> rechazo = RechazoCarpeta(s(campo))) {
            MostrarMensaje(q(Mensaje(*rechazo, {s(campo)})), IconoAviso, BotonesAceptar);
            campo->setFocus();
            campo->selectAll();
            return;
        }
    }
    Preferencias p;
    p.autoArranque = autoArranque_->isChecked();
    p.autoEditor = autoEditor_->isChecked();
    p.simulacion = simulacion_->isChecked();
    p.logEnabled = registro_->isChecked();
    p.proyectos = s(proyectos_);
    p.iso = s(iso_);
    p.librerias = s(librerias_);
    p.plantillas = s(plantillas_);
    p.smtp = s(smtp_);
    p.from = s(from_);
    // Settings file, activity log switch, then language name, in that order; an exception from any
    // of them shows its text and keeps the dialog open, though the steps already done stay done.
    try {
        GuardarPreferencias(userSettingsFile("TLV.ini"), p);
        FijarRegistroActivo(p.logEnabled);
        // A false result only informs the user and the dialog still closes; the index test skips
        // an empty combo.
        if (idioma_->currentIndex() >= 0 && !GuardarIdiomaElegido(idioma_->currentText().toStdString()))
            MostrarMensaje(q(Mensaje(msg::IdiomaSinConfiguracion)), IconoInformacion, BotonesAceptar);
    } catch (const std::exception& error) {
        MostrarMensaje(q(error.what()), IconoError, BotonesAceptar);
        return;
    }
    // Only this path closes with Accepted, the one result MostrarPreferencias acts on.
    QDialog::accept();
}

} // namespace talvora
