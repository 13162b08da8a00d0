// The shared routines that ask the database: each builds a Query of its own on the main
// connection, so it leaves the caller's open datasets untouched and is released on every
// path out, failures included.

#include <initializer_list>

#include "db/query.h"
#include "framework/message_box.h"
#include "module/global_library.h"
#include "module/module_error.h"
#include "module/routines.h"
#include "module/sql_identifier.h"

namespace korva::module {
namespace {

// Holds a Query on the main connection that lives exactly as long as the Lookup, so the statement
// goes away when the routine returns or throws. The constructor adds each given piece as one line
// of the statement text, in the order given; RecusaCategoriaPedido passes three pieces that
// together form one statement.
struct Lookup {
    db::Query query{&conexaoPrincipal()};

    explicit Lookup(std::initializer_list<std::string_view> lines) {
        query.SQL().BeginUpdate();
        for (auto line : lines) query.SQL().Add(std::string(line));
        query.SQL().EndUpdate();
    }
};

// Strips every character with code 32 or below (space, tab, CR, LF and other control characters)
// from both ends and leaves the middle alone. For example, "  SEQ_PEDIDO\n" gives "SEQ_PEDIDO",
// and an all-blank text gives an empty view.
std::string_view trimBlanks(std::string_view text) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string RetornaUsuario() {
    // The quoted alias fixes the column's name as exactly USER, which is the name FieldByName
    // looks up below.
    Lookup lookup{R"(select user "USER" from dual)"};
    lookup.query.Open();
    return lookup.query.FieldByName("USER").AsString();
}

std::optional<std::string> RetornaCampo(std::string_view table, std::string_view resultColumn,
                                        std::string_view keyColumn, const db::Value& key,
                                        std::string_view condition) {
    // All three checks run before any text is built, so a refused name throws ModuleError and no
    // statement is ever prepared.
    requireTableList(table);
    requireResultColumn(resultColumn);
    requirePlainIdentifier(keyColumn, "coluna");

    db::Query query(&conexaoPrincipal());
    query.SQL().BeginUpdate();
    query.SQL().Add("SELECT " + std::string(resultColumn) + " FROM " + std::string(table) +
                    " WHERE " + std::string(keyColumn) + " = :1");
    // The condition goes on its own line inside parentheses, so an OR in it cannot widen the key
    // match. For example, "A = 1 OR B = 2" gives WHERE key = :1 AND (A = 1 OR B = 2).
    if (!condition.empty()) query.SQL().Add("AND (" + std::string(condition) + ")");
    query.SQL().EndUpdate();
    query.ParamByName("1").SetValue(key);
    query.Open();
    // When several rows match, only the first column of the row returned first is used; the rest
    // are ignored.
    if (query.IsEmpty()) return std::nullopt;
    return query.FieldAt(0).AsString();
}

db::Value RetornaConfig(std::string_view column) {
    requirePlainIdentifier(column, "coluna");
    // The statement has no WHERE, so the value comes from whichever row the query returns first.
    // An empty table gives a default-constructed Value.
    Lookup lookup{"SELECT " + std::string(column) + " FROM KORVA.CONFIG_KORVA"};
    lookup.query.Open();
    if (lookup.query.IsEmpty()) return {};
    return lookup.query.FieldAt(0).AsVariant();
}

std::int64_t RetornaEmpresa() {
    Lookup lookup{"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"};
    lookup.query.Open();
    return lookup.query.FieldByName("EMPRESA").AsInteger();
}

double RetornaSequencia(std::string_view sequenceName) {
    // The name is trimmed before the check and before the message. For example, " SEQ_A " is asked
    // for as SEQ_A.
    const std::string name(trimBlanks(sequenceName));
    try {
        requirePlainIdentifier(name, "sequência");
        Lookup lookup{"SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL"};
        lookup.query.Open();
        return lookup.query.FieldByName("SEQUENCIAL").AsFloat();
    } catch (...) {
        throw ModuleError("Sequence " + name + " não existe!");
    }
}

db::DateTime RetornaDataServidor() {
    // The quoted alias keeps the mixed case "Data", so the FieldByName lookup below matches it
    // exactly.
    Lookup lookup{R"(SELECT SYSDATE "Data" FROM DUAL)"};
    lookup.query.Open();
    return lookup.query.FieldByName("Data").AsDateTime();
}

std::optional<Recusa> RecusaCategoriaPedido(double categoryId) {
    // Category 0 is accepted without asking the database.
    if (categoryId == 0) return std::nullopt;

    Lookup lookup{" Select Ativa ", "   from korva_ven.categoria_pedido ",
                  "  where sequencial_categoria_pedido = :sequencial_categoria_pedido"};
    lookup.query.ParamByName("sequencial_categoria_pedido").SetAsFloat(categoryId);
    lookup.query.Open();
    // A missing row refuses with a warning, while an Ativa of 0 refuses with an error; any other
    // Ativa value is accepted.
    if (lookup.query.IsEmpty()) {
        return Recusa{Recusa::Tipo::Aviso, "Categoria não cadastrada!", "Atenção"};
    }
    if (lookup.query.FieldByName("Ativa").AsInteger() == 0) {
        return Recusa{Recusa::Tipo::Erro, "Atenção! Esta categoria está desativada!", "Atenção"};
    }
    return std::nullopt;
}

bool CategoriaPedidoAtiva(double categoryId) {
    // The statement is released before the user is asked to read anything.
    const std::optional<Recusa> recusa = RecusaCategoriaPedido(categoryId);
    if (!recusa) return true;
    const QString texto = QString::fromStdString(recusa->texto);
    const QString titulo = QString::fromStdString(recusa->titulo);
    if (recusa->tipo == Recusa::Tipo::Erro) {
        framework::MensagemErro(texto, titulo);
    } else {
        framework::MensagemAviso(texto, titulo);
    }
    return false;
}

std::int64_t EntidadeAtiva(double entityId) {
    // Runs the same check on the main connection.
    return EntidadeAtiva(conexaoPrincipal(), entityId);
}

std::int64_t EntidadeAtiva(db::Connection& connection, double entityId) {
    // Runs on the caller's connection instead of a Lookup, so inside a save it reads what that
    // save's own transaction sees.
    db::Query query(&connection);
    query.SetSQLText(
        " select ativa \n   from korva_ven.entidade \n  where id_entidade = :id_entidade ");
    query.ParamByName("id_entidade").SetAsFloat(entityId);
    query.Open();
    // A missing entity reads as 0, the same answer as an inactive one.
    if (query.IsEmpty()) return 0;
    return query.FieldByName("ativa").AsInteger();
}

double LayoutExpAtivo(double layoutId) {
    return LayoutExpAtivo(conexaoPrincipal(), layoutId);
}

double LayoutExpAtivo(db::Connection& connection, double layoutId) {
    // Uses the caller's connection for the same reason as EntidadeAtiva. A missing layout gives 0,
    // and the flag comes back as a double.
    db::Query query(&connection);
    query.SetSQLText("SELECT ativo FROM korva_ven.layout_exp WHERE id_layout_exp = :id_layout_exp");
    query.ParamByName("id_layout_exp").SetAsFloat(layoutId);
    query.Open();
    if (query.IsEmpty()) return 0;
    return query.FieldByName("ativo").AsFloat();
}

}  // namespace korva::module
