// The two lists of the NF-e sub-page: contingency authorisations and XML download rights.

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/pages/faturamento_frete/faturamento_nfe.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The contingency list of the chosen company. DESCRICAO_VENCIDO is computed by the query (1 gives
// "Sim", anything else "Não") and kept as a description column. Only the four typed columns are
// editable; checaContingencia works out QUANTIDADE at save.
const GradeCompanheira kContingencia{
    .query = "Q_NFE_Contingencia",
    .sql =
        "SELECT /*PRG#4512*/ p.id_param_nfe_contingencia, p.codigo_empresa, "
        "p.numero_autorizacao, p.data_inicio, p.quantidade, p.numero_inicial, p.numero_final, "
        "p.vencido, DECODE(p.vencido,1,'Sim','Não') descricao_vencido FROM "
        "korva_ven.parametros_nfe_contingencia p WHERE p.codigo_empresa = :codigo_empresa",
    .tabela = "korva_ven.parametros_nfe_contingencia",
    .colunaId = "ID_PARAM_NFE_CONTINGENCIA",
    .sequencia = "KORVA_VEN.SQ_PARAM_NFE_CONTINGENCIA",
    .colunasDescricao = {"DESCRICAO_VENCIDO"},
    .colunas = {{"NUMERO_AUTORIZACAO", "Número Autorização"},
                {"DATA_INICIO", "Data Início"},
                {"NUMERO_INICIAL", "Número Inicial"},
                {"NUMERO_FINAL", "Número Final"},
                {"DESCRICAO_VENCIDO", "Vencido"},
                {"QUANTIDADE", "Quantidade"}},
    .colunasEditaveis = {"NUMERO_AUTORIZACAO", "DATA_INICIO", "NUMERO_INICIAL", "NUMERO_FINAL"},
    .perguntaExclusao = "Deseja excluir o registro?",
};

// Rows of the company joined to their entity. The entity columns are descriptive and are filled by
// completaEntidade, since the add button sets only ID_ENTIDADE. CPF or CNPJ is formatted by entity
// type and cut to 19 characters; no column is listed as editable.
const GradeCompanheira kAutorizacaoXml{
    .query = "Q_Autorizacao_Download_XML",
    .sql =
        "SELECT E.CODIGO_ENTIDADE, E.NOME, SUBSTR(DECODE(E.TIPO_ENTIDADE, 'F', "
        "KORVA.FORMATA_CPF(E.CPF_CNPJ), 'J', KORVA.FORMATA_CNPJ((E.CPF_CNPJ))), 1, 19) "
        "CPF_CNPJ, E.TIPO_ENTIDADE, P.CODIGO_EMPRESA, P.ID_PARAMETROS_AUTORIZA_XML, "
        "P.ID_ENTIDADE FROM KORVA_VEN.PARAMETROS_AUTORIZA_XML P, KORVA_VEN.ENTIDADE E WHERE "
        "P.ID_ENTIDADE = E.ID_ENTIDADE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY "
        "E.CODIGO_ENTIDADE",
    .tabela = "KORVA_VEN.PARAMETROS_AUTORIZA_XML",
    .colunaId = "ID_PARAMETROS_AUTORIZA_XML",
    .sequencia = "KORVA_VEN.SQ_PARAMETROS_AUTORIZA_XML",
    .colunasDescricao = {"CODIGO_ENTIDADE", "NOME", "CPF_CNPJ", "TIPO_ENTIDADE"},
    .colunas = {{"CODIGO_ENTIDADE", "Código Entidade"},
                {"NOME", "Razão Social"},
                {"CPF_CNPJ", "CNPJ/CPF"}},
    .perguntaExclusao = "Deseja excluir o registro?",
};

// Entities already authorised for the company are left out of the list.
constexpr const char* kSqlEntidadesXml =
    "SELECT CODIGO_ENTIDADE \"Código Entidade\", NOME \"Nome\", CPF_CNPJ \"CNPJ/CPF\", "
    "ID_ENTIDADE \"ID Entidade\" FROM KORVA_VEN.V_ENTIDADE WHERE ID_ENTIDADE NOT IN (SELECT "
    "X.ID_ENTIDADE FROM KORVA_VEN.PARAMETROS_AUTORIZA_XML X WHERE X.CODIGO_EMPRESA = "
    "%CODIGO_EMPRESA%)";

// Reads one entity by id with the same CPF/CNPJ formatting as the list query, so a new row shows
// as it would after a reopen.
constexpr const char* kSqlEntidade =
    "SELECT CODIGO_ENTIDADE, NOME, SUBSTR(DECODE(TIPO_ENTIDADE, 'F', KORVA.FORMATA_CPF(CPF_CNPJ), "
    "'J', KORVA.FORMATA_CNPJ((CPF_CNPJ))), 1, 19) CPF_CNPJ, TIPO_ENTIDADE FROM "
    "KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :id_entidade ORDER BY CODIGO_ENTIDADE";

// True in Insert state only; a row in Edit state does not count as being added.
bool inserindo(const db::Query& query) {
    return query.State() == db::DataSetState::Insert;
}

// Shows the warning, converted from UTF-8, then calls db::Abort; each failed rule in
// checaContingencia goes through here.
void avisaEPara(const char* mensagem) {
    framework::MensagemAviso(TextoUtf8(mensagem));
    db::Abort();
}

// Builds one list tab with the grid on the left, taking the spare width, and the add and delete
// buttons stacked on the right. `grade` may be null when the caller needs no pointer to the grid.
QWidget* criaLista(QWidget* pai, const char* nome, GradeCompanheiraLigada& lista,
                   const QString& nomeGrade, QToolButton*& adiciona, const char* nomeAdiciona,
                   QToolButton*& exclui, const char* nomeExclui, framework::DBGrid** grade) {
    auto* folha = new QWidget(pai);
    folha->setObjectName(TextoUtf8(nome));
    auto* linha = new QHBoxLayout(folha);
    framework::DBGrid* criada = lista.CriaGrade(folha, nomeGrade);
    criada->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Columns fit their content, and the last one fills the remaining width.
    criada->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    criada->horizontalHeader()->setStretchLastSection(true);
    if (grade) *grade = criada;
    linha->addWidget(criada, 1);
    auto* botoes = new QVBoxLayout;
    adiciona = CriaBotaoAcao(nomeAdiciona, "Ad&iciona", folha);
    exclui = CriaBotaoAcao(nomeExclui, "Excl&ui", folha);
    botoes->addWidget(adiciona);
    botoes->addWidget(exclui);
    botoes->addStretch();
    linha->addLayout(botoes);
    return folha;
}

}  // namespace

QWidget* FaturamentoNfe::criaContingencia() {
    Q_NFE_Contingencia = new GradeCompanheiraLigada(kContingencia, registro_, this);
    QWidget* folha =
        criaLista(PageControl5, "TabSheet22", *Q_NFE_Contingencia, QStringLiteral("DBGrid4"),
                  SpeedButton41, "SpeedButton41", SpeedButton39, "SpeedButton39", &DBGrid4);
    // Rows are typed only while one is being added.
    DBGrid4->SetReadOnly(true);
    // Every contingency row is checked, and its quantity computed, before it is written.
    Q_NFE_Contingencia->ChecagensAntesDeGravar = [this](db::Query& q) { checaContingencia(q); };
    // A new row starts not expired, with the description that the query's DECODE gives for 0, so
    // the grid shows "Não" before any reopen.
    Q_NFE_Contingencia->PadroesDepoisDeInserir = [](db::Query& q) {
        q.FieldByName("VENCIDO").SetAsInteger(0);
        q.FieldByName("DESCRICAO_VENCIDO").SetAsString("Não");
    };
    LigaClique(*SpeedButton41, *this, [this] { SpeedButton41Click(); });
    LigaClique(*SpeedButton39, *this, [this] { SpeedButton39Click(); });
    return folha;
}

QWidget* FaturamentoNfe::criaAutorizacoesXml() {
    Q_Autorizacao_Download_XML = new GradeCompanheiraLigada(kAutorizacaoXml, registro_, this);
    QWidget* folha =
        criaLista(PageControl5, "TabSheet3", *Q_Autorizacao_Download_XML, QStringLiteral("cxGrid2"),
                  btnAdicionaAutorizacaoDownloadXML, "btnAdicionaAutorizacaoDownloadXML",
                  btnExcluiAutorizacaoDownloadXML, "btnExcluiAutorizacaoDownloadXML", nullptr);
    // Before the row is written, its entity columns are filled from ENTIDADE.
    Q_Autorizacao_Download_XML->ChecagensAntesDeGravar = [this](db::Query& q) {
        completaEntidade(q);
    };
    LigaClique(*btnAdicionaAutorizacaoDownloadXML, *this,
               [this] { btnAdicionaAutorizacaoDownloadXMLClick(); });
    LigaClique(*btnExcluiAutorizacaoDownloadXML, *this,
               [this] { btnExcluiAutorizacaoDownloadXMLClick(); });
    return folha;
}

// Each display drops any grid edit mode and reloads both lists for the current company.
void FaturamentoNfe::AbreListas() {
    DBGrid4->SetReadOnly(true);
    Q_NFE_Contingencia->ReabreComEmpresa();
    Q_Autorizacao_Download_XML->ReabreComEmpresa();
}

// Each missing column warns. After that, Número Final must be greater than Número Inicial; equal
// values are refused too.
void FaturamentoNfe::checaContingencia(db::Query& query) {
    auto nulo = [&query](const char* coluna) { return query.FieldByName(coluna).IsNull(); };
    if (nulo("NUMERO_AUTORIZACAO")) avisaEPara("É necessário informar o Número de Autorização");
    if (nulo("DATA_INICIO")) avisaEPara("É necessário informar a Data Início");
    if (nulo("NUMERO_INICIAL")) avisaEPara("É necessário informar o Número Inicial");
    if (nulo("NUMERO_FINAL")) avisaEPara("É necessário informar o Número Final");
    const double inicial = query.FieldByName("NUMERO_INICIAL").AsFloat();
    const double final = query.FieldByName("NUMERO_FINAL").AsFloat();
    if (final <= inicial) avisaEPara("O Número Inicial deve ser menor que o Número Final");
    // Both ends are counted: 100 to 150 stores 51.
    query.FieldByName("QUANTIDADE").SetAsFloat(final - inicial + 1);
}

// Does nothing unless a row is being added. ConfirmaEdicao pushes the cell still being typed into
// its field before Post, and the reopen brings the row back as stored.
void FaturamentoNfe::GravaContingenciaPendente() {
    db::Query& query = Q_NFE_Contingencia->Query;
    if (!inserindo(query)) return;
    DBGrid4->ConfirmaEdicao();
    query.Post();  // written at once by the list's after-post
    DBGrid4->SetReadOnly(true);
    Q_NFE_Contingencia->ReabreComEmpresa();
}

// One button toggles: while a row is open it posts it, otherwise it starts a new one.
void FaturamentoNfe::SpeedButton41Click() {
    db::Query& query = Q_NFE_Contingencia->Query;
    if (inserindo(query)) {
        GravaContingenciaPendente();
        return;
    }
    // A new record is saved in full first; a refused save adds nothing.
    registro_.GravaRegistroNovo();
    // A closed list is opened for the company first, so Append has a dataset to add to.
    if (!query.Active()) Q_NFE_Contingencia->ReabreComEmpresa();
    query.Append();
    // The grid becomes editable only now, and focus goes to the first column, so typing starts at
    // Número Autorização.
    DBGrid4->SetReadOnly(false);
    DBGrid4->setFocus(Qt::OtherFocusReason);
    DBGrid4->SetSelectedIndex(0);
}

// While a row is being added, this discards it. Otherwise it deletes the current row through the
// list, and reopens only when ExcluiAplicando returns true.
void FaturamentoNfe::SpeedButton39Click() {
    db::Query& query = Q_NFE_Contingencia->Query;
    if (inserindo(query)) {
        query.Cancel();
        DBGrid4->SetReadOnly(true);
        return;
    }
    if (Q_NFE_Contingencia->ExcluiAplicando()) Q_NFE_Contingencia->ReabreComEmpresa();
}

// Runs a separate query on the same connection for the row's ID_ENTIDADE; with no match, the four
// descriptive columns are left as they were.
void FaturamentoNfe::completaEntidade(db::Query& query) {
    db::Query entidade(query.GetConnection());
    entidade.SetSQLText(kSqlEntidade);
    entidade.ParamByName("id_entidade").SetValue(query.FieldByName("ID_ENTIDADE").AsVariant());
    entidade.Open();
    if (entidade.IsEmpty()) return;
    for (const char* coluna : {"CODIGO_ENTIDADE", "NOME", "CPF_CNPJ", "TIPO_ENTIDADE"}) {
        query.FieldByName(coluna).SetAsVariant(entidade.FieldByName(coluna).AsVariant());
    }
}

void FaturamentoNfe::btnAdicionaAutorizacaoDownloadXMLClick() {
    // The company marker in the lookup SQL is replaced by the chosen company as text, so entities
    // already authorised stay out of the search.
    std::string sql = kSqlEntidadesXml;
    sql.replace(sql.find(kMarcaEmpresa), std::string(kMarcaEmpresa).size(),
                registro_.EmpresaEscolhidaTexto());
    const db::Value entidade = registro_.Pesquisa().Open(sql, 4, 2, 1, framework::pgWordSearch);
    // A null value means the lookup closed without a choice, and nothing is saved or added.
    if (entidade.isNull()) return;
    // A new record is saved in full first; a refused save adds nothing.
    registro_.GravaRegistroNovo();
    db::Query& query = Q_Autorizacao_Download_XML->Query;
    if (!query.Active()) Q_Autorizacao_Download_XML->ReabreComEmpresa();
    // Only ID_ENTIDADE is set; Post runs completaEntidade before writing, which fills code, name,
    // document and type.
    query.Insert();
    query.FieldByName("ID_ENTIDADE").SetAsVariant(entidade);
    query.Post();  // written at once by the list's after-post
}

// Deletes the current row through the list; unlike the contingency delete, the list is not
// reopened here.
void FaturamentoNfe::btnExcluiAutorizacaoDownloadXMLClick() {
    Q_Autorizacao_Download_XML->ExcluiAplicando();
}

}  // namespace korva::parametros
