#include "casos_rotinas.h"

#include <gtest/gtest.h>

#include "db/datetime.h"

namespace korva::testsupport {
namespace {

using db::Value;

constexpr const char* kCriaNotificacao =
    "BEGIN KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(:job, :p_nextDate, :p_interval, "
    ":p_what); END;";
constexpr const char* kCriaExposicao =
    "BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CRIAR_JOB_MAIOR_EXPOSICAO(:job, :p_nextDate, "
    ":p_interval, :p_what); END;";
constexpr const char* kJobs =
    "SELECT JOB, TO_CHAR(NEXT_DATE, 'DD/MM/YYYY HH24:MI:SS'), INTERVAL, WHAT, LAST_DATE, BROKEN, "
    "FAILURES, LOG_USER, SCHEMA_USER FROM DBA_JOBS ORDER BY JOB";
constexpr const char* kLog =
    "SELECT ROTINA, ARGUMENTOS, USUARIO, CODIGO_EMPRESA FROM KORVA.LOG_EXECUCAO_ROTINA ORDER BY "
    "ID_LOG";
constexpr const char* kCopia =
    "BEGIN KORVA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO(:P_CODIGO_EMPRESA, "
    ":P_ALCADA_APROVAR_AVFINANCEIRA, :P_APROVAR_DESBLOQUEIO_INATIVOS, "
    ":P_APROVAR_DESBLOQ_INADIMPLENTE); END;";
constexpr const char* kRegras =
    "SELECT CODIGO_EMPRESA, ALCADA_APROVAR_AVFINANCEIRA, APROVAR_DESBLOQUEIO_INATIVOS, "
    "APROVAR_DESBLOQ_INADIMPLENTE FROM KORVA_VEN.PARAMETROS ORDER BY CODIGO_EMPRESA";
constexpr const char* kLimitesEmpresa2 =
    "SELECT CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO, APROVAR_CREDITO FROM "
    "KORVA_VEN.PERMISSAO_ANALISE_CREDITO WHERE CODIGO_EMPRESA = 2 ORDER BY USUARIO";

std::map<std::string, Value> job(int numero, const char* corpo = "KORVA.X; COMMIT;") {
    return {{"job", Value(static_cast<double>(numero))},
            {"p_nextDate", Value(db::DateTime::fromParts(2024, 2, 1, 7, 0))},
            {"p_interval", Value("trunc(SYSDATE) + 1 +  0.291666666666667")},
            {"p_what", Value(corpo)}};
}

std::map<std::string, Value> regras(double empresa, int alcada, int inativos, int inadimplente) {
    return {{"P_CODIGO_EMPRESA", Value(empresa)},
            {"P_ALCADA_APROVAR_AVFINANCEIRA", Value(alcada)},
            {"P_APROVAR_DESBLOQUEIO_INATIVOS", Value(inativos)},
            {"P_APROVAR_DESBLOQ_INADIMPLENTE", Value(inadimplente)}};
}

std::string jobNaoExiste(const std::string& numero) {
    return "ORA-23421: o número do job " + numero + " não é um job na fila de jobs";
}

std::vector<CasoRotina> casos() {
    const std::string agendado = "|01/02/2024 07:00:00|trunc(SYSDATE) + 1 +  0.291666666666667|";
    std::vector<CasoRotina> lista = {
        {.nome = "CriarJobGuardaAAgendaComoDbmsJob",
         .usuario = "ADMIN",
         .empresa = 1,
         .passos = {{kCriaNotificacao, job(200001, "KORVA.N; COMMIT;")}, {kCriaExposicao, job(7)}},
         .conferencias = {{kJobs,
                           {"7" + agendado + "KORVA.X; COMMIT;|NULL|N|0|ADMIN|KORVA",
                            "200001" + agendado + "KORVA.N; COMMIT;|NULL|N|0|ADMIN|KORVA"}},
                          {"SELECT NVL(max(JOB),0) + 1 FROM DBA_JOBS", {"200002"}}}},
        {.nome = "NumeroDeJobRepetidoOuNuloEhRecusado",
         .usuario = "ADMIN",
         .empresa = 1,
         .passos = {{kCriaExposicao, job(7)},
                    {kCriaNotificacao, job(7),
                     "ORA-00001: restrição exclusiva (SYS.I_JOB_JOB) violada"},
                    {"BEGIN KORVA.PKG_NOTIFICACAO.CRIAR_JOB_NOTIFICACAO(NULL, SYSDATE, 'x', 'y'); "
                     "END;",
                     {},
                     "ORA-01400: não é possível inserir NULL em (\"SYS\".\"JOB$\".\"JOB\")"}},
         .conferencias = {{"SELECT JOB, WHAT FROM DBA_JOBS", {"7|KORVA.X; COMMIT;"}}}},
        {.nome = "RemoverJobTiraDaFilaEOAusenteEhRecusado",
         .usuario = "ADMIN",
         .empresa = 1,
         .passos =
             {{kCriaNotificacao, job(8)},
              {kCriaExposicao, job(9)},
              {"BEGIN KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(:job); END;",
               {{"job", Value(8.0)}}},
              {"BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(9); END;"},
              {"BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DROP_JOB_MAIOR_EXPOSICAO(10); END;",
               {},
               jobNaoExiste("10")},
              {"BEGIN KORVA.PKG_NOTIFICACAO.DROP_JOB_NOTIFICACAO(200001); END;",
               {},
               jobNaoExiste("200001")}},
         .conferencias = {{"SELECT COUNT(*) FROM DBA_JOBS", {"0"}}}},
        {.nome = "SessaoNaoEscreveAFilaNemOLog",
         .usuario = "ADMIN",
         .empresa = 1,
         .passos = {{kCriaNotificacao, job(11)},
                    {"DELETE FROM DBA_JOBS", {}, "ORA-01031"},
                    {"INSERT INTO KORVA.LOG_EXECUCAO_ROTINA (ROTINA, DATA_EXECUCAO) VALUES ('X', "
                     "SYSDATE)",
                     {},
                     "ORA-01031"}},
         .conferencias = {{"SELECT JOB FROM DBA_JOBS", {"11"}},
                          {"SELECT COUNT(*) FROM KORVA.LOG_EXECUCAO_ROTINA", {"0"}}}},
        {.nome = "RecalculosRegistramSeusArgumentos",
         .usuario = "ADMIN",
         .empresa = 1,
         .passos =
             {{"BEGIN /*PRG#4512*/ KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE("
               ":CLIENTE, :DATA_INICIO, :DATA_FIM); END;",
               {{"CLIENTE", Value(3)},
                {"DATA_INICIO", Value(db::DateTime::fromParts(2024, 1, 1))},
                {"DATA_FIM", Value(db::DateTime::fromParts(2024, 1, 31))}}},
              {"BEGIN /*PRG#4512*/ KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO("
               ":CLIENTE, :DATA_BASE); END;",
               {{"CLIENTE", Value(0.0)},
                {"DATA_BASE", Value(db::DateTime::fromParts(2024, 3, 5))}}}},
         .conferencias = {{kLog,
                           {"KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE|3, "
                            "2024-01-01 00:00:00, 2024-01-31 00:00:00|ADMIN|1",
                            "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO|0, "
                            "2024-03-05 00:00:00|ADMIN|1"}}}},
        {.nome = "RecalculosRecusamClienteInexistenteEPeriodoInvertido",
         .usuario = "ADMIN",
         .empresa = 1,
         .passos = {{"BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(999, "
                     "TO_DATE('01/01/2024', 'DD/MM/YYYY'), TO_DATE('31/01/2024', 'DD/MM/YYYY')); "
                     "END;",
                     {},
                     "ORA-20001: Cliente 999 não cadastrado."},
                    {"BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE(0, "
                     "TO_DATE('02/01/2024', 'DD/MM/YYYY'), TO_DATE('01/01/2024', 'DD/MM/YYYY')); "
                     "END;",
                     {},
                     "ORA-20002: Período inválido: a data inicial é posterior à data final."},
                    {"BEGIN KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(999, "
                     "TO_DATE('01/01/2024', 'DD/MM/YYYY')); END;",
                     {},
                     "ORA-20001: Cliente 999 não cadastrado."}},
         .conferencias = {{"SELECT COUNT(*) FROM KORVA.LOG_EXECUCAO_ROTINA", {"0"}}}},
        {.nome = "CopiarRegrasAlcancaAsEmpresasDoGrupo",
         .usuario = "ADMIN",
         .empresa = 1,
         .passos = {{kCopia, regras(1.0, 1, 0, 1)}},
         .conferencias = {{kRegras, {"1|1|1|2", "2|1|0|1", "3|NULL|NULL|NULL"}},
                          {kLimitesEmpresa2, {"2|ADMIN|1|1", "2|VENDAS|1|0"}},
                          {kLog,
                           {"KORVA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO|1, "
                            "1, 0, 1|ADMIN|1"}}}},
        // Company 3 joins the group of 1; VENDAS is permitted 1 and 2 only.
        {.nome = "CopiarRegrasAlcancaSoAsEmpresasPermitidas",
         .usuario = "VENDAS",
         .empresa = 1,
         .passos = {{"INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES "
                     "(1, 3)"},
                    {kCopia, regras(1.0, 1, 0, 1)}},
         .conferencias = {{kRegras, {"1|1|1|2", "2|1|0|1", "3|NULL|NULL|NULL"}}}},
        // FATURAMENTO is permitted 2 and 3: company 1 is not its to copy from.
        {.nome = "CopiarRegrasDeEmpresaNaoPermitidaEhRecusada",
         .usuario = "FATURAMENTO",
         .empresa = 2,
         .passos = {{kCopia, regras(1.0, 1, 0, 1), "ORA-01031: privilégios insuficientes"}},
         .conferencias = {{kRegras, {"1|1|1|2", "2|NULL|NULL|NULL", "3|NULL|NULL|NULL"}},
                          {"SELECT COUNT(*) FROM KORVA.LOG_EXECUCAO_ROTINA", {"0"}}}},
    };
    // The invoice's additional-data variables (a table function) and the users' catalogue.
    lista.push_back(
        {.nome = "VariaveisDaNotaEUsuarios",
         .usuario = "VENDAS",
         .empresa = 1,
         .passos = {},
         .conferencias = {
             {"SELECT COUNT(*) FROM TABLE(KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T",
              {"10"}},
             {"SELECT T.CAMPO \"Campo\", T.SIGNIFICADO \"Significado\" FROM "
              "TABLE(KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T WHERE T.CAMPO = "
              "'#PESO_LIQUIDO#'",
              {"#PESO_LIQUIDO#|Peso líquido total da nota"}},
             {"SELECT USERNAME FROM ALL_USERS WHERE USERNAME IN ('ADMIN', 'VENDAS') ORDER BY 1",
              {"ADMIN", "VENDAS"}},
             {"SELECT ACCOUNT_STATUS, DEFAULT_TABLESPACE FROM DBA_USERS WHERE USERNAME = "
              "'VENDAS'",
              {"OPEN|USERS"}}}});
    // The scheduled jobs' bodies record their call, for the session's company.
    CasoRotina corpos{.nome = "CorposDosJobsRegistramAChamada",
                      .usuario = "ADMIN",
                      .empresa = 2,
                      .passos = {},
                      .conferencias = {{kLog, {}}}};
    for (const char* rotina : {"KORVA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA",
                               "KORVA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES",
                               "korva_fin.pkg_historico_pontual_cliente.gerar_pontualidade_cliente",
                               "korva_fin.pkg_cliente.bloqueio_inatividade",
                               "KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"}) {
        corpos.passos.push_back({std::string("BEGIN ") + rotina + "; END;"});
        std::string nome = rotina;
        for (char& c : nome) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        corpos.conferencias[0].linhas.push_back(nome + "|NULL|ADMIN|2");
    }
    lista.push_back(std::move(corpos));
    return lista;
}

std::string textoDaLinha(const std::vector<Value>& linha) {
    std::string texto;
    for (std::size_t i = 0; i < linha.size(); ++i) {
        if (i) texto += "|";
        texto += linha[i].isNull() ? std::string("NULL") : linha[i].toText();
    }
    return texto;
}

void executa(db::DriverConnection& sessao, const PassoRotina& passo) {
    auto instrucao = sessao.prepare(passo.sql);
    for (const auto& [nome, valor] : passo.binds) instrucao->bind(nome, valor);
    while (instrucao->step()) {
    }
}

std::vector<std::string> linhas(db::DriverConnection& sessao, const std::string& consulta) {
    auto instrucao = sessao.prepare(consulta);
    std::vector<std::string> saida;
    while (instrucao->step()) {
        std::vector<Value> linha;
        for (int i = 0; i < instrucao->columnCount(); ++i) linha.push_back(instrucao->value(i));
        saida.push_back(textoDaLinha(linha));
    }
    return saida;
}

}  // namespace

const std::vector<CasoRotina>& casosRotinas() {
    static const std::vector<CasoRotina> lista = casos();
    return lista;
}

void confereCaso(db::DriverConnection& sessao, const CasoRotina& caso) {
    sessao.begin();
    for (const PassoRotina& passo : caso.passos) {
        SCOPED_TRACE(passo.sql);
        std::string erro;
        try {
            executa(sessao, passo);
        } catch (const db::DatabaseError& e) {
            erro = e.what();
        }
        if (passo.erro.empty()) {
            EXPECT_EQ(erro, "");
        } else {
            EXPECT_EQ(erro.substr(0, passo.erro.size()), passo.erro) << erro;
        }
        EXPECT_TRUE(sessao.inTransaction()) << "a rotina não encerra a transação de quem chama";
    }
    for (const ConferenciaRotina& conferencia : caso.conferencias) {
        SCOPED_TRACE(conferencia.consulta);
        EXPECT_EQ(linhas(sessao, conferencia.consulta), conferencia.linhas);
    }
    sessao.rollback();
}

}  // namespace korva::testsupport
