/*
 * Builds each tool dialog over the detail screen and pictures it. All the dialogs share one
 * catalogue, one display helper and the record's connection. Each dialog is shown, handed to the
 * caller's callback with its picture name, and hidden again, in a fixed order. The copy dialog is
 * pictured twice, before and after its lists box is checked. The import dialog is built only when
 * another company exists and its stored values can be read; its grid is then scrolled to the first
 * list row for a second picture.
 */
#include "parametros/ferramentas/capturas_ferramentas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>

#include "db/query.h"
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/comparar_empresa.h"
#include "parametros/ferramentas/copiar_empresa.h"
#include "parametros/ferramentas/grade_diferencas.h"
#include "parametros/ferramentas/historico_alteracoes.h"
#include "parametros/ferramentas/importar_parametros.h"
#include "parametros/ferramentas/linhas_companheiras.h"
#include "parametros/ferramentas/localizar_parametro.h"
#include "parametros/ferramentas/valor_exibido.h"
#include "parametros/ferramentas/valores_parametros.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The dialog is shown before the callback so it is laid out and on screen when pictured, and
// hidden after so the next dialog is not drawn over it.
void retrata(QWidget& janela, const QString& nome,
             const std::function<void(QWidget&, const QString&)>& tira) {
    janela.show();
    tira(janela, nome);
    janela.hide();
}

}  // namespace

void CapturaFerramentas(QWidget& tela, RegistroDetalhe& registro,
                        const std::function<void(QWidget& janela, const QString& nome)>& tira) {
    db::Connection& conexao = *registro.Registro().GetConnection();
    const CatalogoParametros catalogo(tela, registro.FonteRegistro());
    ExibicaoValores exibicao(catalogo);
    const db::Value empresa = registro.CodigoEmpresa();

    TF_LocalizarParametro localizar(catalogo, &tela);
    localizar.edtLocalizar->setText(QStringLiteral("romaneio"));
    retrata(localizar, QStringLiteral("14_localizar_parametro"), tira);

    // The history is read from the database for this company before the dialog is built, so the
    // picture holds whatever rows are stored at that moment.
    TF_HistoricoAlteracoes historico(LeHistorico(conexao, empresa, catalogo, exibicao), &tela);
    retrata(historico, QStringLiteral("15_historico_alteracoes"), tira);

    std::vector<EmpresaComParametros> outras = EmpresasComParametros(conexao, empresa);
    const ValoresParametros deste = ValoresDoRegistro(registro.Registro());
    TF_CompararEmpresa comparar(conexao, outras, deste, catalogo, exibicao, &tela);
    retrata(comparar, QStringLiteral("16_comparar_empresa"), tira);

    // The copy dialog's list is read with an empty company value rather than this company's code.
    TF_CopiarEmpresa copiar(EmpresasComParametros(conexao, db::Value{}), &tela);
    retrata(copiar, QStringLiteral("17_copiar_empresa"), tira);
    copiar.chkCopiaListas->setChecked(true);
    retrata(copiar, QStringLiteral("17_copiar_empresa_com_listas"), tira);

    // Without another company, or when its stored values cannot be read, no import pictures are
    // taken.
    if (outras.empty()) return;
    const std::optional<ValoresParametros> doArquivo = ValoresGravados(conexao, outras[0].codigo);
    if (!doArquivo) return;
    // The first other company's stored values take the file's side of the comparison, with
    // ColunaDoArquivo deciding which columns count.
    const std::vector<Diferenca> diferencas = Diferencas(deste, *doArquivo, ColunaDoArquivo);
    // The code is padded to two digits with zeros, so code 7 gives
    // "parametros_vendas_empresa_07.json" and code 123 gives "parametros_vendas_empresa_123.json".
    TF_ImportarParametros importar(
        QStringLiteral("parametros_vendas_empresa_%1.json")
            .arg(outras[0].codigo.toInt(), 2, 10, QLatin1Char('0')),
        diferencas,
        DiferencasCompanheiras(LeDadosCompanheiros(conexao, empresa),
                               LeDadosCompanheiros(conexao, outras[0].codigo)),
        catalogo, exibicao, &tela);
    retrata(importar, QStringLiteral("18_importar_parametros"), tira);
    // The lists' rows follow the parameters.
    const int primeiraLinha = static_cast<int>(diferencas.size());
    // The parameter rows fill rows 0 to size-1, so row `size` is the first list row; when there
    // are no list rows `item` returns null and that picture is skipped.
    if (QTableWidgetItem* linha = importar.grdDiferencas->item(primeiraLinha, 0)) {
        importar.grdDiferencas->setCurrentItem(linha);
        importar.grdDiferencas->scrollToItem(linha, QAbstractItemView::PositionAtTop);
        retrata(importar, QStringLiteral("18_importar_parametros_listas"), tira);
    }
}

}  // namespace korva::parametros
