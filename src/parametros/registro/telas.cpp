/*
 * Builds the list screen's side queries, all on the one connection passed in, and binds the note's
 * data source to its query.
 */
#include "parametros/registro/telas.h"

namespace korva::parametros {

TelaLista::TelaLista(db::Connection* conexao)
    : Q_ObservacaoBloqueioDevolucao(conexao),
      DS_ObservacaoBloqueioDevolucao(&Q_ObservacaoBloqueioDevolucao),
      Q_ValidaJob(conexao),
      Q_AtualizaParametrosNotificacao(conexao),
      Q_AtualizaParametrosCancelamento(conexao),
      Q_AtualizaParametroPontualidade(conexao),
      Q_AtualizaParametroInatividade(conexao),
      Q_AtualizaParametroMaiorAcumulo(conexao),
      Q_AtualizaParametroInadimplencia(conexao) {}

}  // namespace korva::parametros
