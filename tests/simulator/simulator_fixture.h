// A simulation window on a private copy of the program folder, with the real plug-ins, engine and
// OpenGL, for the tests that drive it as a user does.
#pragma once

#include "simulator/TFormSimulador.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>

class SimulatorFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override { window_.reset(); }

    // Copies a template project ("Torno/EjeTorno") into the test's folder; returns its .prj.
    std::filesystem::path copyExample(const std::string& example);
    // Opens a project and waits for the answer.
    bool open(const std::filesystem::path& prj);

    template <typename T>
    T* child(const char* name) const
    {
        T* found = window_->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* panel) const { return child<QLabel>(panel)->text(); }
    int progress() const { return child<QProgressBar>("ProgressBarJob")->value(); }
    talvora::EstadoSesion state() const { return window_->controlador().estado(); }
    // On the box's square: the middle of a wide box is past its caption.
    static void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    static bool waitFor(const std::function<bool()>& condition, int ms = 30000)
    {
        return QTest::qWaitFor(condition, ms);
    }

    static std::filesystem::path root_;
    std::filesystem::path project_;
    std::unique_ptr<talvora::TFormSimulador> window_;
};
