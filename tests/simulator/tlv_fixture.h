// The suites that drive TLV's main window and its dialogs: a private copy of the program folder, the
// user's settings, cache and runtime folders beside it, English as the user's language, and the
// application object, for the whole suite.
#pragma once

#include <gtest/gtest.h>

#include <QPointer>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>

class TLVFixture : public ::testing::Test {
protected:
    // The suite's folder is `raiz` and the process id, in the temporary folder; the program folder's
    // copy in it is "program folder".
    static void PrepararSuite(const std::string& raiz);
    static void TearDownTestSuite();

    // Runs `accion` on the next modal window other than `excepto` and the printing window, which comes
    // and goes by itself (within a minute); the caller deletes the watch when it is still there once
    // the window should have come.
    static QPointer<QTimer> alAbrirseModal(std::function<void(QWidget*)> accion, QWidget* excepto = nullptr);
    // The message window's rows, and the window closed with its first button.
    static void leerYCerrarMensaje(QWidget* modal, QString* texto);

    static std::filesystem::path raiz_, programa_;
};
