// The pictures of the screens: every screen and page is written as a readable PNG.

#include "parametros/detail/capturas_tela.h"

#include <QImage>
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
    // The list, twelve pages, two more sub-pages of the general page, the lookup, the
    // suppliers per state.
    ASSERT_EQ(arquivos.size(), 17u);
    for (const auto& arquivo : arquivos) {
        QImage imagem(QString::fromStdString(arquivo.string()));
        EXPECT_FALSE(imagem.isNull()) << arquivo;
        EXPECT_GT(imagem.width(), 300) << arquivo;
    }
    EXPECT_EQ(arquivos.back().filename(), "04_fornecedores_uf.png");
}

}  // namespace
}  // namespace korva::parametros::testing
