/*
 * Backs JobsTest. abreLista opens the sales-parameters list on an ADMIN session and hangs a
 * detail-grid screen on its MainTable, so grava and descarta go through that screen's Grava and
 * Cancela, with the pre-save questions wired in. altera and insere reload the record query and
 * then position on or insert a company's row, opening the default list when none is open. The
 * remaining helpers read DBA_JOBS and korva_ven.parametros through admin() to show what a save
 * left behind.
 */
#include "jobs_fixture.h"

#include <cmath>

#include "db/connection.h"
#include "db/field.h"
#include "db/installation_settings.h"
#include "db/query.h"
#include "parametros/jobs/tipos_job.h"
#include "parametros/validacao/blocos.h"

namespace korva::parametros::testing {

void JobsTest::SetUp() {
    ParametrosDatabaseTest::SetUp();
}

void JobsTest::TearDown() {
    // The screen goes first because its MainTable points into the list, then the list, then the
    // connection the list runs on.
    tela_.reset();
    lista_.reset();
    conexao_.reset();
    ParametrosDatabaseTest::TearDown();
}

void JobsTest::abreLista(const std::string& driver) {
    // Same order as in TearDown, since the old screen still points at the old list's query.
    tela_.reset();
    lista_.reset();
    if (driver.empty()) {
        conexao_ = logOn("ADMIN");
    } else {
        // A named driver gets a hand-built connection; after connecting, its hook sets the
        // KORVA_USER role with the installation's role password and selects company 1.
        conexao_ = std::make_unique<db::Connection>();
        conexao_->SetDriverName(driver);
        conexao_->SetDatabase(databasePath_);
        conexao_->SetUserName("ADMIN");
        conexao_->SetPassword(passwords_.at("ADMIN"));
        conexao_->AfterConnect = [](db::Connection& c) {
            c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
            c.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
        };
        conexao_->Open();
    }
    lista_ = std::make_unique<TF_ParametrosVenda>(conexao_.get());
    lista_->MainTable.Open();
    tela_ = std::make_unique<framework::TCF_DetailGridXE>();
    tela_->MainTable = &lista_->MainTable;
    // As the detail screen does: the questions before the save's transaction.
    tela_->PerguntasAntesDaGravacao = [lista = lista_.get()](db::Query& registro) {
        validacao::PerguntasDaGravacao(registro, *lista);
    };
}

void JobsTest::altera(int empresa) {
    if (!lista_) abreLista();
    // Close and Open reload the rows, so the record holds what earlier saves or direct UPDATEs
    // stored.
    registro().Close();
    registro().Open();
    // If the company has no row, the assert fails and returns from altera only, leaving the record
    // unedited.
    ASSERT_TRUE(registro().Locate("CODIGO_EMPRESA", db::Value(empresa)));
    registro().Edit();
}

void JobsTest::insere(int empresa) {
    if (!lista_) abreLista();
    registro().Close();
    registro().Open();
    registro().Insert();
    registro().FieldByName("CODIGO_EMPRESA").SetAsInteger(empresa);
    // What the save requires of a new record beyond its defaults: the invoice-cancellation
    // codes and rural-producer series within their range.
    registro().FieldByName("CODIGO_BAIXA_CANCELAMENTO_NOTA").SetAsInteger(2);
    registro().FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO").SetAsInteger(2);
    registro().FieldByName("SERIE_NFE_ENT_PRODUTOR_RURAL").SetAsString("920");
    registro().FieldByName("SERIE_NFE_SAI_PRODUTOR_RURAL").SetAsString("920");
}

void JobsTest::grava() {
    tela_->Grava();
}

void JobsTest::descarta() {
    tela_->Cancela();
}

std::vector<JobGravado> JobsTest::jobs() {
    db::Query consulta(&admin());
    // Ordered by number, so two reads compare equal with JobGravado's == when nothing changed.
    consulta.SetSQLText("SELECT JOB, NEXT_DATE, INTERVAL, WHAT FROM DBA_JOBS ORDER BY JOB");
    consulta.Open();
    std::vector<JobGravado> lista;
    for (; !consulta.Eof(); consulta.Next()) {
        lista.push_back({consulta.FieldAt(0).AsInteger(), consulta.FieldAt(1).AsDateTime(),
                         consulta.FieldAt(2).AsString(), consulta.FieldAt(3).AsString()});
    }
    return lista;
}

std::optional<JobGravado> JobsTest::job(std::int64_t numero) {
    for (const JobGravado& j : jobs()) {
        if (j.numero == numero) return j;
    }
    return std::nullopt;
}

db::Value JobsTest::gravado(int empresa, const std::string& coluna) {
    return scalar("SELECT " + coluna + " FROM korva_ven.parametros WHERE CODIGO_EMPRESA = :E",
                  {{"E", db::Value(empresa)}});
}

std::vector<std::int64_t> JobsTest::numerosSemJob() {
    std::vector<std::int64_t> soltos;
    for (const TipoJob& tipo : TiposJob()) {
        // Kinds without a number column are skipped. For every other kind, the rows naming a
        // number that DBA_JOBS lacks are listed, so an empty result means no dangling number.
        if (!tipo.colunaNumero) continue;
        db::Query consulta(&admin());
        consulta.SetSQLText(
            std::string("SELECT P.") + tipo.colunaNumero + " FROM korva_ven.parametros P WHERE P." +
            tipo.colunaNumero +
            " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM DBA_JOBS J WHERE J.JOB = P." +
            tipo.colunaNumero + ")");
        consulta.Open();
        for (; !consulta.Eof(); consulta.Next()) soltos.push_back(consulta.FieldAt(0).AsInteger());
    }
    return soltos;
}

db::DateTime JobsTest::amanhaAs(int hora, int minuto) {
    // The floor of the database's SYSDATE serial is today's midnight; for example, amanhaAs(8, 30)
    // adds 1 + 8/24 + 30/1440 = 1.354166….
    const double hoje = std::floor(scalar("SELECT SYSDATE FROM DUAL").toDateTime().serial);
    return db::DateTime{hoje + 1.0 + hora / 24.0 + minuto / 1440.0};
}

}  // namespace korva::parametros::testing
