#include "erp/schema/schema_parts.h"

namespace korva::erp::schema {

// The ERP's views over the tables above, as far as the module reads them.
std::vector<std::string> viewStatements() {
    return {
        // Warehouses in use; a warehouse switched off is not offered nor accepted.
        R"(CREATE VIEW "KORVA_MAT.V_ALMOXARIFADO" AS
SELECT A.CODIGO_ALMOXARIFADO, A.NOME, A.CODIGO_EMPRESA, A.TIPO
  FROM "KORVA_MAT.ALMOXARIFADO" A
 WHERE A.ATIVO = 1)",
        // Every entity, with its situation as the registration screens show it:
        // "A" active, "I" inactivated.
        R"(CREATE VIEW "KORVA_VEN.V_ENTIDADE" AS
SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE, E.NOME, E.FANTASIA, E.TIPO_ENTIDADE, E.CPF_CNPJ,
       E.INSCRICAO_ESTADUAL, E.CIDADE, E.UF, E.EMAIL, E.ATIVA,
       CASE WHEN E.ATIVA = 1 THEN 'A' ELSE 'I' END AS SITUACAO, E.CODIGO_EMPRESA
  FROM "KORVA_VEN.ENTIDADE" E)",
        R"(CREATE VIEW "KORVA_VEN.V_PRODUTO" AS
SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO, P.UNIDADE, P.ATIVO
  FROM "KORVA_VEN.PRODUTO" P)",
        R"(CREATE VIEW "KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT" AS
SELECT D.ID_DESTINO_RECEPCAO_PRODUTO, D.CODIGO_DESTINO, D.DESCRICAO, D.ID_CAMARA,
       C.DESCRICAO AS DESCRICAO_CAMARA, D.ID_ALMOXARIFADO, D.ATIVO
  FROM "KORVA_VEN.DESTINO_RECEPCAO_PRODUTO" D
  LEFT JOIN "KORVA_MAT.CAMARA" C ON C.ID_CAMARA = D.ID_CAMARA)",
        // The billing grid's lookup list reads the captions as column names.
        R"(CREATE VIEW "KORVA_FIS.V_TIPO_CARGA" AS
SELECT T.CODIGO_TIPO_CARGA AS "Código", T.DESCRICAO AS "Descrição"
  FROM "KORVA_FIS.TIPO_CARGA" T)",
    };
}

std::vector<std::string> indexStatements() {
    return {
        R"(CREATE INDEX "KORVA.PARAMETRO_LOG_CHAVE" ON "KORVA.PARAMETRO_LOG" (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA))",
        R"(CREATE INDEX "KORVA_FIS.CONTA_CONTABIL_PAI" ON "KORVA_FIS.CONTA_CONTABIL" (CODIGO_CONTA_PAI))",
        R"(CREATE INDEX "KORVA_FIS.CONTA_CONTABIL_CONTA" ON "KORVA_FIS.CONTA_CONTABIL" (CONTA))",
    };
}

}  // namespace korva::erp::schema
