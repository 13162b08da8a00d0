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
    // The list, twelve pages, two more sub-pages of the general page, three more views of the
    // expedition grid, two more reception sub-pages, three sub-dialogs, the lookup.
    ASSERT_EQ(arquivos.size(), 24u);
    for (const auto& arquivo : arquivos) {
        QImage imagem(QString::fromStdString(arquivo.string()));
        EXPECT_FALSE(imagem.isNull()) << arquivo;
        EXPECT_GT(imagem.width(), 300) << arquivo;
    }
    EXPECT_EQ(arquivos.back().filename(), "03_pesquisa.png");
}

}  // namespace
}  // namespace korva::parametros::testing
