// The checks of the partners, layouts and expenses block that a table row cannot say.

#include "db/field.h"
#include "db/query.h"
#include "module/routines.h"
#include "parametros/detail/inconsistencia_numero_tabela.h"
#include "parametros/validacao/rotinas.h"

namespace korva::parametros::validacao {

namespace {

constexpr const char* kSqlTipoDespesa =
    "SELECT /*PRG#4512*/ T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA FROM "
    "KORVA_FRO.TIPO_DESPESA T WHERE T.CODIGO_DESPESA = :CODIGO";

constexpr const char* kSomenteCredito =
    "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.";

}  // namespace

const Busca kBuscaEmitente = {
    .tabela = "KORVA_VEN.ENTIDADE E, KORVA_VEN.TRANSPORTADORA TR",
    .resultado = "E.ID_ENTIDADE",
    .chave = "E.CODIGO_ENTIDADE",
    .origem = "CODIGO_EMITENTE",
    .condicao = "E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1"};

std::optional<Recusa> NumeroTabelaRepetido(const Contexto& contexto) {
    const std::optional<QString> texto =
        TextoNumeroTabelaRepetido(contexto.Conexao(), contexto.Um("TABELA_PRECO_DESCENTRALIZADA"),
                                  contexto.Numero("CODIGO_EMPRESA"));
    if (!texto) return std::nullopt;
    return Recusa{TipoMensagem::Aviso, texto->toStdString(), kTituloNumeroTabela};
}

std::optional<Recusa> EspecieComissaoInexistente(const Contexto& contexto) {
    if (contexto.Nulo("CODIGO_ESPECIE_CREDITO")) return std::nullopt;
    const db::Value especie = contexto.Consulta({.tabela = "KORVA_FIN.ESPECIE_COMISSAO",
                                                 .resultado = "SEQUENCIAL_ESPECIE_COMISSAO",
                                                 .chave = "CODIGO_ESPECIE",
                                                 .origem = "CODIGO_ESPECIE_CREDITO"});
    if (!especie.isNull()) return std::nullopt;
    return Recusa{TipoMensagem::Erro,
                  "A Espécie Crédito Comissão \"" + contexto.Texto("CODIGO_ESPECIE_CREDITO") +
                      "\" não está cadastrada! Informe uma espécie de comissão válida no campo "
                      "\"Espécie Crédito Comissão\" da aba Devolução Nota de Saída. ",
                  {}};
}

db::Value EmitenteIdEntidade(const Contexto& contexto) {
    return contexto.Consulta(kBuscaEmitente);
}

bool LayoutInativo(const Contexto& contexto, std::string_view coluna) {
    return module::LayoutExpAtivo(contexto.Conexao(), contexto.Numero(coluna)) == 0;
}

std::optional<Recusa> DespesaRecusada(const Contexto& contexto, std::string_view colunaCodigo,
                                      const char* semRegistro) {
    db::Query despesa(&contexto.Conexao());
    despesa.SetSQLText(kSqlTipoDespesa);
    despesa.ParamByName("CODIGO").SetValue(contexto.Valor(colunaCodigo));
    despesa.Open();
    if (despesa.IsEmpty()) return Recusa{TipoMensagem::Aviso, semRegistro, {}};
    if (despesa.FieldByName("TIPO_DESPESA").AsString() != "C") {
        return Recusa{TipoMensagem::Aviso, kSomenteCredito, {}};
    }
    return std::nullopt;
}

bool EntidadeInativa(const Contexto& contexto, const Busca& busca) {
    const double entidade = module::TextoParaNumero(contexto.ConsultaTexto(busca));
    return module::EntidadeAtiva(contexto.Conexao(), entidade) == 0;
}

}  // namespace korva::parametros::validacao
