// One session of the concurrent-save tests: logs on to the database, then saves the company's
// record again and again with every job kind on, its time switching between two hours, and
// answers Yes when asked to move another company's job. Prints the saves done, on a second
// line the longest wait of a save for its turn to write on the embedded database, and on a
// third the longest save, in milliseconds; then "caixa: " and the text of every box it
// answered.
//
//   parametros_jobs_sessao DATABASE USER PASSWORD COMPANY SAVES [COLUMN=VALUE…]
//
// DATABASE: the embedded database's file, a PostgreSQL address (postgresql://HOST:PORT/DB)
// or a settings text naming either (SERVER NAME); USER and PASSWORD "-" take the text's.
// With COLUMN=VALUE pairs (a number, or a text) the session saves once, changing only those
// columns, and prints "editando" on its output (flushed) just before the save.

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "db/connection.h"
#include "db/installation_settings.h"
#include "db/query.h"
#include "db/server_address.h"
#include "erp/engine/embedded_driver.h"
#include "erp/engine/write_turn.h"
#include "framework/forms/detail_grid.h"
#include "modal_helpers.h"
#include "parametros/parametros_venda.h"
#include "parametros/validacao/blocos.h"
#include "registro_jobs.h"
#ifdef KORVA_WITH_POSTGRES
#include "db/postgres/postgres_driver.h"
#endif

using namespace korva;

namespace {

struct Destino {
    std::string banco;
    std::string usuario;
    std::string senha;
};

std::string linhaDe(const std::string& texto, const std::string& nome) {
    std::istringstream linhas(texto);
    std::string linha;
    while (std::getline(linhas, linha)) {
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.rfind(nome + "=", 0) == 0) return linha.substr(nome.size() + 1);
    }
    return {};
}

// The database argument as given, or the settings text it names.
Destino destinoDe(const std::string& banco, const std::string& usuario, const std::string& senha) {
    Destino destino{banco, usuario, senha};
    if (db::isPostgresAddress(banco)) return destino;
    std::ifstream arquivo(banco);
    std::stringstream texto;
    texto << arquivo.rdbuf();
    const std::string servidor = linhaDe(texto.str(), "SERVER NAME");
    if (servidor.empty()) return destino;
    destino.banco = servidor;
    if (usuario == "-") destino.usuario = linhaDe(texto.str(), "USER NAME");
    if (senha == "-") destino.senha = linhaDe(texto.str(), "PASSWORD");
    return destino;
}

std::string driverDe(const std::string& banco) {
    if (!db::isPostgresAddress(banco)) {
        erp::registerEmbeddedDriver();
        return erp::kEmbeddedDriverName;
    }
#ifdef KORVA_WITH_POSTGRES
    db::postgres::registerPostgresDriver();
    return db::postgres::kPostgresDriverName;
#else
    throw std::runtime_error("compilado sem o driver PostgreSQL");
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::cerr << "uso: parametros_jobs_sessao BANCO USUARIO SENHA EMPRESA GRAVACOES "
                     "[COLUNA=VALOR...]\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int empresa = std::atoi(argv[4]);
    const int gravacoes = std::atoi(argv[5]);
    std::vector<std::pair<std::string, std::string>> colunas;
    for (int i = 6; i < argc; ++i) {
        const std::string par = argv[i];
        const auto igual = par.find('=');
        colunas.emplace_back(par.substr(0, igual), par.substr(igual + 1));
    }
    int feitas = 0;
    long maisLonga = 0;
    parametros::testing::BoxAnswers sim({QMessageBox::Yes});
    // Then every box answered, one a line.
    auto resultado = [&] {
        std::cout << feitas << "\n" << erp::longestWriteWait().count() << "\n" << maisLonga << "\n";
        for (const QString& caixa : sim.texts()) {
            std::cout << "caixa: " << caixa.simplified().toStdString() << "\n";
        }
    };
    try {
        const Destino destino = destinoDe(argv[1], argv[2], argv[3]);
        db::Connection conexao;
        conexao.SetDriverName(driverDe(destino.banco));
        conexao.SetDatabase(destino.banco);
        conexao.SetUserName(destino.usuario);
        conexao.SetPassword(destino.senha);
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
        for (; feitas < gravacoes; ++feitas) {
            lista.MainTable.Close();
            lista.MainTable.Open();
            if (!lista.MainTable.Locate("CODIGO_EMPRESA", db::Value(empresa))) {
                throw std::runtime_error("empresa sem parâmetros");
            }
            lista.MainTable.Edit();
            if (colunas.empty()) {
                parametros::testing::ligaTodos(lista.MainTable,
                                               (feitas + empresa) % 2 ? "07:00" : "08:00");
            } else {
                for (const auto& [coluna, valor] : colunas) {
                    // A number as a number (whatever the decimal separator of the session).
                    char* fim = nullptr;
                    const double numero = std::strtod(valor.c_str(), &fim);
                    if (!valor.empty() && *fim == '\0') {
                        lista.MainTable.FieldByName(coluna).SetAsFloat(numero);
                    } else {
                        lista.MainTable.FieldByName(coluna).SetAsString(valor);
                    }
                }
                std::cout << "editando" << std::endl;
            }
            const auto inicio = std::chrono::steady_clock::now();
            tela.Grava();
            const auto duracao = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - inicio);
            maisLonga = std::max<long>(maisLonga, static_cast<long>(duracao.count()));
            if (!colunas.empty()) {
                ++feitas;
                break;
            }
        }
    } catch (const std::exception& erro) {
        std::cerr << "gravação " << feitas + 1 << ": " << erro.what() << "\n";
        resultado();
        return 1;
    }
    resultado();
    return 0;
}
