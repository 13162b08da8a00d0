// One session of the concurrent-save test: logs on to the database, then saves the company's
// record again and again with every job kind on, its time switching between two hours, and
// answers Yes when asked to move another company's job. Prints the saves done and, on a
// second line, the longest wait of a save for its turn to write, in milliseconds (the
// embedded engine's turn; 0 on the PostgreSQL cluster, where the server's locks make it wait).
//
//   parametros_jobs_sessao DATABASE USER PASSWORD COMPANY SAVES

#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "db/connection.h"
#include "db/installation_settings.h"
#include "db/query.h"
#include "demo_teste.h"
#include "erp/engine/write_turn.h"
#include "framework/forms/detail_grid.h"
#include "modal_helpers.h"
#include "parametros/parametros_venda.h"
#include "parametros/validacao/blocos.h"
#include "registro_jobs.h"

using namespace korva;

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "uso: parametros_jobs_sessao BANCO USUARIO SENHA EMPRESA GRAVACOES\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int empresa = std::atoi(argv[4]);
    const int gravacoes = std::atoi(argv[5]);
    int feitas = 0;
    try {
        db::Connection conexao;
        conexao.SetDriverName(testsupport::driverDoTeste());
        conexao.SetDatabase(argv[1]);
        conexao.SetUserName(argv[2]);
        conexao.SetPassword(argv[3]);
        conexao.AfterConnect = [empresa](db::Connection& c) {
            c.ExecSQL("SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
            c.ExecSQL("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                      {{"empresa", db::Value(static_cast<double>(empresa))}});
        };
        conexao.Open();
        parametros::TF_ParametrosVenda lista(&conexao);
        framework::TCF_DetailGridXE tela;
        tela.MainTable = &lista.MainTable;
        // As the detail screen does: the questions before the save's transaction.
        tela.PerguntasAntesDaGravacao = [&lista](db::Query& registro) {
            parametros::validacao::PerguntasDaGravacao(registro, lista);
        };
        parametros::testing::BoxAnswers sim({QMessageBox::Yes});
        for (; feitas < gravacoes; ++feitas) {
            lista.MainTable.Close();
            lista.MainTable.Open();
            if (!lista.MainTable.Locate("CODIGO_EMPRESA", db::Value(empresa))) {
                throw std::runtime_error("empresa sem parâmetros");
            }
            lista.MainTable.Edit();
            parametros::testing::ligaTodos(lista.MainTable,
                                           (feitas + empresa) % 2 ? "07:00" : "08:00");
            tela.Grava();
        }
    } catch (const std::exception& erro) {
        std::cerr << "gravação " << feitas + 1 << ": " << erro.what() << "\n";
        std::cout << feitas << "\n" << erp::longestWriteWait().count() << "\n";
        return 1;
    }
    std::cout << feitas << "\n" << erp::longestWriteWait().count() << "\n";
    return 0;
}
