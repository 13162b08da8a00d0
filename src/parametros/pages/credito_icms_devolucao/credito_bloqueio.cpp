/*
 * Lays out the customer blocking and unblocking sub-page as two equal columns of group boxes
 * inside a scroll area, with every control bound to the record's data source. The situation
 * fields, check boxes, numeric edits and job boxes are declared once at file scope and handed to a
 * Montador. The Montador keeps the group box it last opened and appends rows to it.
 * MontaBloqueioDesbloqueio must therefore open each group with grupo() before adding rows, and the
 * order of its calls is the order of the rows on screen. Each coded situation field it creates is
 * appended to the caller's campos vector.
 */
#include "parametros/pages/credito_icms_devolucao/credito_bloqueio.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/forms/conteudo_rolavel.h"
#include "parametros/pages/credito_icms_devolucao/credito_servico_job.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The customer situations: looked up by their code (a text, as the save's own look-up of the
// situation's id), described silently.
constexpr const char* kTextoSituacoes =
    "SELECT /*PRG#4512*/ codigo_situacao \"Código\", descricao \"Descrição\" FROM "
    "korva_fin.situacao_cliente";
// Describes a typed situation code by reading descricao from the same table the search lists,
// matched on codigo_situacao.
constexpr FonteDescricao kFonteSituacao{.tabela = "korva_fin.situacao_cliente",
                                        .colunaDescricao = "descricao",
                                        .colunaChave = "codigo_situacao"};

// The four situation fields differ only in record column, edit, button and description column.
// They share the table, search text, silent exit and text key, so a change to the look-up here
// reaches all four.
constexpr CampoCodificado situacao(const char* coluna, const char* edit, const char* botao,
                                   const char* colunaDescricao) {
    return {.coluna = coluna,
            .edit = edit,
            .botao = botao,
            .colunaDescricao = colunaDescricao,
            .fonte = kFonteSituacao,
            .textoPesquisa = kTextoSituacoes,
            .saida = SaidaCodigo::Silenciosa,
            .chaveTexto = true};
}

// The situation set on blocking by delinquency; the next three serve unblocking, inactivity and
// pre-registered customers, each with its own record columns and widget names.
const CampoCodificado kSituacaoBloqueio =
    situacao("CODIGO_SITUACAO", "DBEdit3", "B_Situacao", "DESCRICAO_SITUACAO");
const CampoCodificado kSituacaoDesbloqueio = situacao(
    "CODIGO_SITUACAO_DESBLOQUEIO", "DBEdit8", "SpeedButton2", "DESCRICAO_SITUACAO_DESBLOQUEIO");
const CampoCodificado kSituacaoInativo = situacao(
    "CODIGO_SITUACAO_INATIVO", "DBEdit56", "btnSituacaoInativo", "DESCRICAO_SITUACAO_INATIVO");
const CampoCodificado kSituacaoPreCadastro =
    situacao("COD_SIT_CLI_PRECAD", "DBEdit83", "btn_sitcliprecad", "DESC_SIT_CLI_PRECAD");

// Each check box names its record column, its objectName and its caption; the caption is shown as
// written, trailing spaces included.
const CaixaMarcar kPontualidade{.coluna = "ATIVA_POLITICA_PONTUALIDADE",
                                .nome = "chkAtivarControlePontualidade",
                                .legenda = "Ativar Controle de Política Pontualidade  "};
const CaixaMarcar kBloqueioInadimplencia{.coluna = "PROCESSA_BLOQUEIO_AUTOMATICO",
                                         .nome = "chkAtivarBloqueioPorInadimplencia",
                                         .legenda = "Ativar Bloqueio por Inadimplência"};
const CaixaMarcar kBloqueioRede{
    .coluna = "BLOQUEIO_REDE", .nome = "chkBloqueioRede", .legenda = "Bloqueio em Rede de Lojas"};
// The three "Alterar para" boxes share one caption but write different columns, so only their
// names tell them apart; each heads its situation row.
const CaixaMarcar kAlterarSituacaoInadimplencia{.coluna = "ALTERAR_SITUACAO_BLOQUEIO_AUT",
                                                .nome = "chkAlterarSituacaoInadimplencia",
                                                .legenda = "Alterar para"};
const CaixaMarcar kDiasUteis{.coluna = "EXECUTA_BLOQUEIO_DIAS_UTEIS",
                             .nome = "chkExecutaBloqueioDiasUteis",
                             .legenda = "Executa Bloqueio Somente em Dias Úteis"};
const CaixaMarcar kBloqueioInatividade{.coluna = "PROCESSA_BLOQUEIO_INATIVIDADE",
                                       .nome = "chkAtivarBloqueioInatividade",
                                       .legenda = "Ativar Bloqueio por Inatividade"};
const CaixaMarcar kAlterarSituacaoInatividade{.coluna = "ALTERAR_SITUACAO_BLOQUEIO_INA",
                                              .nome = "chkAlterarSituacaoInatividade",
                                              .legenda = "Alterar para"};
const CaixaMarcar kDesbloqueio{.coluna = "PROCESSA_AUTO_DESBLOQUEIO",
                               .nome = "chkDesbloqueioPorInadimplencia",
                               .legenda = "Ativar Desbloqueio por Inadimplência"};
const CaixaMarcar kDesbloqueioRede{.coluna = "DESBLOQUEIO_REDE",
                                   .nome = "chkDesbloqueioRede",
                                   .legenda = "Desbloqueio em Rede de Lojas"};
const CaixaMarcar kTitulosVencidos{.coluna = "VALIDAR_EXISTENCIA_TITULOS_VEN",
                                   .nome = "DBChkValidarExistenciaTitulosVencidos",
                                   .legenda = "Validar Existência Títulos Vencidos"};
const CaixaMarcar kAlterarSituacaoDesbloqueio{.coluna = "ALTERAR_SITUACAO_DESBLOQUEIO",
                                              .nome = "chkAlterarSituacaoDesbloqueio",
                                              .legenda = "Alterar para"};
const CaixaMarcar kBloqueioNaAlteracao{.coluna = "BLOQUEIO_CLIENTE_ALTERA",
                                       .nome = "DBCheckBox4",
                                       .legenda = "Bloquear Cliente na Alteração"};

// This edit gives no unit, so numero() adds no unit label after it; the next two show theirs after
// the edit.
const EditNumero kDiasAtraso{
    .coluna = "LIMITE_ATRASO_BLOQUEIO", .nome = "edtDiasAtraso", .legenda = "Dias Atraso "};
const EditNumero kUltimaCompra{.coluna = "ULTIMA_COMPRA_REALIZADA",
                               .nome = "edtUltimaCompraRealizada",
                               .legenda = "Ultima Compra realizada a mais de",
                               .unidade = "Mêses"};
const EditNumero kDesbloqueadoDias{.coluna = "QUANTIDADE_DIAS_DESBLOQUEADO",
                                   .nome = "edtQuantidadeDiasDesbloqueado",
                                   .legenda = "Desbloqueado a mais de",
                                   .unidade = "Dias"};

// Each job box ties its hour edit name to the three record columns the box shows read-only.
const ServicoJob kServicoPontualidade{.grupo = "gbxServicoPontualidade",
                                      .editHora = "edtHoraPontualidade",
                                      .colunaNumero = "NUMERO_JOB_PONTUALIDADE",
                                      .colunaUltima = "DESC_ULTIMA_EXEC_PONTUALIDADE",
                                      .colunaProxima = "DESC_PROXIMA_EXEC_PONTUALIDADE"};
const ServicoJob kServicoInadimplencia{.grupo = "gbxServicoInadimplencia",
                                       .editHora = "edtHoraInadimplencia",
                                       .colunaNumero = "NUMERO_JOB_INADIMPLENCIA",
                                       .colunaUltima = "DESC_ULTIMA_EXEC_INADIMPLE",
                                       .colunaProxima = "DESC_PROXIMA_EXEC_INADIMPLE"};
const ServicoJob kServicoInatividade{.grupo = "gbxServicoInatividade",
                                     .editHora = "edtHoraInatividade",
                                     .colunaNumero = "NUMERO_JOB_INATIVIDADE",
                                     .colunaUltima = "DESC_ULTIMA_EXEC_INATIVIDADE",
                                     .colunaProxima = "DESC_PROXIMA_EXEC_INATIVIDADE"};

// Builds one group box after another, each a column of rows.
class Montador {
  public:
    // Holds references to the record and to the caller's vector, so both must outlive the builder.
    // grupo_ and linhas_ stay null until the first grupo() call, and every row method adds to
    // linhas_, so grupo() must come first.
    Montador(RegistroDetalhe& registro, std::vector<CampoCodificadoLigado*>& campos)
        : registro_(registro), campos_(campos) {}

    // Opens a new current group: the box is parented to pai and gets a fresh vertical layout, and
    // later row calls go into it until the next grupo(). The caller still places the returned box
    // in a column layout.
    QGroupBox* grupo(QWidget& pai, const char* nome, const char* titulo) {
        grupo_ = new QGroupBox(TextoUtf8(titulo), &pai);
        grupo_->setObjectName(TextoUtf8(nome));
        linhas_ = new QVBoxLayout(grupo_);
        return grupo_;
    }

    void caixa(const CaixaMarcar& caixa) {
        // A single check box row, bound to the record and parented to the current group.
        linhas_->addWidget(CriaCaixaMarcar(caixa, registro_.FonteRegistro(), grupo_));
    }

    // A caption, the edit and, when given, its unit.
    void numero(const EditNumero& edit) {
        auto* linha = new QHBoxLayout;
        framework::DBEdit* dbedit = CriaEditNumero(edit, registro_.FonteRegistro(), grupo_);
        // A width capped at 70 makes rotulado give the edit stretch 0, so the caption and edit
        // stay compact and the trailing stretch takes the rest of the row.
        dbedit->setMaximumWidth(70);
        rotulado(*linha, edit.legenda, *dbedit);
        // The unit is read through its first character, so unidade must point at a text; an empty
        // one adds no label, as for kDiasAtraso.
        if (*edit.unidade) linha->addWidget(new QLabel(TextoUtf8(edit.unidade), grupo_));
        linha->addStretch();
        linhas_->addLayout(linha);
    }

    // A free-text edit bound directly to coluna. With no maximum width it gets stretch 1 in
    // rotulado and fills the row; the edit is returned to the caller.
    framework::DBEdit* texto(const char* coluna, const char* nome, const char* legenda) {
        auto* dbedit = new framework::DBEdit(grupo_);
        dbedit->setObjectName(TextoUtf8(nome));
        dbedit->SetDataSource(&registro_.FonteRegistro());
        dbedit->SetDataField(coluna);
        auto* linha = new QHBoxLayout;
        rotulado(*linha, legenda, *dbedit);
        linhas_->addLayout(linha);
        return dbedit;
    }

    // "Alterar para" (when given) and the situation the customer is given.
    void situacao(const CaixaMarcar* alterar, const char* legenda, const CampoCodificado& campo) {
        auto* linha = new QHBoxLayout;
        // The optional "Alterar para" check box comes first on the row; the pre-registered row
        // passes nullptr and starts at the caption.
        if (alterar) linha->addWidget(CriaCaixaMarcar(*alterar, registro_.FonteRegistro(), grupo_));
        // The coded field is parented to the current group, and only its pointer is recorded in
        // the caller's vector.
        auto* ligado = new CampoCodificadoLigado(campo, registro_, grupo_);
        campos_.push_back(ligado);
        // Width 60 keeps the code at stretch 0. The description, placed after the search button,
        // gets stretch 1 and takes the rest of the row.
        ligado->Codigo()->setMaximumWidth(60);
        rotulado(*linha, legenda, *ligado->Codigo());
        linha->addWidget(ligado->Botao());
        linha->addWidget(ligado->Descricao(), 1);
        linhas_->addLayout(linha);
    }

    void servico(const ServicoJob& servico) {
        // Adds the job's "Serviço" box as one whole row of the current group.
        linhas_->addWidget(CriaServicoJob(servico, registro_.FonteRegistro(), grupo_));
    }

  private:
    // Puts the caption before the edit and makes the label its buddy, so the label's mnemonic
    // moves focus to the edit.
    void rotulado(QHBoxLayout& linha, const char* legenda, QWidget& edit) {
        auto* rotulo = new QLabel(TextoUtf8(legenda), grupo_);
        rotulo->setBuddy(&edit);
        linha.addWidget(rotulo);
        // A capped width gives stretch 0, so the numeric edit at 70 or the code at 60 keeps its
        // size. A text edit left at QWIDGETSIZE_MAX gets stretch 1 and widens with the row.
        linha.addWidget(&edit, edit.maximumWidth() < QWIDGETSIZE_MAX ? 0 : 1);
    }

    RegistroDetalhe& registro_;
    // Refers to the caller's vector, so coded fields land there as each row is built.
    std::vector<CampoCodificadoLigado*>& campos_;
    // The current group and its row layout, replaced by each grupo() call; earlier groups keep the
    // rows already added to them.
    QGroupBox* grupo_ = nullptr;
    QVBoxLayout* linhas_ = nullptr;
};

}  // namespace

void MontaBloqueioDesbloqueio(QWidget& subPagina, RegistroDetalhe& registro,
                              std::vector<CampoCodificadoLigado*>& campos) {
    // The scroll area is parented to the sub-page but placed in the sub-page's layout only at the
    // end.
    auto* rolagem = new QScrollArea(&subPagina);
    rolagem->setObjectName(QStringLiteral("scrBloqueioDesbloqueio"));
    rolagem->setFrameShape(QFrame::NoFrame);
    // Returns the widget shown inside the scroll area; both columns are laid on it.
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    auto* colunas = new QHBoxLayout(conteudo);
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    // Equal stretch 1 keeps the two columns the same width.
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    // The builder lives only for this call; the widgets it makes are parented to their group
    // boxes.
    Montador m(registro, campos);

    // Left column: punctuality, then delinquency blocking.
    esquerda->addWidget(m.grupo(*conteudo, "gbxPontualidade", "Política Pontualidade"));
    m.caixa(kPontualidade);
    m.servico(kServicoPontualidade);

    esquerda->addWidget(
        m.grupo(*conteudo, "gbxBloqueioInadimplencia", "Bloqueio por Inadimplência"));
    // Rows follow call order: the two switches, the reason, the days late, the optional situation
    // change, the working-days rule, the routine and the job box.
    m.caixa(kBloqueioInadimplencia);
    m.caixa(kBloqueioRede);
    m.texto("MOTIVO_AUTO_BLOQUEIO", "edtMotivoBloqueio", "Motivo Bloqueio");
    m.numero(kDiasAtraso);
    m.situacao(&kAlterarSituacaoInadimplencia, "Situação do Cliente", kSituacaoBloqueio);
    m.caixa(kDiasUteis);
    m.texto("ROTINA_BLOQUEIO_INADIMPLENCIA", "edtRotinaBloqueioInadimplencia", "Rotina");
    m.servico(kServicoInadimplencia);
    // The stretch after the last group holds the left column's boxes at the top.
    esquerda->addStretch();

    // Right column: inactivity blocking, delinquency unblocking and other controls, in that order.
    direita->addWidget(m.grupo(*conteudo, "gbxBloqueioInatividade", "Bloqueio por Inatividade"));
    m.caixa(kBloqueioInatividade);
    m.numero(kUltimaCompra);
    m.numero(kDesbloqueadoDias);
    m.situacao(&kAlterarSituacaoInatividade, "Situação do Cliente", kSituacaoInativo);
    m.servico(kServicoInatividade);

    direita->addWidget(
        m.grupo(*conteudo, "gbxDesbloqueioInadimplencia", "Desbloqueio por Inadimplência"));
    m.caixa(kDesbloqueio);
    m.caixa(kDesbloqueioRede);
    m.caixa(kTitulosVencidos);
    m.texto("MOTIVO_AUTO_DESBLOQUEIO", "edtMotivoDesbloqueio", "Motivo Desbloqueio");
    m.situacao(&kAlterarSituacaoDesbloqueio, "Situação Cliente", kSituacaoDesbloqueio);

    direita->addWidget(m.grupo(*conteudo, "gbxOutrosControles", " Outros Controles "));
    // The only situation row without an "Alterar para" box.
    m.situacao(nullptr, "Situação Cliente Pré Cadastrado", kSituacaoPreCadastro);
    m.caixa(kBloqueioNaAlteracao);
    direita->addStretch();
    auto* layout = new QVBoxLayout(&subPagina);
    // Zero margins let the scroll area fill the whole sub-page.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rolagem);
}

}  // namespace korva::parametros
