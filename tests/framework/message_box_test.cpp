/*
 * Checks the message helpers MensagemErro, MensagemAviso, MensagemInformacao, MensagemSimples and
 * Confirma by showing each box, answering it through a BoxResponder and comparing the recorded
 * text, icon, buttons and title with a table of cases. Each case runs its helper through show,
 * which returns the button the helper gave back; helpers that return nothing are wrapped by ok to
 * return Ok. A separate test installs Qt's translation and checks the captions of the confirmation
 * buttons.
 */
#include "framework/message_box.h"

#include <gtest/gtest.h>

#include <functional>

#include "fixture.h"
#include "framework/qt_translation.h"

namespace korva::framework {
namespace {

using testing::BoxResponder;

// name labels the instantiated case; answer is the button the responder clicks and expected is
// what show must return.
struct BoxCase {
    const char* name;
    std::function<QMessageBox::StandardButton()> show;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QString title;
    QMessageBox::StandardButton answer;
    QMessageBox::StandardButton expected;
};

// Makes gtest print a failing case by its name rather than by the struct's bytes.
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTest, ShowsTextIconButtonsAndCaption) {
    const BoxCase& c = GetParam();
    BoxResponder responder({c.answer});
    EXPECT_EQ(c.show(), c.expected);
    ASSERT_EQ(responder.seen().size(), 1u);
    const auto& box = responder.seen().front();
    EXPECT_EQ(box.text, QStringLiteral("Texto exato "));
    EXPECT_EQ(box.icon, c.icon);
    EXPECT_EQ(box.buttons, c.buttons);
    EXPECT_EQ(box.title, c.title);
}

// Adapts a helper with no result to the StandardButton signature of BoxCase::show by returning Ok
// after it runs.
auto ok(std::function<void()> f) {
    return [f] {
        f();
        return QMessageBox::Ok;
    };
}

// The trailing space must reach the box unchanged, so the exact comparison catches any trimming.
const QString kTexto = QStringLiteral("Texto exato ");
// The title the helpers use when none is given; only MensagemAviso here passes its own.
const QString kModulo = QStringLiteral("Parâmetros Módulo de Vendas");

// The last argument names each instantiated case after BoxCase::name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxTest,
    ::testing::Values(
        BoxCase{"Erro", ok([] { MensagemErro(kTexto); }), QMessageBox::Critical, QMessageBox::Ok,
                kModulo, QMessageBox::Ok, QMessageBox::Ok},
        BoxCase{"Aviso", ok([] { MensagemAviso(kTexto, QStringLiteral("Atenção")); }),
                QMessageBox::Warning, QMessageBox::Ok, QStringLiteral("Atenção"), QMessageBox::Ok,
                QMessageBox::Ok},
        BoxCase{"Informacao", ok([] { MensagemInformacao(kTexto); }), QMessageBox::Information,
                QMessageBox::Ok, kModulo, QMessageBox::Ok, QMessageBox::Ok},
        BoxCase{"Simples", ok([] { MensagemSimples(kTexto); }), QMessageBox::NoIcon,
                QMessageBox::Ok, kModulo, QMessageBox::Ok, QMessageBox::Ok},
        BoxCase{"ConfirmaSim", [] { return Confirma(kTexto); }, QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No, kModulo, QMessageBox::Yes, QMessageBox::Yes},
        BoxCase{"ConfirmaNao", [] { return Confirma(kTexto); }, QMessageBox::Question,
                QMessageBox::Yes | QMessageBox::No, kModulo, QMessageBox::No, QMessageBox::No},
        BoxCase{"ConfirmaCancelar",
                [] { return Confirma(kTexto, BotoesConfirmacao::SimNaoCancelar); },
                QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                kModulo, QMessageBox::Cancel, QMessageBox::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's own button texts read in Portuguese once the module's translation is installed.
TEST(MessageBoxTranslation, ConfirmationButtonsReadSimNaoCancelar) {
    // InstalaTraducaoQt gives null when Qt's translation is not installed, which stops the test
    // here.
    const auto traducao = InstalaTraducaoQt();
    ASSERT_NE(traducao, nullptr) << "tradução do Qt (qt6-translations-l10n) ausente";
    BoxResponder responder({QMessageBox::Cancel});
    EXPECT_EQ(Confirma(kTexto, BotoesConfirmacao::SimNaoCancelar), QMessageBox::Cancel);
    ASSERT_EQ(responder.seen().size(), 1u);
    // buttonTexts are sorted, so the order is alphabetical, not the box's layout order.
    EXPECT_EQ(responder.seen()[0].buttonTexts,
              (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim"),
                           QStringLiteral("Cancelar")}));
}

}  // namespace
}  // namespace korva::framework
