#pragma once

#include "ControlHerramientas.h"
#include "ListaHerramientas.h"
#include "PaginaGestor.h"

#include "project/JuegoHerramienta.h"

#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QVBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace talvora {
class TEditMascara;
class TTorno;
} // namespace talvora

namespace talvora::gestor {

// A tool page of the manager ("Htas. Fresa" or "Htas. Torno"): the project's tools as a list, an editor
// of the selected tool and its drawing, the commands to add and delete tools and to open and save tool
// libraries. The tool drawing is shared by both pages and sits on the one of the machine kind.
class TPaginaHerramientas : public PaginaGestor {
    Q_OBJECT
public:
    TPaginaHerramientas(TTipo tipo, QWidget* parent = nullptr);

    // `normal`: edits count and the commands work (not in configuration mode); `demostracion` disables
    // the commands that change the tools.
    void Configurar(const ControlHerramientas& control, char separador, bool normal, bool demostracion);
    // Takes the drawing onto this page and sets it up for the page's machine kind.
    void Activar(TTorno* dibujo);
    // The machine kind moved away from this page: its tools are deleted and the drawing given up, so the
    // page is neither cleared, loaded nor stored any more.
    void Retirar();
    // The editor's fields as a page of the new machine kind starts them when it has no tools.
    void ReiniciarCampos();
    // Only the page holding the drawing (the machine kind's) is cleared, loaded and stored.
    void Limpiar() override;
    // The project's tool lines, in their order; the first is shown.
    void Cargar(const TPRJ& prj, TipoMaquina tipo) override;
    void Almacenar(TPRJ& prj) const override;
    QWidget* principal() const override;
    // The lines as the project receives them.
    const std::vector<std::string>& Lineas() const { return lista_.lineas(); }
    // Commits the tool being edited (before a save or leaving); false, with the message shown and the
    // edit focused (`dejada`, the identity edit just left, or else the tool number), when it is refused.
    bool Confirmar(QLineEdit* dejada = nullptr);
    // Stores the tool being edited into its entry.
    void GuardarEnEntrada();
    // Refits the drawing for the zoom mode.
    void Ajustar();
    int zoom() const { return zoom_; }
    // Whether a tool of the list is being edited, and whether its tool number edit is empty.
    bool editando() const { return actual_ != ListaHerramientas::kSinEntrada; }
    bool numeroVacio() const;
    void EnfocarNumero();

    // Puts back the tool as it was before the last edit in the editor.
    void Deshacer();

signals:
    // For the activity log: the control and, where there is one, its new value.
    void Registrar(const QString& control, const QString& valor);

private:
    struct Campo {
        TEditMascara* edit = nullptr;
        QLabel* etiqueta = nullptr;
    };
    Campo CrearCampo(const char* nombre, int texto, bool conSigno, int digitosEnteros = 4, int decimales = 3);
    void CrearEditor();
    void CrearEditorFresa(QGridLayout* rejilla);
    void CrearEditorTorno(QGridLayout* rejilla);
    void CrearBotones(QVBoxLayout* columna);

    bool esTorno() const { return tipo_ == TTipo::TipoTorno; }
    JuegoHerramienta& juego();
    void Seleccionar(int indice);
    void Mostrar(int indice);
    void Rellenar();
    void RellenarLista();
    void Poner(TEditMascara* edit, double valor);
    double Valor(const TEditMascara* edit) const;
    int Entero(const QLineEdit* edit) const;
    std::string Nombre() const;
    std::string TipoElegido() const;
    void ElegirTipo(const std::string& tipo);
    void MostrarParametros();
    void PasarValores();
    void PasarMango();
    void PasarPorta();
    void CorrectorCambiado();
    void HabilitarCorrector(bool habilitar);
    void Editado(QObject* origen);
    void TipoCambiado();
    void ParametroCambiado(QObject* origen);
    void HabilitarComandos();
    void CargarLineas(const std::vector<std::string>& lineas);

    void Anadir();
    void Borrar();
    void Zoom();
    void AbrirBiblioteca();
    void GuardarBiblioteca();
    void Ayuda();
    static std::string TextoFiltros();
    // The library file chosen in the open or save dialog (empty when cancelled) and the filter's index.
    QString ElegirFichero(bool guardar, int* filtro);

    TTipo tipo_;
    ControlHerramientas control_;
    char separador_ = '.';
    bool normal_ = true;
    bool demostracion_ = false;
    TTorno* dibujo_ = nullptr;
    ListaHerramientas lista_;
    int actual_ = ListaHerramientas::kSinEntrada;
    int zoom_ = 2;
    bool confirmando_ = false;
    // The last edit's starting point, for undo.
    struct Antes {
        int indice = ListaHerramientas::kSinEntrada;
        std::string linea;
        QObject* campo = nullptr;
    } antes_;

    QListWidget* listaHtas_;
    QWidget* panelDibujo_;
    QPushButton* anadir_;
    QPushButton* borrar_;
    QPushButton* zoomBoton_;
    QPushButton* abrirBiblioteca_;
    QPushButton* guardarBiblioteca_;
    QLineEdit* numero_ = nullptr;
    QLineEdit* corrector_ = nullptr;
    QLineEdit* descripcion_ = nullptr;
    QComboBox* tipos_ = nullptr;
    std::vector<Campo> parametros_;  // mill: diameter, length, lower diameter, angle; lathe: the four
    std::vector<Campo> correctores_; // mill: four; lathe: six (the shape code last)
    QCheckBox* verMango_ = nullptr;  // mill shank, lathe bar
    std::vector<Campo> mango_;       // mill: diameter, length
    QCheckBox* verPorta_ = nullptr;  // mill only
    QComboBox* tiposPorta_ = nullptr;
    std::vector<Campo> porta_; // mill: length, diameter, lower diameter, angle; lathe bar: height, width,
                               // angle, X and Z clearance
};

} // namespace talvora::gestor
