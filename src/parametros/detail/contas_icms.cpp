/*
 * Looks up the accounting account behind the ICMS commitment, or behind the advance ICMS-ST
 * account number, and sets the record's cost-object columns and controls from it. The constructor
 * builds both queries once by splicing the shared column list into each statement. Each verifica_
 * routine closes its query, rebinds it and reopens it, puts the record in edit mode, and hands the
 * query to aplicaObjetoCusto. The static readers return 0 or null for a closed or empty query, so
 * the three-way choice also covers an account that was not found.
 */
#include "parametros/detail/contas_icms.h"

#include "db/field.h"
#include "framework/controls/cor_fundo.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The account's cost-centre flag, how many cost objects it links, that object when there is
// exactly one (with its description), its id and number. Grouped over the outer-joined
// links, so an account without cost objects still gives its row.
constexpr const char* kColunasConta =
    "C.POSSUI_CENTRO_CUSTO, COUNT(X.CODIGO_OBJETO_CUSTO) POSSUI_OBJETO_CUSTO, "
    "DECODE(COUNT(X.CODIGO_OBJETO_CUSTO), 1, MAX(X.CODIGO_OBJETO_CUSTO), NULL) "
    "CODIGO_OBJETO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA, "
    "DECODE(COUNT(X.CODIGO_OBJETO_CUSTO), 1, MAX(O.DESCRICAO), NULL) DESCRICAO";

// The (+) outer joins keep the account's row when it links no cost objects; COUNT then gives 0,
// and the DECODEs give null.
constexpr const char* kSqlContaIcms =
    "SELECT /*PRG#4512*/ E.CODIGO_EMPENHO, %COLUNAS% "
    "FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C, "
    "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, KORVA_GER.OBJETO_CUSTO O "
    "WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO "
    "AND C.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL "
    "AND X.CODIGO_CONTA_CONTABIL(+) = C.CODIGO_CONTA_CONTABIL "
    "AND O.CODIGO_OBJETO_CUSTO(+) = X.CODIGO_OBJETO_CUSTO "
    "GROUP BY E.CODIGO_EMPENHO, C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA";

// Account numbers repeat across companies: the company's own account, else its head
// office's.
constexpr const char* kSqlContaIcmsSt =
    "SELECT /*PRG#4512*/ %COLUNAS% "
    "FROM KORVA_FIS.CONTA_CONTABIL C, KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X, "
    "KORVA_GER.OBJETO_CUSTO O "
    "WHERE C.CONTA = :CONTA "
    "AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
    "FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) "
    "AND X.CODIGO_CONTA_CONTABIL(+) = C.CODIGO_CONTA_CONTABIL "
    "AND O.CODIGO_OBJETO_CUSTO(+) = X.CODIGO_OBJETO_CUSTO "
    "GROUP BY C.POSSUI_CENTRO_CUSTO, C.CODIGO_CONTA_CONTABIL, C.CONTA, C.CODIGO_EMPRESA "
    "ORDER BY DECODE(C.CODIGO_EMPRESA, :CODIGO_EMPRESA, 0, 1)";

// Only the first %COLUNAS% is replaced, and each statement has exactly one. If the mark were
// absent, find would return npos and replace would throw std::out_of_range.
std::string comColunas(std::string sql) {
    const std::string marca = "%COLUNAS%";
    sql.replace(sql.find(marca), marca.size(), kColunasConta);
    return sql;
}

// This reads the current row, which right after Open is the first one.
double numero(const db::Query& consulta, const char* coluna) {
    if (!consulta.Active() || consulta.IsEmpty()) return 0;
    return consulta.FieldByName(coluna).AsFloat();
}

// A QPointer that is null (its widget is gone or was never set) is skipped. Enabled controls get
// the window colour and disabled ones the menu colour, so a locked box also looks read-only.
void habilita(const std::vector<QPointer<QWidget>>& controles, bool habilitado) {
    for (const QPointer<QWidget>& controle : controles) {
        if (!controle) continue;
        controle->setEnabled(habilitado);
        framework::AplicaCorFundo(
            *controle, habilitado ? framework::CorFundo::Janela : framework::CorFundo::Menu);
    }
}

}  // namespace

// Only names and SQL are set here; the queries are first opened by the verifica_ routines.
ContasIcms::ContasIcms(RegistroDetalhe& registro, db::Connection* conexao)
    : Q_ContaContabilIcms(conexao), Q_ContaContabilIcmsSt(conexao), registro_(registro) {
    Q_ContaContabilIcms.SetName("Q_ContaContabilIcms");
    Q_ContaContabilIcms.SetSQLText(comColunas(kSqlContaIcms));
    Q_ContaContabilIcmsSt.SetName("Q_ContaContabilIcmsSt");
    Q_ContaContabilIcmsSt.SetSQLText(comColunas(kSqlContaIcmsSt));
}

double ContasIcms::PossuiCentroCusto(const db::Query& consulta) {
    return numero(consulta, "POSSUI_CENTRO_CUSTO");
}

double ContasIcms::PossuiObjetoCusto(const db::Query& consulta) {
    return numero(consulta, "POSSUI_OBJETO_CUSTO");
}

db::Value ContasIcms::CodigoContaContabil(const db::Query& consulta) {
    if (!consulta.Active() || consulta.IsEmpty()) return {};
    return consulta.FieldByName("CODIGO_CONTA_CONTABIL").AsVariant();
}

void ContasIcms::verifica_conta_contabil(const db::Value& empenho) {
    Q_ContaContabilIcms.Close();
    Q_ContaContabilIcms.ParamByName("CODIGO_EMPENHO").SetValue(empenho);
    Q_ContaContabilIcms.Open();
    // Edit is called only when the record is not already being edited, so the writes in
    // aplicaObjetoCusto always land in an open edit.
    if (!registro_.EmEdicao()) registro_.Registro().Edit();
    aplicaObjetoCusto(Q_ContaContabilIcms, "OBJETO_CUSTO_ICMS", "DESCRICAO_OBJETO_ICMS",
                      ControlesObjetoCustoIcms);
}

void ContasIcms::verifica_conta_contabil_st_antecipado(const db::Value& conta) {
    Q_ContaContabilIcmsSt.Close();
    Q_ContaContabilIcmsSt.ParamByName("CONTA").SetValue(conta);
    Q_ContaContabilIcmsSt.ParamByName("CODIGO_EMPRESA").SetValue(registro_.CodigoEmpresa());
    Q_ContaContabilIcmsSt.Open();
    if (!registro_.EmEdicao()) registro_.Registro().Edit();
    // The account id is written only for a positive number; a null or non-positive number leaves
    // CONTA_CONTABIL_ICMSST_ANT untouched. The value is the first row, which the ORDER BY makes
    // the company's own account when both the company and its head office have one. A positive
    // number that matches nothing writes null.
    if (!conta.isNull() && conta.toDouble() > 0) {
        registro_.Escreve("CONTA_CONTABIL_ICMSST_ANT", CodigoContaContabil(Q_ContaContabilIcmsSt));
    }
    aplicaObjetoCusto(Q_ContaContabilIcmsSt, "OBJETO_CUSTO_ICMSST_ANT", "NOME_OBJETO_CST_ANT",
                      ControlesObjetoCustoIcmsSt);
}

void ContasIcms::aplicaObjetoCusto(const db::Query& consulta, const char* colunaObjeto,
                                   const char* colunaDescricao,
                                   const std::vector<QPointer<QWidget>>& controles) {
    const double centroCusto = PossuiCentroCusto(consulta);
    // Flag 1 with exactly one cost object copies that object and its description, then locks the
    // controls. Any other non-zero flag, for example 1 with 0 or 3 objects, unlocks them and keeps
    // the current values for the user to choose. Flag 0, which includes no row found, clears both
    // columns and locks the controls.
    if (centroCusto == 1 && PossuiObjetoCusto(consulta) == 1) {
        // The account's only cost object is the one to use.
        registro_.Escreve(colunaObjeto, consulta.FieldByName("CODIGO_OBJETO_CUSTO").AsVariant());
        registro_.Escreve(colunaDescricao, consulta.FieldByName("DESCRICAO").AsVariant());
        habilita(controles, false);
    } else if (centroCusto != 0) {
        habilita(controles, true);
    } else {
        registro_.Escreve(colunaObjeto, db::Value{});
        registro_.Escreve(colunaDescricao, db::Value{});
        habilita(controles, false);
    }
}

}  // namespace korva::parametros
