// The statements the module sends (queries, lookups, companion lists, checks, writes), run
// with binds against the demo database of the embedded server and, when the run has a
// PostgreSQL cluster (KORVA_PG_TESTE), against the PostgreSQL demo too: the same columns and
// the same rows on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_number_format.h"
#include "db/installation_settings.h"
#include "erp/engine/demo_database.h"
#include "erp/engine/embedded_driver.h"
#include "temp_install.h"
#ifdef KORVA_TEXTOS_POSTGRES
#include "db/postgres/postgres_driver.h"
#include "erp/postgres/postgres_demo.h"
#include "servidor_teste.h"
#endif

namespace korva {
namespace {

// Queries, as their pages, lists and checks send them (a company written into the text is
// company 1).
struct Texto {
    const char* sql;
    // Text binds of this statement, "NAME=value;NAME=value" (the others: valorDoBind).
    const char* textos = nullptr;
    // What the PostgreSQL stand-in lacks for this statement, when it does: there the
    // statement fails (and the mark must go when it stops failing).
    const char* faltaNoServidor = nullptr;
};

// Read-only statements, run one after another in array order on the single session each database
// keeps for the whole suite. Entries that differ only by a leading comment, spacing or letter case
// are separate cases, because each text is prepared exactly as written. Statements that write
// company 1 into their text instead of binding it agree with the integer 1 that valorDoBind gives
// every bind not listed, so both forms read the same company's rows. Only the three entries with a
// second field carry text binds.
const Texto kConsultas[] = {
    {"SELECT ativo FROM korva_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"},
    {"SELECT /*PRG#4512*/ * FROM( SELECT tb.codigo_empresa, (tb.numero_tabela||' - "
     "'||tb.descricao) tabela, COUNT(tb.numero_tabela) over(PARTITION BY tb.numero_tabela) "
     "qtd_tabelas FROM korva_ven.tabela_preco tb WHERE tb.codigo_empresa = "
     "decode(:descentralizada,1,:codigo_empresa,tb.codigo_empresa) ) WHERE qtd_tabelas > 1"},
    {"SELECT /*PRG#4512*/ L.ID_PARAMETRO_LOG, L.NOME_CAMPO, L.VALOR_ANTERIOR, L.VALOR_ATUAL, "
     "L.USUARIO, L.DATA_ALTERACAO FROM KORVA.PARAMETRO_LOG L WHERE L.NOME_TABELA = "
     "'KORVA_VEN.PARAMETROS' AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY L.DATA_ALTERACAO "
     "DESC, L.ID_PARAMETRO_LOG DESC"},
    {"SELECT /*PRG#4512*/ P.CODIGO_EMPRESA, '('||to_char(P.CODIGO_EMPRESA,'09')||') "
     "'||E.RAZAO_SOCIAL NOME FROM KORVA_VEN.PARAMETROS P, KORVA_FIS.EMPRESA E WHERE "
     "E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND KORVA.PERMISSAO_EMPRESA(P.CODIGO_EMPRESA) = 1 ORDER "
     "BY P.CODIGO_EMPRESA"},
    {"SELECT /*PRG#4512*/ C.ID_PARAMETROS_OBS_CERTIFICADO, C.CODIGO_EMPRESA, C.OBSERVACAO_GERAL, "
     "C.OBSERVACAO_CORPO, SUBSTR(C.OBSERVACAO_CORPO, 1, 250) OBSERVACAO_CORPO_LISTA FROM "
     "KORVA_VEN.PARAMETROS_OBS_CERTIFICADO C WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA /* Clausula "
     "ORDER BY */ ORDER BY C.ID_PARAMETROS_OBS_CERTIFICADO"},
    {"SELECT /*PRG#4512*/ A.ID_AUTO_TEXTO \"Código\", A.NOME \"Descrição\", A.ASSUNTO \"Assunto\" "
     "FROM KORVA.AUTO_TEXTO A WHERE A.ID_PROCESSO_NOTIFICACAO = 5 ORDER BY A.ID_AUTO_TEXTO"},
    {"SELECT /*PRG#4512*/ T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO \"Descrição\", "
     "T.OPERACAO \"Operação\" FROM korva_mat.tipo_movimentacao T WHERE T.operacao = 'E' ORDER BY "
     "T.descricao"},
    {"SELECT /*PRG#4512*/ C.descricao \"Descrição\", C.id_camara \"Código\" FROM KORVA_MAT.CAMARA "
     "C WHERE C.ativo = 1 ORDER BY C.descricao"},
    {"SELECT /*PRG#4512*/ L.descricao \"Descrição\", L.id_layout_exp \"Código\" FROM "
     "korva_ven.layout_exp L WHERE L.ativo = 1 AND L.novo_layout = 1 ORDER BY L.descricao"},
    {"SELECT /*PRG#4512*/ P.CODIGO_PRODUTO, P.DESCRICAO FROM korva_ven.parametro_expedicao_tendal "
     "T, korva_ven.produto P WHERE P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO AND "
     "T.CODIGO_EMPRESA = :codigo_empresa ORDER BY P.CODIGO_PRODUTO"},
    {"SELECT /*PRG#4512*/ B.NOME_ALIAS FROM korva_ven.parametros_estacao_expedicao E, "
     "korva_pcp.parametro_balanca B WHERE B.ID_PARAMETRO_BALANCA = E.ID_PARAMETRO_BALANCA AND "
     "E.CODIGO_EMPRESA = :codigo_empresa AND E.PERMITE_CAIXARIA = 1 ORDER BY B.NOME_ALIAS"},
    {"SELECT /*PRG#4512*/ B.NOME_ALIAS FROM korva_ven.parametros_estacao_expedicao E, "
     "korva_pcp.parametro_balanca B WHERE B.ID_PARAMETRO_BALANCA = E.ID_PARAMETRO_BALANCA AND "
     "E.CODIGO_EMPRESA = :codigo_empresa AND E.PERMITE_CARNE_COM_OSSO = 1 ORDER BY B.NOME_ALIAS"},
    {"SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  FROM "
     "korva_ven.Transportadora t, korva_ven.v_entidade e where t.id_entidade = e.id_entidade order "
     "by razao_social"},
    {"SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" FROM "
     "korva_ven.categoria_pedido c where c.operacao = 'R' and c.ativa = 1"},
    {"SELECT Sequencial_Categoria_Entrada \"Código\", Descricao \"Descrição\"  FROM "
     "korva_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao"},
    {"SELECT I.ID_INTEGRACAO_API \"Código\"       ,I.NOME              \"Descrição\"   FROM "
     "KORVA_MAT.INTEGRACAO_API I   ORDER BY I.NOME ASC"},
    {"SELECT AT.ID_AUTO_TEXTO \"Código\"        ,AT.NOME \"Nome\"    FROM KORVA.AUTO_TEXTO AT    "
     "WHERE AT.ID_PROCESSO_NOTIFICACAO = 7  ORDER BY AT.NOME ASC"},
    {"SELECT /*PRG#4512*/ ID_ESPECIE_COBRANCA \"Espécie Cobrança\", descricao \"Descrição\" FROM "
     "KORVA_FIN.ESPECIE_COBRANCA"},
    {"SELECT /*PRG#4512*/ codigo_indice \"Código\", descricao \"Descrição\" FROM korva_fin.indice"},
    {"SELECT /*PRG#4512*/ E.ID_PARAMETROS_EXCECAO_AGT_CAN, E.CODIGO_EMPRESA, "
     "E.CODIGO_REPRESENTANTE, R.NOME_FANTASIA, E.DIAS_CANCELAMENTO FROM "
     "KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN E, KORVA_FIN.REPRESENTANTE R WHERE "
     "R.CODIGO_REPRESENTANTE = E.CODIGO_REPRESENTANTE AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER "
     "BY E.CODIGO_REPRESENTANTE"},
    {"SELECT /*PRG#4512*/ l.id_layout_exp \"Código\", l.descricao \"Descrição\" FROM "
     "korva_ven.layout_exp l WHERE l.ativo = 1 ORDER BY l.id_layout_exp"},
    {"SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM "
     "korva_mat.v_almoxarifado a"},
    {"SELECT S.CODIGO_SETOR \"Código\"       ,S.DESCRICAO    \"Descrição\"   FROM "
     "KORVA_PCP.SETOR_INDUSTRIA S  WHERE S.ATIVO = 1  ORDER BY S.CODIGO_SETOR"},
    {"SELECT M.CODIGO_MOTIVO_BLOQUEIO \"Código\"       ,M.DESCRICAO             \"Descrição\"   "
     "FROM KORVA_PCP.MOTIVO_BLOQUEIO M  WHERE M.ATIVO = 1    AND M.TIPO = 'B' ORDER BY "
     "M.CODIGO_MOTIVO_BLOQUEIO"},
    {"SELECT /*PRG#4512*/ PV.ID_PERMIS_CONTROLE_VIDA_RECEP, PV.CODIGO_EMPRESA, PV.USUARIO FROM "
     "KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP PV, KORVA_VEN.PARAMETROS P WHERE PV.CODIGO_EMPRESA = "
     "P.CODIGO_EMPRESA AND PV.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY PV.USUARIO"},
    {"SELECT /*PRG#4512*/ S.CODIGO_SETOR, S.DESCRICAO, S.ID_SETOR_INDUSTRIA, NVL(S.ATIVO,0) ATIVO "
     "FROM KORVA_PCP.SETOR_INDUSTRIA S WHERE S.CODIGO_SETOR = :CODIGO"},
    {"SELECT /*PRG#4512*/ M.ID_MOTIVO_BLOQUEIO, M.DESCRICAO, M.TIPO, NVL(M.ATIVO,0) ATIVO FROM "
     "KORVA_PCP.MOTIVO_BLOQUEIO M WHERE M.CODIGO_MOTIVO_BLOQUEIO = :CODIGO"},
    {"SELECT /*PRG#4512*/ PE.ID_PARAMETRO_ESTACAO_EXPEDICAO, PE.ID_PARAMETRO_BALANCA, "
     "PE.CODIGO_EMPRESA, PE.PERMITE_CAIXARIA, PE.PERMITE_CARNE_COM_OSSO, P.ESTACAO, P.NOME_ALIAS "
     "FROM KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO PE, KORVA_PCP.PARAMETRO_BALANCA P WHERE "
     "P.ID_PARAMETRO_BALANCA = PE.ID_PARAMETRO_BALANCA AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
     "(:FILTRA_CAIXARIA = 0 OR PE.PERMITE_CAIXARIA = :PERMITE_CAIXARIA) AND (:FILTRA_CARNE_OSSO = "
     "0 OR PE.PERMITE_CARNE_COM_OSSO = :PERMITE_CARNE_COM_OSSO) ORDER BY P.ESTACAO"},
    {"SELECT /*PRG#4512*/ T.ID_PARAMETRO_EXPEDICAO_TENDAL, T.CODIGO_EMPRESA, T.SEQUENCIAL_PRODUTO, "
     "P.CODIGO_PRODUTO, P.DESCRICAO FROM KORVA_VEN.PARAMETRO_EXPEDICAO_TENDAL T, KORVA_VEN.PRODUTO "
     "P WHERE P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA "
     "ORDER BY P.CODIGO_PRODUTO"},
    {"SELECT /*PRG#4512*/ DISTINCT DECODE(P.DIA_SEMANA, 1, 'Domingo', 2, 'Segunda-Feira', 3, "
     "'Terça-Feira', 4, 'Quarta-Feira', 5, 'Quinta-Feira', 6, 'Sexta-Feira', 7, 'Sábado') "
     "DESCRICAO_SEMANA, SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(P.ATE_HORARIO), 1, 5) "
     "DESC_ATE_HORARIO, P.ATE_NUMERO_DIAS, SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(P.APOS_HORARIO), "
     "1, 5) DESC_APOS_HORARIO, P.APOS_NUMERO_DIAS, P.ID_PARAMETROS_DT_ENTREGA_PED, "
     "P.CODIGO_EMPRESA, P.DIA_SEMANA, P.ATE_HORARIO, P.APOS_HORARIO, P.SEQUENCIAL_REGIAO_VENDA, "
     "P.SEQUENCIAL_LINHA FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = "
     ":CODIGO_EMPRESA AND ((:SEQUENCIAL_REGIAO_VENDA = 0 AND :SEQUENCIAL_LINHA = 0 AND "
     "P.SEQUENCIAL_REGIAO_VENDA IS NULL AND P.SEQUENCIAL_LINHA IS NULL) OR "
     "(:SEQUENCIAL_REGIAO_VENDA > 0 AND P.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA AND "
     "P.SEQUENCIAL_LINHA IS NULL) OR (:SEQUENCIAL_LINHA > 0 AND P.SEQUENCIAL_LINHA = "
     ":SEQUENCIAL_LINHA AND P.SEQUENCIAL_REGIAO_VENDA IS NULL)) ORDER BY P.DIA_SEMANA"},
    {"SELECT /*PRG#4512*/ ROW_NUMBER() OVER (ORDER BY A.ORDEM, A.DESCRICAO) - 1 INDICE, A.TIPO, "
     "A.SEQUENCIAL, A.DESCRICAO FROM (SELECT 0 ORDEM, 'G' TIPO, 0 SEQUENCIAL, 'Geral' DESCRICAO "
     "FROM DUAL UNION ALL SELECT 1 ORDEM, 'R' TIPO, RV.SEQUENCIAL_REGIAO_VENDA SEQUENCIAL, RV.NOME "
     "DESCRICAO FROM KORVA_FIN.REGIAO_VENDA RV WHERE EXISTS (SELECT 1 FROM "
     "KORVA_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
     "P.SEQUENCIAL_REGIAO_VENDA = RV.SEQUENCIAL_REGIAO_VENDA) UNION ALL SELECT 2 ORDEM, 'L' TIPO, "
     "L.SEQUENCIAL_LINHA SEQUENCIAL, L.DESCRICAO DESCRICAO FROM KORVA_VEN.LINHA L WHERE EXISTS "
     "(SELECT 1 FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED P WHERE P.CODIGO_EMPRESA = "
     ":CODIGO_EMPRESA AND P.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA)) A ORDER BY 1"},
    {"SELECT /*PRG#4512*/ U.USUARIO, U.ID_USUARIO_EXCECAO_DT_ENTREGA, U.CODIGO_EMPRESA FROM "
     "KORVA_VEN.USUARIO_EXCECAO_DT_ENTREGA U WHERE U.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY "
     "U.USUARIO"},
    {"SELECT /*PRG#4512*/ UFE.USUARIO, UFE.ID_USUARIO_FORMA_EXPEDICAO, UFE.CODIGO_EMPRESA FROM "
     "KORVA_VEN.USUARIO_FORMA_EXPEDICAO UFE, KORVA_VEN.PARAMETROS P WHERE UFE.CODIGO_EMPRESA = "
     "P.CODIGO_EMPRESA AND UFE.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY UFE.USUARIO"},
    {"SELECT /*PRG#4512*/ U.USUARIO, SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(U.HORARIO_INICIAL), 1, "
     "5) DESC_HORARIO_INICIAL, SUBSTR(KORVA.CONVERTE_NUMERO_EM_HORAS(U.HORARIO_FINAL), 1, 5) "
     "DESC_HORARIO_FINAL, U.ID_USUARIO_EXCECAO_HORARIO, U.CODIGO_EMPRESA, U.HORARIO_INICIAL, "
     "U.HORARIO_FINAL FROM KORVA_VEN.USUARIO_EXCECAO_HORARIO U WHERE U.CODIGO_EMPRESA = "
     ":CODIGO_EMPRESA ORDER BY U.USUARIO"},
    {"SELECT /*PRG#4512*/ COUNT(*) QTD FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE "
     "CODIGO_EMPRESA = :CODIGO_EMPRESA AND SEQUENCIAL_REGIAO_VENDA IS NULL"},
    {"SELECT /*PRG#4512*/ DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_NUMERO_DIAS FROM "
     "KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
     "SEQUENCIAL_REGIAO_VENDA IS NULL AND SEQUENCIAL_LINHA IS NULL ORDER BY DIA_SEMANA"},
    {"SELECT /*PRG#4512*/ A.ID_ALCADA_LIMITE_CREDITO, A.VALOR_INICIAL, A.VALOR_FINAL FROM "
     "KORVA_VEN.ALCADA_LIMITE_CREDITO A ORDER BY A.VALOR_INICIAL"},
    {"SELECT /*PRG#4512*/ U.ID_ALCADA_LIMITE_CREDITO_USUAR, U.ID_ALCADA_LIMITE_CREDITO, U.USUARIO, "
     "U.OPERACAO FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO U WHERE U.ID_ALCADA_LIMITE_CREDITO = "
     ":ID_ALCADA_LIMITE_CREDITO ORDER BY U.USUARIO"},
    {"SELECT /*PRG#4512*/ A.ID_ALCADA_LIMITE_CREDITO FROM KORVA_VEN.ALCADA_LIMITE_CREDITO A WHERE "
     "A.VALOR_INICIAL <= :VALOR_FINAL AND A.VALOR_FINAL >= :VALOR_INICIAL"},
    {"SELECT /*PRG#4512*/ COUNT(*) FROM KORVA_RH.FUNCIONARIO F, ALL_USERS U WHERE F.USERNAME = "
     "U.USERNAME AND UPPER(F.USERNAME) = UPPER(:USUARIO)"},
    {"SELECT /*PRG#4512*/ U.ID_ALCADA_LIMITE_CREDITO_USUAR FROM "
     "KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO U WHERE U.ID_ALCADA_LIMITE_CREDITO = "
     ":ID_ALCADA_LIMITE_CREDITO AND UPPER(U.USUARIO) = UPPER(:USUARIO)"},
    {"SELECT /*PRG#4512*/ COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO U WHERE "
     "U.ID_ALCADA_LIMITE_CREDITO = :ID_ALCADA_LIMITE_CREDITO"},
    {"SELECT /*PRG#4512*/ (SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO) + (SELECT "
     "COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO) TOTAL FROM DUAL"},
    {"SELECT /*PRG#4512*/ codigo_situacao \"Código\", descricao \"Descrição\" FROM "
     "korva_fin.situacao_cliente"},
    {"SELECT /*PRG#4512*/ ID_AUTO_TEXTO \"Código\", NOME \"Descrição\", ASSUNTO \"Assunto\" FROM "
     "KORVA.AUTO_TEXTO WHERE ID_PROCESSO_NOTIFICACAO = 1 ORDER BY ID_AUTO_TEXTO"},
    {"SELECT /*PRG#4512*/ P.CODIGO_EMPRESA, P.USUARIO FROM KORVA_VEN.PARAMETROS_USUARIO_COBRANCA P "
     "WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY P.USUARIO"},
    {"SELECT /*PRG#4512*/ P.ID_PERMISSAO_CREDITO, P.CODIGO_EMPRESA, P.USUARIO, "
     "P.SOLICITAR_CREDITO, P.APROVAR_CREDITO FROM KORVA_VEN.PERMISSAO_ANALISE_CREDITO P WHERE "
     "P.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY P.USUARIO"},
    {"SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\" FROM "
     "KORVA_FIN.Tipo_Baixa WHERE Tipo = 'N' ORDER BY Descricao"},
    {"SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", descricao \"Descrição\" FROM "
     "korva_fin.instrucao_cobranca WHERE campo_modificacao = 'A' AND tipo_modificacao = 'S' ORDER "
     "BY 1"},
    {"SELECT /*PRG#4512*/ id_ocorrencia_pagar \"Código\", descricao \"Descrição\" FROM "
     "korva_fin.ocorrencia_pagar WHERE campo_modificacao = 'A' ORDER BY 1"},
    {"SELECT /*PRG#4512*/ codigo_especie \"Código\", nome \"Descrição\" FROM "
     "korva_fin.especie_comissao WHERE operacao = 'C' ORDER BY 1"},
    {"SELECT /*PRG#4512*/ CODIGO_TIPO_BAIXA \"Código\", SUBSTR(DESCRICAO, 1, 60) \"Descrição\" "
     "FROM KORVA_FIN.TIPO_BAIXA WHERE TIPO = 'CD' AND RECEBER = 1"},
    {"SELECT /*PRG#4512*/ CODIGO_TIPO_BAIXA \"Código\", SUBSTR(DESCRICAO, 1, 60) \"Descrição\" "
     "FROM KORVA_FIN.TIPO_BAIXA WHERE TIPO = 'CD' AND PAGAR = 1"},
    {"SELECT /*PRG#4512*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME FROM KORVA_FIN.CONTA_CORRENTE C "
     "WHERE C.NUMERO_CONTA = :NUMERO_CONTA AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA AND C.ATIVA = "
     "'S' ORDER BY C.SEQUENCIAL_CONTA_CORRENTE"},
    {"SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" FROM "
     "korva_fin.especie_titulo ORDER BY 1"},
    {"SELECT /*PRG#4512*/ F.codigo_fornecedor \"Código\", F.razao_social \"Razão Social\" FROM "
     "KORVA_MAT.FORNECEDOR F, korva_ven.v_entidade E WHERE F.id_entidade = E.id_entidade AND "
     "F.situacao = 'A' ORDER BY 2"},
    {"SELECT /*PRG#4512*/ codigo_empenho \"Código\", descricao \"Descrição\" FROM "
     "KORVA_GER.EMPENHO WHERE ativo = 1 AND tipo_empenho_financeiro = 1 ORDER BY 2"},
    {"SELECT /*PRG#4512*/ E.codigo_empresa \"Código Empresa\", E.razao_social \"Razão Social\" "
     "FROM korva_fis.empresa E WHERE E.codigo_empresa IN (SELECT P.codigo_empresa FROM "
     "korva.empresas_permitidas P) ORDER BY 1"},
    {"SELECT /*PRG#4512*/ C.DESCRICAO, C.ATIVA, C.VISIVEL_FINANCEIRO FROM KORVA_FIS.CONTA_CONTABIL "
     "C WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN "
     "(SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = "
     ":CODIGO_EMPRESA)) ORDER BY DECODE(C.CODIGO_EMPRESA, :CODIGO_EMPRESA, 0, 1)"},
    {"SELECT /*PRG#4512*/ utiliza_icms_st_antecipado FROM KORVA.CONFIG_KORVA"},
    {"SELECT /*PRG#4512*/ E.CODIGO_EMPRESA \"Codigo\", E.RAZAO_SOCIAL \"Razão_Social\", "
     "E.NOME_FANTASIA \"Nome Fantasia\", E.CGC \"CGC\", E.PARTICIPA_CREDITO_COBRANCA FROM "
     "KORVA_FIS.EMPRESA E WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIS.FILIAL F WHERE "
     "F.CODIGO_EMPRESA_FILIAL = E.CODIGO_EMPRESA) ORDER BY E.CODIGO_EMPRESA"},
    {"SELECT /*PRG#4512*/ CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", NOME_FANTAZIA "
     "\"Fantasia\" FROM KORVA_FIN.CLIENTE ORDER BY CODIGO_CLIENTE"},
    {"SELECT /*PRG#4512*/ NOME_FANTAZIA FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = "
     ":CODIGO_CLIENTE"},
    {"SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao \"Descrição\" FROM "
     "Korva_Fin.Tipo_Baixa WHERE Tipo = 'N' ORDER BY Descricao"},
    {"SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", descricao \"Descrição\" FROM "
     "korva_fin.instrucao_cobranca where gera_remessa = 1 and tipo_complemento = 'C'"},
    {"SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO \"Descrição\" FROM "
     "KORVA_MAT.TIPO_MOVIMENTACAO T, KORVA_MAT.ESPECIE E WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE "
     "AND T.OPERACAO = 'E' AND E.INCIDE_VALOR_CUSTO = 0 AND E.SOBREPOR_VALOR_CUSTO = 0"},
    {"SELECT T.CODIGO_TIPO_MOVIMENTACAO, T.DESCRICAO FROM KORVA_MAT.TIPO_MOVIMENTACAO T, "
     "KORVA_MAT.ESPECIE E WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND T.CODIGO_TIPO_MOVIMENTACAO "
     "= :CODIGO_TIPO_MOVIMENTACAO AND T.OPERACAO = 'E' AND E.INCIDE_VALOR_CUSTO = 0 AND "
     "E.SOBREPOR_VALOR_CUSTO = 0"},
    {"SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO "
     "\"Id\" FROM KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is not null AND ATIVO = "
     "1 order by codigo_destino"},
    {"SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO "
     "\"Id\" FROM KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is null AND ATIVO = 1 "
     "order by codigo_destino"},
    {"SELECT T.CAMPO \"Campo\", T.SIGNIFICADO \"Significado\" FROM "
     "TABLE(KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL) T"},
    {"SELECT /*PRG#4512*/ TO_CHAR(CODIGO_MODALIDADE_FRETE) CODIGO_MODALIDADE_FRETE, "
     "SUBSTR(CODIGO_MODALIDADE_FRETE||' - '||DESCRICAO,1,120) DESC_MODALIDADE FROM "
     "KORVA_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9)"},
    {"SELECT /*PRG#4512*/ COUNT(*) FROM KORVA_VEN.PARAMETROS P WHERE P.FRETE_PADRAO = "
     ":CODIGO_MODALIDADE_FRETE"},
    {"SELECT /*PRG#4512*/ M.*, DECODE(M.TIPO_TRANSPORTE, 'P', 'Próprio', 'T', 'Terceiro', 'X', "
     "'-') TIPO_TRANSPORTE_DESC FROM KORVA_FIS.MODALIDADE_FRETE_NFE M ORDER BY "
     "TO_NUMBER(M.CODIGO_MODALIDADE_FRETE) ASC"},
    {"SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"Descrição\" FROM "
     "KORVA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S' ORDER BY NOME"},
    {"SELECT /*PRG#4512*/ i.DESCRICAO \"Descrição\", i.CODIGO_TIPO_IMPOSTO \"Código\" FROM "
     "KORVA_FIS.TIPO_IMPOSTO i ORDER BY i.DESCRICAO"},
    {"SELECT /*PRG#4512*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Nome do Fornecedor\" FROM "
     "KORVA_MAT.FORNECEDOR"},
    {"SELECT /*PRG#4512*/ SEQUENCIAL_ESPECIE_TITULO \"Cód\", (CODIGO_ESPECIE||' - '||DESCRICAO) "
     "\"Descrição\", CODIGO_ESPECIE \"Código\" FROM KORVA_FIN.ESPECIE_TITULO"},
    {"SELECT /*PRG#4512*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_EMPRESA \"Código\" FROM "
     "KORVA_FIS.EMPRESA"},
    {"SELECT /*PRG#4512*/ MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO \"Descrição\" FROM "
     "KORVA.MODELO_DOCUMENTO MD WHERE EXISTS (SELECT 1 FROM KORVA.MODELO_DOCUMENTO_PARAMETRO MDP "
     "WHERE MDP.ID_MODELO_DOCUMENTO = MD.ID_MODELO_DOCUMENTO AND MDP.NOME = 'SEQUENCIAL_ROMANEIO') "
     "ORDER BY MD.ID_MODELO_DOCUMENTO ASC"},
    {"SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" FROM "
     "korva_fin.especie_titulo"},
    {"SELECT /*PRG#4512*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" FROM "
     "KORVA_FIN.ESPECIE_COBRANCA"},
    {"SELECT /*PRG#4512*/ m.codigo_tipo_movimentacao \"Código\", m.descricao \"Descrição\", "
     "m.operacao \"Operação\" FROM KORVA_MAT.TIPO_MOVIMENTACAO M WHERE M.OPERACAO = 'S'"},
    {"SELECT /*PRG#4512*/ G.CODIGO_FAMILIA, G.CODIGO_GRUPO, G.NOME NOME_GRUPO, F.NOME "
     "NOME_FAMILIA, G.BAIXA_ESTOQUE_IMPORTACAO_NOTA FROM KORVA_MAT.GRUPO G, KORVA_MAT.FAMILIA F, "
     "KORVA_MAT.ALMOXARIFADO A WHERE G.CODIGO_FAMILIA = F.CODIGO_FAMILIA AND F.CODIGO_ALMOXARIFADO "
     "= A.CODIGO_ALMOXARIFADO ORDER BY G.CODIGO_FAMILIA, G.CODIGO_GRUPO"},
    {"SELECT /*PRG#4512*/ p.id_param_nfe_contingencia, p.codigo_empresa, p.numero_autorizacao, "
     "p.data_inicio, p.quantidade, p.numero_inicial, p.numero_final, p.vencido, "
     "DECODE(p.vencido,1,'Sim','Não') descricao_vencido FROM korva_ven.parametros_nfe_contingencia "
     "p WHERE p.codigo_empresa = :codigo_empresa"},
    {"SELECT E.CODIGO_ENTIDADE, E.NOME, SUBSTR(DECODE(E.TIPO_ENTIDADE, 'F', "
     "KORVA.FORMATA_CPF(E.CPF_CNPJ), 'J', KORVA.FORMATA_CNPJ((E.CPF_CNPJ))), 1, 19) CPF_CNPJ, "
     "E.TIPO_ENTIDADE, P.CODIGO_EMPRESA, P.ID_PARAMETROS_AUTORIZA_XML, P.ID_ENTIDADE FROM "
     "KORVA_VEN.PARAMETROS_AUTORIZA_XML P, KORVA_VEN.ENTIDADE E WHERE P.ID_ENTIDADE = "
     "E.ID_ENTIDADE AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY E.CODIGO_ENTIDADE"},
    {"SELECT CODIGO_ENTIDADE, NOME, SUBSTR(DECODE(TIPO_ENTIDADE, 'F', KORVA.FORMATA_CPF(CPF_CNPJ), "
     "'J', KORVA.FORMATA_CNPJ((CPF_CNPJ))), 1, 19) CPF_CNPJ, TIPO_ENTIDADE FROM KORVA_VEN.ENTIDADE "
     "WHERE ID_ENTIDADE = :id_entidade ORDER BY CODIGO_ENTIDADE"},
    {"SELECT /*PRG#4512*/ SEQUENCIAL_PRODUTO \"Produto\", CODIGO_PRODUTO \"Código\", DESCRICAO "
     "\"Descrição\" FROM KORVA_VEN.PRODUTO WHERE ASSUME_VOLUME_NOTA = 0"},
    {"SELECT /*PRG#4512*/ c.sequencial_categoria_entrada \"Código\", c.descricao \"Categoria\" "
     "FROM korva_mat.categoria_nota_entrada c where c.ativa = 1"},
    {"SELECT codigo_despesa \"Código\", descricao \"Descrição\" FROM korva_fro.tipo_despesa WHERE "
     "tipo_despesa = 'C' ORDER BY codigo_despesa"},
    {"SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" FROM "
     "korva_ven.categoria_pedido c where c.ativa = 1"},
    {"SELECT /*PRG# 4512*/ E.CODIGO_ENTIDADE \"Código\", E.NOME \"Razão Social\", E.CPF_CNPJ "
     "\"CNPJ\", E.FANTASIA \"Nome Fantasia\" FROM KORVA_VEN.V_ENTIDADE E ,KORVA_VEN.TRANSPORTADORA "
     "TR WHERE E.ID_ENTIDADE = TR.ID_ENTIDADE AND TR.GERAR_CONHECIMENTO_TRANSPORTE = 1 ORDER BY "
     "E.NOME ASC"},
    {"SELECT /*PRG#4512*/ codigo \"Código\", descricao \"Categoria\" FROM "
     "korva_fro.categoria_viagem"},
    {"SELECT /*PRG#4512*/ codigo_despesa \"Código\", descricao \"Descrição\" FROM "
     "korva_fro.tipo_despesa"},
    {"SELECT /*PRG #4087*/ ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME \"Descrição\", ATXT.ASSUNTO "
     "\"Assunto\" FROM KORVA.AUTO_TEXTO ATXT WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 5 ORDER BY "
     "ATXT.ID_AUTO_TEXTO ASC"},
    {"SELECT AT.ID_AUTO_TEXTO AS \"Código\", AT.NOME AS \"Nome\", AT.ASSUNTO AS \"Assunto\", "
     "AT.MENSAGEM AS \"Mensagem\", AT.ID_PROCESSO_NOTIFICACAO AS \"Id Processo Notificação\", "
     "PN.DESCRICAO AS \"Descrição\" FROM KORVA.AUTO_TEXTO AT, KORVA.PROCESSO_NOTIFICACAO PN WHERE "
     "AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) AND PN.ID_PROCESSO_NOTIFICACAO = "
     "7"},
    {"SELECT AT.ID_AUTO_TEXTO, AT.NOME FROM KORVA.AUTO_TEXTO AT, KORVA.PROCESSO_NOTIFICACAO PN "
     "WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) AND "
     "PN.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO"},
    {"SELECT /*PRG#4512*/ U.ID_PARAMETROS_FORNECEDOR_UF, U.CODIGO_EMPRESA, U.UF, "
     "U.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM KORVA_VEN.PARAMETROS_FORNECEDOR_UF U, "
     "KORVA_MAT.FORNECEDOR F WHERE U.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR AND U.CODIGO_EMPRESA "
     "= :CODIGO_EMPRESA ORDER BY 1"},
    {"SELECT /*PRG#4512*/ F.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL FROM "
     "KORVA_VEN.PARAMETROS_FORNECEDOR_UF U, KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "
     "U.CODIGO_FORNECEDOR AND U.UF = :UF AND U.CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
     "U.ID_PARAMETROS_FORNECEDOR_UF <> :ID_PARAMETROS_FORNECEDOR_UF"},
    {"SELECT /*PRG#4512*/ uf FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = "
     ":CODIGO_FORNECEDOR"},
    {"SELECT /*PRG 8882*/ USUARIO, DATA_ALTERACAO, SUBSTR(VALOR_ATUAL,1,255) VALOR_ANTERIOR, "
     "VALOR_ATUAL VERSAO FROM KORVA.PARAMETRO_LOG WHERE NOME_TABELA = 'KORVA_VEN.PARAMETROS' AND "
     "NOME_CAMPO = 'DADOS_ADICIONAIS_DANFE' AND CHAVE_TABELA = 'CODIGO_EMPRESA: '||:EMPRESA ORDER "
     "BY DATA_ALTERACAO DESC"},
    {"SELECT /*PRG#4512*/ T.DESCRICAO \"Descrição\", T.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\" "
     "FROM KORVA_mat.Categoria_Nota_Entrada t WHERE t.ATIVA = 1 AND ((T.UTILIZA_PERMISSAO_USUARIO "
     "= 0) OR (T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1 FROM "
     "KORVA_MAT.CATEGORIA_ENTRADA_USUARIO Z WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = "
     "T.SEQUENCIAL_CATEGORIA_ENTRADA AND Z.USUARIO = USER )))"},
    {"SELECT /*PRG#4512*/ IA.ID_INTEGRACAO_API \"Código\", IA.NOME \"Descrição\" FROM "
     "KORVA_MAT.INTEGRACAO_API IA"},
    {"SELECT /*PRG#4512*/ RS.CODIGO_REPRESENTANTE \"Código\", RS.NOME_FANTASIA \"Fantasia\", "
     "RS.CGC_CPF \"CPF/CNPJ\" FROM KORVA_FIN.REPRESENTANTE RS"},
    {"SELECT /*PRG#4512*/ TC.CODIGO_TIPO_CLIENTE \"Código\", TC.DESCRICAO \"Descrição\" FROM "
     "KORVA_FIN.TIPO_CLIENTE TC order by tc.codigo_tipo_cliente"},
    {"SELECT /*PRG#4512*/ T.ID_CLIENTE_TAMANHO \"Código\", T.DESCRICAO \"Descrição\" FROM "
     "KORVA_FIN.CLIENTE_TAMANHO T order by T.ID_CLIENTE_TAMANHO"},
    {"SELECT /*PRG#4512*/ C.ID_TIPO_ATENDIMENTO \"Código\", C.DESCRICAO \"Descrição\" FROM "
     "KORVA_VEN.TIPO_ATENDIMENTO C ORDER BY C.ID_TIPO_ATENDIMENTO"},
    {"SELECT /*PRG#4512*/ C.ID_CLIENTE_NIVEIS \"Código\", C.DESCRICAO \"Descrição\" FROM "
     "KORVA_FIN.CLIENTE_NIVEIS C ORDER BY C.ID_CLIENTE_NIVEIS"},
    {"SELECT /*PRG#4512*/ P.ID_PUBLICO_VENDAS \"Código\", P.DESCRICAO \"Descrição\" FROM "
     "KORVA_VEN.PUBLICO_VENDAS P ORDER BY P.ID_PUBLICO_VENDAS"},
    {"SELECT /*PRG#4512*/ NVL(CVI.ID_CANAL_VENDAS, CVP.ID_CANAL_VENDAS) ID_CANAL_VENDAS, "
     "NVL(CVI.DESCRICAO, CVP.DESCRICAO) DESCRICAO_CANAL_VENDAS FROM korva_fin.tipo_cliente TP, "
     "korva_fin.tipo_cliente_canal IC, korva_ven.canal_vendas CVP, korva_ven.canal_vendas CVI "
     "WHERE IC.SEQUENCIAL_TIPO_CLIENTE(+) = TP.SEQUENCIAL_TIPO_CLIENTE AND CVP.ID_CANAL_VENDAS(+) "
     "= TP.ID_CANAL_VENDAS AND CVI.ID_CANAL_VENDAS(+) = IC.ID_CANAL_VENDAS AND "
     "TP.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE AND NVL(IC.ID_TIPO_ATENDIMENTO, "
     ":ID_TIPO_ATENDIMENTO) = :ID_TIPO_ATENDIMENTO AND NVL(CVI.ID_CANAL_VENDAS, "
     "CVP.ID_CANAL_VENDAS) IS NOT NULL",
     "CODIGO_TIPO_CLIENTE=SUP"},
    {"SELECT /*PRG#4512*/ * FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER"},
    {"SELECT /*PRG#4512*/ T.DESCRICAO, T.SEQUENCIAL_TIPO_CLIENTE, T.DETALHES FROM "
     "KORVA_FIN.TIPO_CLIENTE T WHERE T.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE",
     "CODIGO_TIPO_CLIENTE=SUP"},
    {"SELECT /*PRG#4512*/ T.ID_CLIENTE_METRAGEM, T.ID_CLIENTE_FUNCIONARIOS, T.ID_CLIENTE_NIVEIS, "
     "T.BANDEJADO FROM KORVA_VEN.TIPO_ATENDIMENTO_ITEM T WHERE T.ID_TIPO_ATENDIMENTO = "
     ":ID_TIPO_ATENDIMENTO ORDER BY T.ID_TIPO_ATENDIMENTO_ITEM"},
    {"SELECT /*PRG#4512*/ R.SEQUENCIAL_REGIAO_VENDA \"Região\", R.NOME \"Nome\" FROM "
     "KORVA_FIN.REGIAO_VENDA R, KORVA_FIN.REGIAO_REPRESENTANTE RR"},
    {"SELECT /*PRG#4512*/ R.NOME FROM KORVA_FIN.REGIAO_VENDA R, KORVA_FIN.REGIAO_REPRESENTANTE RR"},
    {"SELECT /*PRG#4512*/ 1 CODIGO, 'Roteirizador' DESCRICAO FROM dual UNION ALL SELECT 2, "
     "'Roteirizador Visilog' FROM dual UNION ALL SELECT 3, 'Pathfind' FROM dual UNION ALL SELECT "
     "4, 'Ravex 2.0' FROM dual UNION ALL SELECT 5, 'Roadnet' FROM dual"},
    {"SELECT /*PRG#4512*/ 'R' CODIGO, 'RAVEX 1.0' DESCRICAO FROM dual UNION ALL SELECT 'P', "
     "'PATHFIND' FROM dual UNION ALL SELECT 'T', 'TRAFEGUS' FROM dual UNION ALL SELECT 'X', 'Ravex "
     "2.0' FROM dual"},
    {"SELECT /*PRG#4512*/ 'DIS' CODIGO, 'Distribuição' DESCRICAO FROM dual UNION ALL SELECT 'DRI', "
     "'Distribuição com gerenciamento de risco' FROM dual UNION ALL SELECT 'TRF', 'Transfência' "
     "FROM dual UNION ALL SELECT 'TRI', 'Transferência com gerenciamento de risco' FROM dual UNION "
     "ALL SELECT 'GRI', 'Apenas gerenciamento de risco' FROM dual"},
    {"SELECT /*PRG#4512*/ ID_INTEGRACAO_API \"Código\", NOME \"Nome\" FROM "
     "KORVA_MAT.INTEGRACAO_API ORDER BY NOME"},
    {"SELECT /*PRG#4512*/ T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA FROM "
     "KORVA_FRO.TIPO_DESPESA T WHERE T.CODIGO_DESPESA = :CODIGO_DESPESA"},
    {"SELECT /*PRG#4512*/ codigo_despesa \"Código\", descricao \"Descrição\" FROM "
     "korva_fro.tipo_despesa WHERE tipo_despesa = 'C' ORDER BY codigo_despesa"},
    {"SELECT /*PRG#4512*/ cl.codigo_cliente, cl.cgc, cl.razao_social FROM korva_fin.cliente cl "
     "WHERE cl.ativo_safe_trace = 1 ORDER BY cl.razao_social ASC"},
    {"SELECT /*PRG#4512*/ cl.codigo_cliente \"Código\", cl.cgc \"CNPJ\", cl.razao_social \"Razão "
     "Social\" FROM korva_fin.cliente cl WHERE cl.ativo_safe_trace = 0 ORDER BY cl.razao_social "
     "ASC"},
    {"SELECT /*PRG#4512*/ ATXT.ID_AUTO_TEXTO \"Código\", ATXT.NOME \"Descrição\", ATXT.ASSUNTO "
     "\"Assunto\" FROM KORVA.AUTO_TEXTO ATXT WHERE ATXT.ID_PROCESSO_NOTIFICACAO = 7 ORDER BY "
     "ATXT.ID_AUTO_TEXTO ASC"},
    {"SELECT P.PERMITE_ENDERECAR_CAMARA FROM KORVA_PCP.PARAMETRO_BALANCA P WHERE P.ESTACAO = "
     ":P_ESTACAO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
    {"SELECT plano_contas_unificado FROM KORVA.CONFIG_KORVA"},
    {"SELECT /*PRG#4512*/ 1 FROM korva_fis.conta_contabil_objeto_custo co WHERE "
     "co.codigo_conta_contabil = :CODIGO_CONTA_CONTABIL"},
    {"SELECT /*PRG#4512*/ O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\" FROM "
     "KORVA_GER.OBJETO_CUSTO O WHERE O.CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO and O.Ativo = 1"},
    {"SELECT /*PRG#4512*/ o.Descricao \"Descrição\", o.Codigo_Objeto_Custo \"Código\" FROM "
     "KORVA_GER.OBJETO_CUSTO o WHERE o.Ativo = 1"},
    {"SELECT P.CODIGO_EMPRESA, P.ID_SETOR_INDUSTRIA, P.ID_MOTIVO_BLOQUEIO, P.OBSERVACAO FROM "
     "KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
    {"SELECT /*PRG#4512*/ plano_contas_unificado FROM KORVA.CONFIG_KORVA"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA.AUTO_TEXTO A WHERE A.ID_AUTO_TEXTO = :VALOR"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA.AUTO_TEXTO A WHERE A.ID_AUTO_TEXTO = :VALOR AND "
     "A.ID_PROCESSO_NOTIFICACAO = :PROCESSO"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_MAT.INTEGRACAO_API I WHERE I.ID_INTEGRACAO_API = :VALOR"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO "
     "= :VALOR AND C.OPERACAO = 'R'"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_VEN.PERMISSAO_TIPO_AGENTE T WHERE T.ID_PARAMETRO = "
     ":CODIGO_EMPRESA"},
    {"SELECT /*PRG#4512*/ D.CODIGO_CLIENTE FROM KORVA_VEN.CONDICAO_DESCONTO D WHERE "
     "D.CODIGO_EMPRESA = :CODIGO_EMPRESA GROUP BY D.CODIGO_CLIENTE HAVING COUNT(*) > 1"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_MAT.TIPO_MOVIMENTACAO T, KORVA_MAT.ESPECIE E WHERE "
     "T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND T.CODIGO_TIPO_MOVIMENTACAO = :VALOR AND T.OPERACAO = "
     "'E' AND E.INCIDE_VALOR_CUSTO = 0 AND E.SOBREPOR_VALOR_CUSTO = 0"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_GER.EMPENHO E WHERE E.ATIVO = 1 AND "
     "E.TIPO_EMPENHO_FINANCEIRO = 1 AND E.CODIGO_EMPENHO = :VALOR"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE "
     "C.SEQUENCIAL_CATEGORIA_ENTRADA = :VALOR AND C.ATIVA = 1"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 AND "
     "O.CODIGO_OBJETO_CUSTO = :OBJETO AND EXISTS (SELECT 1 FROM "
     "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
     "AND X.CODIGO_CONTA_CONTABIL = :CONTA)"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_FIN.CLIENTE C WHERE C.ATIVO_SAFE_TRACE = 1"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA.CONFIG_KORVA C WHERE C.CALCULO_FATURAMENTO = 'METODO_M'"},
    {"SELECT /*PRG#4512*/ 1 FROM KORVA_FIN.TIPO_CADASTRO_USUARIO U, KORVA_FIN.TIPO_CADASTRO T "
     "WHERE U.ID_TIPO_CADASTRO = T.ID_TIPO_CADASTRO AND T.CODIGO = :CODIGO AND U.USUARIO = USER",
     "CODIGO=COM"},
    {"SELECT /*PRG#4512*/ S.ATIVO, S.DESCRICAO FROM KORVA_PCP.SETOR_INDUSTRIA S WHERE "
     "S.CODIGO_SETOR = :CODIGO"},
    {"SELECT /*PRG#4512*/ M.ATIVO, M.DESCRICAO, M.TIPO FROM KORVA_PCP.MOTIVO_BLOQUEIO M WHERE "
     "M.CODIGO_MOTIVO_BLOQUEIO = :CODIGO"},
    {"SELECT /*PRG#4512*/ T.SEQUENCIAL_TIPO_DESPESA, T.DESCRICAO, T.TIPO_DESPESA FROM "
     "KORVA_FRO.TIPO_DESPESA T WHERE T.CODIGO_DESPESA = :CODIGO"},
    {"SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM korva_mat.v_almoxarifado  "
     "WHERE codigo_empresa = 1"},
    {"SELECT t.numero_tabela \"Tabela\", t.descricao \"Nome\"   FROM korva_ven.tabela_preco t "
     "WHERE t.codigo_empresa = 1"},
    {"SELECT F.USERNAME \"Usuário\" FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL AND "
     "F.CODIGO_EMPRESA = 1"},
    {"SELECT /*PRG#4512*/ NUMERO_CONTA \"Número Conta\", NOME \"Nome\" FROM "
     "KORVA_FIN.CONTA_CORRENTE WHERE ATIVA = 'S' AND CODIGO_EMPRESA = 1 ORDER BY NUMERO_CONTA"},
};

// Writes, each in a transaction rolled back after it (the session's own blocks first).
const Texto kEscritas[] = {
    {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"},
    {"BEGIN KORVA.SET_NLS_PARAMETERS; END;"},
    {"LOCK TABLE KORVA_VEN.PARAMETROS IN EXCLUSIVE MODE"},
    {"INSERT /*PRG#4512*/ INTO KORVA_VEN.PARAMETROS_DT_ENTREGA_PED (ID_PARAMETROS_DT_ENTREGA_PED, "
     "CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO, ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS, "
     "SEQUENCIAL_REGIAO_VENDA, SEQUENCIAL_LINHA) VALUES (:ID, :CODIGO_EMPRESA, :DIA_SEMANA, "
     ":ATE_HORARIO, :ATE_NUMERO_DIAS, :APOS_HORARIO, :APOS_NUMERO_DIAS, :SEQUENCIAL_REGIAO_VENDA, "
     ":SEQUENCIAL_LINHA)"},
    {"DELETE /*PRG#4512*/ FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = "
     ":CODIGO_EMPRESA"},
    {"DELETE /*PRG#4512*/ FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = "
     ":CODIGO_EMPRESA AND SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA"},
    {"DELETE /*PRG#4512*/ FROM KORVA_VEN.PARAMETROS_DT_ENTREGA_PED WHERE CODIGO_EMPRESA = "
     ":CODIGO_EMPRESA AND SEQUENCIAL_LINHA = :SEQUENCIAL_LINHA"},
    {"UPDATE /*PRG#4512*/ KORVA_FIS.EMPRESA SET PARTICIPA_CREDITO_COBRANCA = "
     ":PARTICIPA_CREDITO_COBRANCA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"},
    {"UPDATE /*PRG#4512*/ KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = :ATIVO_SAFE_TRACE WHERE "
     "CODIGO_CLIENTE = :CODIGO_CLIENTE"},
    {"INSERT INTO KORVA.PARAMETRO_LOG (ID_PARAMETRO_LOG, NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, "
     "CODIGO_EMPRESA, VALOR_ANTERIOR, VALOR_ATUAL, USUARIO, DATA_ALTERACAO) VALUES "
     "(KORVA.SQ_PARAMETRO_LOG.NEXTVAL, 'KORVA_VEN.PARAMETROS', :NOME_CAMPO, :CHAVE_TABELA, "
     ":CODIGO_EMPRESA, :VALOR_ANTERIOR, :VALOR_ATUAL, USER, SYSDATE)"},
    {"UPDATE /*PRG#4512*/ KORVA_FIN.CLIENTE SET ATIVO_SAFE_TRACE = 0 WHERE ATIVO_SAFE_TRACE = 1 "
     "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA <> "
     ":CODIGO_EMPRESA AND P.INTEGRA_SAFE_TRACE = 1)"},
};

// The value bound to each name: the demo's company 1 and rows that exist in it.
db::Value valorDoBind(const std::string& nome, const char* textos) {
    // Bind names are compared in upper case, so :codigo_empresa and :CODIGO_EMPRESA get the same
    // value from the entry's list and from the shared table below.
    std::string upper;
    // Casting to unsigned char before toupper keeps the call defined for bytes above 127, which a
    // plain char may hold as a negative number.
    for (char c : nome) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The entry's own text binds are checked first and win over the shared table. An entry without
    // a list (a null pointer) skips this step, and so does every call made from executa.
    if (textos) {
        // Putting a ';' at both ends frames every pair, so the search below needs one pattern for
        // the first, middle and last pair. Requiring the '=' right after the name stops a short
        // name from matching the start of a longer one: CODIGO does not match
        // ";CODIGO_TIPO_CLIENTE=".
        const std::string lista = std::string(";") + textos + ";";
        if (const auto at = lista.find(";" + upper + "="); at != std::string::npos) {
            // The value starts 2 characters after the name: 1 for the leading ';' and 1 for the
            // '='. Example: with "CODIGO_TIPO_CLIENTE=SUP", lista is ";CODIGO_TIPO_CLIENTE=SUP;".
            // at is 0, the name has 19 characters, so inicio is 21. The next ';' is at 24, so the
            // value is the 3 characters "SUP".
            const auto inicio = at + upper.size() + 2;
            // A value taken from the list is always bound as text, never converted to a number.
            // The closing ';' added above ensures the find for the next ';' always succeeds, so
            // the length is never computed from npos.
            return db::Value(lista.substr(inicio, lista.find(';', inicio) - inicio));
        }
    }
    // Built once, on the first call, and shared by every statement of both tests. Its keys must be
    // upper case to match the folded name. Each entry has a fixed type (text, 64-bit integer or
    // floating point), and the same typed value goes to both drivers. This makes any difference in
    // a comparison come from the database, not from the binds.
    static const std::map<std::string, db::Value> valores = {
        {"USUARIO", db::Value(std::string("ADMIN"))},
        {"UF", db::Value(std::string("SP"))},
        {"P_ESTACAO", db::Value(std::string("ESTACAO01"))},
        {"CONTA", db::Value(std::int64_t{210103})},
        {"NUMERO_CONTA", db::Value(std::string("12345"))},
        {"NOME_CAMPO", db::Value(std::string("OBSERVACAO"))},
        {"CHAVE_TABELA", db::Value(std::string("CODIGO_EMPRESA: 1"))},
        {"VALOR_ANTERIOR", db::Value(std::string("a"))},
        {"VALOR_ATUAL", db::Value(std::string("b"))},
        {"DESCENTRALIZADA", db::Value(std::int64_t{0})},
        {"ATE_HORARIO", db::Value(0.5)},
        {"APOS_HORARIO", db::Value(0.75)},
        {"ID", db::Value(std::int64_t{999999})},
    };
    // The lookup uses the upper-cased name, so the table's keys and the statements' spelling need
    // not agree in case.
    const auto it = valores.find(upper);
    // Any name not in the table gets the integer 1. This covers CODIGO_EMPRESA, :empresa in the
    // session block, and ids such as VALOR, CODIGO or ID_TIPO_ATENDIMENTO. Those statements
    // therefore read company 1 and the row whose key is 1.
    return it == valores.end() ? db::Value(std::int64_t{1}) : it->second;
}

// Declared ahead of its definition so that resultado, written above it, can call it; the
// definition after resultado fills in the body.
std::string resultadoNaOrdem(db::DriverConnection& conexao, const struct Texto& texto);

// Turns one column value into the text the comparison sees. The same rules apply to both
// connections, so equal results print equally. Checks run in the order shown, so a value that
// reports more than one kind takes the first match.
std::string textoDe(const db::Value& v) {
    // The marker "<null>" keeps a null apart from an empty string, which would print as nothing.
    if (v.isNull()) return "<null>";
    // Integers are printed in decimal with no grouping or padding, e.g. 42 becomes "42".
    if (v.isInteger()) return std::to_string(v.toInt());
    // Floating values go through the same number formatter the dialect layer uses, so a double
    // from either driver prints the same way instead of in C++'s default style.
    if (v.isFloat()) return db::dialect::oracleNumberText(v.toDouble());
    // Dates and times are printed with the session date format. When formatting gives no value the
    // text is "?", so the comparison still runs and shows the row.
    if (v.isDateTime())
        return db::dialect::formatOracleDate(v.toDateTime(), db::dialect::kSessionDateFormat)
            .value_or("?");
    // Everything else goes through the value's own text conversion; text binds and text columns
    // take this path.
    return v.toText();
}

// The columns' names, then the rows ("a|b"), or the failure's message; a write gives the
// number of rows it changed. Rows of a query without ORDER BY come in no set order: sorted.
std::string resultado(db::DriverConnection& conexao, const Texto& texto) {
    // The raw output comes first, with rows in the order the driver returned them. The header line
    // is always its first line.
    std::string saida = resultadoNaOrdem(conexao, texto);
    std::string sql = texto.sql;
    // The copy is upper-cased so that "order by" or "select" in any letter case is found by the
    // two checks below.
    for (char& c : sql) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Output is returned unsorted when the text contains ORDER BY, or when it does not begin with
    // SELECT. The second case covers writes and PL/SQL blocks, whose output is a row count or a
    // failure. A text with leading spaces or a leading comment before SELECT also counts as not
    // beginning with SELECT.
    if (sql.find("ORDER BY") != std::string::npos || sql.rfind("SELECT", 0) != 0) return saida;
    // The output is split on '\n' into the header followed by one line per row.
    std::vector<std::string> linhas;
    std::size_t inicio = 0;
    // Each pass cuts the text up to the next newline and moves inicio just past it. The loop stops
    // when no newline is left.
    for (std::size_t fim; (fim = saida.find('\n', inicio)) != std::string::npos; inicio = fim + 1)
        linhas.push_back(saida.substr(inicio, fim - inicio));
    // The part after the last newline is added too. linhas therefore always has at least one
    // element, even for a failure message or a result with no rows, which makes begin() + 1 valid
    // below.
    linhas.push_back(saida.substr(inicio));
    // Sorting starts at the second element, so the header keeps its place. Rows compare as whole
    // strings: "1|y" sorts before "2|x", and "10|a" sorts before "2|b" because the comparison is
    // by characters, not by number.
    std::sort(linhas.begin() + 1, linhas.end());
    std::string ordenada;
    // The lines are joined back with '\n' between them and none at the end, matching what
    // resultadoNaOrdem produces.
    for (const auto& linha : linhas) ordenada += (ordenada.empty() ? "" : "\n") + linha;
    return ordenada;
}

// Runs one statement and writes its whole outcome as a single string. The header comes from the
// columns and each row from textoDe. A statement that returns no row gives its header and the
// affected-row count instead.
std::string resultadoNaOrdem(db::DriverConnection& conexao, const Texto& texto) {
    // Only db::DatabaseError is turned into text below. Any other exception leaves the function
    // and stops the running test.
    try {
        // The statement is prepared exactly as written; the driver reports the bind names it found
        // in the text.
        auto instrucao = conexao.prepare(texto.sql);
        // Each name the statement reports is bound once, using the entry's own text binds first
        // and then the shared table.
        for (const auto& nome : instrucao->parameterNames())
            instrucao->bind(nome, valorDoBind(nome, texto.textos));
        std::string saida;
        // Records whether the header was written. A header is written before the first row, so a
        // statement that returns rows never reaches the row-count branch.
        bool colunas = false;
        // step advances to the next row and returns false when there are no more; a write ends on
        // its first call.
        while (instrucao->step()) {
            // Column names are taken only once, on the first row.
            if (!colunas) {
                for (int i = 0; i < instrucao->columnCount(); ++i)
                    saida += (i ? "|" : "") + instrucao->column(i).name;
                colunas = true;
            }
            // Every row line begins with '\n', so the header is never followed by a trailing
            // newline and an empty query has no newline at all.
            saida += "\n";
            for (int i = 0; i < instrucao->columnCount(); ++i)
                saida += (i ? "|" : "") + textoDe(instrucao->value(i));
        }
        // No row came back. Example: a DELETE that removed 2 rows has no columns, so the text is "
        // (2 linhas alteradas)" with a leading space. A SELECT with no match prints its header
        // followed by " (0 linhas alteradas)", assuming the driver reports 0 for it.
        if (!colunas) {
            for (int i = 0; i < instrucao->columnCount(); ++i)
                saida += (i ? "|" : "") + instrucao->column(i).name;
            // The count is read only after step has finished, and is wrapped in "(...)". The write
            // test looks for that parenthesis to compare the counts.
            saida += " (" + std::to_string(instrucao->rowsAffected()) + " linhas alteradas)";
        }
        return saida;
    } catch (const db::DatabaseError& e) {
        // A failure becomes a result that begins with "FALHA". Both tests detect failures by
        // checking for this prefix, so the driver's message itself never has to match.
        return std::string("FALHA ") + e.what();
    }
}

// Runs a session statement to completion and discards any rows. Nothing is caught here: a failing
// setup statement throws out of SetUpTestSuite.
void executa(db::DriverConnection& conexao, const std::string& sql) {
    auto instrucao = conexao.prepare(sql);
    // No entry list is passed, so binds come only from the shared table or default to 1; :empresa
    // therefore becomes company 1.
    for (const auto& nome : instrucao->parameterNames())
        instrucao->bind(nome, valorDoBind(nome, nullptr));
    // Stepping until it returns false drains every row, so a statement that returns rows does not
    // leave work behind on the connection.
    while (instrucao->step()) {
    }
}

// The module's session: role, formats, company 1.
void preparaSessao(db::DriverConnection& conexao) {
    // The role comes first, before the two blocks below run in this session. If readRolePassword
    // returns an empty result, value() throws here and the setup does not go on.
    executa(conexao, "SET ROLE KORVA_USER IDENTIFIED BY " + db::readRolePassword().value());
    // Sets the session's formats before any statement of the tests runs. Both connections get the
    // same settings, so their results can be compared.
    executa(conexao, "BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    // Fixes company 1 for the session: the block's only bind is unlisted, so valorDoBind gives it
    // 1.
    executa(conexao, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
}

// One setup serves every test. The databases are created once and the two connections stay open
// for the suite. Each test then walks a whole array, rather than having one test per statement.
class TextosDoModulo : public testing::Test {
  protected:
    // Runs once before the first test. The order matters: the settings scope must point into the
    // temporary folder before the demo database is created. The embedded connection is made and
    // its session prepared before the PostgreSQL one.
    static void SetUpTestSuite() {
        // Holds every file the suite creates: the settings file, the embedded demo database and
        // the PostgreSQL demo's directory.
        pasta = new testsupport::TempFolder();
        // The installation settings are pointed at a file inside the temporary folder for as long
        // as the scope object lives. It is kept in a static so it lasts for the whole suite.
        escopo = new testsupport::InstallSettingsScope(pasta->path() / "instalacao.conf");
        // Creates the embedded demo database inside the temporary folder. The result gives its
        // path and the file holding its users' passwords.
        const auto demo = erp::createDemoDatabase((pasta->path() / "demo.db").string());
        // The users file is read into a map; at() throws if it has no ADMIN entry, which ends the
        // setup.
        const auto senhas = testsupport::readUsersFile(demo.usersFile);
        erp::EmbeddedDriver embutido;
        // Connects as ADMIN. release() moves the connection out of its owning pointer into the
        // static field so it stays open across every test.
        local = embutido.connect({demo.path, "ADMIN", senhas.at("ADMIN"), {}}).release();
        preparaSessao(*local);
#ifdef KORVA_TEXTOS_POSTGRES
        // The PostgreSQL side runs only when a test server is available. Otherwise remoto stays
        // null and both tests check the embedded database alone.
        if (const auto* servidor = teste::servidorTeste()) {
            const std::string endereco = servidor->enderecoDo(servidor->banco);
            // Builds the PostgreSQL demo on the test server, with its own users file written under
            // the temporary folder.
            const auto demoPg = erp::postgres::createPostgresDemo(
                endereco, servidor->usuario, servidor->senha, (pasta->path() / "pg").string());
            const auto senhasPg = testsupport::readUsersFile(demoPg.usersFile);
            db::postgres::PostgresDriver driver;
            // Connects to the PostgreSQL demo as ADMIN, using that demo's own password, and keeps
            // the connection for the suite like the embedded one.
            remoto = driver.connect({endereco, "ADMIN", senhasPg.at("ADMIN"), {}}).release();
            // Prepares the session with the same three statements, so both connections use the
            // same role, formats and company.
            preparaSessao(*remoto);
        }
#endif
        // remoto is null either when the build has no PostgreSQL support or when no test server is
        // available; in both cases one message is printed and comparisons are skipped.
        if (!remoto)
            std::printf(
                "Comparação com o PostgreSQL pulada: sem servidor de teste (KORVA_PG_TESTE)\n");
    }

    // The temporary folder; it must outlive the settings scope and the connections that use files
    // inside it.
    static inline testsupport::TempFolder* pasta = nullptr;
    // Keeps the installation settings pointed at the temporary file for the whole suite.
    static inline testsupport::InstallSettingsScope* escopo = nullptr;
    // The embedded connection. It is always set once SetUpTestSuite finishes without throwing.
    static inline db::DriverConnection* local = nullptr;
    // The PostgreSQL connection. A null value makes both tests skip their comparison.
    static inline db::DriverConnection* remoto = nullptr;
};

// Each query must run on the embedded database without failing. When a server is present, its
// output, including column names, formatted values and row order, must equal the embedded one
// character for character.
TEST_F(TextosDoModulo, ConsultasDaoAsMesmasColunasELinhasNosDoisBancos) {
    for (const Texto& sql : kConsultas) {
        // Puts the statement's text on every failure reported inside this loop pass, so a mismatch
        // can be traced to its array entry.
        SCOPED_TRACE(sql.sql);
        const std::string embutido = resultado(*local, sql);
        // rfind with position 0 checks only for a "FALHA" prefix at the start; npos means the text
        // does not begin with it. The message shown on failure is the driver's error.
        EXPECT_EQ(embutido.rfind("FALHA", 0), std::string::npos) << embutido;
        // Without a server, the loop goes straight to the next statement after the embedded check.
        if (!remoto) continue;
        const std::string servidor = resultado(*remoto, sql);
        // An entry marked as not supported on the server must still fail there. Once it returns
        // anything else the test fails and asks for the mark to be removed, so the mark cannot
        // stay after the server learns the feature.
        if (sql.faltaNoServidor) {
            EXPECT_EQ(servidor.rfind("FALHA", 0), 0u)
                << "o servidor já tem " << sql.faltaNoServidor << ": tire a marca";
        } else {
            // Unmarked entries must match exactly. Sorting in resultado has already removed
            // row-order differences for queries without ORDER BY.
            EXPECT_EQ(servidor, embutido);
        }
    }
}

// Runs each write in its own transaction on each database and rolls it back at once. Every
// statement therefore starts from the untouched demo rows, and the order of the array does not
// change the counts.
TEST_F(TextosDoModulo, EscritasAlteramAsMesmasLinhasNosDoisBancos) {
    for (const Texto& sql : kEscritas) {
        SCOPED_TRACE(sql.sql);
        // begin comes before the statement and rollback right after, so even a failing statement
        // does not leave a transaction open for the next one.
        local->begin();
        const std::string embutido = resultado(*local, sql);
        local->rollback();
        // The embedded write must not fail; a row count of 0 still passes this check.
        EXPECT_EQ(embutido.rfind("FALHA", 0), std::string::npos) << embutido;
        if (!remoto) continue;
        remoto->begin();
        const std::string servidor = resultado(*remoto, sql);
        // Rolling back on the server too keeps its demo rows the same for the next statement and
        // for any later run against the same server.
        remoto->rollback();
        // A write is compared by the rows it changed.
        const auto alteradas = [](const std::string& r) { return r.substr(r.rfind('(') + 1); };
        // The message printed on a mismatch is the server's full output, which shows its error
        // when it failed.
        EXPECT_EQ(alteradas(servidor), alteradas(embutido)) << servidor;
    }
}

}  // namespace
}  // namespace korva

// Entry point instead of the library's default main, so the PostgreSQL test server can be prepared
// before any test runs.
int main(int argc, char** argv) {
    // Called first, so GoogleTest removes its own options from the command line before the rest of
    // the program runs.
    testing::InitGoogleTest(&argc, argv);
#ifdef KORVA_TEXTOS_POSTGRES
    // Only in builds with PostgreSQL support. When a test server is reported but preparing it
    // fails, the program exits with 1 and no test runs; with no server, tests run on the embedded
    // database alone.
    if (korva::teste::servidorTeste() && !korva::teste::preparaServidorTeste()) return 1;
#endif
    // Returns GoogleTest's result: 0 only when every test passed.
    return RUN_ALL_TESTS();
}
