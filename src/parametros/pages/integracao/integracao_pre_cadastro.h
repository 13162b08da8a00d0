#pragma once

// The sub-page "Integração Pré Cadastro Cliente" of the integration page: the values a
// customer pre-registration received from an outside system starts with: agent, sales region,
// registration type, and the commercial classification, where the service type brings its
// items (measurement, employees, level, tray) and, with the customer type, the sales channel.

#include <QObject>
#include <string>
#include <vector>

#include "db/query.h"
#include "db/value.h"

class QWidget;

namespace korva::parametros {

class CampoCodificadoLigado;
class RegistroDetalhe;

class IntegracaoPreCadastro : public QObject {
    Q_OBJECT
  public:
    IntegracaoPreCadastro(QWidget& folha, RegistroDetalhe& registro);

    // The sales channel of a customer type and service type.
    db::Query Q_BuscaCanalVendas;
    // The employee row of the session's user: may it see every sales region?
    db::Query Q_PermissaoUsuario;

    CampoCodificadoLigado* Campo(const char* coluna) const;

    void DBEditagenteExit(CampoCodificadoLigado& campo);
    void dbregiaovendaprecadExit(CampoCodificadoLigado& campo);
    void DBEdittipocadastroExit(CampoCodificadoLigado& campo);
    void edtTipoClienteExit(CampoCodificadoLigado& campo);
    void edtTipoAtendimentoExit(CampoCodificadoLigado& campo);
    // Measurement, employees, level, size and public.
    void SaidaItem(CampoCodificadoLigado& campo);
    void CanalVendas();

    // Show step 2: the user's employee row; the codes checked last are forgotten.
    void AbrePermissaoUsuario();

  private:
    bool visualizaRegioes() const;
    std::string textoRegioes() const;
    std::string textoItens(const char* tabela, const char* chave) const;
    void exigeAtendimento(CampoCodificadoLigado* foco) const;
    // Whether the code is the one last checked on this same record.
    bool lembrado(const std::pair<std::string, std::string>& memoria,
                  const std::string& codigo) const;
    std::string chaveRegistro() const;

    RegistroDetalhe& registro_;
    std::vector<CampoCodificadoLigado*> campos_;
    // The customer type and service type last checked, each with the record it belongs to.
    std::pair<std::string, std::string> tipoClienteLembrado_;
    std::pair<std::string, std::string> atendimentoLembrado_;
};

}  // namespace korva::parametros
