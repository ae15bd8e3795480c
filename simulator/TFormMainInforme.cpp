// The main window's report and mail commands: the simulation report previewed or printed on the
// printer that was the default when the program started, and the project's files handed to the
// desktop's mail program.
#include "CorreoProyecto.h"
#include "QuickRepSimulado.h"
#include "TFormMain.h"
#include "TFormSimulador.h"

#include "widgets/TFormPreview.h"

#include <QAction>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

namespace talvora {

void TFormMain::ConectarInforme()
{
    const QPrinterInfo impresora = QPrinterInfo::defaultPrinter();
    connect(acciones_["actPrevisualizar"], &QAction::triggered, this, [this, impresora] {
        Registrar(acciones_["actPrevisualizar"]);
        TFormPreview vista(QuickRepSimulado::Preparar(*simulador_, this).informe(), impresora, this);
        vista.exec();
    });
    connect(acciones_["actImprimir"], &QAction::triggered, this, [this, impresora] {
        Registrar(acciones_["actImprimir"]);
        ImprimirEnImpresora(QuickRepSimulado::Preparar(*simulador_, this).informe(), impresora);
    });
    connect(acciones_["actMail"], &QAction::triggered, this, [this] {
        Registrar(acciones_["actMail"]);
        // Without the desktop's mail command there is no mail to write: the command ends silently.
        const QString correo = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (correo.isEmpty() || proyecto_.isEmpty()) return;
        QStringList argumentos;
        for (const std::string& a : ArgumentosCorreo(proyecto_.toStdString())) argumentos << QString::fromStdString(a);
        QProcess::startDetached(correo, argumentos);
    });
}

} // namespace talvora
