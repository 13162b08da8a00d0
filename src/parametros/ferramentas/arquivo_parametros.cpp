/*
 * Writes the parameter record and its companion tables' rows to a JSON file, and reads such a file
 * back. Writing keeps only the file's columns and turns number columns from the record's text form
 * into JSON numbers. It leaves out secret companion columns and saves through QSaveFile, so a
 * failed write does not leave a partial file in place. Reading checks the format marker and the
 * version, turns each column back into the record's text form and each companion value into a db
 * value. It collects unknown tables, unknown columns and invalid values; any of these refuses the
 * whole file with a message ending in kNada.
 */
#include "parametros/ferramentas/arquivo_parametros.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSaveFile>
#include <QStringList>
#include <cmath>

#include "erp/schema/parametros_columns.h"
#include "parametros/registro/registro_log.h"

namespace korva::parametros {

namespace {

constexpr const char* kNada = " Nenhum valor foi importado.";

// Null text becomes JSON null. A number column whose text ValorParaGravar converts becomes a JSON
// integer or double. Text columns, and number text that does not convert, are written as strings.
QJsonValue valorJson(std::string_view coluna, const std::optional<std::string>& texto) {
    if (!texto) return QJsonValue(QJsonValue::Null);
    if (TipoDaColuna(coluna) == TipoColuna::Numero) {
        if (const std::optional<db::Value> numero = ValorParaGravar(coluna, texto)) {
            return numero->isInteger() ? QJsonValue(static_cast<qint64>(numero->toInt()))
                                       : QJsonValue(numero->toDouble());
        }
    }
    return QJsonValue(QString::fromStdString(*texto));
}

// The value of the file in the record's text form; nullopt inside when the file has null.
std::optional<std::optional<std::string>> textoDoArquivo(std::string_view coluna,
                                                         const QJsonValue& valor) {
    std::optional<std::string> texto;
    // The outer optional empty means invalid; an engaged outer holding an empty inner means the
    // file has null. JSON numbers are accepted only for number columns. Precision 17 keeps the
    // double exact, so 0.1 is written as "0.10000000000000001" before conversion.
    if (valor.isNull()) return std::optional<std::string>{};
    if (valor.isDouble()) {
        if (TipoDaColuna(coluna) != TipoColuna::Numero) return std::nullopt;
        texto = QString::number(valor.toDouble(), 'g', 17).toStdString();
    } else if (valor.isString()) {
        texto = valor.toString().toStdString();
    } else {
        return std::nullopt;
    }
    // Strings are checked against the column too. A value ValorParaGravar refuses is invalid; an
    // accepted one is turned into the record's text form by TextoDoLog.
    const std::optional<db::Value> gravado = ValorParaGravar(coluna, texto);
    if (!gravado) return std::nullopt;
    return TextoDoLog(*gravado);
}

QString nome(const QString& caminho) {
    return QFileInfo(caminho).fileName();
}

QJsonValue valorDaLinha(const db::Value& valor) {
    if (valor.isNull()) return QJsonValue(QJsonValue::Null);
    if (valor.isInteger()) return QJsonValue(static_cast<qint64>(valor.toInt()));
    if (valor.isFloat()) return QJsonValue(valor.toDouble());
    return QJsonValue(QString::fromStdString(valor.toText()));
}

// A value of a companion row in the file; nullopt when it is not a number, a text or null.
std::optional<db::Value> valorDoArquivo(const QJsonValue& valor) {
    if (valor.isNull()) return db::Value{};
    if (valor.isString()) return db::Value(valor.toString().toStdString());
    if (!valor.isDouble()) return std::nullopt;
    const double numero = valor.toDouble();
    // Integral values below 9e15 in magnitude, where a double still holds every integer exactly,
    // become int64. For example, 42.0 gives 42, while 42.5 and 1e16 stay doubles.
    if (std::trunc(numero) == numero && std::fabs(numero) < 9.0e15) {
        return db::Value(static_cast<std::int64_t>(numero));
    }
    return db::Value(numero);
}

QJsonObject tabelasDoArquivo(const DadosCompanheiros& companheiros) {
    QJsonObject tabelas;
    for (const auto& [tabela, linhas] : companheiros.tabelas) {
        QJsonArray lista;
        for (const LinhaCompanheira& linha : linhas) {
            QJsonObject objeto;
            for (const auto& [coluna, valor] : linha) {
                // Secret columns of the companion rows never reach the file.
                if (ColunaSecreta(coluna)) continue;
                objeto.insert(QString::fromStdString(coluna), valorDaLinha(valor));
            }
            lista.append(objeto);
        }
        tabelas.insert(QString::fromStdString(tabela), lista);
    }
    return tabelas;
}

// Gathers the rows read plus each kind of problem, so the caller can refuse the file with every
// offending name at once.
struct LeituraTabelas {
    DadosCompanheiros dados;
    QStringList tabelasDesconhecidas;
    QStringList colunasDesconhecidas;  // "TABELA.COLUNA"
    QStringList invalidas;
};

void leTabelas(const QJsonValue& valor, const ColunasCompanheiras& colunas,
               LeituraTabelas& leitura) {
    // A file without "tabelas" is accepted with no companion rows; a "tabelas" that is not an
    // object is invalid.
    if (valor.isUndefined()) return;
    if (!valor.isObject()) {
        leitura.invalidas << QStringLiteral("tabelas");
        return;
    }
    const QJsonObject tabelas = valor.toObject();
    for (auto it = tabelas.begin(); it != tabelas.end(); ++it) {
        // The key must name a declared companion table that is also among the caller's columns;
        // otherwise it counts as unknown, which later refuses the file.
        const TabelaCompanheira* declarada = TabelaCompanheiraDeNome(it.key().toStdString());
        const auto daTabela = declarada ? colunas.find(declarada->tabela) : colunas.end();
        if (daTabela == colunas.end()) {
            leitura.tabelasDesconhecidas << it.key();
            continue;
        }
        if (!it.value().isArray()) {
            leitura.invalidas << it.key();
            continue;
        }
        // operator[] creates the entry even for an empty array, so a table given with no rows is
        // still present in the data read.
        std::vector<LinhaCompanheira>& linhas =
            leitura.dados.tabelas[std::string(declarada->tabela)];
        for (const QJsonValue& item : it.value().toArray()) {
            if (!item.isObject()) {
                // An item that is not an object marks the table invalid, once for each such item.
                leitura.invalidas << it.key();
                continue;
            }
            const QJsonObject objeto = item.toObject();
            LinhaCompanheira linha;
            // Every expected column starts as null, so a column missing from a row reads as null,
            // and only these columns are accepted.
            for (const std::string& coluna : daTabela->second) linha.emplace(coluna, db::Value{});
            for (auto campo = objeto.begin(); campo != objeto.end(); ++campo) {
                const auto destino = linha.find(campo.key().toStdString());
                const QString completo = it.key() + QLatin1Char('.') + campo.key();
                if (destino == linha.end()) {
                    // A column unknown in several rows is reported once, as "TABELA.COLUNA".
                    if (!leitura.colunasDesconhecidas.contains(completo)) {
                        leitura.colunasDesconhecidas << completo;
                    }
                    continue;
                }
                const std::optional<db::Value> lido = valorDoArquivo(campo.value());
                if (!lido) {
                    if (!leitura.invalidas.contains(completo)) leitura.invalidas << completo;
                    continue;
                }
                destino->second = *lido;
            }
            // A row with bad fields is still kept, but its entries in the problem lists refuse the
            // whole file before any row is used.
            linhas.push_back(std::move(linha));
        }
    }
}

}  // namespace

std::optional<QString> GravaArquivoParametros(const QString& caminho, const db::Value& empresa,
                                              const ValoresParametros& valores,
                                              const DadosCompanheiros& companheiros) {
    QJsonObject colunas;
    // Only the record's own columns that belong in the file and have a value in `valores` are
    // written.
    for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
        if (!ColunaDoArquivo(coluna.name)) continue;
        const auto valor = valores.find(coluna.name);
        if (valor == valores.end()) continue;
        colunas.insert(
            QString::fromUtf8(coluna.name.data(), static_cast<qsizetype>(coluna.name.size())),
            valorJson(coluna.name, valor->second));
    }
    // The observation is written only when the companion data has it, as null when it has no text.
    if (companheiros.temObservacao) {
        colunas.insert(QString::fromUtf8(kColunaObservacao.data(),
                                         static_cast<qsizetype>(kColunaObservacao.size())),
                       companheiros.observacao
                           ? QJsonValue(QString::fromStdString(*companheiros.observacao))
                           : QJsonValue(QJsonValue::Null));
    }
    QJsonObject raiz;
    raiz.insert(QStringLiteral("formato"), QString::fromUtf8(kFormatoArquivo));
    raiz.insert(QStringLiteral("versao"), kVersaoArquivo);
    raiz.insert(QStringLiteral("empresa"), static_cast<qint64>(empresa.toInt()));
    raiz.insert(QStringLiteral("colunas"), colunas);
    raiz.insert(QStringLiteral("tabelas"), tabelasDoArquivo(companheiros));
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) ||
        arquivo.write(QJsonDocument(raiz).toJson(QJsonDocument::Indented)) < 0 ||
        !arquivo.commit()) {
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
            .arg(nome(caminho), arquivo.errorString());
    }
    return std::nullopt;
}

LeituraArquivo LeArquivoParametros(const QString& caminho, const ColunasCompanheiras& tabelas) {
    LeituraArquivo leitura;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        leitura.recusa = QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.")
                             .arg(nome(caminho), arquivo.errorString());
        return leitura;
    }
    QJsonParseError erro;
    // documento.object() gives an empty object when the root is not one, so the checks below can
    // read raiz in every case.
    const QJsonDocument documento = QJsonDocument::fromJson(arquivo.readAll(), &erro);
    const QJsonObject raiz = documento.object();
    // Parse errors, a non-object root, a wrong format marker, "colunas" not being an object, or a
    // non-numeric "versao" all refuse the file.
    if (erro.error != QJsonParseError::NoError || !documento.isObject() ||
        raiz.value(QStringLiteral("formato")).toString() != QString::fromUtf8(kFormatoArquivo) ||
        !raiz.value(QStringLiteral("colunas")).isObject() ||
        !raiz.value(QStringLiteral("versao")).isDouble()) {
        leitura.recusa = QStringLiteral(
                             "O arquivo \"%1\" não é um arquivo de parâmetros do módulo de "
                             "vendas.")
                             .arg(nome(caminho)) +
                         QString::fromUtf8(kNada);
        return leitura;
    }
    const int versao = raiz.value(QStringLiteral("versao")).toInt();
    // Only newer versions are refused; older or equal versions are read with the current rules.
    if (versao > kVersaoArquivo) {
        leitura.recusa = QStringLiteral(
                             "O arquivo \"%1\" está no formato %2, mais novo que o formato %3 "
                             "que este sistema lê. Atualize o sistema antes de importá-lo.")
                             .arg(nome(caminho))
                             .arg(versao)
                             .arg(kVersaoArquivo) +
                         QString::fromUtf8(kNada);
        return leitura;
    }
    const QJsonObject colunas = raiz.value(QStringLiteral("colunas")).toObject();
    QStringList desconhecidas;
    QStringList invalidas;
    ArquivoParametros lido;
    // A missing "empresa", or one that is not an integer, reads as 0.
    lido.empresa =
        db::Value(static_cast<std::int64_t>(raiz.value(QStringLiteral("empresa")).toInteger()));
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        const std::string coluna = it.key().toStdString();
        if (coluna == kColunaObservacao) {
            // The observation accepts only a string or null; a null goes through toString() as
            // empty text.
            if (!it.value().isNull() && !it.value().isString()) {
                invalidas.append(it.key());
                continue;
            }
            lido.companheiros.temObservacao = true;
            lido.companheiros.observacao =
                TextoDoLog(db::Value(it.value().toString().toStdString()));
            continue;
        }
        // A name with no column type is not a column of the record and counts as unknown.
        if (!TipoDaColuna(coluna)) {
            desconhecidas.append(it.key());
            continue;
        }
        const auto texto = textoDoArquivo(coluna, it.value());
        if (!texto) {
            invalidas.append(it.key());
            continue;
        }
        // The company, the jobs and the secrets of the record stay as they are.
        if (ColunaDoArquivo(coluna)) lido.valores.emplace(coluna, *texto);
    }
    LeituraTabelas linhas;
    leTabelas(raiz.value(QStringLiteral("tabelas")), tabelas, linhas);
    // Unknown tables are checked first, then unknown columns (own and companion together), then
    // invalid values; the first non-empty list gives the refusal.
    if (!linhas.tabelasDesconhecidas.isEmpty()) {
        leitura.recusa =
            QStringLiteral("O arquivo \"%1\" traz tabelas que este sistema não conhece: %2.")
                .arg(nome(caminho), linhas.tabelasDesconhecidas.join(QStringLiteral(", "))) +
            QString::fromUtf8(kNada);
        return leitura;
    }
    desconhecidas << linhas.colunasDesconhecidas;
    invalidas << linhas.invalidas;
    if (!desconhecidas.isEmpty()) {
        leitura.recusa =
            QStringLiteral("O arquivo \"%1\" traz colunas que este sistema não conhece: %2.")
                .arg(nome(caminho), desconhecidas.join(QStringLiteral(", "))) +
            QString::fromUtf8(kNada);
        return leitura;
    }
    if (!invalidas.isEmpty()) {
        leitura.recusa =
            QStringLiteral("O arquivo \"%1\" traz valores que não cabem nas suas colunas: %2.")
                .arg(nome(caminho), invalidas.join(QStringLiteral(", "))) +
            QString::fromUtf8(kNada);
        return leitura;
    }
    // Rows and values reach the result only after every check has passed.
    lido.companheiros.tabelas = std::move(linhas.dados.tabelas);
    leitura.arquivo = std::move(lido);
    return leitura;
}

}  // namespace korva::parametros
