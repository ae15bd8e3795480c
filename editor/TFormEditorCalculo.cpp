// The editor's calculation check: the edit area calculated and processed by the control's plug-ins in a
// scratch copy of the project, off the window's thread, with progress and Cancel.
#include "AreaEdicion.h"
#include "ComprobacionCalculo.h"
#include "LimitesPrograma.h"
#include "TFormEditor.h"
#include "TFormErrores.h"
#include "TFormProgreso.h"
#include "TextosEditor.h"

#include "common/ActivityLog.h"
#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Texts.h"

#include <QApplication>
#include <QEventLoop>
#include <QMenuBar>
#include <QMessageBox>

#include <atomic>
#include <future>
#include <mutex>

namespace fs = std::filesystem;

namespace talvora::editor {

namespace {

// What the plug-in host tells while it works, gathered on its thread for the window's.
class ObservadorCalculo : public ObservadorSesion {
public:
    // The plug-in host's thread stores the line it has reached in an atomic, so the window's
    // polling loop can read it without taking the mutex.
    void Calculando(const ProgresoCalculo& progreso) override { linea_ = progreso.linea; }
    // A time limit that is reached becomes one more warning, giving the seconds allowed and the
    // line where the calculation stood.
    void LimiteAlcanzado(int segundos, const ProgresoCalculo& progreso) override
    {
        Aviso(Mensaje(msg::LimiteCalculo, {std::to_string(segundos), std::to_string(progreso.linea)}));
    }
    // Warnings are written on the host's thread and read on the window's, so they are joined under
    // the mutex, one per line.
    void Aviso(const std::string& texto) override
    {
        const std::lock_guard bloqueo(mutex_);
        if (!avisos_.empty()) avisos_ += "\n";
        avisos_ += texto;
    }
    int linea() const { return linea_; }
    std::string avisos() const
    {
        const std::lock_guard bloqueo(mutex_);
        return avisos_;
    }

private:
    std::atomic<int> linea_{0};
    mutable std::mutex mutex_;
    std::string avisos_;
};

// Splitting keeps empty parts, so "A\nB\n" gives three lines with the last one empty.
std::vector<std::string> LineasDe(const QString& texto)
{
    std::vector<std::string> lineas;
    for (const QString& linea : texto.split('\n')) lineas.push_back(linea.toStdString());
    return lineas;
}

// A calculator that neither ends nor answers Cancel is ended this long after the request.
constexpr auto kGraciaCancelar = std::chrono::milliseconds(100);
// This is the time allowed for the whole calculation. It is handed to the bounded wait together
// with the grace period that follows a Cancel.
constexpr auto kLimiteCalculo = std::chrono::seconds(300);

} // namespace

bool TFormEditor::ComprobarYCalcular() { return AnalizarPrograma() && CalcularPrograma(); }

// With no program name, or no project file beside the program (its name with .prj, matched
// regardless of case), there is nothing to calculate and the check counts as passed.
bool TFormEditor::CalcularPrograma()
{
    if (entrega_.programa.empty()) return true;
    const fs::path proyecto = resolveCaseInsensitive(withExtension(entrega_.programa, ".prj"));
    if (!fs::is_regular_file(proyecto)) return true;
    // The displayed text is turned back into the program's bytes before the limit is checked, so
    // the count is of the lines the calculator receives.
    const std::vector<std::string> lineas = mostradas_->Bytes(LineasDe(area_->toPlainText()));
    if (lineas.size() > kLineasMaximas) {
        QMessageBox::warning(
            this, windowTitle(),
            QString::fromStdString(Mensaje(texto::ProgramaDemasiadoLargo,
                                           {std::to_string(lineas.size()), std::to_string(kLineasMaximas)})));
        return false;
    }

    // ocupado_ keeps the window from closing, and the disabled menu bar keeps commands out while
    // the loop below still processes events.
    TFormProgreso progreso(texto::TituloCalculo, this);
    ocupado_ = true;
    menuBar()->setEnabled(false);
    progreso.show();
    ObservadorCalculo observador;
    EsperaLimitada espera(kLimiteCalculo, kGraciaCancelar, &observador);
    // The lambda captures by reference. The loop below waits until the future is ready, so
    // proyecto, lineas, espera and observador all outlive it.
    auto calculo = std::async(std::launch::async,
                              [&] { return ComprobarCalculo(proyecto, control_.nombre, lineas, espera, describir_); });
    while (calculo.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        progreso.Avanzar(static_cast<int>(std::min<std::size_t>(
            100, static_cast<std::size_t>(observador.linea()) * 100 / std::max<std::size_t>(lineas.size(), 1))));
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Cancel only asks the wait to interrupt; the loop still waits for the future to finish.
        if (progreso.cancelado()) espera.Interrumpir();
    }
    progreso.hide();
    menuBar()->setEnabled(true);
    ocupado_ = false;

    ResultadoCalculo resultado;
    try {
        // Errors thrown by the calculation surface from get(). A numbered error is shown with its
        // message text, and any other exception with its what().
        resultado = calculo.get();
    } catch (const NumberedError& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(TextoMensaje(error)));
        return false;
    } catch (const std::exception& error) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
        return false;
    }
    // A cancelled check fails without listing anything, whatever the result holds.
    if (progreso.cancelado()) return false;
    if (resultado.hecho) return true;

    std::vector<TFormErrores::Fila> filas;
    for (const ErrorPrograma& e : resultado.errores) {
        // Line 0 is the project's (its tool file), not one of the program's.
        const int bloque = std::clamp(e.linea, 1, area_->blockCount()) - 1;
        const auto texto = TextoError(control_.ficheroIdioma, e.codigo);
        // When the control's language file has no text for the code, the message says the language
        // file is missing and names it.
        const std::string mensaje =
            texto ? *texto : Mensaje(msg::IdiomaControlFalta) + " " + control_.ficheroIdioma.string();
        filas.push_back({bloque + 1, mensaje});
        area_->MarcarLinea(bloque, QString::fromStdString(mensaje));
    }
    if (filas.empty()) {
        // A failure without programming errors (a crash, the time limit) is said as it is.
        const std::string avisos = observador.avisos();
        if (!avisos.empty()) QMessageBox::warning(this, windowTitle(), QString::fromStdString(avisos));
        return false;
    }
    TFormErrores* ventana = VentanaErrores();
    ventana->setWindowTitle(QString::fromStdString(TextoNumerado(msg::TituloErroresCalculo)));
    ventana->Mostrar(filas);
    const std::string prefijo = TextoNumerado(msg::PrefijoLineaError);
    // Each error is also logged under the program's name without extension, as "prefix(line)-
    // text".
    for (const TFormErrores::Fila& f : filas)
        RegistrarTexto(TextoNumerado(msg::TituloAplicacion), "FormError", "Cal", true,
                       withExtension(entrega_.programa, ""), prefijo + "(" + std::to_string(f.linea) + ")- " + f.texto);
    ventana->show();
    return false;
}

} // namespace talvora::editor
