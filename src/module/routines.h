#pragma once

// The shared database routines every screen uses to ask the database small questions.
// Each database routine runs one statement on a statement object of its own over the main
// connection and releases it before returning, also when the statement fails, so they may
// be called from inside the event rules of open datasets. Database errors reach the caller
// with the database's own text (RetornaSequencia excepted).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "db/datetime.h"
#include "db/value.h"
#include "framework/record_changes.h"

namespace korva::db {
class Connection;
class Query;
}

namespace korva::module {

// Name of the session's database user.
std::string RetornaUsuario();

// The code-to-description lookup: the first column of the first row of
//   SELECT resultColumn FROM table WHERE keyColumn = :1 [AND (condition)]
// as text (numbers in the module's formatting), or nullopt when no row is found.
// table is a list of plain names with optional aliases ("KORVA_VEN.ENTIDADE E,
// KORVA_VEN.TRANSPORTADORA TR"), resultColumn a plain name or a parenthesised expression
// over fixed names ("(DESCRICAO)"), keyColumn a plain name; anything else (quotes,
// semicolons, comment markers) is refused with ModuleError. condition is SQL text and must come from the caller's
// own code, never from input. The key is bound with its own type.
std::optional<std::string> RetornaCampo(std::string_view table, std::string_view resultColumn,
                                        std::string_view keyColumn, const db::Value& key,
                                        std::string_view condition = {});

// The column of the first row of KORVA.CONFIG_KORVA with its own type; null when the table
// is empty. column must be a plain name.
db::Value RetornaConfig(std::string_view column);

// The company of the database session.
std::int64_t RetornaEmpresa();

// Next value of the sequence (name trimmed). Any failure raises
// "Sequence <name> não existe!" in place of the database's error.
double RetornaSequencia(std::string_view sequenceName);

// The database server's date and time.
db::DateTime RetornaDataServidor();

// True when the dataset's current record holds unsaved changes (the detail form's close
// asks with it too, so it lives with the forms).
using framework::ExisteAlteracao;

// Every occurrence of searched replaced, scanning left to right and resuming after each
// replacement (so a replacement is never scanned again). Case-sensitive. An empty searched
// text changes nothing.
std::string SubstituiTexto(std::string_view text, std::string_view searched,
                           std::string_view replacement);

// Name of the user's workstation, upper case: the remote-desktop client name when it is
// usable, otherwise the computer's name cut to 15 characters.
std::string RetornaEstacao();
// The choice itself, for a given client name (nullopt: not set) and computer name.
std::string escolheEstacao(const std::optional<std::string>& clientName,
                           std::string_view computerName);

// Why a rule refuses a value: the message box it shows (kind, text, caption).
struct Recusa {
    enum class Tipo { Erro, Aviso };
    Tipo tipo;
    std::string texto;
    std::string titulo;
};

// Why the order category may not be used, without telling the user; nullopt when it may
// (0: none chosen, accepted).
std::optional<Recusa> RecusaCategoriaPedido(double categoryId);
// True when the order category may be used. Otherwise shows why in a message box titled
// "Atenção" and returns false.
bool CategoriaPedidoAtiva(double categoryId);

// The entity's active flag; 0 when the entity does not exist.
std::int64_t EntidadeAtiva(double entityId);
// The same on a given connection (a save's own, inside its transaction).
std::int64_t EntidadeAtiva(db::Connection& connection, double entityId);

// The export layout's active flag; 0 when the layout does not exist.
double LayoutExpAtivo(double layoutId);
double LayoutExpAtivo(db::Connection& connection, double layoutId);

// A number typed or looked up as text: "." (thousands) dropped, "," the decimal separator;
// an empty text or one that is not a number gives 0.
double TextoParaNumero(std::string_view text);

}  // namespace korva::module
