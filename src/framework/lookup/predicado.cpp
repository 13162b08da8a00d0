#include "framework/lookup/predicado.h"

#include "db/db_errors.h"

namespace korva::framework {

namespace {

struct Comparacao {
    const char* legenda;
    const char* operador;
    const char* antes;   // wildcard before the value
    const char* depois;  // wildcard after it
};

constexpr Comparacao kComparacoes[] = {
    {"Iniciado", "LIKE", "", "%"},
    {"Finalizado", "LIKE", "%", ""},
    {"Contendo", "LIKE", "%", "%"},
    {"=", "=", "", ""},
    {"<", "<", "", ""},
    {"<=", "<=", "", ""},
    {">", ">", "", ""},
    {">=", ">=", "", ""},
    {"<>", "<>", "", ""},
};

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
        // A '%' or '_' the user types keeps its wildcard meaning in the LIKE forms, as
        // ERP users search; being bound, it can never change the statement.
        result.valor = QString::fromUtf8(c.antes) + trimmed + QString::fromUtf8(c.depois);
        return result;
    }
    throw db::DataSetError("Operador de pesquisa inválido: " + operador.toStdString());
}

}  // namespace korva::framework
