// The rule table evaluated without its effects: failures are found with their messages, the
// values completions would write are computed, and nothing is written or shown.

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "parametros/validacao/interpretador.h"
#include "parametros/validacao/regras.h"

namespace korva::parametros::testing {
namespace {

// Groups the evaluation tests on DetalheTest's fixture and adds nothing of its own.
class AvaliacaoTest : public DetalheTest {};

TEST_F(AvaliacaoTest, TheTableIsEvaluatedWithoutWritingOrAsking) {
    // Company 1 is opened and its record edited directly. The limit is switched on with no day
    // count and the cancellation instruction is cleared, which are what the expected stops rely
    // on. HR_EXECUCAO_MAIOR_ACUMULO is cleared so that there is something for a completion to
    // fill.
    abreAlteracao(1);
    db::Query& registro = lista_->MainTable;
    registro.FieldByName("LIMITA_DATA_ROMANEIO").SetAsInteger(1);
    registro.FieldByName("DIAS_DATA_ROMANEIO").Clear();
    registro.FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO").Clear();
    registro.FieldByName("HR_EXECUCAO_MAIOR_ACUMULO").Clear();
    const validacao::Contexto contexto(registro, *lista_);

    // Built before any rule runs, so every box the evaluation might show would be recorded; the
    // empty list at the end proves none was.
    Caixas caixas;
    std::vector<std::string> falhas;
    std::vector<std::string> completadas;
    for (const validacao::Regra& regra : validacao::RegrasGerais()) {
        // Only the rule ids are kept, in table order, so the expected list below depends on the
        // order of RegrasGerais().
        if (auto falha = validacao::Avalia(regra, contexto)) falhas.push_back(regra.id);
        // Escritas yields the pairs a rule would write without writing them. coluna is turned into
        // std::string so the comparison is by text, not by pointer.
        for (const auto& [coluna, valor] : validacao::Escritas(regra, contexto)) {
            if (std::string(coluna) == "HR_EXECUCAO_MAIOR_ACUMULO") {
                completadas.push_back(regra.id);
                EXPECT_EQ(valor.toInt(), 0);
            }
        }
    }
    EXPECT_EQ(falhas, (std::vector<std::string>{"V1", "V10"}));
    EXPECT_EQ(completadas, (std::vector<std::string>{"V2"}));
    // Still null after the loop: Escritas computed 0 but left the record untouched.
    EXPECT_TRUE(registro.FieldByName("HR_EXECUCAO_MAIOR_ACUMULO").IsNull());
    EXPECT_TRUE(caixas.vistas().empty());
}

}  // namespace
}  // namespace korva::parametros::testing
