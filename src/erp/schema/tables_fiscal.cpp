#include "erp/schema/table_layout.h"

namespace korva::erp::schema {

namespace {

constexpr TableLayout kSpecs[] = {
    {"KORVA_FIS.EMPRESA", "CODIGO_EMPRESA",
     "CODIGO_EMPRESA NUMBER(10), RAZAO_SOCIAL VARCHAR2(100), NOME_FANTASIA VARCHAR2(60), "
     "CGC VARCHAR2(14), INSCRICAO_ESTADUAL VARCHAR2(20), CIDADE VARCHAR2(60), UF VARCHAR2(2), "
     "ATIVA NUMBER(1), PARTICIPA_CREDITO_COBRANCA NUMBER(1)"},
    // A company (CODIGO_EMPRESA) and the companies that are its branches.
    {"KORVA_FIS.FILIAL", "CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL",
     "CODIGO_EMPRESA NUMBER(10), CODIGO_EMPRESA_FILIAL NUMBER(10)"},
    // Chart of accounts; CODIGO_CONTA_PAI links an account to its parent, so an account
    // without children is a leaf (the only kind postings may use).
    {"KORVA_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL",
     "CODIGO_CONTA_CONTABIL NUMBER(10), CODIGO_EMPRESA NUMBER(10), CONTA NUMBER(15), "
     "CLASSIFICACAO VARCHAR2(30), DESCRICAO VARCHAR2(100), CODIGO_CONTA_PAI NUMBER(10), "
     "ATIVA NUMBER(1), VISIVEL_FINANCEIRO NUMBER(1), POSSUI_CENTRO_CUSTO NUMBER(1)"},
    {"KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", "CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO",
     "CODIGO_CONTA_CONTABIL NUMBER(10), CODIGO_OBJETO_CUSTO NUMBER(10), ATIVO NUMBER(1)"},
    {"KORVA_FIS.TIPO_IMPOSTO", "CODIGO_TIPO_IMPOSTO",
     "CODIGO_TIPO_IMPOSTO NUMBER(10), DESCRICAO VARCHAR2(100), SIGLA VARCHAR2(10)"},
    // NF-e freight modalities, shared by all companies: the code is a text holding a number;
    // TIPO_TRANSPORTE "P" own transport, "T" third party, "X" none.
    {"KORVA_FIS.MODALIDADE_FRETE_NFE", "CODIGO_MODALIDADE_FRETE",
     "CODIGO_MODALIDADE_FRETE VARCHAR2(2), DESCRICAO VARCHAR2(100), TIPO_TRANSPORTE VARCHAR2(1)"},
    // Cargo types of the electronic manifest, listed by the billing grid.
    {"KORVA_FIS.TIPO_CARGA", "CODIGO_TIPO_CARGA",
     "CODIGO_TIPO_CARGA NUMBER(2), DESCRICAO VARCHAR2(100)"},
};

}  // namespace

std::span<const TableLayout> fiscalTableLayouts() {
    return kSpecs;
}

}  // namespace korva::erp::schema
