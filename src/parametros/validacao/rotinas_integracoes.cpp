// The checks of the integrations, billing and order block that a table row cannot say.

#include "db/field.h"
#include "db/query.h"
#include "parametros/registro/telas.h"
#include "parametros/validacao/rotinas.h"

namespace korva::parametros::validacao {

namespace {

// Looks at customers of every company, not only the record's.
constexpr const char* kSqlClienteSafeTrace =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_FIN.CLIENTE C WHERE C.ATIVO_SAFE_TRACE = 1";

// One statement, so the test of the other companies and the change are one step.
constexpr const char* kSqlDesativaSafeTrace =
    "UPDATE /*PRG#4512*/ KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 0 WHERE ATIVO_SAFE_TRACE = 1 "
    "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA <> "
    ":CODIGO_EMPRESA AND P.INTEGRA_SAFE_TRACE = 1)";

// Any configuration row set to METODO_M makes the test true.
constexpr const char* kSqlMetodoM =
    "SELECT /*PRG#4512*/ 1 FROM KORVA.CONFIG_KORVA C WHERE C.CALCULO_FATURAMENTO = 'METODO_M'";

// USER is the database session user, so the permission is checked for whoever the connection logs
// in as.
constexpr const char* kSqlPermissaoTipoCadastro =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_FIN.TIPO_CADASTRO_USUARIO U, KORVA_FIN.TIPO_CADASTRO T "
    "WHERE U.ID_TIPO_CADASTRO = T.ID_TIPO_CADASTRO AND T.CODIGO = :CODIGO AND U.USUARIO = USER";

// A registered row of the block: its active flag (null read as 0), description and kind.
struct Cadastro {
    // When `existe` is false, no row matched the code and the other fields keep their defaults.
    bool existe = false;
    double ativo = 0;
    std::string descricao;
    std::string tipo;
};

// Binds `:CODIGO` to the column's value and reads only the first row; both callers query by a
// single code.
Cadastro leCadastro(const Contexto& contexto, const char* sql, std::string_view coluna) {
    db::Query consulta(&contexto.Conexao());
    consulta.SetSQLText(sql);
    consulta.ParamByName("CODIGO").SetValue(contexto.Valor(coluna));
    consulta.Open();
    Cadastro cadastro;
    if (consulta.IsEmpty()) return cadastro;
    cadastro.existe = true;
    const db::Field& ativo = consulta.FieldByName("ATIVO");
    // A null ATIVO reads as 0, so a row without the flag counts as inactive.
    cadastro.ativo = ativo.IsNull() ? 0 : ativo.AsFloat();
    cadastro.descricao = consulta.FieldByName("DESCRICAO").AsString();
    // FindField lets statements without a TIPO column, such as the sector's, leave `tipo` empty.
    if (db::Field* tipo = consulta.FindField("TIPO")) cadastro.tipo = tipo->AsString();
    return cadastro;
}

}  // namespace

bool ExisteClienteSafeTrace(const Contexto& contexto) {
    // The list the integration page shows, as the user sees it; without the page, the table.
    if (const TelaDetalhe* detalhe = contexto.Detalhe()) {
        if (const db::Query* lista = detalhe->ClientesSafeTrace()) {
            // When the screen has the list, its answer is final: a closed list gives false and the
            // table is not consulted.
            return lista->Active() && !lista->IsEmpty();
        }
    }
    return contexto.Existe(kSqlClienteSafeTrace, {});
}

void DesativaClientesSafeTrace(const Contexto& contexto) {
    // The record's own company is excluded from the NOT EXISTS test, so its flag does not keep
    // customers active.
    contexto.Executa(kSqlDesativaSafeTrace, {{"CODIGO_EMPRESA", contexto.Valor("CODIGO_EMPRESA")}});
}

bool CalculoFaturamentoMetodoM(const Contexto& contexto) {
    return contexto.Existe(kSqlMetodoM, {});
}

db::Value IdTipoCadastroDigitado(const Contexto& contexto) {
    return contexto.Consulta({.tabela = "KORVA_FIN.TIPO_CADASTRO",
                              .resultado = "ID_TIPO_CADASTRO",
                              .chave = "CODIGO",
                              .origem = "CODIGO_TIPO_CADASTRO"});
}

bool PodeAlterarTipoCadastro(const Contexto& contexto) {
    // The typed code is passed as text, matching `T.CODIGO` in the join.
    return contexto.Existe(kSqlPermissaoTipoCadastro,
                           {{"CODIGO", db::Value(contexto.Texto("CODIGO_TIPO_CADASTRO"))}});
}

std::optional<Recusa> SetorBloqueioRecusado(const Contexto& contexto) {
    const Cadastro setor = leCadastro(contexto,
                                      "SELECT /*PRG#4512*/ S.ATIVO, S.DESCRICAO FROM "
                                      "KORVA_PCP.SETOR_INDUSTRIA S WHERE S.CODIGO_SETOR = :CODIGO",
                                      "CODIGO_SETOR");
    // The checks run in order (existence, then active flag), and the first that fails gives a
    // warning; none gives an error.
    if (!setor.existe) {
        return Recusa{TipoMensagem::Aviso, "Setor Responsável inválido ou não cadastrado.", {}};
    }
    if (setor.ativo == 0) {
        return Recusa{TipoMensagem::Aviso,
                      "Setor Responsável " + setor.descricao + " inativo no sistema.",
                      {}};
    }
    return std::nullopt;
}

std::optional<Recusa> MotivoBloqueioRecusado(const Contexto& contexto) {
    const Cadastro motivo = leCadastro(
        contexto,
        "SELECT /*PRG#4512*/ M.ATIVO, M.DESCRICAO, M.TIPO FROM KORVA_PCP.MOTIVO_BLOQUEIO "
        "M WHERE M.CODIGO_MOTIVO_BLOQUEIO = :CODIGO",
        "CODIGO_MOTIVO_BLOQUEIO");
    if (!motivo.existe) {
        return Recusa{TipoMensagem::Aviso, "Motivo Bloqueio inválido ou não cadastrado.", {}};
    }
    if (motivo.ativo == 0) {
        return Recusa{TipoMensagem::Aviso,
                      "Motivo Bloqueio " + motivo.descricao + " inativo no sistema.",
                      {}};
    }
    // Any type other than exactly "B", including an empty one, is refused after the existence and
    // active checks pass.
    if (motivo.tipo != "B") {
        return Recusa{TipoMensagem::Aviso,
                      "Motivo Bloqueio " + motivo.descricao + " não é do tipo de Bloqueio.",
                      {}};
    }
    return std::nullopt;
}

std::string ObservacaoBloqueioDevolucao(const Contexto& contexto) {
    // The list screen's note query wins only when it is open and has a row; otherwise the stored
    // note is read.
    const db::Query& nota = contexto.Lista().Q_ObservacaoBloqueioDevolucao;
    if (nota.Active() && !nota.IsEmpty()) return nota.FieldByName("OBSERVACAO").AsString();
    // The note is not a column of the record query: without the screen's note query, the
    // stored note of the record's company.
    return contexto
        .Consulta({.tabela = "KORVA_VEN.PARAMETROS",
                   .resultado = "OBSERVACAO",
                   .chave = "CODIGO_EMPRESA",
                   .origem = "CODIGO_EMPRESA"})
        .toText();
}

}  // namespace korva::parametros::validacao
