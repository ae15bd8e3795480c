// The editor's file commands: naming an unnamed program on its first save, Insert file and Copy
// selection to file, and the check of the cursor's line before a save.
#include "AreaEdicion.h"
#include "ComprobacionLinea.h"
#include "InsertarFichero.h"
#include "LineasMostradas.h"
#include "TFormEditor.h"
#include "TFormProgreso.h"
#include "TextosEditor.h"

#include "common/Errors.h"
#include "common/FiltroDialogo.h"
#include "common/Paths.h"
#include "common/Preferencias.h"
#include "common/TextHelpers.h"
#include "common/Texts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>
#include <QTextBlock>

#include <atomic>
#include <fstream>
#include <future>

namespace fs = std::filesystem;

namespace talvora::editor {

namespace {

// Builds a message from its number and arguments and turns it into a QString for dialogs.
QString Texto(int numero, std::initializer_list<std::string_view> argumentos = {})
{
    return QString::fromStdString(Mensaje(numero, argumentos));
}

// The function tree window (found by its name, whoever made it) is out of the way while a file dialog
// is up, and comes back afterwards when it was shown.
class ArbolOculto {
public:
    // The window is looked up by object name under the editor. Only a window that was visible at
    // construction is hidden, and only that one is shown again by the destructor.
    explicit ArbolOculto(QWidget* editor) : arbol_(editor->findChild<QWidget*>("FormFunCNC"))
    {
        visible_ = arbol_ && arbol_->isVisible();
        if (visible_) arbol_->hide();
    }
    ~ArbolOculto()
    {
        if (visible_ && arbol_) arbol_->show();
    }
    ArbolOculto(const ArbolOculto&) = delete;
    ArbolOculto& operator=(const ArbolOculto&) = delete;

private:
    // A QPointer becomes null if the tree window is destroyed while the dialog is up, so the
    // destructor then skips show().
    QPointer<QWidget> arbol_;
    bool visible_ = false;
};

// The file read in pieces, so that Cancel is seen between them; nullopt when cancelled.
std::optional<std::string> LeerPorPartes(const fs::path& fichero, const std::atomic<bool>& cancelado,
                                         std::atomic<int>& leidoPorMil)
{
    std::ifstream entrada(fichero, std::ios::binary);
    if (!entrada) throw FileError(fichero, "Cannot read the file");
    // The size is at least 1 so the per-mille division never divides by zero on an empty file. The
    // std::min caps the value at 1000 if the file grows while it is read.
    const auto tamano = std::max<std::uintmax_t>(fs::file_size(fichero), 1);
    std::string contenido;
    // Pieces are 1 MiB and gcount() gives the bytes actually read. For example, a 2.5 MiB file
    // takes three reads, leaving leidoPorMil at 400, 800 and then 1000; the third read hits end of
    // file and ends the loop.
    std::string pieza(1 << 20, '\0');
    while (entrada) {
        if (cancelado) return std::nullopt;
        entrada.read(pieza.data(), static_cast<std::streamsize>(pieza.size()));
        contenido.append(pieza.data(), static_cast<std::size_t>(entrada.gcount()));
        leidoPorMil = static_cast<int>(std::min<std::uintmax_t>(1000, contenido.size() * 1000 / tamano));
    }
    // The loop always ends on the end-of-file or fail state, so bad() is what separates a real
    // read error from a normal finish.
    if (entrada.bad()) throw FileError(fichero, "Cannot read the file");
    return contenido;
}

// The lines as the edit area shows them: bytes that are not text get the replacement mark.
QString Mostrable(const std::string& texto)
{
    QString resultado;
    resultado.reserve(static_cast<qsizetype>(texto.size()));
    for (const std::string& linea : splitLines(texto)) {
        resultado += QString::fromStdString(TextoMostrable(linea));
        resultado += '\n';
    }
    // Every line is followed by '\n', so the last one is dropped to leave no trailing newline.
    if (!resultado.isEmpty()) resultado.chop(1);
    return resultado;
}

} // namespace

// Returns nullopt when the dialog is cancelled or an overwrite is declined. The overwrite question
// is asked here, after the filter's extension is added, so it checks the final name; that is why
// the dialog's own confirmation is turned off below.
std::optional<fs::path> TFormEditor::ElegirFichero(int titulo, bool guardar)
{
    // The toolkit's own dialog, which tests drive as users do.
    QFileDialog dialogo(this, Texto(titulo), QString::fromStdString(PreferenciaISO()),
                        QString::fromStdString(FiltroNumerado(texto::FiltroPrimero, texto::FiltroUltimo)));
    dialogo.setObjectName(guardar ? "SaveDialog" : "OpenDialog");
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(guardar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(guardar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (guardar) dialogo.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return std::nullopt;
    std::string elegido = dialogo.selectedFiles().front().toStdString();
    if (guardar) {
        elegido = ConExtensionDeFiltro(elegido, dialogo.selectedNameFilter().toStdString());
        if (fs::exists(elegido) &&
            QMessageBox::question(this, windowTitle(), Texto(texto::FicheroExiste)) != QMessageBox::Yes)
            return std::nullopt;
    }
    return fs::path(elegido);
}

// Returns false when the user cancels, leaving the program unnamed; otherwise it records the path,
// opens fichero_ for it and retitles the window.
bool TFormEditor::NombrarPrograma()
{
    const auto ruta = ElegirFichero(texto::TituloGuardarComo, true);
    if (!ruta) return false;
    entrega_.programa = ruta->string();
    fichero_.emplace(*ruta, control_.porciento);
    // Agreed to in the dialog: the file on disk is no version of ours to protect.
    sobrescribir_ = true;
    PonerTitulo();
    return true;
}

void TFormEditor::PonerTitulo()
{
    // A set titulo wins over the program path; either way it follows prefijo_.
    setWindowTitle(prefijo_ + QString::fromStdString(entrega_.titulo.empty() ? entrega_.programa : entrega_.titulo));
}

void TFormEditor::PedirInsertarArchivo()
{
    std::optional<fs::path> fichero;
    {
        // The inner scope restores the tree window before the insertion and its progress window
        // start.
        ArbolOculto oculto(this);
        fichero = ElegirFichero(texto::TituloAbrir, false);
    }
    if (fichero) InsertarArchivo(*fichero);
}

bool TFormEditor::InsertarArchivo(const fs::path& fichero)
{
    const std::string corta = shortenPathForMessage(fichero.string());
    std::error_code error;
    if (!fs::exists(fichero, error)) {
        QMessageBox::warning(this, windowTitle(), Texto(texto::FicheroNoExiste, {corta}));
        return false;
    }
    QTextCursor cursor = area_->textCursor();
    cursor.clearSelection();
    const QString linea = cursor.block().text();
    // The offset passed to InsertarFichero is the UTF-8 byte length of the text before the cursor,
    // not a character count.
    const std::string delante = linea.left(cursor.positionInBlock()).toStdString();
    const std::string lineaBytes = linea.toStdString();

    TFormProgreso progreso(texto::TituloInsertando, this);
    // processEvents runs below, so ocupado_ and the disabled menu keep other commands out
    // meanwhile. terminar undoes all of this on every return path.
    ocupado_ = true;
    menuBar()->setEnabled(false);
    progreso.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto terminar = [&] {
        QApplication::restoreOverrideCursor();
        progreso.hide();
        menuBar()->setEnabled(true);
        ocupado_ = false;
        ActualizarEstados();
    };

    // Reading and joining off the window's thread; the reading half of the bar.
    std::atomic<bool> cancelado{false};
    std::atomic<int> leido{0};
    // The loop below waits until the future is ready before any return, so the captured references
    // to locals stay valid. A non-regular file or a read error throws, and the exception comes out
    // of get().
    auto preparado = std::async(std::launch::async, [&]() -> std::optional<QString> {
        if (!fs::is_regular_file(fichero)) throw FileError(fichero, "Not a file");
        const auto contenido = LeerPorPartes(fichero, cancelado, leido);
        if (!contenido) return std::nullopt;
        return Mostrable(InsertarFichero(lineaBytes, delante.size(), *contenido));
    });
    while (preparado.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        // leido runs 0..1000, so dividing by 20 fills the first half of the bar: 600 per mille
        // gives 30.
        progreso.Avanzar(leido / 20);
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Setting the flag makes LeerPorPartes stop before its next piece.
        if (progreso.cancelado()) cancelado = true;
    }
    std::optional<QString> nuevo;
    try {
        nuevo = preparado.get();
    } catch (const std::exception&) {
        terminar();
        QMessageBox::warning(this, windowTitle(), Texto(texto::FicheroNoLegible, {corta}));
        return false;
    }
    // Nothing changes if the read was cancelled, Cancel came at the last moment, or the result
    // equals the current line.
    if (!nuevo || progreso.cancelado() || *nuevo == linea) {
        terminar();
        return false;
    }

    // The line at the cursor is replaced in pieces, each laid out before the next, all one undo step.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    constexpr qsizetype kPieza = 1 << 16;
    QElapsedTimer reloj;
    reloj.start();
    // The hecho == 0 test runs the body at least once, so an empty result still replaces the
    // selected line. The first piece opens the edit block and later ones join it, so one undo
    // reverts them all.
    for (qsizetype hecho = 0; hecho < nuevo->size() || hecho == 0;) {
        const QString pieza = nuevo->mid(hecho, kPieza);
        if (hecho == 0)
            cursor.beginEditBlock();
        else
            cursor.joinPreviousEditBlock();
        cursor.insertText(pieza);
        cursor.endEditBlock();
        // An empty piece only happens when the result is empty; advancing by at least 1 then ends
        // the loop.
        hecho += std::max<qsizetype>(pieza.size(), 1);
        // The bar and the event loop are served at most every 30 ms. With 3 of 4 pieces of 65536
        // done (196608 of 262144), the bar shows 50 + 37 = 87.
        if (reloj.elapsed() >= 30) {
            progreso.Avanzar(50 + static_cast<int>(hecho * 50 / std::max<qsizetype>(nuevo->size(), 1)));
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            reloj.restart();
        }
        if (progreso.cancelado()) {
            // The joined edit block is undone whole, restoring the line as it was before the
            // insertion.
            area_->document()->undo();
            terminar();
            return false;
        }
    }
    area_->setTextCursor(cursor);
    terminar();
    return true;
}

void TFormEditor::PedirCopiarSeleccion()
{
    // Without a selection no save dialog is shown.
    if (!area_->textCursor().hasSelection()) return;
    const auto destino = ElegirFichero(texto::TituloGuardarComo, true);
    if (destino) CopiarSeleccion(*destino);
}

bool TFormEditor::CopiarSeleccion(const fs::path& destino)
{
    QString seleccion = area_->textCursor().selectedText();
    if (seleccion.isEmpty()) return false;
    // selectedText() separates blocks with U+2029; it becomes '\n' before the text is written.
    seleccion.replace(QChar::ParagraphSeparator, '\n');
    try {
        GuardarSeleccion(destino, programa_, seleccion.toStdString(), control_.porciento);
    } catch (const std::exception& error) {
        QMessageBox::critical(this, windowTitle(), Texto(texto::ErrorGuardar, {error.what()}));
        return false;
    }
    return true;
}

void TFormEditor::ComprobarAntesDeGuardar()
{
    // The exchange clears the mark, so a changed line is checked at most once per change; -1 means
    // no pending line.
    const int bloque = std::exchange(lineaCambiada_, -1);
    // A block number past the end of a shrunk document is dropped, as is the whole check when no
    // analyzer is configured.
    if (bloque < 0 || bloque >= area_->blockCount() || control_.analizador.empty()) return;
    const QString linea = area_->document()->findBlockByNumber(bloque).text();
    if (linea.trimmed().isEmpty()) return;
    // A folder of its own: a live check of another line may be running meanwhile.
    const fs::path carpeta = fs::path(carpetaComprobacion_.path().toStdString()) / "guardar";
    auto comprobacion = std::async(std::launch::async, ComprobarLinea, control_, linea.toStdString(), carpeta);
    // User input is excluded while waiting, so the text cannot be edited and bloque still names
    // the checked line when the result arrives.
    while (comprobacion.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    try {
        // get() rethrows the check's exception. NumberedError is caught first so it shows its
        // numbered text; each message stays 10 seconds in the status bar.
        area_->MarcarLinea(bloque, QString::fromStdString(comprobacion.get().texto));
    } catch (const NumberedError& error) {
        statusBar()->showMessage(QString::fromStdString(TextoMensaje(error)), 10000);
    } catch (const std::exception& error) {
        statusBar()->showMessage(QString::fromUtf8(error.what()), 10000);
    }
}

} // namespace talvora::editor
