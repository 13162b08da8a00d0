#include "framework/lookup/predicado.h"

#include "db/db_errors.h"

namespace korva::framework {

namespace {

struct Comparacao {
    const char* legenda;
    const char* operador;
    bool like;
    const char* antes;   // wildcard before the value
    const char* depois;  // wildcard after it
};

constexpr Comparacao kComparacoes[] = {
    {"Iniciado", "LIKE", true, "", "%"},
    {"Finalizado", "LIKE", true, "%", ""},
    {"Contendo", "LIKE", true, "%", "%"},
    {"=", "=", false, "", ""},
    {"<", "<", false, "", ""},
    {"<=", "<=", false, "", ""},
    {">", ">", false, "", ""},
    {">=", ">=", false, "", ""},
    {"<>", "<>", false, "", ""},
};

QString escapaCuringas(const QString& value) {
    QString escaped;
    for (QChar c : value) {
        if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

const QStringList& Comparacoes() {
    static const QStringList list = [] {
        QStringList captions;
        for (const Comparacao& c : kComparacoes) captions << QString::fromUtf8(c.legenda);
        return captions;
    }();
    return list;
}

Predicado MontaPredicado(const QString& operador, const QString& valor,
                         const std::string& parametro) {
    const QString trimmed = valor.trimmed();
    for (const Comparacao& c : kComparacoes) {
        if (operador != QString::fromUtf8(c.legenda)) continue;
        Predicado result;
        result.sql = std::string(c.operador) + " :" + parametro;
        if (c.like) {
            result.sql += " ESCAPE '\\'";
            result.valor =
                QString::fromUtf8(c.antes) + escapaCuringas(trimmed) + QString::fromUtf8(c.depois);
        } else {
            result.valor = trimmed;
        }
        return result;
    }
    throw db::DataSetError("Operador de pesquisa inválido: " + operador.toStdString());
}

}  // namespace korva::framework
