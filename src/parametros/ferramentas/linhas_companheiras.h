#pragma once

// The companion rows of a company (the tables of tabelas_companheiras.h and the returns-blocking
// note) as values: read from the database, set apart from another company's or a file's, and
// written for the record's company in one transaction, all or none. The writes need the alter
// right and a record already saved: the caller runs the screen's save first.

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "db/value.h"
#include "parametros/ferramentas/tabelas_companheiras.h"

namespace korva::db {
class Connection;
}

namespace korva::parametros {

class RegistroDetalhe;

// A row by column name, less the company and the row's own id (those belong to the company it
// is written for).
using LinhaCompanheira = std::map<std::string, db::Value, std::less<>>;

struct DadosCompanheiros {
    // Declared table name → rows. A table absent here is left as it is.
    std::map<std::string, std::vector<LinhaCompanheira>, std::less<>> tabelas;
    bool temObservacao = false;  // false: the note is left as it is
    std::optional<std::string> observacao;
};

// The columns of each declared table that a row carries, as the database has them.
using ColunasCompanheiras = std::map<std::string, std::vector<std::string>, std::less<>>;
ColunasCompanheiras LeColunasCompanheiras(db::Connection& conexao);

// Every declared table's rows of the company, and its note.
DadosCompanheiros LeDadosCompanheiros(db::Connection& conexao, const db::Value& empresa);

// "USUARIO: MSOUZA; HORARIO_FINAL: 21:00; HORARIO_INICIAL: 06:00": the columns with a value,
// the table's first columns first, its hours as the screen shows them.
QString TextoDaLinha(const LinhaCompanheira& linha, const TabelaCompanheira* tabela = nullptr);

// A row one side has and the other not (or the note, when it differs), as the difference list
// shows it; "—" on the side without it.
struct DiferencaCompanheira {
    QString legenda;
    QString pagina;
    QString deste;
    QString doOutro;
};
// What makes `deste` like `doOutro`, for the tables and the note `doOutro` carries.
std::vector<DiferencaCompanheira> DiferencasCompanheiras(const DadosCompanheiros& deste,
                                                         const DadosCompanheiros& doOutro);

struct ResultadoCompanheiras {
    int gravadas = 0;
    int removidas = 0;
    QStringList deixadas;  // rows left out of a copy, each with its reason
};

// Adds the rows of `origem` to the record's company, each with an id of its own, and writes
// its note. A row that the company already has (one of its unique columns) or that refers to
// another company's record is left out and reported.
ResultadoCompanheiras CopiaDadosCompanheiros(const RegistroDetalhe& registro,
                                             const DadosCompanheiros& origem);

// Why `dados` cannot be the record's company's rows (a unique column repeated, a reference to
// another company's record); empty when it can.
QStringList ProblemasDosDados(db::Connection& conexao, const db::Value& empresa,
                              const DadosCompanheiros& dados);

// Makes the record's company's rows of each table `dados` carries equal to them (removing the
// rows it lacks, adding those it brings) and writes its note when it carries one. Refuses
// (raises) when ProblemasDosDados finds any, before writing.
ResultadoCompanheiras SubstituiDadosCompanheiros(const RegistroDetalhe& registro,
                                                 const DadosCompanheiros& dados);

}  // namespace korva::parametros
