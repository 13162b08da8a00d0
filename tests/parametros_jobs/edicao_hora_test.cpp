// The hour edit's exit rule on a real masked edit over the record: an hour that does not
// exist is refused and keeps the focus; a valid one stores its fraction of a day; an edit
// left empty stores no hour.

#include "parametros/jobs/edicao_hora.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "db/data_source.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_edit.h"
#include "jobs_fixture.h"
#include "modal_helpers.h"
#include "parametros/jobs/tipos_job.h"

namespace korva::parametros::testing {
namespace {

// Each test gets a shown, active window with a DBEdit named like the punctuality hour edit, plus a
// plain QLineEdit that exists only to take the focus, so that leaving the DBEdit runs its exit
// rule.
class EdicaoHoraTest : public JobsTest {
  protected:
    void SetUp() override {
        JobsTest::SetUp();
        altera(1);
        fonte_ = std::make_unique<db::DataSource>(&registro());
        janela_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(janela_.get());
        edit_ = new framework::DBEdit(janela_.get());
        // The name comes from the EdicaoHora entry and is set before LigaEdicoesHora runs, because
        // that binding finds the edit by this name.
        edit_->setObjectName(QString::fromUtf8(edicao().objectName));
        outro_ = new QLineEdit(janela_.get());
        // As a page binds its hour edits: by their declared names.
        LigaEdicoesHora(*janela_, *fonte_);
        layout->addWidget(edit_);
        layout->addWidget(outro_);
        janela_->show();
        // Key clicks and focus moves reach the widgets only while the window is active; the assert
        // ends SetUp if it never becomes active.
        janela_->activateWindow();
        QApplication::setActiveWindow(janela_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
    }
    void TearDown() override {
        // The window goes first, so the bound edit is destroyed before its data source, and both
        // go before the base fixture tears down.
        janela_.reset();
        fonte_.reset();
        JobsTest::TearDown();
    }

    static const EdicaoHora& edicao() { return *EdicaoHoraDe("edtHoraPontualidade"); }

    // Clears the edit with select-all and Delete, types the keys, then moves the focus to the
    // other widget, which fires the exit rule; an empty string leaves the edit cleared. The window
    // is reactivated first if typing cost it the activation.
    void digitaESai(const QString& teclas) {
        edit_->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        edit_->selectAll();
        QTest::keyClick(edit_, Qt::Key_Delete);
        QTest::keyClicks(edit_, teclas);
        if (!janela_->isActiveWindow()) {
            QApplication::setActiveWindow(janela_.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(janela_.get()));
        }
        outro_->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    double hora() { return registro().FieldByName(edicao().colunaHora).AsFloat(); }

    std::unique_ptr<db::DataSource> fonte_;
    std::unique_ptr<QWidget> janela_;
    framework::DBEdit* edit_ = nullptr;
    QLineEdit* outro_ = nullptr;
};

TEST_F(EdicaoHoraTest, TheEditShowsTheTimeThroughItsMask) {
    EXPECT_EQ(edit_->inputMask(), QStringLiteral("90:00;_"));
    EXPECT_EQ(edit_->DataField(), "DESC_HR_EXECUCAO_PONTUALIDADE");
}

TEST_F(EdicaoHoraTest, AValidHourStoresItsFractionOfADay) {
    BoxAnswers respostas({QMessageBox::Ok});
    digitaESai(QStringLiteral("0730"));
    EXPECT_TRUE(respostas.texts().empty());
    // 07:30 is 7/24 + 30/1440 = 0.291666… + 0.0208333… = 0.3125 of a day, and the text column
    // keeps the typed form.
    EXPECT_DOUBLE_EQ(hora(), 0.3125);
    EXPECT_EQ(registro().FieldByName(edicao().colunaTexto).AsString(), "07:30");
}

TEST_F(EdicaoHoraTest, BlanksLeftInTheMaskCountAsZeros) {
    // "073" leaves the last minute digit blank; on exit it becomes 0, so both the text and the
    // fraction are those of 07:30.
    digitaESai(QStringLiteral("073"));
    EXPECT_EQ(edit_->text(), QStringLiteral("07:30"));
    EXPECT_DOUBLE_EQ(hora(), 0.3125);
}

TEST_F(EdicaoHoraTest, AnEditLeftEmptyStoresNoHour) {
    digitaESai(QStringLiteral("0730"));
    // An hour is stored first, so the empty exit below is seen to clear it.
    ASSERT_DOUBLE_EQ(hora(), 0.3125);
    BoxAnswers respostas({QMessageBox::Ok});
    digitaESai(QString());
    EXPECT_TRUE(respostas.texts().empty());
    EXPECT_FALSE(edit_->displayText().contains(u'0')) << edit_->displayText().toStdString();
    EXPECT_TRUE(registro().FieldByName(edicao().colunaHora).IsNull()) << hora();
    EXPECT_TRUE(registro().FieldByName(edicao().colunaTexto).IsNull());
}

TEST_F(EdicaoHoraTest, AnHourThatDoesNotExistIsRefusedAndKeepsTheFocus) {
    // One hour past 23 and one minute past 59; the stored value is read before each attempt, and a
    // refused exit must leave it unchanged.
    for (const QString& teclas : {QStringLiteral("2400"), QStringLiteral("1260")}) {
        const double antes = hora();
        BoxAnswers respostas({QMessageBox::Ok});
        digitaESai(teclas);
        ASSERT_EQ(respostas.texts().size(), 1u) << teclas.toStdString();
        EXPECT_EQ(respostas.texts()[0].toStdString(),
                  "Atenção! Hora Inválida. Por favor verifique.");
        // The refusal keeps the focus on the edit despite the move to the other widget.
        EXPECT_EQ(janela_->focusWidget(), edit_);
        EXPECT_EQ(hora(), antes);
    }
}

}  // namespace
}  // namespace korva::parametros::testing
