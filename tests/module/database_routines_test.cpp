// The shared routines that ask the database, on a demo database of their own per test.

#include <gtest/gtest.h>

#include <QMessageBox>

#include "db/db_errors.h"
#include "db/query.h"
#include "demo_install.h"
#include "module/global_library.h"
#include "module/module_error.h"
#include "module/routines.h"
#include "plugin/module_instance.h"
#include "ui_helpers.h"

using korva::db::Value;
using korva::module::ModuleError;
using namespace korva::module;

namespace {

// install is declared before module, so the demo database exists before the module connects and
// outlives the module on destruction.
class DatabaseRoutinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Connects with default company 1. The inserts below and every routine under test go
        // through conexaoPrincipal, so this must come first.
        module.DBSyncXE(install.Settings("1").c_str());
        auto& c = conexaoPrincipal();
        // The two categories differ only in ATIVA: 9001 is active and 9002 inactive. The
        // CategoriaPedidoAtiva tests and the extra-condition cases of RetornaCampo rely on this
        // pair.
        c.ExecSQL(
            "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_CATEGORIA, DESCRICAO, OPERACAO, ATIVA, CODIGO_EMPRESA) VALUES "
            "(9001, 9001, 'Categoria ativa de teste', 'V', 1, 1)");
        c.ExecSQL(
            "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, "
            "CODIGO_CATEGORIA, DESCRICAO, OPERACAO, ATIVA, CODIGO_EMPRESA) VALUES "
            "(9002, 9002, 'Categoria inativa de teste', 'V', 0, 1)");
        // A row with a text key, for the text-key lookup.
        c.ExecSQL(
            "INSERT INTO KORVA_VEN.CONDICAO_DESCONTO (CODIGO_CONDICAO_DESCONTO, DESCRICAO) "
            "VALUES ('Z', 'Desconto de teste')");
        // TARA 12.5 is expected back as the text "12,5", which checks the module's number
        // formatting.
        c.ExecSQL(
            "INSERT INTO KORVA_PCP.PALLET (ID_PALLET, CODIGO_PALLET, DESCRICAO, TARA, ATIVO) "
            "VALUES (9001, 9001, 'Pallet de teste', 12.5, 1)");
    }
    // LibExit releases the module's session before the fixture's members are destroyed.
    void TearDown() override { module.LibExit(); }

    DemoInstall install;
    Module module;
};

TEST_F(DatabaseRoutinesTest, RetornaUsuarioNamesTheSessionUser) {
    EXPECT_EQ(RetornaUsuario(), "ADMIN");
}

TEST_F(DatabaseRoutinesTest, RetornaCampoWithANumberKey) {
    EXPECT_EQ(RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                           Value(9001)),
              "Categoria ativa de teste");
    // The same row is found with a floating key equal to a whole number.
    EXPECT_EQ(RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                           Value(9001.0)),
              "Categoria ativa de teste");
}

TEST_F(DatabaseRoutinesTest, RetornaCampoWithATextKey) {
    EXPECT_EQ(RetornaCampo("KORVA_VEN.CONDICAO_DESCONTO", "DESCRICAO", "CODIGO_CONDICAO_DESCONTO",
                           Value("Z")),
              "Desconto de teste");
}

// RetornaCampo answers with text, formatting a numeric column with a decimal comma: 12.5 becomes
// "12,5".
TEST_F(DatabaseRoutinesTest, RetornaCampoGivesANumberInTheModulesFormatting) {
    EXPECT_EQ(RetornaCampo("KORVA_PCP.PALLET", "TARA", "ID_PALLET", Value(9001)), "12,5");
}

TEST_F(DatabaseRoutinesTest, RetornaCampoIsNullWhenNoRowMatches) {
    EXPECT_EQ(RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                           Value(987654)),
              std::nullopt);
    // The extra condition narrows the row away.
    EXPECT_EQ(RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                           Value(9001), "ATIVA = 0"),
              std::nullopt);
    // With "ATIVA = 0" added, 9001 no longer matches but 9002 does, so the extra text acts as a
    // further condition next to the key.
    EXPECT_EQ(RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO",
                           Value(9002), "ATIVA = 0"),
              "Categoria inativa de teste");
}

TEST_F(DatabaseRoutinesTest, RetornaCampoOnAMissingTableFailsWithTheDatabasesError) {
    try {
        RetornaCampo("KORVA_VEN.NAO_EXISTE", "DESCRICAO", "ID", Value(1));
        ADD_FAILURE() << "a tabela inexistente foi aceita";
    } catch (const korva::db::DatabaseError& e) {
        // The database's own error text reaches the caller unchanged inside a DatabaseError.
        EXPECT_STREQ(e.what(), "ORA-00942: a tabela ou view não existe");
    }
}

// The fixed forms later screens pass: tables with aliases, and an expression as the result.
TEST_F(DatabaseRoutinesTest, RetornaCampoTakesAliasesAndAParenthesisedResult) {
    conexaoPrincipal().ExecSQL(
        "INSERT INTO KORVA.MODELO_DOCUMENTO (ID_MODELO_DOCUMENTO, NOME, DESCRICAO, ATIVO) "
        "VALUES (9001, 'Modelo de teste', 'Descrição do modelo', 1)");
    // An alias after the table name is accepted and may qualify both the result and the key
    // column.
    EXPECT_EQ(RetornaCampo("KORVA.MODELO_DOCUMENTO MD", "MD.NOME", "MD.ID_MODELO_DOCUMENTO",
                           Value(9001)),
              "Modelo de teste");
    // Carrier 2 belongs to the active entity 2; the join condition comes from the caller.
    EXPECT_EQ(RetornaCampo("KORVA_VEN.ENTIDADE E, KORVA_VEN.TRANSPORTADORA TR", "E.ATIVA",
                           "TR.SEQUENCIAL_TRANSPORTADORA", Value(2), "E.ID_ENTIDADE = TR.ID_ENTIDADE"),
              "1");
    // A result wrapped in one pair of parentheses is accepted as an expression.
    EXPECT_EQ(RetornaCampo("KORVA_VEN.CATEGORIA_PEDIDO", "(DESCRICAO)",
                           "SEQUENCIAL_CATEGORIA_PEDIDO", Value(9001)),
              "Categoria ativa de teste");
    // The key stays a bound value: a quote in it is searched for, never run.
    EXPECT_EQ(RetornaCampo("KORVA.MODELO_DOCUMENTO MD", "(MD.NOME)", "MD.NOME",
                           Value("x' OR '1'='1")),
              std::nullopt);
}

// One table, result and key triple that RetornaCampo must refuse with a ModuleError.
struct NameCase {
    const char* table;
    const char* result;
    const char* key;
};

// Lets gtest print each case readably in test names and failure output.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.table << "." << c.result << " by " << c.key;
}

class RefusedNameTest : public DatabaseRoutinesTest,
                        public ::testing::WithParamInterface<NameCase> {};

TEST_P(RefusedNameTest, ANameThatIsNotAFixedNameIsRefused) {
    const auto& c = GetParam();
    try {
        RetornaCampo(c.table, c.result, c.key, Value(1));
        ADD_FAILURE() << "aceito: " << c.table << " / " << c.result << " / " << c.key;
    } catch (const ModuleError& e) {
        // rfind from position 0 tests a prefix, so the message must start with "Nome de".
        EXPECT_EQ(std::string(e.what()).rfind("Nome de ", 0), 0u) << e.what();
    }
}

// Each case breaks one form: a quote, a qualified or second alias, a semicolon, a trailing comma
// or comment marker, quoted text or identifiers, a bind marker, extra or empty parentheses, more
// SQL after the result, an expression as key, an empty result, a leading digit, or a quoted
// schema.
INSTANTIATE_TEST_SUITE_P(
    Names, RefusedNameTest,
    ::testing::Values(NameCase{"KORVA_VEN.CATEGORIA_PEDIDO'", "DESCRICAO", "ATIVA"},
                      NameCase{"KORVA_VEN.CATEGORIA_PEDIDO X.Y", "DESCRICAO", "ATIVA"},
                      NameCase{"KORVA_VEN.CATEGORIA_PEDIDO X Y", "DESCRICAO", "ATIVA"},
                      NameCase{"KORVA_VEN.CATEGORIA_PEDIDO;", "DESCRICAO", "ATIVA"},
                      NameCase{"KORVA_VEN.A A,", "DESCRICAO", "ATIVA"},
                      NameCase{"KORVA_VEN.A A--", "DESCRICAO", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "(DESCRICAO); DELETE FROM X", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "(DESCRICAO -- x)", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "(DESCRICAO /* x */)", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "('x')", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "(\"X\")", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "(:1)", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "(A) B (C)", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "(A))", "ATIVA"},
                      NameCase{"KORVA_VEN.A", "()", "ATIVA"},
                      NameCase{"KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO FROM DUAL--", "ATIVA"},
                      NameCase{"KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "1=1 OR ATIVA"},
                      NameCase{"KORVA_VEN.CATEGORIA_PEDIDO", "", "ATIVA"},
                      NameCase{"9TABELA", "DESCRICAO", "ATIVA"},
                      NameCase{"\"KORVA_VEN\".X", "DESCRICAO", "ATIVA"}));

TEST_F(DatabaseRoutinesTest, RetornaConfigGivesTheColumnWithItsTypeAndRefusesOtherText) {
    const Value value = RetornaConfig("UTILIZA_ICMS_ST_ANTECIPADO");
    // RetornaConfig keeps the column's type, so this setting comes back as an integer Value. A
    // column name followed by more SQL raises ModuleError.
    EXPECT_TRUE(value.isInteger()) << value.toText();
    EXPECT_THROW(RetornaConfig("UTILIZA_ICMS_ST_ANTECIPADO FROM DUAL"), ModuleError);
}

TEST_F(DatabaseRoutinesTest, RetornaSequenciaDrawsFromTheTrimmedName) {
    // Surrounding spaces are trimmed before the sequence is drawn. Each draw advances the
    // sequence, so the second value is larger.
    const double first = RetornaSequencia("  KORVA_VEN.SEQ_PARAMETROS_FORNECEDOR_UF  ");
    const double second = RetornaSequencia("KORVA_VEN.SEQ_PARAMETROS_FORNECEDOR_UF");
    EXPECT_GT(second, first);
}

TEST_F(DatabaseRoutinesTest, RetornaSequenciaFailureNamesTheTrimmedSequence) {
    // A missing sequence padded with spaces and a name containing a quote. Both must fail with a
    // message that names the trimmed sequence, with the quote kept as written.
    for (const char* name : {"  KORVA_VEN.SEQ_NAO_EXISTE ", "SEQ'X"}) {
        try {
            RetornaSequencia(name);
            ADD_FAILURE() << name;
        } catch (const std::exception& e) {
            // Only the second name contains a quote, so that is how the expected text is chosen
            // for each case.
            const std::string trimmed = std::string(name).find('\'') != std::string::npos
                                            ? "SEQ'X"
                                            : "KORVA_VEN.SEQ_NAO_EXISTE";
            EXPECT_EQ(std::string(e.what()), "Sequence " + trimmed + " não existe!");
        }
    }
}

TEST_F(DatabaseRoutinesTest, RetornaDataServidorIsTheServersClock) {
    const auto server = RetornaDataServidor();
    // The server's time and the local time, compared as serial values, must differ by less than
    // 1.0/24.
    EXPECT_LT(std::abs(server.serial - korva::db::DateTime::now().serial), 1.0 / 24);
}

TEST_F(DatabaseRoutinesTest, EntidadeAtivaAndLayoutExpAtivoAreZeroWhenMissing) {
    // Unknown ids give 0 rather than an error. After the rows are inserted, the same calls return
    // their active flag.
    EXPECT_EQ(EntidadeAtiva(987654), 0);
    EXPECT_EQ(LayoutExpAtivo(987654), 0.0);
    conexaoPrincipal().ExecSQL(
        "INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, TIPO, ARQUIVO, ATIVO) "
        "VALUES (9001, 'Layout de teste', 'TXT', 'x.txt', 1)");
    EXPECT_EQ(LayoutExpAtivo(9001), 1.0);
    conexaoPrincipal().ExecSQL(
        "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, ATIVA) "
        "VALUES (9001, 9001, 'Entidade de teste', 1)");
    EXPECT_EQ(EntidadeAtiva(9001), 1);
}

TEST_F(DatabaseRoutinesTest, CategoriaPedidoAtivaAcceptsAnActiveCategorySilently) {
    // An active category passes without any message box. The refusing cases follow.
    EXPECT_TRUE(CategoriaPedidoAtiva(9001));
}

// The category id looked up, and the box text and icon expected for it.
struct CategoryBoxCase {
    double id;
    const char* text;
    QMessageBox::Icon icon;
};

void PrintTo(const CategoryBoxCase& c, std::ostream* os) {
    *os << "categoria " << c.id << ": " << c.text;
}

class CategoryBoxTest : public DatabaseRoutinesTest,
                        public ::testing::WithParamInterface<CategoryBoxCase> {};

TEST_P(CategoryBoxTest, RefusesWithItsMessageBox) {
    BoxSeen seen;
    // Records the modal that appears while the call runs, so its title, text, icon and buttons can
    // be checked after the call returns.
    ModalAnswerer answer([&](QWidget& modal) { seen = readAndAccept(modal); });
    EXPECT_FALSE(CategoriaPedidoAtiva(GetParam().id));
    ASSERT_TRUE(seen.isBox);
    EXPECT_EQ(seen.title, "Atenção");
    EXPECT_EQ(seen.text, GetParam().text);
    EXPECT_EQ(seen.icon, GetParam().icon);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

// An unknown id gets a warning. A known but inactive category gets the critical icon and a
// different text.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CategoryBoxTest,
    ::testing::Values(CategoryBoxCase{987654, "Categoria não cadastrada!", QMessageBox::Warning},
                      CategoryBoxCase{9002, "Atenção! Esta categoria está desativada!",
                                      QMessageBox::Critical}));

// No fixture and no module: id 0 must be accepted without any query, since Global_Library is null
// and a query would fail.
TEST(CategoriaPedidoAtiva, ZeroIsAcceptedWithoutTheDatabase) {
    ASSERT_EQ(Global_Library(), nullptr);  // no module loaded: any query would fail
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
}

// ExisteAlteracao over a query of the category table.
class ExisteAlteracaoTest : public DatabaseRoutinesTest {
  protected:
    void SetUp() override {
        DatabaseRoutinesTest::SetUp();
        // The query is built only after the base SetUp has connected, because it runs on the main
        // connection.
        query.emplace(&conexaoPrincipal());
        query->SetSQLText(
            "SELECT SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA FROM KORVA_VEN.CATEGORIA_PEDIDO "
            "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 9001");
        // Cached updates are set before any test opens the query.
        query->SetCachedUpdates(true);
    }
    void TearDown() override {
        // The query is released before the base TearDown calls LibExit, because it uses the
        // module's connection.
        query.reset();
        DatabaseRoutinesTest::TearDown();
    }
    std::optional<korva::db::Query> query;
};

TEST_F(ExisteAlteracaoTest, NoDatasetOrAClosedOneHasNoChanges) {
    EXPECT_FALSE(ExisteAlteracao(nullptr));
    // A null dataset and a query that was never opened both report no change.
    EXPECT_FALSE(ExisteAlteracao(&*query));
}

TEST_F(ExisteAlteracaoTest, AnEditedValueCountsUntilItIsChangedBack) {
    query->Open();
    EXPECT_FALSE(ExisteAlteracao(&*query));
    query->Edit();
    EXPECT_FALSE(ExisteAlteracao(&*query));
    query->FieldByName("DESCRICAO").SetAsString("Outra descrição");
    EXPECT_TRUE(ExisteAlteracao(&*query));
    query->FieldByName("DESCRICAO").SetAsString("Categoria ativa de teste");
    // Writing the original value back clears the change, so fields are compared with their stored
    // values, not merely marked as edited.
    EXPECT_FALSE(ExisteAlteracao(&*query));
    query->FieldByName("ATIVA").SetAsInteger(0);
    EXPECT_TRUE(ExisteAlteracao(&*query));
    query->Cancel();
    EXPECT_FALSE(ExisteAlteracao(&*query));
}

TEST_F(ExisteAlteracaoTest, ANewRecordCountsOnceAFieldHoldsAValue) {
    query->Open();
    query->Append();
    EXPECT_FALSE(ExisteAlteracao(&*query));
    // A freshly appended record counts as changed only once some field holds a value.
    query->FieldByName("ATIVA").SetAsInteger(1);
    EXPECT_TRUE(ExisteAlteracao(&*query));
    query->Cancel();
}

}  // namespace
