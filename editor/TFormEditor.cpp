/*
 * Runs the program editor window. The constructor reads the hand-off file and the control
 * description, builds the edit area, highlighting, status labels and commands, loads the program,
 * applies the permission file and the font, and schedules a whole-program check. The area shows
 * lines through mostradas_, which turns them back into bytes for saving and analysis. Two checks
 * run here. AnalizarPrograma checks the whole program in a thread while pumping events under a
 * progress window. The line check starts when the cursor leaves an edited line; those lines queue
 * in pendientes_, run one at a time through std::async, and a 10 ms timer collects each result.
 * While ocupado_ is set, closing is refused; in configuration mode, most commands toggle
 * permissions instead of acting.
 */
#include "TFormEditor.h"

#include "AccionesEditor.h"
#include "AreaEdicion.h"
#include "AsistenteEditor.h"
#include "EstadosEditor.h"
#include "FormatoLinea.h"
#include "FuenteEditor.h"
#include "InsertarFichero.h"
#include "LimitesPrograma.h"
#include "MarcaErrores.h"
#include "PanelTeclas.h"
#include "PermisosEditor.h"
#include "Renumeracion.h"
#include "ResaltadoPrograma.h"
#include "TFormBuscar.h"
#include "TFormErrores.h"
#include "TFormIrALinea.h"
#include "TFormNombre.h"
#include "TFormProgreso.h"
#include "TFormRenumerar.h"
#include "TextosEditor.h"

#include "common/ActivityLog.h"
#include "common/CopiasConfiguracion.h"
#include "common/Errors.h"
#include "common/NumerosMensaje.h"
#include "common/Paths.h"
#include "common/Texts.h"
#include "pipeline/Analysis.h"
#include "pipeline/ErrorList.h"
#include "widgets/AplicarConfiguracion.h"
#include "widgets/ColorEntero.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QToolBar>

#include <fstream>
#include <map>
#include <sstream>

namespace talvora::editor {

namespace {

QString Texto(int numero) { return QString::fromStdString(TextoNumerado(numero)); }

// Splits on '\n' only: empty text gives one empty line, and "a\n" gives "a" and "".
std::vector<std::string> Lineas(const QString& texto)
{
    std::vector<std::string> lineas;
    for (const QString& linea : texto.split('\n')) lineas.push_back(linea.toStdString());
    return lineas;
}

} // namespace

TFormEditor::TFormEditor(const std::filesystem::path& entrega, QWidget* parent)
    : QMainWindow(parent, Qt::Window), area_(new AreaEdicion(this))
{
    setObjectName("FormEditor");
    entrega_ = LeerEntregaEditor(entrega);
    // The control description is read from the program folder for the control named in the
    // hand-off.
    control_ = LeerDescripcionControl(programFolder(), entrega_.control, ReferenciaPlugins::Analizador);
    area_->setObjectName("RichEdit1");
    setCentralWidget(area_);
    // The highlighter attaches itself to the area; its pointer is not kept here.
    new ResaltadoPrograma(area_, TablaSintaxisDe(entrega_.control));

    posicion_ = new QLabel(this);
    posicion_->setObjectName("PanelPosicion");
    modoEscritura_ = new QLabel(Texto(texto::Insertar), this);
    modoEscritura_->setObjectName("PanelModo");
    statusBar()->addPermanentWidget(posicion_);
    statusBar()->addPermanentWidget(modoEscritura_);
    // The commands must exist before anything calls ActualizarEstados, which looks each one up by
    // name.
    CrearAcciones();

    connect(area_, &QPlainTextEdit::cursorPositionChanged, this, &TFormEditor::ActualizarCursor);
    connect(area_, &QPlainTextEdit::textChanged, this, &TFormEditor::ActualizarEstados);
    connect(area_, &QPlainTextEdit::textChanged, this, &TFormEditor::TextoCambiado);
    connect(area_, &QPlainTextEdit::cursorPositionChanged, this, &TFormEditor::CursorMovido);
    // Single-shot and restarted on each queued line, so the line check starts 50 ms after the last
    // cursor move.
    esperaComprobacion_.setSingleShot(true);
    esperaComprobacion_.setInterval(50);
    connect(&esperaComprobacion_, &QTimer::timeout, this, &TFormEditor::ComprobarPendiente);
    // Polls the running line check every 10 ms until RecogerComprobacion stops it.
    recogida_.setInterval(10);
    connect(&recogida_, &QTimer::timeout, this, &TFormEditor::RecogerComprobacion);
    connect(area_, &QPlainTextEdit::selectionChanged, this, &TFormEditor::ActualizarEstados);
    connect(area_, &QPlainTextEdit::undoAvailable, this, &TFormEditor::ActualizarEstados);
    // The clipboard's content decides whether Paste is enabled.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TFormEditor::ActualizarEstados);
    connect(area_, &AreaEdicion::modoEscrituraCambiado, this, [this](bool sobrescribir) {
        modoEscritura_->setText(Texto(sobrescribir ? texto::Sobrescribir : texto::Insertar));
    });

    CrearVentanasHerramientas();
    // A nonzero entry mode gets the key panel.
    if (entrega_.modoEntrada != 0) CrearPanelTeclas();
    // Prepared before the program loads.
    if (configurando()) PrepararModoConfiguracion();
    Cargar();
    // Opened from the simulator on a program line.
    if (const int linea = LeerLineaEntrega(entrega); linea > 0) IrALinea(linea);
    // The teacher's permissions for this program: a command whose Tag is 0 stays off.
    AplicarConfiguracion(this, entrega_.programa.empty()
                                   ? std::filesystem::path()
                                   : withExtension(entrega_.programa, configurando() ? ".cf2" : ".cfg"));
    // The renumber command is hidden when the control does not renumber.
    if (!control_.renumerar) findChild<QAction*>("actRenumerar")->setVisible(false);
    AplicarFuente();
    // The title prefix depends on the entry mode.
    prefijo_ = QString::fromStdString(PrefijoTitulo(entrega_.modoEntrada, TextoNumerado));
    PonerTitulo();
    ActualizarCursor();
    ActualizarEstados();
    // Once the window is up, the program is checked whole and calculated.
    if (!configurando() && !entrega_.programa.empty() && std::filesystem::exists(control_.analizador))
        QTimer::singleShot(50, this, [this] {
            // Delayed so that the window shows first; skipped if another long task has started
            // meanwhile.
            if (!ocupado_) ComprobarYCalcular();
        });
}

void TFormEditor::CrearAcciones()
{
    const std::map<MenuEditor, int> titulos = {{MenuEditor::Archivo, texto::MenuArchivo},
                                               {MenuEditor::Edicion, texto::MenuEdicion},
                                               {MenuEditor::Opciones, texto::MenuOpciones},
                                               {MenuEditor::Ayuda, texto::MenuAyuda}};
    std::map<MenuEditor, QMenu*> menus;
    // The menus belong to the window: permission files address them there.
    menuBar()->setNativeMenuBar(false);
    QToolBar* barra = addToolBar(QString());
    barra->setObjectName("ToolBar1");
    barra->setMovable(false);
    // Every command that AccionesEditor lists needs an entry here: ordenes.at below throws for a
    // missing name.
    const std::map<std::string, std::function<void()>> ordenes = {
        {"actGuardar", [this] { Guardar(); }},
        {"actPreview", [this] { PrevisualizarListado(); }},
        {"actImprimir", [this] { ImprimirListado(); }},
        {"actSalir", [this] { close(); }},
        {"actDeshacer", [this] { area_->undo(); }},
        {"actCortar", [this] { area_->cut(); }},
        {"actCopiar", [this] { area_->copy(); }},
        {"actPegar", [this] { PegarTexto(); }},
        {"actSeleccionarTodo", [this] { area_->selectAll(); }},
        {"actIrALinea", [this] { PedirLinea(); }},
        {"actRenumerar", [this] { PedirRenumeracion(); }},
        {"actBuscar", [this] { MostrarBusqueda(false); }},
        {"actNombre", [this] { PedirNombre(); }},
        {"actAnalizar",
         [this] {
             // The "no errors" message appears only when the check returns true.
             if (ComprobarYCalcular())
                 QMessageBox::information(this, windowTitle(), QString::fromStdString(Mensaje(texto::SinErrores)));
         }},
        {"actReemplazar", [this] { MostrarBusqueda(true); }},
        {"actInsertarArchivo", [this] { PedirInsertarArchivo(); }},
        {"actCopiaraArchivo", [this] { PedirCopiarSeleccion(); }},
        {"actAyudaGM",
         [this] {
             // On no function word (or a text that cannot change) the function tree is shown instead.
             if (area_->isReadOnly() ||
                 !EditarConAsistente(*area_, ContextoDelControl(control_, entrega_.programa), this))
                 MostrarFunciones();
         }},
        {"actListadosFuncionesISO", [this] { AlternarFunciones(); }},
        {"actAyuda", [this] { AbrirAyuda(); }},
        {"actInsertarGM", [this] { MostrarFunciones(); }},
        // The set switches act through the panel, which hears every command.
        {"actEditar", [] {}},
        {"actMenuEditor", [] {}},
    };
    // The area's context menu lists the actions added to the area, which are the contextual ones.
    area_->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (const AccionEditor& a : AccionesEditor()) {
        auto* accion = new QAction(Texto(a.texto), this);
        accion->setObjectName(QString::fromStdString(a.nombre));
        // A command without a number of its own is allowed until a permission file says otherwise.
        accion->setProperty("Tag", a.tag == 0 ? 1 : a.tag);
        // The shortcut depends on the entry mode, and an empty one means none. WindowShortcut
        // makes it work wherever focus is in this window.
        if (const std::string atajo = AtajoEnModo(a.atajo, entrega_.modoEntrada); !atajo.empty()) {
            accion->setShortcut(QKeySequence(QString::fromStdString(atajo)));
            accion->setShortcutContext(Qt::WindowShortcut);
        }
        // A command with no menu is added to the window itself, so its shortcut still works.
        if (a.menu == MenuEditor::Ninguno)
            addAction(accion);
        else {
            // Each menu is created when its first command arrives; the fixed object names are what
            // permission files address.
            if (!menus.contains(a.menu)) {
                menus[a.menu] = menuBar()->addMenu(Texto(titulos.at(a.menu)));
                menus[a.menu]->setObjectName(a.menu == MenuEditor::Archivo    ? "Archivo1"
                                             : a.menu == MenuEditor::Edicion  ? "Edicion1"
                                             : a.menu == MenuEditor::Opciones ? "Opciones1"
                                                                              : "Ayuda1");
            }
            menus[a.menu]->addAction(accion);
        }
        if (a.barra) barra->addAction(accion);
        if (a.contextual) area_->addAction(accion);
        // Copied into the handler, since the map is local to this method.
        const auto orden = ordenes.at(a.nombre);
        connect(accion, &QAction::triggered, this, [this, orden, accion, nombre = a.nombre] {
            // Each command run on a named program is recorded in the activity log.
            if (!entrega_.programa.empty())
                RegistrarAccion(TextoNumerado(msg::TituloAplicacion), "FormEditor", accion->objectName().toStdString(),
                                true, withExtension(entrega_.programa, ""), "");
            // In configuration mode, a command that does not act there toggles its permission
            // instead.
            if (!configurando() || ActuaEnConfiguracion(nombre))
                orden();
            else
                AlternarPermiso(accion);
        });
    }
    // Typed in the text, the standard editing keys are these commands too.
    const std::pair<QKeySequence::StandardKey, const char*> teclas[] = {{QKeySequence::Cut, "actCortar"},
                                                                        {QKeySequence::Copy, "actCopiar"},
                                                                        {QKeySequence::Paste, "actPegar"},
                                                                        {QKeySequence::Undo, "actDeshacer"}};
    // The area hands these standard keys to the named commands.
    for (const auto& [tecla, nombre] : teclas) area_->OrdenParaTecla(tecla, findChild<QAction*>(nombre));
}

void TFormEditor::Cargar()
{
    programa_ = {};
    if (!entrega_.programa.empty()) {
        // fichero_ is bound to the program's path and then loaded.
        fichero_.emplace(entrega_.programa, control_.porciento);
        try {
            programa_ = fichero_->Cargar();
        } catch (const FileError&) {
            // A new program: it is written on the first save.
            programa_.cabecera = CabeceraNueva(control_.porciento);
        }
        // A read-only file makes the area read-only and says so in the status bar.
        if (fichero_->SoloLectura()) {
            area_->setReadOnly(true);
            statusBar()->addWidget(new QLabel(Texto(texto::SoloLectura), this));
        }
    } else {
        programa_.cabecera = CabeceraNueva(control_.porciento);
    }
    // mostradas_ is built from the loaded lines, and its shown lines are joined with '\n' into the
    // area.
    mostradas_.emplace(programa_.lineas);
    QString texto;
    for (std::size_t i = 0; i < mostradas_->mostradas().size(); ++i) {
        if (i > 0) texto += '\n';
        texto += QString::fromStdString(mostradas_->mostradas()[i]);
    }
    area_->setPlainText(texto);
    // Set after setPlainText, so the loaded text does not count as a change.
    area_->document()->setModified(false);
    // setPlainText fires textChanged, which sets lineaCambiada_; resetting it keeps the load from
    // queueing a line check.
    lineaCambiada_ = -1;
}

bool TFormEditor::modificado() const { return area_->document()->isModified(); }

bool TFormEditor::Guardar()
{
    // Nothing is saved in demonstration or read-only mode.
    if (entrega_.demostracion || area_->isReadOnly()) return false;
    // An unnamed program asks for a name first; if that fails, nothing is saved.
    if (!fichero_ && !NombrarPrograma()) return false;
    ComprobarAntesDeGuardar();
    ProgramaEditor programa = programa_;
    // The area's lines are turned back into file bytes through mostradas_.
    programa.lineas = mostradas_->Bytes(Lineas(area_->toPlainText()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The overwrite request is used once and then cleared.
        const bool sobrescribir = std::exchange(sobrescribir_, false);
        // When the file changed on disk, the user is asked; on Yes the save is repeated with
        // overwrite forced.
        if (fichero_->Guardar(programa, sobrescribir) == FicheroPrograma::Guardado::CambiadoFuera) {
            QApplication::restoreOverrideCursor();
            if (QMessageBox::question(this, windowTitle(),
                                      QString::fromStdString(Mensaje(texto::ProgramaCambiadoFuera))) !=
                QMessageBox::Yes)
                return false;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            fichero_->Guardar(programa, true);
        }
    } catch (const FileError& error) {
        // The cursor is restored before the message box, so the box does not show a wait cursor.
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(this, windowTitle(),
                              QString::fromStdString(Mensaje(texto::ErrorGuardar, {error.what()})));
        return false;
    }
    QApplication::restoreOverrideCursor();
    // The saved copy becomes the base, and mostradas_ is rebuilt from the saved lines.
    programa_ = programa;
    mostradas_.emplace(programa_.lineas);
    area_->document()->setModified(false);
    ActualizarEstados();
    return true;
}

void TFormEditor::closeEvent(QCloseEvent* evento)
{
    // Closing is refused while an analysis or renumbering runs.
    if (ocupado_) {
        evento->ignore();
        return;
    }
    // The question is asked only for a changed text outside demonstration and configuration modes.
    if (modificado() && !entrega_.demostracion && !configurando()) {
        const auto respuesta =
            QMessageBox::question(this, windowTitle(), QString::fromStdString(Mensaje(texto::GuardarCambios)),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Cancel, or a failed save after Yes, keeps the window open.
        if (respuesta == QMessageBox::Cancel || (respuesta == QMessageBox::Yes && !Guardar())) {
            evento->ignore();
            return;
        }
    }
    GuardarVentanasHerramientas();
    // The simulator reads an empty error file as "the program still has errors".
    if (!entrega_.programa.empty()) {
        try {
            // Passes whether the error window is shown and whether it holds any rows.
            MarcarErroresAlCerrar(entrega_.programa, errores_ && errores_->isVisible(),
                                  errores_ && errores_->filas() > 0);
        } catch (const FileError& error) {
            // A failure here is only shown; the window still closes.
            statusBar()->showMessage(QString::fromUtf8(error.what()));
        }
    }
    evento->accept();
    // MostrarEditorModal's event loop ends on this signal.
    emit cerrado();
}

void TFormEditor::ActualizarEstados()
{
    // In configuration mode the commands show their permissions instead of their usual states.
    if (configurando()) {
        MostrarPermisos();
        return;
    }
    SituacionEditor s;
    s.hayTexto = area_->tieneTexto();
    s.demostracion = entrega_.demostracion;
    s.haySeleccion = area_->textCursor().hasSelection();
    s.portapapelesTexto = !QApplication::clipboard()->text().isEmpty();
    // Undo is off while the text is unmodified, for example right after a save, even if the undo
    // stack still holds steps.
    s.puedeDeshacer = area_->document()->isUndoAvailable() && modificado();
    const auto estados = EstadosAccionesEditor(s);
    for (const AccionEditor& a : AccionesEditor()) {
        auto* accion = findChild<QAction*>(QString::fromStdString(a.nombre));
        const auto estado = estados.find(a.nombre);
        // Enabled only when the permission Tag is nonzero and the state table lists the command as
        // true.
        bool permitido = accion->property("Tag").toInt() != 0 && estado != estados.end() && estado->second;
        // Save stays off for a read-only file.
        if (a.nombre == "actGuardar" && area_->isReadOnly()) permitido = false;
        accion->setEnabled(permitido);
    }
}

void TFormEditor::AplicarFuente()
{
    // The font comes from the user's TLV.ini; the Monospace hint makes any fallback fixed-width.
    const FuenteEditor f = LeerFuenteEditor(userSettingsFile("TLV.ini"));
    QFont fuente(QString::fromStdString(f.nombre), f.tamano);
    fuente.setStyleHint(QFont::Monospace);
    fuente.setBold(f.negrita);
    fuente.setItalic(f.cursiva);
    fuente.setUnderline(f.subrayado);
    fuente.setStrikeOut(f.tachado);
    area_->setFont(fuente);
    QPalette paleta = area_->palette();
    paleta.setColor(QPalette::Text, ColorDeEntero(f.color));
    area_->setPalette(paleta);
}

void TFormEditor::ActualizarCursor()
{
    const QTextCursor cursor = area_->textCursor();
    // One-based line and column; for example, block 0 at position 4 shows " 1:5".
    const QString texto = QString(" %1:%2").arg(cursor.blockNumber() + 1).arg(cursor.positionInBlock() + 1);
    // Set only when it differs, to avoid repainting on every cursor move.
    if (posicion_->text() != texto) posicion_->setText(texto);
}

void TFormEditor::PegarTexto()
{
    const QString pegado = QApplication::clipboard()->text();
    if (pegado.isEmpty()) return;
    const QString texto = area_->toPlainText();
    QTextCursor cursor = area_->textCursor();
    // Turns a UTF-16 position into a UTF-8 byte offset; for example, in "ñA", position 1 is byte
    // 2.
    const auto bytes = [&](int posicion) { return static_cast<std::size_t>(texto.left(posicion).toUtf8().size()); };
    // Pegar works on the whole text in bytes and returns the new text with a byte offset for the
    // cursor.
    const TextoPegado resultado =
        Pegar(texto.toStdString(), bytes(cursor.selectionStart()), bytes(cursor.selectionEnd()), pegado.toStdString());
    CambiarTexto(QString::fromStdString(resultado.texto));
    cursor = area_->textCursor();
    // The byte offset is turned back into a position by decoding the text before it.
    cursor.setPosition(static_cast<int>(QString::fromStdString(resultado.texto.substr(0, resultado.cursor)).size()));
    area_->setTextCursor(cursor);
}

// The whole text replaced as one step that Undo takes back.
void TFormEditor::CambiarTexto(const QString& texto)
{
    QTextCursor cursor = area_->textCursor();
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    // Leaves the cursor at the end of the document; callers that need it elsewhere move it
    // afterwards, as PegarTexto does.
    cursor.insertText(texto);
    cursor.endEditBlock();
}

bool TFormEditor::AnalizarPrograma()
{
    // The analyser receives the same bytes that a save would write.
    const std::vector<std::string> lineas = mostradas_->Bytes(Lineas(area_->toPlainText()));
    // The analyser does not count "%" lines: the error's line number is found back through this table.
    std::vector<int> bloques;
    const std::filesystem::path carpeta(carpetaComprobacion_.path().toStdString());
    const std::filesystem::path programa = carpeta / "programa.ana", fichero = carpeta / "programa.err";
    {
        // The inner scope closes the file before the analysis reads it.
        std::ofstream salida(programa, std::ios::binary | std::ios::trunc);
        for (std::size_t i = 0; i < lineas.size(); ++i) {
            salida << lineas[i] << "\n";
            if (lineas[i].empty() || lineas[i][0] != '%') bloques.push_back(static_cast<int>(i));
        }
    }
    TFormProgreso progreso(texto::TituloAnalisis, this);
    // Marks a long task: closing is refused and the menus are off until it ends.
    ocupado_ = true;
    menuBar()->setEnabled(false);
    progreso.show();
    // Limited to 120 seconds; shared so that both this loop and the thread see an interruption.
    auto espera = std::make_shared<EsperaLimitada>(std::chrono::seconds(120));
    auto analisis = std::async(std::launch::async, [espera, control = control_, programa, fichero] {
        Analizar(*espera, control.analizador, programa, fichero);
        return LeerFicheroErrores(fichero);
    });
    // The analysis runs in the plug-in runner; the window stays alive and Cancel ends it.
    while (analisis.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        // Events are processed for up to 20 ms per turn; Cancel interrupts the wait.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (progreso.cancelado()) espera->Interrumpir();
    }
    progreso.hide();
    menuBar()->setEnabled(true);
    ocupado_ = false;
    std::vector<ErrorPrograma> errores;
    try {
        // get rethrows whatever the thread threw.
        errores = analisis.get();
    } catch (const std::exception& error) {
        std::error_code ignorado;
        std::filesystem::remove(programa, ignorado);
        // A cancelled analysis ends quietly, with the error window hidden.
        if (progreso.cancelado()) {
            if (errores_) errores_->hide();
            return false;
        }
        const auto* numerado = dynamic_cast<const NumberedError*>(&error);
        QMessageBox::warning(this, windowTitle(),
                             QString::fromStdString(numerado ? TextoMensaje(*numerado) : std::string(error.what())));
        return false;
    }
    // A cancel that arrives after the thread finished still discards its result.
    if (progreso.cancelado()) {
        if (errores_) errores_->hide();
        return false;
    }
    std::error_code ignorado;
    std::filesystem::remove(programa, ignorado);
    std::filesystem::remove(fichero, ignorado);
    // Every earlier mark is cleared before the new ones are set.
    for (int i = 0; i < area_->blockCount(); ++i) area_->MarcarLinea(i, {});
    // Creates the error window if needed, so errores_ is non-null from here on.
    VentanaErrores()->setWindowTitle(QString::fromStdString(TextoNumerado(msg::TituloErroresAnalisis)));
    std::vector<TFormErrores::Fila> filas;
    // Over-long lines are reported first and take their line's mark.
    for (const LineaLarga& l : LineasDemasiadoLargas(lineas)) {
        const std::string mensaje =
            Mensaje(texto::LineaDemasiadoLarga, {std::to_string(l.largo), std::to_string(kLargoMaximoLinea)});
        filas.push_back({l.linea, mensaje});
        area_->MarcarLinea(l.linea - 1, QString::fromStdString(mensaje));
    }
    for (const ErrorPrograma& e : errores) {
        // An error on a line the table does not hold is skipped.
        if (e.linea < 1 || e.linea > static_cast<int>(bloques.size())) continue;
        const int bloque = bloques[static_cast<std::size_t>(e.linea - 1)];
        const auto texto = TextoError(control_.ficheroIdioma, e.codigo);
        // When the language file lacks the code's text, the message names that file instead.
        const std::string mensaje =
            texto ? *texto : Mensaje(msg::IdiomaControlFalta) + " " + control_.ficheroIdioma.string();
        if (!area_->ErrorDeLinea(bloque).isEmpty()) continue; // too long, said above
        filas.push_back({bloque + 1, mensaje});
        area_->MarcarLinea(bloque, QString::fromStdString(mensaje));
    }
    // Ordered by line; the stable sort keeps rows for the same line in the order they were added.
    std::stable_sort(filas.begin(), filas.end(), [](const auto& a, const auto& b) { return a.linea < b.linea; });
    errores_->Mostrar(filas);
    // No rows means no errors: the window is hidden and the check succeeds.
    if (filas.empty()) {
        errores_->hide();
        return true;
    }
    errores_->show();
    return false;
}

TFormErrores* TFormEditor::VentanaErrores()
{
    // Created on first use; choosing a row goes to its line and returns focus to the text.
    if (!errores_) {
        errores_ = new TFormErrores(this);
        connect(errores_, &TFormErrores::irALinea, this, [this](int linea) {
            IrALinea(linea);
            area_->setFocus();
        });
    }
    return errores_;
}

void TFormEditor::PedirNombre()
{
    // The name's format is read from the control's internal-name description.
    const FormatoNombre formato = LeerFormatoNombre(control_.nombreInterno);
    TFormNombre dialogo(NombreActual(programa_.cabecera, control_.porciento, formato), formato, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    const auto nombre = dialogo.nombre();
    // The dialog can be accepted without a name, which changes nothing.
    if (!nombre) return;
    GuardarNombre(programa_.cabecera, control_.porciento, *nombre);
    // The name lives only in the header, not in the area's text, so the change is marked by hand.
    area_->document()->setModified(true);
    ActualizarEstados();
}

void TFormEditor::PedirRenumeracion()
{
    TFormRenumerar dialogo(inicioRenumeracion_, pasoRenumeracion_, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    // The start and step are remembered for the next renumbering in this window.
    inicioRenumeracion_ = dialogo.inicio();
    pasoRenumeracion_ = dialogo.paso();
    RenumerarPrograma(inicioRenumeracion_, pasoRenumeracion_);
}

void TFormEditor::RenumerarPrograma(int inicio, int paso)
{
    TFormProgreso progreso(texto::TituloProgresoRenumerar, this);
    ocupado_ = true;
    menuBar()->setEnabled(false);
    progreso.show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window is kept alive in slices, so that Cancel is seen within a few lines.
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoRenumeracion resultado = Renumerar(Lineas(area_->toPlainText()), inicio, paso, [&](int porcentaje) {
        // Progress is shown and events are processed at most every 30 ms; returning false asks
        // Renumerar to stop.
        if (reloj.elapsed() >= 30) {
            progreso.Avanzar(porcentaje);
            QApplication::processEvents();
            reloj.restart();
        }
        return !progreso.cancelado();
    });
    QApplication::restoreOverrideCursor();
    progreso.hide();
    menuBar()->setEnabled(true);
    ocupado_ = false;
    switch (resultado.estado) {
    case ResultadoRenumeracion::Estado::Hecho: {
        QString texto;
        for (std::size_t i = 0; i < resultado.lineas.size(); ++i) {
            if (i > 0) texto += '\n';
            texto += QString::fromStdString(resultado.lineas[i]);
        }
        // The renumbered text replaces the old one as a single undo step.
        CambiarTexto(texto);
        break;
    }
    case ResultadoRenumeracion::Estado::ReferenciaInexistente:
        // A reference to a line number that does not exist: the line is shown with a warning and
        // the text stays as it was.
        IrALinea(resultado.linea);
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(TextoMensaje(resultado.aviso())));
        break;
    case ResultadoRenumeracion::Estado::Cancelado: break;
    }
}

void TFormEditor::MostrarBusqueda(bool reemplazar)
{
    // A reference to the member, so that a window created here is kept in the right one; each kind
    // of window is created once and then reused.
    TFormBuscar*& ventana = reemplazar ? reemplazar_ : buscar_;
    if (!ventana) {
        ventana = new TFormBuscar(reemplazar, this);
        TFormBuscar* v = ventana;
        // Connected only when the window is created, so each signal has a single handler.
        connect(v, &TFormBuscar::buscar, this, [this, v, reemplazar] {
            ultimoBuscado_ = v->buscado();
            if (!reemplazar) {
                BuscarTexto(v->buscado(), v->como());
                return;
            }
            ultimoNuevo_ = v->nuevo();
            ReemplazarSiguiente(v->buscado(), v->nuevo(), v->como());
        });
        connect(v, &TFormBuscar::reemplazarTodo, this, [this, v] {
            ultimoBuscado_ = v->buscado();
            ultimoNuevo_ = v->nuevo();
            ReemplazarTodo(v->buscado(), v->nuevo());
        });
    }
    // Both windows start from the last searched and replacement texts.
    ventana->Preparar(ultimoBuscado_, ultimoNuevo_);
    ventana->adjustSize();
    // Centred on the editor.
    ventana->move(geometry().center() - ventana->rect().center());
    ventana->show();
    ventana->raise();
    ventana->activateWindow();
}

bool TFormEditor::BuscarTexto(const QString& buscado, const Busqueda& como)
{
    // The rules count in bytes of UTF-8; the widget in UTF-16 units.
    const QString texto = area_->toPlainText();
    const std::string bytes = texto.toStdString();
    const auto aBytes = [&](int posicion) { return static_cast<std::size_t>(texto.left(posicion).toUtf8().size()); };
    // Turns a byte offset back into a UTF-16 position; for example, in "ñA", byte 2 is position 1.
    const auto aPosicion = [&](std::size_t desplazamiento) {
        return static_cast<int>(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(desplazamiento)).size());
    };
    QTextCursor cursor = area_->textCursor();
    // The caret of a selection is its start, so that backward searches walk on past the one found.
    const auto hallado = Buscar(bytes, buscado.toStdString(), aBytes(cursor.selectionStart()),
                                aBytes(cursor.selectionStart()), aBytes(cursor.selectionEnd()), como);
    // Nothing found: the selection is left as it was.
    if (!hallado) {
        QMessageBox::information(this, windowTitle(), QString::fromStdString(Mensaje(texto::NoEncontrado)));
        return false;
    }
    cursor.setPosition(aPosicion(*hallado));
    // Selects the found text; its length is buscado's length in bytes.
    cursor.setPosition(aPosicion(*hallado + buscado.toStdString().size()), QTextCursor::KeepAnchor);
    area_->setTextCursor(cursor);
    return true;
}

void TFormEditor::ReemplazarSiguiente(const QString& viejo, const QString& nuevo, const Busqueda& como)
{
    // Selects the next occurrence first; nothing is asked when there is none.
    if (viejo.isEmpty() || !BuscarTexto(viejo, como)) return;
    QMessageBox pregunta(
        QMessageBox::Question, windowTitle(),
        QString::fromStdString(Mensaje(texto::ConfirmarReemplazo, {viejo.toStdString(), nuevo.toStdString()})),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    // Below the found line, so that the line stays in sight.
    pregunta.move(area_->mapToGlobal(QPoint(50, area_->cursorRect().bottom() + 4)));
    // Only Yes replaces the selected occurrence; No and Cancel leave it.
    if (pregunta.exec() == QMessageBox::Yes) area_->textCursor().insertText(nuevo);
}

void TFormEditor::ReemplazarTodo(const QString& viejo, const QString& nuevo)
{
    if (viejo.isEmpty()) return;
    QString texto = area_->toPlainText();
    // With no occurrence, no undo step is added.
    if (!texto.contains(viejo)) return;
    // Case-sensitive; the window already upper-cases its fields.
    CambiarTexto(texto.replace(viejo, nuevo, Qt::CaseSensitive));
}

void TFormEditor::TextoCambiado()
{
    // Notes the line where the text last changed. The formatter's own rewrites and configuration
    // mode are left out.
    if (!formateando_ && !configurando()) lineaCambiada_ = area_->textCursor().blockNumber();
}

void TFormEditor::CursorMovido()
{
    const int actual = area_->textCursor().blockNumber();
    // A check waits until the cursor leaves the changed line. For example, editing block 3 and
    // then moving to block 4 queues block 3.
    if (lineaCambiada_ < 0 || lineaCambiada_ == actual) return;
    // Without an analyser there is no line check, and a line deleted meanwhile is dropped.
    if (control_.analizador.empty() || lineaCambiada_ >= area_->blockCount()) {
        lineaCambiada_ = -1;
        return;
    }
    pendientes_.push_back(lineaCambiada_);
    lineaCambiada_ = -1;
    esperaComprobacion_.start();
}

void TFormEditor::ComprobarPendiente()
{
    if (comprobacion_.valid()) return; // the running check collects the next one when it ends
    // Takes queued lines in order; a blank line just has its mark cleared, without a check.
    while (!pendientes_.empty()) {
        bloqueComprobado_ = pendientes_.front();
        pendientes_.erase(pendientes_.begin());
        // The text is kept so the result can be matched to it when it arrives.
        textoComprobado_ = area_->document()->findBlockByNumber(bloqueComprobado_).text();
        if (!textoComprobado_.trimmed().isEmpty()) break;
        area_->MarcarLinea(bloqueComprobado_, {});
        bloqueComprobado_ = -1;
    }
    if (bloqueComprobado_ < 0) return;
    // The control and the text are passed by value, so the thread holds its own copies.
    comprobacion_ = std::async(std::launch::async, ComprobarLinea, control_, textoComprobado_.toStdString(),
                               std::filesystem::path(carpetaComprobacion_.path().toStdString()));
    recogida_.start();
}

void TFormEditor::RecogerComprobacion()
{
    // Not finished yet; the next tick tries again.
    if (comprobacion_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    recogida_.stop();
    try {
        const ResultadoLinea resultado = comprobacion_.get();
        QTextBlock bloque = area_->document()->findBlockByNumber(bloqueComprobado_);
        // A line edited again meanwhile waits for its own check.
        if (bloque.isValid() && bloque.text() == textoComprobado_) {
            // The line's mark is replaced by the check's result text.
            area_->MarcarLinea(bloqueComprobado_, QString::fromStdString(resultado.texto));
            const LineaFormateada formateada =
                FormatearLinea(textoComprobado_.toStdString(), EstiloDeFormatear(control_.formatear));
            // A line that checks clean but differs from its formatted form is rewritten in place.
            // formateando_ keeps that rewrite from queueing the line again.
            if (resultado.codigo == 0 && formateada.texto != textoComprobado_.toStdString()) {
                formateando_ = true;
                // Selects from the start to the end of the block, so insertText replaces the whole
                // line.
                QTextCursor cursor(bloque);
                cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                cursor.insertText(QString::fromStdString(formateada.texto));
                formateando_ = false;
            }
        }
    } catch (const NumberedError& error) {
        // Failures are shown in the status bar for 10 seconds.
        statusBar()->showMessage(QString::fromStdString(TextoMensaje(error)), 10000);
    } catch (const std::exception& error) {
        statusBar()->showMessage(QString::fromUtf8(error.what()), 10000);
    }
    // Clearing the future lets ComprobarPendiente start the next check.
    comprobacion_ = {};
    bloqueComprobado_ = -1;
    // Lines queued during this check are run next.
    if (!pendientes_.empty()) esperaComprobacion_.start();
}

void TFormEditor::PedirLinea()
{
    // The dialog starts at the current line, counted from 1.
    TFormIrALinea dialogo(area_->textCursor().blockNumber() + 1, this);
    if (dialogo.exec() == QDialog::Accepted) IrALinea(dialogo.linea());
}

void TFormEditor::IrALinea(int linea)
{
    // A number past either end goes to the first or the last line.
    const int bloque = std::clamp(linea, 1, area_->blockCount()) - 1;
    // For example, 0 goes to block 0, and 999 in a 50-line text goes to block 49.
    QTextCursor cursor(area_->document()->findBlockByNumber(bloque));
    area_->setTextCursor(cursor);
    // Scrolls the line into view.
    area_->ensureCursorVisible();
}

void MostrarEditorModal(const std::filesystem::path& entrega, QWidget* padre, const DescribirInserto& describir)
{
    TFormEditor editor(entrega, padre);
    // The hand-off is read again for the shown name and the mode.
    const EntregaEditor datos = LeerEntregaEditor(entrega);
    editor.PonerNombreMostrado(QString::fromStdString(std::filesystem::path(datos.programa).filename().string()));
    editor.FijarDescripcionInsertos(describir);
    // Application modal, with a local event loop that ends on cerrado; the editor lives on this
    // stack frame, so this function returns only after the window closes.
    editor.setWindowModality(Qt::ApplicationModal);
    QEventLoop bucle;
    QObject::connect(&editor, &TFormEditor::cerrado, &bucle, &QEventLoop::quit);
    editor.showMaximized();
    bucle.exec();
    // What the teacher allowed, for the student's editor of this program.
    if (datos.modo == 0 && !datos.programa.empty()) {
        try {
            // Written after the window has closed; any failure is shown over the parent.
            editor.GuardarPermisos(withExtension(datos.programa, ".cf2"));
            UnirCopiaConfiguracion(datos.programa, FormularioEditor);
        } catch (const std::exception& error) {
            QMessageBox::critical(padre, editor.windowTitle(), QString::fromUtf8(error.what()));
        }
    }
}

} // namespace talvora::editor
