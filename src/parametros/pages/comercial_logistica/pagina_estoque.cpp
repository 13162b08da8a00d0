/*
 * Builds the Estoque page as a single group of commercial stock quota controls. The radio groups,
 * check boxes and numeric edits are bound to the record's columns through the declarative helpers,
 * so each control reads and writes its column with no rule of this page. The group's layout is
 * built top to bottom: the two radio groups, the first switch, the quantity range, then the
 * remaining switches.
 */
#include "parametros/pages/comercial_logistica/pagina_estoque.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_radio_group.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Stores P, S or R in COTA_ESTOQUE_SEGMENTAR.
const GrupoRadio kSegmentarCota{"COTA_ESTOQUE_SEGMENTAR",
                                "rgSegmentarCota",
                                "Segmentar Cota",
                                3,
                                {{"Produto", "P"}, {"Setor Venda", "S"}, {"Região de Venda", "R"}}};
// Stores U or D in TIPO_VALIDACAO_COTA.
const GrupoRadio kValidarCota{"TIPO_VALIDACAO_COTA",
                              "rgValidarCota",
                              "Validar Cota",
                              2,
                              {{"Última Cota Informada", "U"}, {"Cota do Dia", "D"}}};

// Entry 0 is placed above the quantity range and entries 1 and 2 below it, so reordering this
// table moves boxes across the range.
const CaixaMarcar kCaixas[] = {
    {"DEDUZIR_PED_CARTEIRA_COTA_DIA", "chkDeduzirPedCarteiraCotaDia",
     "Deduzir Pedidos em Carteia da cota do Dia", "Deduzir dos pedidos em carteira"},
    {"FIFO_DESCONTAR_QTD_RESERVADA", "chkFifoDescontarQtdReservada",
     "Descontar da Cota quantidades reservadas em Campanhas",
     "Descontar da Cota quantidades reservadas em Campanhas"},
    {"UTILIZA_ESTOQUE_RESERVADO", "chkUtilizaEstoqueReservado", "Utiliza Estoque Reservado",
     "Descontar da Cota quantidades reservadas em Campanhas"},
};

// The two ends of the quantity range.
const EditNumero kQtdeInicial{"QTDE_INICIAL_SOB_CONSULTA", "edtQtdeConsultaInicial",
                              "Quantidade Sob Consulta"};
// Its legend "a" is the word shown between the two edits.
const EditNumero kQtdeFinal{"QTDE_FINAL_SOB_CONSULTA", "edtQtdeSobConsultaFinal", "a"};

}  // namespace

PaginaEstoque::PaginaEstoque(QWidget& folha, RegistroDetalhe& registro) : QObject(&folha) {
    setObjectName(QStringLiteral("PaginaEstoque"));
    db::DataSource& fonte = registro.FonteRegistro();

    grpCotaEstoqueComercial = new QGroupBox(QStringLiteral("Cota de Estoque Comercial"), &folha);
    grpCotaEstoqueComercial->setObjectName(QStringLiteral("grpCotaEstoqueComercial"));
    auto* grupo = new QVBoxLayout(grpCotaEstoqueComercial);

    auto* radios = new QHBoxLayout;
    rgSegmentarCota = CriaGrupoRadio(kSegmentarCota, fonte, grpCotaEstoqueComercial);
    rgValidarCota = CriaGrupoRadio(kValidarCota, fonte, grpCotaEstoqueComercial);
    // Stretch factors 3 and 2 split the row's width between the two radio groups.
    radios->addWidget(rgSegmentarCota, 3);
    radios->addWidget(rgValidarCota, 2);
    grupo->addLayout(radios);

    grupo->addWidget(CriaCaixaMarcar(kCaixas[0], fonte, grpCotaEstoqueComercial));

    auto* faixa = new QHBoxLayout;
    edtQtdeConsultaInicial = CriaEditNumero(kQtdeInicial, fonte, grpCotaEstoqueComercial);
    edtQtdeSobConsultaFinal = CriaEditNumero(kQtdeFinal, fonte, grpCotaEstoqueComercial);
    auto* rotulo = new QLabel(TextoUtf8(kQtdeInicial.legenda), grpCotaEstoqueComercial);
    // Ties the range's leading label to the first edit.
    rotulo->setBuddy(edtQtdeConsultaInicial);
    faixa->addWidget(rotulo);
    faixa->addWidget(edtQtdeConsultaInicial);
    faixa->addWidget(new QLabel(TextoUtf8(kQtdeFinal.legenda), grpCotaEstoqueComercial));
    faixa->addWidget(edtQtdeSobConsultaFinal);
    faixa->addStretch();
    grupo->addLayout(faixa);

    // Starts at 1 because kCaixas[0] is already placed above the range.
    for (std::size_t i = 1; i < std::size(kCaixas); ++i) {
        grupo->addWidget(CriaCaixaMarcar(kCaixas[i], fonte, grpCotaEstoqueComercial));
    }

    auto* layout = new QVBoxLayout(&folha);
    layout->addWidget(grpCotaEstoqueComercial);
    // The stretch keeps the group at the top of the sheet.
    layout->addStretch();
}

}  // namespace korva::parametros
