// The pictures of the screens: every screen and page is written as a readable PNG.

#include "parametros/capturas_tela.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "detalhe_fixture.h"

namespace korva::parametros::testing {
namespace {

class CapturasTelaTest : public DetalheTest {};

TEST_F(CapturasTelaTest, TheListEveryDetailPageAndTheLookupArePictured) {
    // KORVA_CAPTURAS keeps the pictures somewhere they can be looked at.
    const char* destino = std::getenv("KORVA_CAPTURAS");
    const std::filesystem::path pasta = destino ? destino : (pasta_ / "capturas");
    const auto arquivos = renderScreenshots(pasta);
    // The list, twelve pages, two more sub-pages of the general page, nine more of the orders
    // page, nine inner pages of the freight page, three more views of the expedition grid, two
    // more reception sub-pages, four more credit sub-pages, two more views of the billing grid,
    // nine more billing sub-pages, two more NF-e pages and the freight modalities, nine inner
    // pages of the integration page with its routing layouts 3 and 4 and the Trafegus
    // monitoring, the lookup, ten sub-dialogs and the five dialogs of the tools (the copy with
    // and without its lists, the import at its parameters and at its lists' rows).
    ASSERT_EQ(arquivos.size(), 86u);
    for (const auto& arquivo : arquivos) {
        QImage imagem(QString::fromStdString(arquivo.string()));
        EXPECT_FALSE(imagem.isNull()) << arquivo;
        EXPECT_GT(imagem.width(), 300) << arquivo;
    }
    // Named by the page's caption; pictured at 1366×768 less a task bar, nothing larger.
    const auto nomeado = [&](const char* nome) {
        return std::any_of(arquivos.begin(), arquivos.end(),
                           [&](const auto& a) { return a.filename() == nome; });
    };
    for (const char* dialogo :
         {"03_pesquisa.png", "07_excecao_horario.png", "08_fornecedores_uf.png",
          "09_reprocessar_maior_acumulo.png", "10_reprocessar_maior_exposicao.png",
          "11_participa_credito_cobranca.png", "12_historico_dados_adicionais.png",
          "13_modalidade_frete.png", "14_localizar_parametro.png", "15_historico_alteracoes.png",
          "16_comparar_empresa.png", "17_copiar_empresa.png", "17_copiar_empresa_com_listas.png",
          "18_importar_parametros.png"}) {
        EXPECT_TRUE(nomeado(dialogo)) << dialogo;
    }
    EXPECT_TRUE(nomeado("02_detalhe_01_Parametros_Gerais.png"));
    EXPECT_TRUE(nomeado("02_detalhe_03_Pedido.png"));
    EXPECT_TRUE(nomeado("02_detalhe_05_Frete_CT_e.png"));
    EXPECT_TRUE(nomeado("02_detalhe_05_Frete_Fechamento_Frete_de_Venda.png"));
    EXPECT_TRUE(nomeado("02_detalhe_07_Recepcao_de_Produtos.png"));
    EXPECT_TRUE(nomeado("02_detalhe_04_Faturamento_Cancelamento_Nota.png"));
    EXPECT_TRUE(nomeado("02_detalhe_04_Faturamento_Frete_Modalidade.png"));
    EXPECT_TRUE(nomeado("02_detalhe_04_Faturamento_Importacao_Nota_Saida_Generica.png"));
    EXPECT_TRUE(nomeado(
        "02_detalhe_04_Faturamento_DBVerticalGrid_FaturamentoCONSISTE_EXPED_PESO_LIQUIDO.png"));
    EXPECT_TRUE(
        nomeado("02_detalhe_04_Faturamento_Nota_Fiscal_Eletronica_Autorizacao_Download_XML.png"));
    EXPECT_TRUE(nomeado("02_detalhe_09_Credito_e_Cobranca_Analise_Credito.png"));
    EXPECT_TRUE(nomeado("02_detalhe_09_Credito_e_Cobranca_Lembrete_Vencimento.png"));
    EXPECT_TRUE(nomeado("02_detalhe_04_Faturamento__Fundeinfra.png"));
    EXPECT_TRUE(nomeado("02_detalhe_12_Integracao_Layout_3.png"));
    EXPECT_TRUE(nomeado("02_detalhe_12_Integracao_Layout_4.png"));
    EXPECT_TRUE(nomeado("02_detalhe_12_Integracao_Integracao_Pre_Cadastro_Cliente.png"));
    EXPECT_TRUE(nomeado("02_detalhe_12_Integracao_Multi_CTe.png"));
    for (const auto& arquivo : arquivos) {
        const QImage imagem(QString::fromStdString(arquivo.string()));
        EXPECT_LE(imagem.width(), 1366) << arquivo;
        EXPECT_LE(imagem.height(), 728) << arquivo;
    }
}

}  // namespace
}  // namespace korva::parametros::testing
