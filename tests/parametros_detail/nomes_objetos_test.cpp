// The names of the controls: within the detail screen and within each of its dialogs every
// named widget has a name of its own (a rule, a focus or a test reaches the one control it
// means), and a name the screens' design gives to a control is not taken by another control
// (one bound to a column the design does not give that name).

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "detalhe_fixture.h"
#include "framework/controls/data_aware_control.h"
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/comparar_empresa.h"
#include "parametros/ferramentas/copiar_empresa.h"
#include "parametros/ferramentas/ferramentas_detalhe.h"
#include "parametros/ferramentas/historico_alteracoes.h"
#include "parametros/ferramentas/importar_parametros.h"
#include "parametros/ferramentas/localizar_parametro.h"
#include "parametros/ferramentas/valor_exibido.h"
#include "parametros/pages/comercial_logistica/pagina_expedicao.h"
#include "parametros/pages/comercial_logistica/pagina_pedido.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_estacoes_trabalho_expedicao.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes_horario.h"
#include "parametros/pages/comercial_logistica/pedido_horario_digitacao.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_participa_credito_cobranca.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_acumulo.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_exposicao.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/validacao/verificacao.h"

namespace korva::parametros::testing {
namespace {

// The design's control names, each with the columns its table row names (none when the
// design names the control elsewhere).
using NomesDoDesenho = std::map<std::string, std::set<std::string>>;

NomesDoDesenho leNomesDoDesenho() {
    NomesDoDesenho nomes;
    std::ifstream arquivo(KORVA_NOMES_CONTROLES);
    for (std::string linha; std::getline(arquivo, linha);) {
        if (linha.empty() || linha.front() == '#') continue;
        const auto tab = linha.find('\t');
        std::set<std::string>& colunas = nomes[linha.substr(0, tab)];
        if (tab == std::string::npos) continue;
        std::istringstream lista(linha.substr(tab + 1));
        for (std::string coluna; std::getline(lista, coluna, ',');) colunas.insert(coluna);
    }
    return nomes;
}

// Qt names the parts of its composite widgets itself (viewports, scroll bars' containers, the
// tab widget's bar and stack, the tab bar's scroll buttons).
bool nomeDoQt(const QString& nome) {
    return nome.startsWith(QStringLiteral("qt_")) || nome == QStringLiteral("ScrollLeftButton") ||
           nome == QStringLiteral("ScrollRightButton");
}

// The widgets of each window under `raiz` (the window itself included), by window.
std::map<QWidget*, std::vector<QWidget*>> porJanela(QWidget& raiz) {
    std::map<QWidget*, std::vector<QWidget*>> janelas;
    janelas[raiz.window()].push_back(&raiz);
    for (QWidget* widget : raiz.findChildren<QWidget*>()) {
        janelas[widget->window()].push_back(widget);
    }
    return janelas;
}

std::string descreve(QWidget* janela) {
    return janela->objectName().isEmpty() ? std::string(janela->metaObject()->className())
                                          : janela->objectName().toStdString();
}

class NomesObjetosTest : public DetalheTest {
  protected:
    // Every window of `raiz`: no two named widgets share a name; a name of the design is on a
    // control bound to one of the columns the design gives it.
    void confere(QWidget& raiz) {
        for (const auto& [janela, widgets] : porJanela(raiz)) {
            ++janelas_;
            std::map<QString, int> vezes;
            for (QWidget* widget : widgets) {
                const QString nome = widget->objectName();
                if (nome.isEmpty() || nomeDoQt(nome)) continue;
                ++vezes[nome];
                confereDesenho(*janela, *widget);
            }
            for (const auto& [nome, n] : vezes) {
                EXPECT_EQ(n, 1) << descreve(janela) << ": " << nome.toStdString() << " names " << n
                                << " widgets";
            }
        }
    }

    void confereDesenho(QWidget& janela, QWidget& widget) {
        const auto achado = desenho_.find(widget.objectName().toStdString());
        if (achado == desenho_.end() || achado->second.empty()) return;
        framework::DataAwareControl* ligado = framework::DataAwareControl::Of(&widget);
        if (!ligado || ligado->DataField().empty()) return;
        EXPECT_EQ(achado->second.count(ligado->DataField()), 1u)
            << descreve(&janela) << ": " << achado->first << " is bound to " << ligado->DataField()
            << ", a column the design does not give that name";
    }

    NomesDoDesenho desenho_ = leNomesDoDesenho();
    int janelas_ = 0;
};

TEST_F(NomesObjetosTest, TheDesignsNamesAreRead) {
    ASSERT_GT(desenho_.size(), 400u) << KORVA_NOMES_CONTROLES;
    EXPECT_EQ(desenho_.at("DBCheckBox16").size(), 0u);
    EXPECT_EQ(desenho_.at("DBCheckBox17"), std::set<std::string>{"UTILIZA_FRETE_PEDIDO"});
}

// The screen with its pages and the sub-dialogs it holds, then each dialog it opens on demand.
TEST_F(NomesObjetosTest, EveryWindowNamesEachWidgetOnce) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    confere(tela);
    EXPECT_GT(janelas_, 2) << "the screen and its sub-dialogs";

    db::Connection& conexao = *tela.Registro().GetConnection();
    const CatalogoParametros catalogo = tela.Ferramentas->Catalogo();
    ExibicaoValores exibicao(catalogo);
    const std::vector<std::function<std::unique_ptr<QWidget>()>> dialogos = {
        [&] { return std::make_unique<TF_ParametrosVendaDetalheExcecoes>(tela, &tela); },
        [&] {
            return std::make_unique<TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao>(
                tela, TipoEstacaoExpedicao::Caixaria, &tela);
        },
        [&] {
            return std::make_unique<TF_ParametrosVendaDetalheExcecoesHorario>(
                &tela, tela.paginaPedido->HorarioDigitacao->Q_ExcecoesUsuarioPedidos->Fonte,
                tela.Pesquisa());
        },
        [&] {
            return std::make_unique<TF_ParametrosVendaDetalheParticipaCreditoCobranca>(conexao,
                                                                                       true, &tela);
        },
        [&] {
            return std::make_unique<TF_ParametrosVendaDetalheReprocessarMaiorAcumulo>(
                conexao, tela.Pesquisa(), true, &tela);
        },
        [&] {
            return std::make_unique<TF_ParametrosVendaDetalheReprocessarMaiorExposicao>(
                conexao, tela.Pesquisa(), true, &tela);
        },
        [&] {
            return std::make_unique<validacao::TF_VerificaRegras>(std::vector<validacao::Falha>{},
                                                                  &tela);
        },
        [&] { return std::make_unique<TF_LocalizarParametro>(catalogo, &tela); },
        [&] {
            return std::make_unique<TF_HistoricoAlteracoes>(std::vector<AlteracaoRegistrada>{},
                                                            &tela);
        },
        [&] {
            return std::make_unique<TF_CompararEmpresa>(
                conexao, EmpresasComParametros(conexao, db::Value(1)), ValoresParametros{},
                catalogo, exibicao, &tela);
        },
        [&] {
            return std::make_unique<TF_CopiarEmpresa>(EmpresasComParametros(conexao, db::Value(1)),
                                                      &tela);
        },
        [&] {
            return std::make_unique<TF_ImportarParametros>(
                QStringLiteral("arquivo.json"), std::vector<Diferenca>{},
                std::vector<DiferencaCompanheira>{}, catalogo, exibicao, &tela);
        },
    };
    for (const auto& cria : dialogos) {
        std::unique_ptr<QWidget> dialogo = cria();
        SCOPED_TRACE(dialogo->metaObject()->className());
        const int antes = janelas_;
        confere(*dialogo);
        EXPECT_GT(janelas_, antes);
    }
}

}  // namespace
}  // namespace korva::parametros::testing
