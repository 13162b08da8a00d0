/*
 * Builds the "Dados Adicionais Danfe" sub-page on a RegistroDetalhe record. A memo is bound to
 * DADOS_ADICIONAIS_DANFE, with a Campos button and F3 for inserting substitution fields from a
 * list, and a Histórico button calls the supplied callback. Two check boxes come from kCaixas. The
 * memo's event filter routes F3 to the Campos button, whose handler inserts the chosen field at
 * the caret; RetornaVersao is the way back from the history dialog.
 */
#include "parametros/pages/faturamento_frete/faturamento_danfe.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/controls/db_check_box.h"
#include "framework/controls/db_memo.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The fields and their meanings are read from a table function of the invoice package.
constexpr const char* kSqlVariaveis =
    "SELECT T.CAMPO \"Campo\", T.SIGNIFICADO \"Significado\" FROM "
    "TABLE(KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T";

const CaixaMarcar kCaixas[] = {
    {"INCLUIR_LINHA_DIGITAVEL_DANFE", "DBCheckBox76",
     "Incluir Linha Digitável do Boleto (Disponível para Boletos Brevanto)"},
    {"NAO_IMPRIMIR_INF_COMP_IMPOSTOS", "DBCheckBox71",
     "Não incluir resumo de impostos nas informações complementares (ICMS,PIS/COFINS)"},
};

}  // namespace

FaturamentoDanfe::FaturamentoDanfe(QWidget& folha, RegistroDetalhe& registro,
                                   std::function<void()> abreHistorico)
    : QObject(&folha), registro_(registro), abreHistorico_(std::move(abreHistorico)) {
    setObjectName(QStringLiteral("FaturamentoDanfe"));
    db::DataSource& fonte = registro.FonteRegistro();
    auto* coluna = new QVBoxLayout(&folha);
    auto* grupo = new QGroupBox(QStringLiteral("Dados Adicionais Danfe"), &folha);
    grupo->setObjectName(QStringLiteral("gbxDadosAdicionaisDanfe"));
    auto* linha = new QHBoxLayout(grupo);
    mmDados = new framework::DBMemo(grupo);
    mmDados->setObjectName(QStringLiteral("mmDados"));
    mmDados->SetDataSource(&fonte);
    mmDados->SetDataField("DADOS_ADICIONAIS_DANFE");
    mmDados->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The page object filters the memo's keys so that F3 works while typing in it.
    mmDados->installEventFilter(this);
    linha->addWidget(mmDados, 1);
    auto* botoes = new QVBoxLayout;
    bAdicionaVariavelDados = CriaBotaoAcao("bAdicionaVariavelDados", "Campos", grupo,
                                           "Campos de Substituição   F3 ", 80);
    b_modificaDanfe = CriaBotaoAcao("b_modificaDanfe", "Histórico", grupo, "Histórico", 80);
    botoes->addWidget(bAdicionaVariavelDados);
    botoes->addWidget(b_modificaDanfe);
    botoes->addStretch();
    linha->addLayout(botoes);
    coluna->addWidget(grupo, 1);
    DBCheckBox76 = CriaCaixaMarcar(kCaixas[0], fonte, &folha);
    DBCheckBox71 = CriaCaixaMarcar(kCaixas[1], fonte, &folha);
    coluna->addWidget(DBCheckBox76);
    coluna->addWidget(DBCheckBox71);
    LigaClique(*bAdicionaVariavelDados, *this, [this] { bAdicionaVariavelDadosClick(); });
    LigaClique(*b_modificaDanfe, *this, [this] { b_modificaDanfeClick(); });
}

bool FaturamentoDanfe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mmDados && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        // Clicking the button runs the same handler as the mouse does; returning true keeps F3
        // from reaching the memo.
        bAdicionaVariavelDados->click();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void FaturamentoDanfe::bAdicionaVariavelDadosClick() {
    // Focus goes to the memo first, so the caret is there when the list closes and the field is
    // inserted.
    mmDados->setFocus(Qt::OtherFocusReason);
    const db::Value campo =
        registro_.Pesquisa().Open(kSqlVariaveis, 1, 2, 1, framework::pgWordSearch);
    // A null value, as when nothing is chosen, leaves the text unchanged.
    if (campo.isNull()) return;
    InsereVariavel(QString::fromStdString(campo.toText()));
}

void FaturamentoDanfe::InsereVariavel(const QString& campo) {
    QTextCursor cursor = mmDados->textCursor();
    if (campo != QString::fromUtf8(kTrechoConsumidorFinal)) {
        cursor.insertText(campo);
        mmDados->setTextCursor(cursor);
        return;
    }
    // Example: in an empty memo this writes the start marker (32 characters), a space and the end
    // marker, and the caret is then set to 33, between the space and the end marker.
    cursor.insertText(QString::fromUtf8(kInicioTrechoConsumidor) + QLatin1Char(' ') +
                      QString::fromUtf8(kFinalTrechoConsumidor));
    // The position is found by searching the whole plain text for the end marker.
    const int final = mmDados->toPlainText().indexOf(QString::fromUtf8(kFinalTrechoConsumidor));
    cursor.setPosition(final);
    mmDados->setTextCursor(cursor);
}

void FaturamentoDanfe::b_modificaDanfeClick() {
    // Nothing happens when no callback was supplied.
    if (abreHistorico_) abreHistorico_();
}

void FaturamentoDanfe::RetornaVersao(const QString& texto) {
    mmDados->setPlainText(texto);
    // UpdateRecord follows setPlainText so that the record's field receives the version, not only
    // the screen.
    mmDados->UpdateRecord();
}

}  // namespace korva::parametros
