#pragma once

// The editor window's test set-up: a program folder with the language file and the FANUC control, the
// user's settings in a folder of the test's own, and the window opened on a program through the
// hand-over file, as the launcher opens it.
#include "editor/EntregaEditor.h"
#include "editor/TFormEditor.h"

#include "../widgets/VentanasPrueba.h"
#include "common/Texts.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace talvora::prueba {

namespace fs = std::filesystem;
using editor::EntregaEditor;
using editor::EscribirEntregaEditor;
using editor::TFormEditor;

inline std::string Leer(const fs::path& f)
{
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Escribir(const fs::path& f, const std::string& texto) { std::ofstream(f, std::ios::binary) << texto; }

// Answers the next message box with `boton` and keeps its text; other modal windows (a progress
// window) are passed over.
inline void Responder(QMessageBox::StandardButton boton, QString* texto = nullptr)
{
    auto* vigia = new QTimer;
    QObject::connect(vigia, &QTimer::timeout, [vigia, boton, texto] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caja) return;
        vigia->stop();
        vigia->deleteLater();
        if (texto) *texto = caja->text();
        caja->button(boton)->click();
    });
    vigia->start(20);
}

class EditorWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const fs::path run = fs::temp_directory_path() / ("editor-window-run-" + std::to_string(::getpid()));
        fs::create_directories(run);
        fs::permissions(run, fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        PrepararAplicacion();
    }

    void SetUp() override
    {
        raiz_ = fs::temp_directory_path() / ("editor-window-" + std::to_string(::getpid()));
        fs::remove_all(raiz_);
        const fs::path programa = raiz_ / "program";
        fs::create_directories(programa / "CONTROLS" / "FANUC16IT");
        fs::copy_file(fs::path(TALVORA_PROGRAM_DIR) / "Language.sib", programa / "Language.sib");
        for (const char* fichero : {"Control.ini", "FANUC16IT.sib"})
            fs::copy_file(fs::path(TALVORA_PROGRAM_DIR) / "CONTROLS" / "FANUC16IT" / fichero,
                          programa / "CONTROLS" / "FANUC16IT" / fichero);
        ::setenv("TALVORA_PROGRAM_FOLDER", programa.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (raiz_ / "config").c_str(), 1);
        CargarIdioma(programa / "Language.sib", 2);
        nc_ = raiz_ / "job.nc";
    }
    void TearDown() override { fs::remove_all(raiz_); }

    std::unique_ptr<TFormEditor> Abrir(bool demostracion = false, int modo = 2, int modoEntrada = 0)
    {
        EscribirEntregaEditor(Entrega(), {"FANUC16IT", nc_.string(), "job", modoEntrada, demostracion, modo});
        auto ventana = std::make_unique<TFormEditor>(Entrega());
        ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        return ventana;
    }

    fs::path Entrega() const { return raiz_ / "EditorISO.ini"; }
    // The user's settings file.
    fs::path Ajustes() const { return raiz_ / "config" / "talvora" / "TLV.ini"; }

    static QAction* Accion(TFormEditor& v, const char* nombre) { return v.findChild<QAction*>(nombre); }

    fs::path raiz_, nc_;
};

} // namespace talvora::prueba
