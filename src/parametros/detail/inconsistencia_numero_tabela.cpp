/*
 * Finds price tables that share a number and builds a warning that names them.
 * VerificaNumeroTabelaUnico shows that warning and then calls db::Abort. TextoNumeroTabelaRepetido
 * runs its own local query, so a caller can get the text without showing any message.
 */
#include "parametros/detail/inconsistencia_numero_tabela.h"

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/message_box.h"

namespace korva::parametros {

namespace {

// The analytic COUNT, partitioned by number alone, counts how many of the filtered tables carry
// each number. The outer WHERE keeps only numbers used more than once: numbers 5, 5, 7 give two
// rows, each with qtd_tabelas 2. With :descentralizada 1, only rows of :codigo_empresa pass.
// Otherwise the DECODE compares the column with itself, so every company's tables count together.
constexpr const char* kSqlNumerosRepetidos =
    "SELECT /*PRG#4512*/ * FROM( SELECT tb.codigo_empresa, (tb.numero_tabela||' - '||"
    "tb.descricao) tabela, COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) "
    "qtd_tabelas FROM korva_ven.tabela_preco tb WHERE tb.codigo_empresa = "
    "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa) ) WHERE qtd_tabelas > 1";

}  // namespace

std::optional<QString> TextoNumeroTabelaRepetido(db::Connection& conexao, bool descentralizada,
                                                 double codigoEmpresa) {
    // The query is local, so it is destroyed when the function returns, before the caller shows
    // the warning.
    db::Query query(&conexao);
    query.SetSQLText(kSqlNumerosRepetidos);
    query.ParamByName("descentralizada").SetValue(db::Value(descentralizada ? 1 : 0));
    query.ParamByName("codigo_empresa").SetValue(db::Value(codigoEmpresa));
    query.Open();
    if (query.IsEmpty()) return std::nullopt;
    QString texto = QStringLiteral("As Tabelas à seguir estão com número idênticos:");
    // Each repeated table adds one line of "number - description".
    for (query.First(); !query.Eof(); query.Next()) {
        texto += QStringLiteral("\n-> ") +
                 QString::fromStdString(query.FieldByName("TABELA").AsString());
    }
    texto += QStringLiteral("\n\n");
    // The closing sentence names the "filter by company" option in the state that produced the
    // repeats.
    texto += descentralizada ? QStringLiteral(
                                   "Você não pode ter \"Tabelas de Preço\" com mesmo número na "
                                   "mesma Empresa marcando a opção \"Filtrar Tabela de Preço por "
                                   "Empresa\".")
                             : QStringLiteral(
                                   "Você não pode ter \"Tabelas de Preço\" com mesmo número "
                                   "desmarcando a opção \"Filtrar Tabela de Preço por Empresa\".");
    return texto;
}

void VerificaNumeroTabelaUnico(db::Connection& conexao, bool descentralizada,
                               double codigoEmpresa) {
    // The statement is released before the user reads the warning.
    const std::optional<QString> texto =
        TextoNumeroTabelaRepetido(conexao, descentralizada, codigoEmpresa);
    if (!texto) return;
    framework::MensagemAviso(*texto, QString::fromUtf8(kTituloNumeroTabela));
    // This runs only after the warning has been shown, so the operation that called the check does
    // not go on with repeated numbers.
    db::Abort();
}

}  // namespace korva::parametros
