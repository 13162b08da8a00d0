/*
 * Builds one group box per entry of kComputacoes, stacked in a column in array order. Each box
 * holds the enabling check box, then a row with the job's "Serviço" box beside a column of the
 * "Empresas" and "Reprocessar" buttons. Only the check box and the job texts are bound to the
 * record; the buttons get names and tips but no action here.
 */
#include "parametros/pages/credito_icms_devolucao/credito_maior_acumulo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "framework/controls/db_check_box.h"
#include "parametros/pages/credito_icms_devolucao/credito_servico_job.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Holds everything that differs between the boxes, so adding an entry to kComputacoes adds a box
// with no change to the loop.
struct Computacao {
    const char* grupo;
    const char* titulo;
    CaixaMarcar ativar;
    ServicoJob servico;
    const char* botaoEmpresas;
    const char* botaoReprocessar;
    const char* dicaReprocessar;
};

// Two entries, built in this order from top to bottom.
const Computacao kComputacoes[] = {
    {.grupo = "gbxMaiorAcumulo",
     .titulo = "Maior Acúmulo (CISP)",
     .ativar = {.coluna = "PROCESSA_MAIOR_ACUMULO",
                .nome = "chkAtivarAcumulo",
                .legenda = "Ativar Processamento do Maior Acúmulo (CISP)"},
     .servico = {.grupo = "gbxServicoMaiorAcumulo",
                 .editHora = "edtHrExec",
                 .colunaNumero = "NUMERO_JOB_MAIOR_ACUMULO",
                 .colunaUltima = "DESC_ULTIMA_EXEC_MAC",
                 .colunaProxima = "DESC_PROXIMA_EXEC_MAC"},
     .botaoEmpresas = "btnEmpresasAcumulo",
     .botaoReprocessar = "btnReprocessarAcumulo",
     .dicaReprocessar = "Reprocessar Maior Acúmulo"},
    {.grupo = "gbxMaiorExposicao",
     .titulo = "Maior Exposição Cliente",
     .ativar = {.coluna = "PROCESSA_MAIOR_EXPOSICAO",
                .nome = "chkAtivarAcumuloMEC",
                .legenda = "Ativar Processamento do Maior Exposição Cliente"},
     .servico = {.grupo = "gbxServicoMaiorExposicao",
                 .editHora = "edtHrExecMEC",
                 .colunaNumero = "NUMERO_JOB_MAIOR_EXPOSICAO",
                 .colunaUltima = "DESC_ULTIMA_EXEC_MEC",
                 .colunaProxima = "DESC_PROXIMA_EXEC_MEC"},
     .botaoEmpresas = "btnEmpresasExposicao",
     .botaoReprocessar = "btnReprocessarExposicao",
     .dicaReprocessar = "Reprocessar Maior Exposição Cliente"},
};

// A minimum width of 110 keeps the two stacked buttons the same width whatever their texts.
QPushButton* botao(const char* nome, const char* texto, const char* dica, QWidget* pai) {
    auto* botao = new QPushButton(TextoUtf8(texto), pai);
    botao->setObjectName(TextoUtf8(nome));
    botao->setToolTip(TextoUtf8(dica));
    botao->setMinimumWidth(110);
    return botao;
}

}  // namespace

void MontaMaiorAcumulo(QWidget& subPagina, RegistroDetalhe& registro) {
    auto* coluna = new QVBoxLayout(&subPagina);
    for (const Computacao& c : kComputacoes) {
        auto* grupo = new QGroupBox(TextoUtf8(c.titulo), &subPagina);
        grupo->setObjectName(TextoUtf8(c.grupo));
        auto* linhas = new QVBoxLayout(grupo);
        linhas->addWidget(CriaCaixaMarcar(c.ativar, registro.FonteRegistro(), grupo));
        auto* linha = new QHBoxLayout;
        linha->addWidget(CriaServicoJob(c.servico, registro.FonteRegistro(), grupo));
        auto* botoes = new QVBoxLayout;
        // Both computations share this tip; only the reprocess tip differs per entry.
        botoes->addWidget(botao(c.botaoEmpresas, "Empresas",
                                "Incluir Empresas que participam do Crédito/Cobrança", grupo));
        botoes->addWidget(botao(c.botaoReprocessar, "Reprocessar", c.dicaReprocessar, grupo));
        botoes->addStretch();
        linha->addLayout(botoes);
        // Pushes the job box and buttons to the left of the row.
        linha->addStretch();
        linhas->addLayout(linha);
        coluna->addWidget(grupo);
    }
    // Keeps the boxes at the top of the sub-page.
    coluna->addStretch();
}

}  // namespace korva::parametros
