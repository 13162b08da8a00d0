/*
 * Declares, as constant data, the controls of the freight sub-pages of the billing page. Each
 * sub-page lists coded fields (code edit, lookup button, description column, description source,
 * lookup text and exit mode), plain text edits and check boxes, each bound to a record column.
 * Lookup texts and description sources used by several fields are defined once at the top and
 * shared. Two constexpr helpers build the fields that differ only in their names. The arrays stay
 * in an anonymous namespace; the exported Subpagina, span, radio-group and enabling-rule constants
 * are what other code reads.
 */
#include "parametros/pages/faturamento_frete/frete_campos.h"

namespace korva::parametros::frete {

namespace {

// --- lookup texts and sources shared by several fields -------------------------------------

constexpr const char* kTextoEmpenho =
    "select /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" from "
    "KORVA_ger.empenho where ativo = 1 and tipo_empenho_financeiro = 1";
// The description is read from KORVA_GER.EMPENHO by CODIGO_EMPENHO. The active and financial-type
// filters appear only in kTextoEmpenho, because this source carries no condition.
constexpr FonteDescricao kFonteEmpenho{
    .tabela = "KORVA_GER.EMPENHO", .colunaDescricao = "DESCRICAO", .colunaChave = "CODIGO_EMPENHO"};

// Shared by the two local-company fields, one for payable titles and one for receivable titles.
constexpr const char* kTextoEmpresa =
    "select /*PRG#4512*/ codigo_empresa \"Código\", Razao_social \"Razão Social\" from "
    "korva_fis.empresa";
// Used with SaidaCodigo::Silenciosa and kMesmaEmpresaDoTitulo, so an empty code shows that text in
// place of a company name.
constexpr FonteDescricao kFonteEmpresa{.tabela = "KORVA_FIS.EMPRESA",
                                       .colunaDescricao = "RAZAO_SOCIAL",
                                       .colunaChave = "CODIGO_EMPRESA"};
// Without a local company the title takes the company of the title.
constexpr const char* kMesmaEmpresaDoTitulo = "A Empresa Local será a mesma do título";

// Shared by the sale and transfer categories of the entry notes. The ativa filter lives only in
// this text.
constexpr const char* kTextoCategoriaEntrada =
    "SELECT /*PRG#4512*/ c.sequencial_categoria_entrada \"Código\", c.descricao \"Categoria\" "
    "FROM korva_mat.categoria_nota_entrada c where c.ativa = 1";
// Unlike the exit category's source, this one has no condition, so a typed code is described from
// the whole table.
constexpr FonteDescricao kFonteCategoriaEntrada{.tabela = "KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                                                .colunaDescricao = "DESCRICAO",
                                                .colunaChave = "SEQUENCIAL_CATEGORIA_ENTRADA"};

// Used by the freight supplier. The join with v_entidade lists only suppliers that have an entity
// row.
constexpr const char* kTextoFornecedor =
    "select /*PRG#4512*/ f.codigo_fornecedor \"Código\", f.Razao_social \"Fornecedor\" from "
    "KORVA_mat.fornecedor F, korva_ven.v_entidade e where F.id_entidade = e.id_entidade";
// Matches kTextoFornecedor except for the case of an alias. It is used by the title supplier and
// the import supplier.
constexpr const char* kTextoFornecedorTitulo =
    "select /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.Razao_social \"Fornecedor\" from "
    "KORVA_mat.fornecedor F, korva_ven.v_entidade e where F.id_entidade = e.id_entidade";
// Shared by the three supplier fields of the entry notes, each of which has its own
// inactive-entity message.
constexpr FonteDescricao kFonteFornecedor{.tabela = "KORVA_MAT.FORNECEDOR",
                                          .colunaDescricao = "RAZAO_SOCIAL",
                                          .colunaChave = "CODIGO_FORNECEDOR"};

// Lists every operation nature by name, with no filter. The four nature fields built by natureza
// use it.
constexpr const char* kTextoNatureza =
    "select codigo_natureza_operacao \"Código\", nome \"Natureza Operação\" from "
    "korva_mat.natureza_operacao ORDER BY nome";
// Keys and describes by codigo_natureza_operacao and nome. These are the same columns the lookup
// text shows.
constexpr FonteDescricao kFonteNatureza{.tabela = "KORVA_MAT.natureza_operacao",
                                        .colunaDescricao = "nome",
                                        .colunaChave = "codigo_natureza_operacao"};

// Shared by the monitoring, unloading and delivery-fee expenses. Because it has no condition, any
// expense type is found by code.
constexpr FonteDescricao kFonteTipoDespesa{.tabela = "KORVA_FRO.TIPO_DESPESA",
                                           .colunaDescricao = "DESCRICAO",
                                           .colunaChave = "CODIGO_DESPESA"};
// Restricts the lookup to credit types ('C'). A typed code is then checked against
// kDespesaDeCredito, since the source itself does not filter.
constexpr const char* kTextoDespesaCredito =
    "SELECT codigo_despesa \"Código\", descricao \"Descrição\" FROM korva_fro.tipo_despesa "
    "WHERE tipo_despesa = 'C' ORDER BY codigo_despesa";
// Only a credit expense type may close a sale's freight.
constexpr Exigencia kDespesaDeCredito{
    .condicao = "TIPO_DESPESA = 'C'",
    .mensagem = "Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito."};

// --- "Entradas - CTRC" ---------------------------------------------------------------------

constexpr LinhaCampoCodificado kCamposTitulosPagar[] = {
    {.legenda = "Empenho",
     .rotulo = "Label18",
     .campo = {.coluna = "EMPENHO_FRETE",
               .edit = "DBEdit31",
               .botao = "SpeedButton17",
               .colunaDescricao = "DESC_EMPENHO_FRETE",
               .fonte = kFonteEmpenho,
               .textoPesquisa = kTextoEmpenho,
               .saida = SaidaCodigo::Protegida,
               .comparacao = 2}},
    {.legenda = "Código Empresa Local",
     .campo = {.coluna = "CODIGO_EMPRESA_LOCAL",
               .edit = "DBEdit35",
               .botao = "SpeedButton20",
               .colunaDescricao = "EMPRESA_LOCAL",
               .fonte = kFonteEmpresa,
               .textoPesquisa = kTextoEmpresa,
               .saida = SaidaCodigo::Silenciosa,
               .comparacao = 2,
               .descricaoSemCodigo = kMesmaEmpresaDoTitulo}},
};

// Five coded rows: two categories share the category source, and three suppliers share
// kFonteFornecedor with the Entidade exit and their own messages.
constexpr LinhaCampoCodificado kCamposNotasEntrada[] = {
    {.legenda = "Categoria Venda",
     .campo = {.coluna = "CATEGORIA_FRETE_VENDA",
               .edit = "DBEdit29",
               .botao = "SpeedButton15",
               .colunaDescricao = "DESC_CATEGORIA_FRETE_VENDA",
               .fonte = kFonteCategoriaEntrada,
               .textoPesquisa = kTextoCategoriaEntrada,
               .saida = SaidaCodigo::Protegida,
               .comparacao = 2}},
    {.legenda = "Categoria Transferência",
     .campo = {.coluna = "CATEGORIA_FRETE_TRANSFERENCIA",
               .edit = "DBEdit30",
               .botao = "SpeedButton16",
               .colunaDescricao = "DESC_CATEGORIA_FRETE_TRANSF",
               .fonte = kFonteCategoriaEntrada,
               .textoPesquisa = kTextoCategoriaEntrada,
               .saida = SaidaCodigo::Protegida,
               .comparacao = 2}},
    {.legenda = "Fornecedor do Frete",
     .campo = {.coluna = "FORNECEDOR_FRETE",
               .edit = "DBEdit32",
               .botao = "SpeedButton18",
               .colunaDescricao = "DESC_FORNECEDOR_FRETE",
               .fonte = kFonteFornecedor,
               .textoPesquisa = kTextoFornecedor,
               .saida = SaidaCodigo::Entidade,
               .mensagem = "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. "
                           "Verificar o Cadastro de Entidades! ",
               .comparacao = 2}},
    {.legenda = "Fornecedor Nota/Titulo",
     .campo = {.coluna = "FORNECEDOR_TITULO_FRETE",
               .edit = "DBEdit33",
               .botao = "SpeedButton19",
               .colunaDescricao = "DESC_FORNECEDOR_TITULO_FRETE",
               .fonte = kFonteFornecedor,
               .textoPesquisa = kTextoFornecedorTitulo,
               .saida = SaidaCodigo::Entidade,
               .mensagem = "Atenção! Esse Fornecedor Nota/Título encontra-se inativado no "
                           "Sistema. Verificar o Cadastro de Entidades! ",
               .comparacao = 2}},
    {.legenda = "Fornecedor para Importação",
     .campo = {.coluna = "FORNECEDOR_IMPORT_FRETE",
               .edit = "DBEdit53",
               .botao = "SpeedButton26",
               .colunaDescricao = "DESC_FORNECEDOR_IMPORT_FRETE",
               .fonte = kFonteFornecedor,
               .textoPesquisa = kTextoFornecedorTitulo,
               .saida = SaidaCodigo::Entidade,
               .mensagem = "Atenção! Esse Fornecedor para Importação encontra-se inativado no "
                           "Sistema. Verificar o Cadastro de Entidades! ",
               .comparacao = 2}},
};

// Plain text edits with no lookup. The species and series are narrowed to width 70, and the
// observation sets no width.
constexpr EditTexto kEditsNotasEntrada[] = {
    {.coluna = "ESPECIE_NOTA_FRETE", .nome = "DBEdit26", .legenda = "Espécie", .largura = 70},
    {.coluna = "SERIE_NOTA_FRETE", .nome = "DBEdit27", .legenda = "Série", .largura = 70},
    {.coluna = "OBSERVACAO_NOTA_FRETE", .nome = "DBEdit28", .legenda = "Observação"},
};

// --- "Saídas - CTRC" -----------------------------------------------------------------------

constexpr LinhaCampoCodificado kCamposTituloReceber[] = {
    {.legenda = "Código Empresa Local",
     .campo = {.coluna = "CODIGO_EMPRESA_LOCAL_RECEBER",
               .edit = "DBEdit71",
               .botao = "SpeedButton36",
               .colunaDescricao = "EMPRESA_LOCAL_RECEBER",
               .fonte = kFonteEmpresa,
               .textoPesquisa = kTextoEmpresa,
               .saida = SaidaCodigo::Silenciosa,
               .comparacao = 2,
               .descricaoSemCodigo = kMesmaEmpresaDoTitulo}},
    {.legenda = "Moeda",
     .campo = {.coluna = "CODIGO_INDICE_TITULO_FRETE",
               .edit = "DBEdit59",
               .botao = "SpeedButton29",
               .colunaDescricao = "DESC_INDICE_TITULO_FRETE",
               .fonte = {.tabela = "KORVA_FIN.INDICE",
                         .colunaDescricao = "DESCRICAO",
                         .colunaChave = "CODIGO_INDICE"},
               .textoPesquisa = "select /*PRG#4512*/ codigo_indice \"Código\", descricao "
                                "\"Descrição\" from KORVA_FIN.INDICE",
               .saida = SaidaCodigo::Protegida}},
    {.legenda = "Empenho Dentro do Estado",
     .rotulo = "Label65",
     .campo = {.coluna = "EMPENHO_RECEBER_DE_FRETE",
               .edit = "DBEdit60",
               .botao = "SpeedButton30",
               .colunaDescricao = "DESC_EMPENHO_REC_DE_FRETE",
               .fonte = kFonteEmpenho,
               .textoPesquisa = kTextoEmpenho,
               .saida = SaidaCodigo::Protegida}},
    {.legenda = "Empenho Fora do Estado",
     .rotulo = "Label66",
     .campo = {.coluna = "EMPENHO_RECEBER_FE_FRETE",
               .edit = "DBEdit61",
               .botao = "SpeedButton31",
               .colunaDescricao = "DESC_EMPENHO_REC_FE_FRETE",
               .fonte = kFonteEmpenho,
               .textoPesquisa = kTextoEmpenho,
               .saida = SaidaCodigo::Protegida}},
    {.legenda = "Objeto de Custo",
     .campo = {.coluna = "OBJETO_CUSTO_RECEBER_FRETE",
               .edit = "DBEdit62",
               .botao = "SpeedButton32",
               .colunaDescricao = "DESC_OBJETO_CUSTO_REC_FRETE",
               .fonte = {.tabela = "KORVA_GER.OBJETO_CUSTO",
                         .colunaDescricao = "DESCRICAO",
                         .colunaChave = "CODIGO_OBJETO_CUSTO"},
               .textoPesquisa = "select /*PRG#4512*/ codigo_objeto_custo \"Código\", descricao "
                                "\"Descrição\" from KORVA_ger.objeto_custo where ativo = 1",
               .saida = SaidaCodigo::Protegida}},
    {.legenda = "Espécie Cobrança",
     .campo = {.coluna = "ESPECIE_COBRANCA_FRETE",
               .edit = "DBEdit63",
               .botao = "SpeedButton33",
               .colunaDescricao = "DESC_ESPECIE_COBRANCA_FRETE",
               .fonte = {.tabela = "KORVA_FIN.ESPECIE_COBRANCA",
                         .colunaDescricao = "DESCRICAO",
                         .colunaChave = "ID_ESPECIE_COBRANCA"},
               .textoPesquisa = "select /*PRG#4512*/ id_especie_cobranca \"Código\", descricao "
                                "\"Descrição\" from KORVA_FIN.ESPECIE_COBRANCA",
               .saida = SaidaCodigo::Protegida}},
    {.legenda = "Espécie Título",
     .campo = {.coluna = "SEQUENCIAL_ESPECIE_TIT_FRETE",
               .edit = "DBEdit89",
               .botao = "SpeedButton38",
               .colunaDescricao = "DESC_ESPECIE_COB_TIT_FRETE",
               .fonte = {.tabela = "KORVA_FIN.ESPECIE_TITULO",
                         .colunaDescricao = "DESCRICAO",
                         .colunaChave = "SEQUENCIAL_ESPECIE_TITULO"},
               .textoPesquisa = "select /*PRG#4512*/ sequencial_especie_titulo \"Código\", "
                                "descricao \"Descrição\", codigo_especie \"Espécie\" from "
                                "KORVA_FIN.ESPECIE_TITULO",
               .saida = SaidaCodigo::Protegida}},
    // An agent that does not exist is refused like the other partners of the record.
    {.legenda = "Agente",
     .campo = {.coluna = "CODIGO_AGENTE_RECEBER_FRETE",
               .edit = "DBEdit64",
               .botao = "SpeedButton34",
               .colunaDescricao = "NOME_AGENTE_RECEBER_FRETE",
               .fonte = {.tabela = "KORVA_FIN.REPRESENTANTE",
                         .colunaDescricao = "RAZAO_SOCIAL",
                         .colunaChave = "CODIGO_REPRESENTANTE"},
               .textoPesquisa = "select /*PRG#4512*/ R.codigo_representante \"Código\", "
                                "R.razao_social \"Descrição\" from KORVA_FIN.REPRESENTANTE R, "
                                "korva_ven.v_entidade e where R.id_entidade = e.id_entidade",
               .saida = SaidaCodigo::Entidade,
               .mensagem = "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. "
                           "Verificar o Cadastro de Entidades! ",
               .mensagemDesconhecido = "ATENÇÃO! Agente não localizado, por favor verifique!",
               .zeroNenhum = true}},
};

// Positional initialisation in the order record column, control name, caption, the same order the
// other CaixaMarcar constants use.
constexpr CaixaMarcar kCaixasTituloReceber[] = {
    {"GERAR_RECEBER_FRETE_TERCEIRO", "DBCheckBox41", "Gerar Título Receber de Terceiros"},
};

// The source's condition repeats the lookup's ativa = 1 filter, so a typed inactive category is
// treated like a listed one would not be.
constexpr LinhaCampoCodificado kCamposNotasSaida[] = {
    {.legenda = "Categoria Saída",
     .campo = {.coluna = "CATEGORIA_FRETE_SAIDA",
               .edit = "DBEdit58",
               .botao = "SpeedButton28",
               .colunaDescricao = "DESC_CATEGORIA_FRETE_SAIDA",
               .fonte = {.tabela = "KORVA_VEN.CATEGORIA_PEDIDO",
                         .colunaDescricao = "DESCRICAO",
                         .colunaChave = "SEQUENCIAL_CATEGORIA_PEDIDO",
                         .condicao = "ativa = 1"},
               .textoPesquisa = "SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", "
                                "c.descricao \"Categoria\" FROM korva_ven.categoria_pedido c "
                                "where c.ativa = 1",
               .saida = SaidaCodigo::Protegida,
               .comparacao = 2}},
};

// The ICMS credit box and the box for ICMS paid by the service taker, both on the exit-notes
// sub-page.
constexpr CaixaMarcar kCaixasNotasSaida[] = {
    {"CREDITA_ICMS_FRETE", "DBCheckBox24", "Credita ICMS"},
    {"ICMS_PAGO_TOMADOR", "CKB_ICMSPagoTomador", "ICMS pago pelo tomador do serviço"},
};

// The only control of kObservacao, which declares no coded fields.
constexpr EditTexto kEditsObservacao[] = {
    {.coluna = "OBSERVACAO_CTRC", .nome = "DBEdit74", .legenda = "Observação"},
};

// --- operation natures ---------------------------------------------------------------------

constexpr CampoCodificado natureza(const char* coluna, const char* edit, const char* botao,
                                   const char* descricao) {
    // Every nature field shares the same source, the same lookup text and the Protegida exit; only
    // the column, edit, button and description column vary.
    return {.coluna = coluna,
            .edit = edit,
            .botao = botao,
            .colunaDescricao = descricao,
            .fonte = kFonteNatureza,
            .textoPesquisa = kTextoNatureza,
            .saida = SaidaCodigo::Protegida};
}

// Natures of the bill of lading inside and outside the state, e.g. CFOP_FRETE_DE with edit
// DBEdit21 and description DESC_NATUREZA_DE.
constexpr LinhaCampoCodificado kCamposNaturezaCtrc[] = {
    {.legenda = "Dentro do Estado",
     .campo = natureza("CFOP_FRETE_DE", "DBEdit21", "SpeedButton12", "DESC_NATUREZA_DE")},
    {.legenda = "Fora do Estado",
     .campo = natureza("CFOP_FRETE_FE", "DBEdit22", "SpeedButton10", "DESC_NATUREZA_FE")},
};

// The same pair for the freight entry note, with the _N description columns kept apart from the
// bill-of-lading ones.
constexpr LinhaCampoCodificado kCamposNaturezaNotaEntrada[] = {
    {.legenda = "Dentro do Estado",
     .campo = natureza("CFOP_NOTA_FRETE_DE", "DBEdit24", "SpeedButton13", "DESC_NATUREZA_DE_N")},
    {.legenda = "Fora do Estado",
     .campo = natureza("CFOP_NOTA_FRETE_FE", "DBEdit25", "SpeedButton14", "DESC_NATUREZA_FE_N")},
};

// --- "CT-e" --------------------------------------------------------------------------------

constexpr EditTexto kEditsCteGrupo[] = {
    {.coluna = "VERSAO_PROCESSO_CTE",
     .nome = "DBEdit77",
     .legenda = "Versão Processo",
     .largura = 120},
    {.coluna = "VERSAO_LAYOUT_CTE", .nome = "DBEdit76", .legenda = "Versão XML", .largura = 120},
    {.coluna = "MODELO_CTE", .nome = "DBEdit80", .legenda = "Modelo", .largura = 70},
};

// The emitter's source table text is a two-table join with aliases, so its key, description,
// condition and entity columns carry the E. and TR. prefixes. Both rows use comparacao 3, whereas
// most other fields use 2.
constexpr LinhaCampoCodificado kCamposCteLinhas[] = {
    // Emitters are the carriers allowed to issue bills of lading; one that does not exist is
    // refused, the focus kept.
    {.legenda = "Emitente",
     .campo = {.coluna = "CODIGO_EMITENTE",
               .edit = "edtEmitente",
               .botao = "btnEmitente",
               .colunaDescricao = "RAZAO_EMITENTE",
               .fonte = {.tabela = "KORVA_VEN.ENTIDADE E, KORVA_VEN.TRANSPORTADORA TR",
                         .colunaDescricao = "E.NOME",
                         .colunaChave = "E.CODIGO_ENTIDADE",
                         .condicao = "E.ID_ENTIDADE = TR.ID_ENTIDADE AND "
                                     "TR.GERAR_CONHECIMENTO_TRANSPORTE = 1",
                         .colunaEntidade = "E.ID_ENTIDADE"},
               .textoPesquisa =
                   "SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\", "
                   "E.CPF_CNPJ \"CNPJ\", E.FANTASIA \"Nome Fantasia\" FROM KORVA_VEN.V_ENTIDADE E "
                   ",KORVA_VEN.TRANSPORTADORA TR WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE AND "
                   "TR.GERAR_CONHECIMENTO_TRANSPORTE = 1 ORDER BY E.NOME ASC",
               .saida = SaidaCodigo::Entidade,
               .mensagem = "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no "
                           "Sistema. Verificar o Cadastro de Entidades! ",
               .comparacao = 3,
               .f3SoHabilitado = true,
               .mensagemDesconhecido = "ATENÇÃO! Emitente não localizado, por favor verifique!"}},
    // A typed instruction meets the conditions of the list; one that does not is refused, the
    // focus kept.
    {.legenda = "Inst. de Cobrança",
     .campo = {.coluna = "CODIGO_INSTRUCAO_COBRANCA",
               .edit = "edtInstCobranca",
               .botao = "btnInstCobranca",
               .colunaDescricao = "DESC_INSTRUCAO_COBRANCA",
               .fonte = {.tabela = "KORVA_FIN.INSTRUCAO_COBRANCA",
                         .colunaDescricao = "DESCRICAO",
                         .colunaChave = "CODIGO_INSTRUCAO_COBRANCA",
                         .condicao = "TIPO_COMPLEMENTO = 'D' AND CAMPO_MODIFICACAO = 'D' AND "
                                     "ATUALIZA_TITULO = 1"},
               .textoPesquisa = "select codigo_instrucao_cobranca \"Código\", descricao "
                                "\"Descrição\" from korva_fin.instrucao_cobranca where "
                                "tipo_complemento = 'D' and campo_modificacao = 'D' and "
                                "atualiza_titulo = 1 order by codigo_instrucao_cobranca DESC",
               .saida = SaidaCodigo::Verificada,
               .mensagem = "Instrução de Cobrança inválida ou não cadastrada.",
               .comparacao = 3}},
};

// Two validation boxes, one for the driver's required fields and one for the vehicle's, grouped on
// the CT-e sub-page.
constexpr CaixaMarcar kValidacoesCteCaixas[] = {
    {"OBRIGATORIO_MOTORISTA_CTE", "DBCheccValidaMotorista",
     "Valida Campos Obrigatórios do Motorista"},
    {"OBRIGATORIO_VEICULO_CTE", "DBCheckBox75", "Valida Campos Obrigatórios do Veículo"},
};

// --- "Fechamento Frete de Venda" ------------------------------------------------------------

constexpr CaixaMarcar kCaixasFechamentoLista[] = {
    {"FRETE_RPA", "DBCheckBox20", "Fechamento com RPA"},
    {"PESO_BRUTO_NOTA_FRETE", "DBCheckBox49", "Utiliza peso bruto da nota no cálculo do frete"},
    {"VALIDA_CANHOTO_FRETE", "cbValidarRecebimentoCanhotoFrete",
     "Validar Recebimento de Canhoto no Fechamento do Frete"},
};

// A credit expense type: the code of the record, its kept key and its own unknown message.
constexpr CampoCodificado despesaCredito(const char* coluna, const char* edit, const char* botao,
                                         const char* descricao, const char* chave,
                                         const char* desconhecida) {
    // Each credit expense uses the Verificada exit with comparacao 2, writes the source's
    // SEQUENCIAL_TIPO_DESPESA into the record column `chave`, and must meet kDespesaDeCredito. For
    // example, the unloading expense keeps its key in SEQUENCIAL_TIPO_DESPESA_DESCAR.
    return {.coluna = coluna,
            .edit = edit,
            .botao = botao,
            .colunaDescricao = descricao,
            .fonte = kFonteTipoDespesa,
            .textoPesquisa = kTextoDespesaCredito,
            .saida = SaidaCodigo::Verificada,
            .mensagem = desconhecida,
            .comparacao = 2,
            .chaveGuardada = {.coluna = chave, .colunaFonte = "SEQUENCIAL_TIPO_DESPESA"},
            .exigencia = kDespesaDeCredito};
}

// Only the unloading expense is limited to credit types. The monitoring expense shares the same
// source but uses an unfiltered lookup and the Silenciosa exit.
constexpr LinhaCampoCodificado kCamposFechamentoLinhas[] = {
    {.legenda = "Categoria Viagem",
     .campo = {.coluna = "CODIGO_CATEGORIA_VIAGEM",
               .edit = "DBEdit36",
               .botao = "SpeedButton21",
               .colunaDescricao = "DESC_CATEGORIA_VIAGEM",
               .fonte = {.tabela = "KORVA_FRO.CATEGORIA_VIAGEM",
                         .colunaDescricao = "DESCRICAO",
                         .colunaChave = "CODIGO"},
               .textoPesquisa = "SELECT /*PRG#4512*/ codigo \"Código\", descricao \"Categoria\" "
                                "FROM korva_fro.categoria_viagem",
               .saida = SaidaCodigo::Silenciosa,
               .comparacao = 2}},
    // The monitoring expense is kept by its id, which its exit writes (null when unknown).
    {.legenda = "Despesa  Monitoramento",
     .campo = {.coluna = "CODIGO_DESPESA",
               .edit = "DBEdit75",
               .botao = "B_TIPO_DESPESA",
               .colunaDescricao = "DESCRICAO_DESPESA",
               .fonte = kFonteTipoDespesa,
               .textoPesquisa = "SELECT /*PRG#4512*/ codigo_despesa \"Código\", descricao "
                                "\"Descrição\" FROM korva_fro.tipo_despesa",
               .saida = SaidaCodigo::Silenciosa,
               .comparacao = 2,
               .chaveGuardada = {.coluna = "SEQUENCIAL_TIPO_DESPESA",
                                 .colunaFonte = "SEQUENCIAL_TIPO_DESPESA"}}},
    {.legenda = "Despesa Descarga",
     .campo = despesaCredito("CODIGO_DESPESA_DESCARGA", "edtDespesaDescarga", "btnDespesaDescarga",
                             "DESCRICAO_DESPESA_DESCARGA", "SEQUENCIAL_TIPO_DESPESA_DESCAR",
                             "Tipo Despesa inválido ou não cadastrado.")},
};

// The delivery-fee expense keeps its key in DESPESA_TAXA_ENTREGA. kRegraTaxaEntrega clears that
// column together with the code and the description.
constexpr LinhaCampoCodificado kCamposTaxaEntregaLinhas[] = {
    {.legenda = "Despesa Taxa Entrega",
     .campo = despesaCredito("CODIGO_DESPESA_TAXA_ENTREGA", "edtDespesaTaxaEntrega",
                             "btnDespesaTaxaEntrega", "DESCRICAO_DESPESA_TAXA_ENTREGA",
                             "DESPESA_TAXA_ENTREGA",
                             "Tipo Despesa Taxa Entrega inválido ou não cadastrado.")},
};

// E-mail texts of the logistics notification process (5).
constexpr LinhaCampoCodificado kCamposAutoTextoLinhas[] = {
    {.legenda = "Auto Texto E-mail",
     .campo = {.coluna = "ID_AUTO_TEXTO_LOGISTICA",
               .edit = "edtAutoTextoEmail",
               .botao = "SpB_AutoTextoEmail",
               .colunaDescricao = "DESC_AUTO_TEXTO_EMAIL",
               .fonte = {.tabela = "KORVA.AUTO_TEXTO",
                         .colunaDescricao = "NOME",
                         .colunaChave = "ID_AUTO_TEXTO"},
               .textoPesquisa = "SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME "
                                "\"Descrição\", ATXT.ASSUNTO \"Assunto\" FROM KORVA.AUTO_TEXTO "
                                "ATXT WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5 ORDER BY "
                                "ATXT.ID_AUTO_TEXTO ASC",
               .saida = SaidaCodigo::Verificada,
               .mensagem = "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete "
                           "de Vendas não cadastrado.",
               .f3SoHabilitado = true,
               .exigencia = {.condicao = "ID_PROCESSO_NOTIFICACAO = 5",
                             .mensagem = "ATENÇÃO! O Auto-Texto E-mail informado para o "
                                         "Fechamento de Frete de Vendas não é do Tipo Logística."},
               .zeroNenhum = true}},
};

}  // namespace

// Each Subpagina names its tab control and lists its coded fields; this one has only coded fields.
const Subpagina kTitulosPagar{
    .nome = "TabSheet25", .legenda = "Títulos a Pagar", .campos = kCamposTitulosPagar};
// The entry-notes sub-page combines the five coded rows with the species, series and observation
// edits.
const Subpagina kNotasEntrada{.nome = "TabSheet26",
                              .legenda = "Notas de Entrada",
                              .campos = kCamposNotasEntrada,
                              .edits = kEditsNotasEntrada};
// The receivable-title sub-page has eight coded rows plus the third-party title box.
const Subpagina kTituloReceber{.nome = "TabSheet16",
                               .legenda = "Título a Receber",
                               .campos = kCamposTituloReceber,
                               .caixas = kCaixasTituloReceber};
// The exit-notes sub-page has the exit category and the two ICMS boxes.
const Subpagina kNotasSaida{.nome = "TabSheet17",
                            .legenda = "Notas de Saída",
                            .campos = kCamposNotasSaida,
                            .caixas = kCaixasNotasSaida};
// Declares an empty field list explicitly and holds only the CTRC observation edit.
const Subpagina kObservacao{
    .nome = "TabSheet13", .legenda = "Observação", .campos = {}, .edits = kEditsObservacao};
// The nature pair for the bill of lading, on its own tab.
const Subpagina kNaturezaCtrc{.nome = "tabNaturezaOperacaoCTRC",
                              .legenda = "Natureza Operação - CTRC",
                              .campos = kCamposNaturezaCtrc};
// The nature pair for the entry note, on its own tab.
const Subpagina kNaturezaNotaEntrada{.nome = "tabNaturezaOperacaoNotaEntrada",
                                     .legenda = "Natureza Operação - Nota de Entrada",
                                     .campos = kCamposNaturezaNotaEntrada};

// Its control DBCheckBox57 is the box that kRegraCte watches to enable GroupBox25.
const CaixaMarcar kUtilizaCte{"UTILIZA_CTE", "DBCheckBox57",
                              "Conhecimento de Transporte Eletrônico"};
// Exposes the version and model edits as a span, so readers get pointer and count without naming
// the local array.
const std::span<const EditTexto> kEditsCte = kEditsCteGrupo;
// Two options, production and homologation, each paired with the code "1" or "2" that leads its
// caption.
const GrupoRadio kAmbienteCte{"IDENTIFICACAO_AMBIENTE_CTE",
                              "cxDBRadioGroup5",
                              "Identificação Ambiente",
                              2,
                              {{"1 - Produção", "1"}, {"2 - Homologação", "2"}}};
// The box for printing the conference DACTE, bound to IMPRIME_DACTE_CONFERENCIA.
const CaixaMarcar kImprimeDacte{"IMPRIME_DACTE_CONFERENCIA", "DBCheckBox58",
                                "Imprime DACTE de Conferência"};
// No exit rule and no F3 action.
const EditTexto kSerieCte{
    .coluna = "SERIE_CTE", .nome = "DBEdit84", .legenda = "Série", .largura = 70};
// The emitter and collection-instruction rows of the CT-e sub-page.
const std::span<const LinhaCampoCodificado> kCamposCte = kCamposCteLinhas;
// The driver and vehicle validation boxes of the CT-e sub-page.
const std::span<const CaixaMarcar> kValidacoesCte = kValidacoesCteCaixas;
// Emitter, collection instruction and the validation boxes stay enabled.
const CaixaHabilitadora kRegraCte{.caixa = "DBCheckBox57", .dependentes = {"GroupBox25"}};

// The RPA, gross-weight and stub-validation boxes of the sale freight closing.
const std::span<const CaixaMarcar> kCaixasFechamento = kCaixasFechamentoLista;
// The travel category and the monitoring and unloading expenses, in that order.
const std::span<const LinhaCampoCodificado> kCamposFechamento = kCamposFechamentoLinhas;
// The box that kRegraTaxaEntrega watches; its name must match that rule's caixa.
const CaixaMarcar kTaxaEntregaSetor{"TAXA_ENTREGA_SETOR", "ckbCalcularTaxaEntregaSetor",
                                    "Calcular Taxa Entrega por Setor"};
// Built with despesaCredito, so the delivery-fee expense is held to credit types as well.
const std::span<const LinhaCampoCodificado> kCamposTaxaEntrega = kCamposTaxaEntregaLinhas;
// The single e-mail auto-text row, limited by the lookup and by its requirement to notification
// process 5.
const std::span<const LinhaCampoCodificado> kCamposAutoTexto = kCamposAutoTextoLinhas;
// Without the fee per sector there is no delivery-fee expense: unticking it while editing
// clears the expense's code, description and key.
const CaixaHabilitadora kRegraTaxaEntrega{
    .caixa = "ckbCalcularTaxaEntregaSetor",
    .dependentes = {"edtDespesaTaxaEntrega", "btnDespesaTaxaEntrega"},
    .modo = ModoDependentes::SomenteLeitura,
    .colunasLimpas = {"DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA",
                      "CODIGO_DESPESA_TAXA_ENTREGA"}};

// Bound to CONTROLA_CTRC_EMPRESA, and exposed on its own rather than inside a Subpagina.
const CaixaMarcar kControlaCtrcEmpresa{"CONTROLA_CTRC_EMPRESA", "DBCheckBox56",
                                       "Controle de CTRC por Empresa"};

}  // namespace korva::parametros::frete
