/*
 * Tests that AjustarFuente switches a widget tree, and the actions in it, to an installed Chinese
 * font family only when the loaded language is the file's third column. SetUp writes a small
 * tab-separated language file with three language columns into a temporary folder. It then builds
 * a form holding a label, a button with its own bold 15-point font, and an action, and records the
 * form's starting family. Each test loads a language with CargarIdioma before calling
 * AjustarFuente. TearDown calls CargarIdiomaIngles so that the language loaded here does not carry
 * over into later tests.
 */
#include "VentanasPrueba.h"
#include "common/Texts.h"
#include "widgets/AjustarFuente.h"
#include "widgets/TFormMsg.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

using namespace talvora;
using namespace talvora::prueba;

namespace {

class ChineseFont : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PrepararAplicacion(); }
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        sib_ = dir_.filePath("Language.sib").toStdString();
        // A header row naming the columns, then a single numbered text with one translation per
        // column.
        std::ofstream(sib_, std::ios::binary) << "#sib\tEspañol\tEnglish\t中文\n000001\tAceptar\tOK\t确定\n";
        etiqueta_ = new QLabel("确定", &form_);
        boton_ = new QPushButton("确定", &form_);
        // The button's own bold 15-point font lets the test check that only the family changes and
        // that size and weight are kept.
        QFont propia = boton_->font();
        propia.setBold(true);
        propia.setPointSize(15);
        boton_->setFont(propia);
        accion_ = new QAction("确定", &form_);
        // Taken before any language is loaded, so the other-language test can compare with it.
        familiaInicial_ = form_.font().family();
    }
    void TearDown() override { CargarIdiomaIngles(); }

    QTemporaryDir dir_;
    std::string sib_;
    QWidget form_;
    QLabel* etiqueta_ = nullptr;
    QPushButton* boton_ = nullptr;
    QAction* accion_ = nullptr;
    QString familiaInicial_;
};

TEST_F(ChineseFont, ThirdLanguageGivesEveryWidgetAndActionAChineseFontKeepingSizeAndStyle)
{
    // FamiliaChina gives an empty name when no Chinese font is installed, and the test then stops
    // with a hint.
    const QString china = FamiliaChina();
    ASSERT_FALSE(china.isEmpty()) << "no font for Chinese installed (Debian package fonts-wqy-microhei)";
    EXPECT_TRUE(QFontDatabase::writingSystems(china).contains(QFontDatabase::SimplifiedChinese));

    // Index 3 selects the third language column of the file.
    CargarIdioma(sib_, 3);
    AjustarFuente(&form_);
    EXPECT_EQ(form_.font().family(), china);
    EXPECT_EQ(etiqueta_->font().family(), china);
    EXPECT_EQ(accion_->font().family(), china);
    EXPECT_EQ(boton_->font().family(), china);
    EXPECT_TRUE(boton_->font().bold());
    EXPECT_EQ(boton_->font().pointSize(), 15);

    // The common windows adjust themselves.
    TFormMsg mensaje("确定", IconoInformacion, BotonesAceptar);
    EXPECT_EQ(mensaje.findChild<QLabel*>("Fila1")->font().family(), china);
    EXPECT_EQ(mensaje.findChild<QPushButton*>("BotonAceptar")->font().family(), china);
}

TEST_F(ChineseFont, OtherLanguagesLeaveTheFontsAlone)
{
    for (int idioma : {1, 2}) {
        CargarIdioma(sib_, idioma);
        AjustarFuente(&form_);
        EXPECT_EQ(form_.font().family(), familiaInicial_) << idioma;
        EXPECT_EQ(etiqueta_->font().family(), familiaInicial_) << idioma;
        // WA_SetFont stays off, so no font was set on the form and it still inherits the
        // application font.
        EXPECT_FALSE(form_.testAttribute(Qt::WA_SetFont)) << idioma;
    }
}

} // namespace
