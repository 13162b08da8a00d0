#pragma once

// The comparisons of the lookup dialog and the condition each one builds. The typed value
// always travels as a bound text parameter, never inside the SQL text.

#include <QString>
#include <QStringList>
#include <string>

namespace korva::framework {

struct Predicado {
    std::string sql;  // e.g. "LIKE :PESQUISA" or "= :PESQUISA"
    QString valor;    // the parameter's value, wildcards added for the LIKE forms
};

// "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>".
const QStringList& Comparacoes();

// `operador` is a caption of Comparacoes(); `valor` is trimmed of blanks and, in the LIKE
// forms, wrapped in the comparison's percent signs. An unknown comparison is a DataSetError.
Predicado MontaPredicado(const QString& operador, const QString& valor,
                         const std::string& parametro);

}  // namespace korva::framework
