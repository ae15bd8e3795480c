#include "PaginaTextos.h"

#include "TextosGestor.h"

#include "common/Paths.h"
#include "common/TextHelpers.h"
#include "project/TPRJ.h"
#include "widgets/TextosNumerados.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

namespace talvora::gestor {

namespace {
QPlainTextEdit* Texto(QWidget* pagina, const char* nombre)
{
    auto* texto = new QPlainTextEdit(pagina);
    texto->setObjectName(nombre);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(pagina))->addWidget(texto);
    return texto;
}
} // namespace

PaginaPrograma::PaginaPrograma(QWidget* parent)
    : PaginaGestor(pagina::Programa, parent), texto_(Texto(this, "MemoPrograma"))
{
    setObjectName("TabPrograma");
    texto_->setReadOnly(true);
}

void PaginaPrograma::Limpiar() { texto_->clear(); }

void PaginaPrograma::Cargar(const TPRJ& prj, TipoMaquina)
{
    std::error_code error;
    if (prj.ISO.Fichero.empty() || !std::filesystem::is_regular_file(prj.ISO.Fichero, error)) return;
    texto_->setPlainText(QString::fromStdString(readFile(prj.ISO.Fichero)));
}

QWidget* PaginaPrograma::principal() const { return texto_; }

PaginaProceso::PaginaProceso(QWidget* parent)
    : PaginaGestor(pagina::Proceso, parent), texto_(Texto(this, "MemoProceso")), abrir_(new QPushButton(this))
{
    setObjectName("TabProceso");
    abrir_->setObjectName("BtnAbrirProceso");
    FijarTextoNumerado(abrir_, texto::AbrirProceso);
    layout()->addWidget(abrir_);
    abrir_->hide();
    connect(abrir_, &QPushButton::clicked, this,
            [this] { QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(pdf_.string()))); });
    connect(texto_, &QPlainTextEdit::textChanged, this, [this] {
        if (!cargando_) emit cambiado();
    });
}

void PaginaProceso::Limpiar()
{
    cargando_ = true;
    texto_->clear();
    cargando_ = false;
}

void PaginaProceso::Cargar(const TPRJ& prj, TipoMaquina)
{
    const std::filesystem::path hoja = prj.Proceso.Fichero;
    std::error_code error;
    if (hoja.empty() || !std::filesystem::is_regular_file(hoja, error)) return;
    const bool pdf = iequals(hoja.extension().string(), ".pdf");
    texto_->setVisible(!pdf);
    abrir_->setVisible(pdf);
    pdf_ = pdf ? hoja : std::filesystem::path();
    if (pdf) return;
    cargando_ = true;
    texto_->setPlainText(QString::fromStdString(readFile(hoja)));
    cargando_ = false;
}

void PaginaProceso::EscribirFichero(const std::filesystem::path& proyecto) const
{
    // A PDF sheet is the user's own document: it is never written.
    if (!pdf_.empty()) return;
    QString texto = texto_->toPlainText();
    const std::filesystem::path hoja = withExtension(proyecto, ".txt");
    std::error_code error;
    if (texto.isEmpty() && !std::filesystem::exists(hoja, error)) return;
    if (!texto.isEmpty() && !texto.endsWith('\n')) texto += '\n';
    writeFileAtomically(hoja, texto.replace('\n', "\r\n").toStdString());
}

QWidget* PaginaProceso::principal() const { return pdf_.empty() ? static_cast<QWidget*>(texto_) : abrir_; }

PaginaNotas::PaginaNotas(QWidget* parent) : PaginaGestor(pagina::Notas, parent), texto_(Texto(this, "MemoNotas"))
{
    setObjectName("TabNotas");
    connect(texto_, &QPlainTextEdit::textChanged, this, [this] {
        if (!cargando_) emit cambiado();
    });
}

void PaginaNotas::Limpiar()
{
    cargando_ = true;
    texto_->clear();
    cargando_ = false;
}

void PaginaNotas::Cargar(const TPRJ& prj, TipoMaquina)
{
    QStringList lineas;
    for (const std::string& linea : prj.Notas.Lineas) lineas << QString::fromStdString(linea);
    cargando_ = true;
    texto_->setPlainText(lineas.join('\n'));
    texto_->moveCursor(QTextCursor::Start);
    cargando_ = false;
}

void PaginaNotas::Almacenar(TPRJ& prj) const
{
    prj.Notas.Lineas.clear();
    const QString texto = texto_->toPlainText();
    if (texto.isEmpty()) return;
    for (const QString& linea : texto.split('\n')) prj.Notas.Lineas.push_back(linea.toStdString());
}

QWidget* PaginaNotas::principal() const { return texto_; }

} // namespace talvora::gestor
