/*
 * Reads, compares, checks and writes the rows of the company's lists described by
 * TabelasCompanheiras, together with the OBSERVACAO column of the parameters row.
 * LeColunasCompanheiras and LeDadosCompanheiros read the database. DiferencasCompanheiras compares
 * two snapshots row by row using a text key per row. CopiaDadosCompanheiros adds rows and leaves
 * out those that clash. SubstituiDadosCompanheiros makes each table in the data equal to it and
 * refuses everything if ProblemasDosDados finds anything. Both writers check the right to alter
 * and that the record is stored, decide every row first, and only then write inside NaTransacao.
 */
#include "parametros/ferramentas/linhas_companheiras.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_hora_edit.h"
#include "framework/message_box.h"
#include "parametros/patterns/registro_detalhe.h"
#include "parametros/patterns/transacao.h"
#include "parametros/registro/main_query_sql.h"
#include "parametros/registro/registro_log.h"

namespace korva::parametros {

namespace {

// Copies a view into a std::string so it can be concatenated into SQL text.
std::string nome(std::string_view texto) {
    return std::string(texto);
}

// The size is passed explicitly because a string_view need not end in a null character.
QString qtexto(std::string_view texto) {
    return QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
}

// Column names reach the SQL text: only plain names, as the table's own are.
const std::string& nomeSimples(const std::string& coluna) {
    // Only uppercase letters, digits and underscores pass. "COD_1" passes, while "cod", an empty
    // name or any name with a space or quote throws invalid_argument before the SQL is built.
    const bool simples = !coluna.empty() && std::all_of(coluna.begin(), coluna.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
    if (!simples) throw std::invalid_argument("coluna inválida: " + coluna);
    return coluna;
}

// The company and id columns are filled by this code itself, so they are kept out of a row's
// contents and its comparisons.
bool propria(const TabelaCompanheira& tabela, const std::string& coluna) {
    return coluna == tabela.colunaEmpresa || coluna == tabela.colunaId;
}

// The row's values in one text, to tell equal rows.
std::string chaveDaLinha(const LinhaCompanheira& linha) {
    // Each column adds name=value and a separator character. A null value adds a marker character,
    // so it differs from an empty text. For example, {A:1, B:null} gives "A=1", separator, "B=",
    // marker, separator. Two rows get the same key when they hold the same columns with the same
    // logged texts.
    std::string chave;
    for (const auto& [coluna, valor] : linha) {
        chave += coluna + '=' + TextoDoLog(valor).value_or("\x02") + '\x1f';
    }
    return chave;
}

std::string chaveUnica(const LinhaCompanheira& linha,
                       const std::vector<std::string_view>& colunas) {
    // Builds the key from the listed columns only, in the listed order, and treats a missing
    // column like a null. Two rows that differ only outside these columns therefore collide.
    std::string chave;
    for (std::string_view coluna : colunas) {
        const auto valor = linha.find(coluna);
        chave += (valor == linha.end() ? std::string("\x02")
                                       : TextoDoLog(valor->second).value_or("\x02")) +
                 '\x1f';
    }
    return chave;
}

// Builds the display text of just the key columns, for messages about a clash.
QString textoUnico(const LinhaCompanheira& linha, const std::vector<std::string_view>& colunas) {
    LinhaCompanheira parte;
    for (std::string_view coluna : colunas) {
        const auto valor = linha.find(coluna);
        if (valor != linha.end()) parte.emplace(valor->first, valor->second);
    }
    return TextoDaLinha(parte);
}

// The id is kept apart from the row contents because leLinhas drops it from linha. remove needs it
// to delete by id.
struct LinhaLida {
    db::Value id;
    LinhaCompanheira linha;
};

std::vector<LinhaLida> leLinhas(db::Connection& conexao, const TabelaCompanheira& tabela,
                                const db::Value& empresa) {
    db::Query query(&conexao);
    // Reads every column of the company's rows. When the table has an id, the rows come back
    // sorted by it.
    std::string sql = std::string("SELECT ") + kProgramMarker + " * FROM " + nome(tabela.tabela) +
                      " WHERE " + nome(tabela.colunaEmpresa) + " = :CODIGO_EMPRESA";
    if (!tabela.colunaId.empty()) sql += " ORDER BY " + nome(tabela.colunaId);
    query.SetSQLText(sql);
    query.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    query.Open();
    std::vector<LinhaLida> linhas;
    for (query.First(); !query.Eof(); query.Next()) {
        LinhaLida lida;
        // The id is captured before the own-column test skips it.
        for (const db::Field* campo : query.Fields()) {
            if (campo->FieldName() == tabela.colunaId) lida.id = campo->AsVariant();
            if (propria(tabela, campo->FieldName())) continue;
            lida.linha.emplace(campo->FieldName(), campo->AsVariant());
        }
        linhas.push_back(std::move(lida));
    }
    return linhas;
}

// Whether the row refers only to records of `empresa`; the message of the first that is not.
std::optional<QString> referenciaAlheia(db::Connection& conexao, const TabelaCompanheira& tabela,
                                        const LinhaCompanheira& linha, const db::Value& empresa) {
    // Checks each declared reference in turn and skips it when the column is absent or null. A
    // value is accepted when the referenced table has at least one row with that key under this
    // company. The first value with no such row ends the search with a message naming the list and
    // the value.
    for (const ReferenciaDaEmpresa& referencia : tabela.referencias) {
        const auto valor = linha.find(referencia.coluna);
        if (valor == linha.end() || valor->second.isNull()) continue;
        db::Query query(&conexao);
        query.SetSQLText(std::string("SELECT ") + kProgramMarker + " COUNT(*) QUANTIDADE FROM " +
                         nome(referencia.tabela) + " WHERE " + nome(referencia.colunaChave) +
                         " = :CHAVE AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
        query.ParamByName("CHAVE").SetValue(valor->second);
        query.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        query.Open();
        if (query.FieldByName("QUANTIDADE").AsInteger() > 0) continue;
        return QStringLiteral("%1: %2 é de outra empresa")
            .arg(qtexto(tabela.legenda),
                 TextoDaLinha({{std::string(referencia.coluna), valor->second}}));
    }
    return std::nullopt;
}

void exigeDireito(const RegistroDetalhe& registro) {
    // Without the right to alter, the user is warned and db::Abort() is called before anything is
    // read or written.
    if (registro.PodeAlterar()) return;
    framework::MensagemAviso(QString::fromUtf8(framework::kSemPermissaoAlterar));
    db::Abort();
}

db::Connection& conexaoDe(const RegistroDetalhe& registro) {
    // The rows belong to a stored record: the caller saved it first.
    if (registro.Inserindo() || registro.CodigoEmpresa().isNull()) {
        throw std::logic_error("linhas companheiras de um registro ainda não gravado");
    }
    return *registro.Registro().GetConnection();
}

// Builds an INSERT whose column list starts with the company column, then the id, then the row's
// columns. The id comes from the table's sequence, one NEXTVAL per row. For {NOME, VALOR} the text
// is "INSERT INTO T (EMP, ID, NOME, VALOR) VALUES (:EMP, :ID, :NOME, :VALOR)".
void insere(db::Connection& conexao, const TabelaCompanheira& tabela, const db::Value& empresa,
            const LinhaCompanheira& linha) {
    std::string colunas = nome(tabela.colunaEmpresa);
    std::string valores = ":" + nome(tabela.colunaEmpresa);
    db::Value id;
    if (!tabela.colunaId.empty()) {
        db::Query sequencia(&conexao);
        sequencia.SetSQLText(std::string("SELECT ") + kProgramMarker + " " +
                             nome(tabela.sequencia) + ".NEXTVAL ID FROM DUAL");
        sequencia.Open();
        id = sequencia.FieldByName("ID").AsVariant();
        colunas += ", " + nome(tabela.colunaId);
        valores += ", :" + nome(tabela.colunaId);
    }
    for (const auto& [coluna, valor] : linha) {
        colunas += ", " + nomeSimples(coluna);
        // The parameter name reuses the column name, which nomeSimples has just checked on the
        // line above.
        valores += ", :" + coluna;
    }
    db::Query query(&conexao);
    query.SetSQLText("INSERT INTO " + nome(tabela.tabela) + " (" + colunas + ") VALUES (" +
                     valores + ")");
    query.ParamByName(nome(tabela.colunaEmpresa)).SetValue(empresa);
    if (!tabela.colunaId.empty()) query.ParamByName(nome(tabela.colunaId)).SetValue(id);
    for (const auto& [coluna, valor] : linha) query.ParamByName(coluna).SetValue(valor);
    query.ExecSQL();
}

// A table with an id deletes by company and id. Otherwise the row is matched on every column it
// holds.
void remove(db::Connection& conexao, const TabelaCompanheira& tabela, const db::Value& empresa,
            const LinhaLida& lida) {
    db::Query query(&conexao);
    std::string sql = "DELETE FROM " + nome(tabela.tabela) + " WHERE " +
                      nome(tabela.colunaEmpresa) + " = :CODIGO_EMPRESA";
    if (!tabela.colunaId.empty()) {
        sql += " AND " + nome(tabela.colunaId) + " = :ID";
    } else {
        // Keyed by its own columns: the row is the one holding all of them.
        for (const auto& [coluna, valor] : lida.linha) {
            // A null column is matched with IS NULL, since "= NULL" never matches. Such a column
            // therefore gets no parameter below.
            sql += " AND " + nomeSimples(coluna) + (valor.isNull() ? " IS NULL" : " = :" + coluna);
        }
    }
    query.SetSQLText(sql);
    query.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    if (!tabela.colunaId.empty()) {
        query.ParamByName("ID").SetValue(lida.id);
    } else {
        for (const auto& [coluna, valor] : lida.linha) {
            if (!valor.isNull()) query.ParamByName(coluna).SetValue(valor);
        }
    }
    query.ExecSQL();
}

void gravaObservacao(db::Connection& conexao, const db::Value& empresa,
                     const std::optional<std::string>& observacao) {
    db::Query query(&conexao);
    query.SetSQLText(std::string("UPDATE ") + kProgramMarker +
                     " KORVA_VEN.PARAMETROS SET OBSERVACAO = :OBSERVACAO WHERE CODIGO_EMPRESA = "
                     ":CODIGO_EMPRESA");
    // An empty optional writes NULL into OBSERVACAO.
    query.ParamByName("OBSERVACAO").SetValue(observacao ? db::Value(*observacao) : db::Value{});
    query.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    query.ExecSQL();
}

}  // namespace

// "WHERE 1 = 0" returns no rows but still describes the columns. For each table, the columns other
// than the company and id columns are collected under the table's name.
ColunasCompanheiras LeColunasCompanheiras(db::Connection& conexao) {
    ColunasCompanheiras colunas;
    for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
        db::Query query(&conexao);
        query.SetSQLText(std::string("SELECT ") + kProgramMarker + " * FROM " +
                         nome(tabela.tabela) + " WHERE 1 = 0");
        query.Open();
        std::vector<std::string>& daTabela = colunas[nome(tabela.tabela)];
        for (const db::Field* campo : query.Fields()) {
            if (!propria(tabela, campo->FieldName())) daTabela.push_back(campo->FieldName());
        }
    }
    return colunas;
}

// The ids read by leLinhas are dropped, so only row contents reach the snapshot.
DadosCompanheiros LeDadosCompanheiros(db::Connection& conexao, const db::Value& empresa) {
    DadosCompanheiros dados;
    for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
        std::vector<LinhaCompanheira>& linhas = dados.tabelas[nome(tabela.tabela)];
        for (LinhaLida& lida : leLinhas(conexao, tabela, empresa)) {
            linhas.push_back(std::move(lida.linha));
        }
    }
    db::Query query(&conexao);
    query.SetSQLText(std::string("SELECT ") + kProgramMarker +
                     " P.OBSERVACAO FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
                     ":CODIGO_EMPRESA");
    query.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
    query.Open();
    // temObservacao is set only when the parameters row exists. observacao can still be empty when
    // the column is null.
    if (!query.IsEmpty()) {
        dados.temObservacao = true;
        dados.observacao = TextoDoLog(query.FieldByName("OBSERVACAO").AsVariant());
    }
    return dados;
}

// Joins "column: value" parts with "; " and leaves out null values. Given a table, its primeiras
// columns come first in their declared order. Numeric columns listed in colunasHora are shown as
// HH:mm through DBHoraEdit::HoraDaFracao. The remaining columns follow in the row's own order.
QString TextoDaLinha(const LinhaCompanheira& linha, const TabelaCompanheira* tabela) {
    const auto declarada = [&](const std::vector<std::string_view>& colunas,
                               const std::string& coluna) {
        return tabela && std::find(colunas.begin(), colunas.end(), coluna) != colunas.end();
    };
    const auto parte = [&](const std::string& coluna, const db::Value& valor) -> QString {
        const std::optional<std::string> texto = TextoDoLog(valor);
        if (!texto) return {};
        QString mostrado = QString::fromStdString(*texto);
        if (valor.isNumber() && declarada(tabela->colunasHora, coluna)) {
            mostrado = framework::DBHoraEdit::HoraDaFracao(valor.toDouble())
                           .toString(QStringLiteral("HH:mm"));
        }
        return QString::fromStdString(coluna) + QStringLiteral(": ") + mostrado;
    };
    QStringList partes;
    if (tabela) {
        for (std::string_view coluna : tabela->primeiras) {
            const auto valor = linha.find(coluna);
            if (valor == linha.end()) continue;
            if (QString texto = parte(valor->first, valor->second); !texto.isEmpty()) {
                partes << texto;
            }
        }
    }
    for (const auto& [coluna, valor] : linha) {
        // Columns already written in the first pass are skipped. Without a table nothing counts as
        // declared, so every column is written here.
        if (declarada(tabela ? tabela->primeiras : std::vector<std::string_view>{}, coluna)) {
            continue;
        }
        if (QString texto = parte(coluna, valor); !texto.isEmpty()) partes << texto;
    }
    return partes.join(QStringLiteral("; "));
}

// Lists what would change if doOutro's data replaced deste's. A row with no before value ("—") is
// an addition, and a row with no after value is a removal.
std::vector<DiferencaCompanheira> DiferencasCompanheiras(const DadosCompanheiros& deste,
                                                         const DadosCompanheiros& doOutro) {
    const QString nada = QStringLiteral("—");
    std::vector<DiferencaCompanheira> diferencas;
    // OBSERVACAO is compared only when the other side read it.
    if (doOutro.temObservacao && deste.observacao != doOutro.observacao) {
        diferencas.push_back(
            {QString::fromUtf8(kLegendaObservacao), QString::fromUtf8(kPaginaObservacao),
             deste.observacao ? QString::fromStdString(*deste.observacao) : nada,
             doOutro.observacao ? QString::fromStdString(*doOutro.observacao) : nada});
    }
    for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
        const auto outras = doOutro.tabelas.find(tabela.tabela);
        // A table absent from doOutro is not compared at all, so it produces no differences.
        if (outras == doOutro.tabelas.end()) continue;
        const auto estas = deste.tabelas.find(tabela.tabela);
        // Each row of the other side consumes one equal row here, so duplicates are paired one to
        // one. For example, with this side {A,A,B} and the other {A,C}: A is matched, C is added,
        // and the second A and B are removed.
        std::multiset<std::string> sobrando;
        if (estas != deste.tabelas.end()) {
            for (const LinhaCompanheira& linha : estas->second)
                sobrando.insert(chaveDaLinha(linha));
        }
        std::multiset<std::string> trazidas;
        for (const LinhaCompanheira& linha : outras->second) {
            const auto igual = sobrando.find(chaveDaLinha(linha));
            if (igual != sobrando.end()) {
                sobrando.erase(igual);
                trazidas.insert(chaveDaLinha(linha));
                continue;
            }
            diferencas.push_back({qtexto(tabela.legenda), qtexto(tabela.pagina), nada,
                                  TextoDaLinha(linha, &tabela)});
        }
        if (estas == deste.tabelas.end()) continue;
        // Rows of this side that were matched are crossed off trazidas once each. Whatever is left
        // over is reported as removed.
        for (const LinhaCompanheira& linha : estas->second) {
            const auto mantida = trazidas.find(chaveDaLinha(linha));
            if (mantida != trazidas.end()) {
                trazidas.erase(mantida);
                continue;
            }
            diferencas.push_back({qtexto(tabela.legenda), qtexto(tabela.pagina),
                                  TextoDaLinha(linha, &tabela), nada});
        }
    }
    return diferencas;
}

ResultadoCompanheiras CopiaDadosCompanheiros(const RegistroDetalhe& registro,
                                             const DadosCompanheiros& origem) {
    // The right is checked before any query runs.
    exigeDireito(registro);
    db::Connection& conexao = conexaoDe(registro);
    const db::Value empresa = registro.CodigoEmpresa();
    ResultadoCompanheiras resultado;
    // What goes and what is left out is decided before anything is written.
    std::vector<std::pair<const TabelaCompanheira*, const LinhaCompanheira*>> aGravar;
    for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
        const auto linhas = origem.tabelas.find(tabela.tabela);
        if (linhas == origem.tabelas.end()) continue;
        // Keeps one set per unique key of the table, filled first with the keys of the rows the
        // company already has.
        std::vector<std::set<std::string>> ocupadas(tabela.chavesUnicas.size());
        for (const LinhaLida& existente : leLinhas(conexao, tabela, empresa)) {
            for (std::size_t i = 0; i < tabela.chavesUnicas.size(); ++i) {
                ocupadas[i].insert(chaveUnica(existente.linha, tabela.chavesUnicas[i]));
            }
        }
        for (const LinhaCompanheira& linha : linhas->second) {
            // The reference check runs before the key checks. The key loop stops at the first
            // reason, so each row reports at most one.
            std::optional<QString> motivo = referenciaAlheia(conexao, tabela, linha, empresa);
            for (std::size_t i = 0; i < tabela.chavesUnicas.size() && !motivo; ++i) {
                if (ocupadas[i].contains(chaveUnica(linha, tabela.chavesUnicas[i]))) {
                    motivo =
                        QStringLiteral("%1: %2 já existe nesta empresa")
                            .arg(qtexto(tabela.legenda), textoUnico(linha, tabela.chavesUnicas[i]));
                }
            }
            // A rejected row only adds its reason to deixadas. The rest of the copy goes on, and
            // no existing row is touched.
            if (motivo) {
                resultado.deixadas << *motivo;
                continue;
            }
            // An accepted row takes its keys, so a later row of the same source with the same key
            // is left out.
            for (std::size_t i = 0; i < tabela.chavesUnicas.size(); ++i) {
                ocupadas[i].insert(chaveUnica(linha, tabela.chavesUnicas[i]));
            }
            aGravar.emplace_back(&tabela, &linha);
        }
    }
    // Every insert, and the OBSERVACAO update when the source has one, runs inside NaTransacao,
    // after all checks.
    NaTransacao(conexao, [&] {
        if (origem.temObservacao) gravaObservacao(conexao, empresa, origem.observacao);
        for (const auto& [tabela, linha] : aGravar) insere(conexao, *tabela, empresa, *linha);
    });
    resultado.gravadas = static_cast<int>(aGravar.size());
    return resultado;
}

// Checks the data against this company without looking at its current rows. Each row's references
// must belong to the company, and no unique key may repeat within the data. Every problem found is
// collected, not just the first.
QStringList ProblemasDosDados(db::Connection& conexao, const db::Value& empresa,
                              const DadosCompanheiros& dados) {
    QStringList problemas;
    for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
        const auto linhas = dados.tabelas.find(tabela.tabela);
        if (linhas == dados.tabelas.end()) continue;
        std::vector<std::set<std::string>> vistas(tabela.chavesUnicas.size());
        for (const LinhaCompanheira& linha : linhas->second) {
            if (std::optional<QString> alheia = referenciaAlheia(conexao, tabela, linha, empresa)) {
                problemas << *alheia;
            }
            for (std::size_t i = 0; i < tabela.chavesUnicas.size(); ++i) {
                // The set's insert reports false for a key already seen, so each repeat after the
                // first adds one message.
                if (!vistas[i].insert(chaveUnica(linha, tabela.chavesUnicas[i])).second) {
                    problemas << QStringLiteral("%1: %2 aparece mais de uma vez")
                                     .arg(qtexto(tabela.legenda),
                                          textoUnico(linha, tabela.chavesUnicas[i]));
                }
            }
        }
    }
    return problemas;
}

ResultadoCompanheiras SubstituiDadosCompanheiros(const RegistroDetalhe& registro,
                                                 const DadosCompanheiros& dados) {
    exigeDireito(registro);
    db::Connection& conexao = conexaoDe(registro);
    const db::Value empresa = registro.CodigoEmpresa();
    // Any problem throws runtime_error listing them all, before any current row is read or any
    // write is made.
    const QStringList problemas = ProblemasDosDados(conexao, empresa, dados);
    if (!problemas.isEmpty()) {
        throw std::runtime_error(
            QStringLiteral("As listas do arquivo não cabem nesta empresa: %1. Nenhuma linha foi "
                           "gravada.")
                .arg(problemas.join(QStringLiteral("; ")))
                .toStdString());
    }
    struct Mudanca {
        const TabelaCompanheira* tabela;
        std::vector<LinhaLida> removidas;
        std::vector<const LinhaCompanheira*> novas;
    };
    std::vector<Mudanca> mudancas;
    for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
        const auto linhas = dados.tabelas.find(tabela.tabela);
        if (linhas == dados.tabelas.end()) continue;
        // Every current row starts as a removal candidate.
        Mudanca mudanca{&tabela, leLinhas(conexao, tabela, empresa), {}};
        for (const LinhaCompanheira& linha : linhas->second) {
            const std::string chave = chaveDaLinha(linha);
            // A data row equal to a current row takes that row out of the removals, so it stays in
            // place. Each current row is matched at most once. With current {A,B} and data {B,C},
            // A is removed, B stays and C is inserted.
            const auto igual = std::find_if(
                mudanca.removidas.begin(), mudanca.removidas.end(),
                [&](const LinhaLida& lida) { return chaveDaLinha(lida.linha) == chave; });
            if (igual != mudanca.removidas.end()) {
                mudanca.removidas.erase(igual);  // the company has it: it stays as it is
            } else {
                mudanca.novas.push_back(&linha);
            }
        }
        mudancas.push_back(std::move(mudanca));
    }
    ResultadoCompanheiras resultado;
    NaTransacao(conexao, [&] {
        if (dados.temObservacao) gravaObservacao(conexao, empresa, dados.observacao);
        // Removals first: a row coming back under a new id frees its unique columns before.
        for (const Mudanca& mudanca : mudancas) {
            for (const LinhaLida& lida : mudanca.removidas)
                remove(conexao, *mudanca.tabela, empresa, lida);
        }
        for (const Mudanca& mudanca : mudancas) {
            for (const LinhaCompanheira* linha : mudanca.novas) {
                insere(conexao, *mudanca.tabela, empresa, *linha);
            }
        }
    });
    // The counts are taken from the planned changes once NaTransacao returns.
    for (const Mudanca& mudanca : mudancas) {
        resultado.removidas += static_cast<int>(mudanca.removidas.size());
        resultado.gravadas += static_cast<int>(mudanca.novas.size());
    }
    return resultado;
}

}  // namespace korva::parametros
