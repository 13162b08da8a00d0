/*
 * Shows, newest first, the logged versions of the company's DANFE additional-data parameter in a
 * read-only grid, with a memo holding the full text of the current row. AbreHistorico must run
 * before showing, because it binds the company and opens the query. A double click or the renamed
 * save button hands the chosen version to the caller's callback and closes the dialog, unless the
 * user may not update.
 */
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_historico_dados_adicionais.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/field.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_memo.h"
#include "framework/handler_guard.h"

namespace korva::parametros {

namespace {

// The log key is built as 'CODIGO_EMPRESA: ' followed by the company, so company "12" matches
// 'CODIGO_EMPRESA: 12'. VALOR_ANTERIOR is only the first 255 characters of the text and stays
// hidden. VERSAO carries the whole text.
constexpr const char* kSqlHistorico =
    " SELECT /*PRG 8882*/ USUARIO, DATA_ALTERACAO, SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR, "
    "VALOR_ATUAL VERSAO FROM KORVA.PARAMETRO_LOG WHERE NOME_TABELA = 'KORVA_VEN.PARAMETROS' AND "
    "NOME_CAMPO = 'DADOS_ADICIONAIS_DANFE' AND CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA "
    "ORDER BY DATA_ALTERACAO DESC";

}  // namespace

TF_ParametrosVendaDetalheHistoricoDadosAdicionais::
    TF_ParametrosVendaDetalheHistoricoDadosAdicionais(db::Connection* conexao,
                                                      std::function<void(const QString&)> retorna,
                                                      QWidget* parent)
    : TCF_DetailGridXE(parent),
      Q_historico(conexao),
      DS_historico(&Q_historico),
      retorna_(std::move(retorna)) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalheHistoricoDadosAdicionais"));
    setWindowTitle(QString::fromUtf8(kCaptionHistoricoDadosAdicionais));
    Q_historico.SetName("Q_historico");
    Q_historico.SetSQLText(kSqlHistorico);
    // The captions are set in the after-open hook, so they are applied on each open of the query.
    Q_historico.AfterOpen = [](db::Query& q) {
        q.FieldByName("USUARIO").SetDisplayLabel("Usuário");
        q.FieldByName("DATA_ALTERACAO").SetDisplayLabel("Data Alteração");
        q.FieldByName("VERSAO").SetDisplayLabel("Versão Anterior");
    };
    // A toolbar widget is hidden through its action, so the action of B_Novo is hidden instead of
    // the button.
    for (QAction* action : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(action) == B_Novo) action->setVisible(false);
    }
    B_Grava->setText(QStringLiteral("&Retornar Observação para o Valor Selecionado"));
    // The tooltip is the new caption without the accelerator ampersand.
    B_Grava->setToolTip(B_Grava->text().remove(QLatin1Char('&')));

    cxGrid1 = new framework::DBGrid(ClientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->SetReadOnly(true);
    cxGrid1->SetHiddenFields({QStringLiteral("VALOR_ANTERIOR")});
    cxGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->SetDataSource(&DS_historico);
    memVersao = new framework::DBMemo(ClientArea());
    memVersao->setObjectName(QStringLiteral("memVersao"));
    memVersao->SetDataSource(&DS_historico);
    memVersao->SetDataField("VERSAO");
    memVersao->setReadOnly(true);
    memVersao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memVersao->setMinimumSize(436, 160);
    ClientLayout()->addWidget(cxGrid1, 1);
    ClientLayout()->addWidget(memVersao);
    // Choosing a row, for example by double click, takes that version back just as the save button
    // does.
    connect(cxGrid1, &framework::DBGrid::rowChosen, this,
            [this] { framework::RunHandler([this] { RetornaVersao(); }); });
    FirstTabField = cxGrid1;
    resize(760, 480);
}

TF_ParametrosVendaDetalheHistoricoDadosAdicionais::
    ~TF_ParametrosVendaDetalheHistoricoDadosAdicionais() {
    // The grid and memo are children that the base widget deletes later, after Q_historico and
    // DS_historico are gone. Detaching them first leaves them with no link to the destroyed
    // source.
    cxGrid1->SetDataSource(nullptr);
    memVersao->SetDataSource(nullptr);
}

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::AbreHistorico(const std::string& empresa) {
    // The query is closed before the parameter changes, so Open runs again with the new company.
    Q_historico.Close();
    Q_historico.ParamByName("EMPRESA").SetValue(db::Value(empresa));
    Q_historico.Open();
}

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::RetornaVersao() {
    if (!Q_historico.Active() || Q_historico.IsEmpty()) return;
    // A user who may not alter the record takes nothing back into it.
    if (NO_Update) return;
    // With no callback, the dialog just closes without passing anything back.
    if (retorna_) retorna_(QString::fromStdString(Q_historico.FieldByName("VERSAO").AsString()));
    close();
}

void TF_ParametrosVendaDetalheHistoricoDadosAdicionais::B_GravaClick() {
    RetornaVersao();
}

}  // namespace korva::parametros
