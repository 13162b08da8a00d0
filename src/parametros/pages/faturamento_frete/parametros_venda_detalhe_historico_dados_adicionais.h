#pragma once

// TF_ParametrosVendaDetalheHistoricoDadosAdicionais: the earlier versions of the company's DANFE
// additional-data text as the record's change log kept them, newest first; the chosen one can
// be taken back into the text being edited (the record is saved only by the detail screen).

#include <functional>

#include "db/data_source.h"
#include "db/query.h"
#include "framework/forms/detail_grid.h"

namespace korva::framework {
class DBGrid;
class DBMemo;
}  // namespace korva::framework

namespace korva::parametros {

inline constexpr const char* kCaptionHistoricoDadosAdicionais =
    "Detalhe Vendas  Histórico Dados Adicionais";

class TF_ParametrosVendaDetalheHistoricoDadosAdicionais : public framework::TCF_DetailGridXE {
    Q_OBJECT
  public:
    // `conexao` is the record's; `retorna` receives the version taken back.
    TF_ParametrosVendaDetalheHistoricoDadosAdicionais(db::Connection* conexao,
                                                      std::function<void(const QString&)> retorna,
                                                      QWidget* parent);
    ~TF_ParametrosVendaDetalheHistoricoDadosAdicionais() override;

    db::Query Q_historico;
    db::DataSource DS_historico;
    framework::DBGrid* cxGrid1;
    framework::DBMemo* memVersao;  // the chosen version's whole text

    // Reads the company's versions (EMPRESA := the company as text).
    void AbreHistorico(const std::string& empresa);
    // "&Retornar Observação para o Valor Selecionado" and a double click on the list.
    void RetornaVersao();

  protected:
    void B_GravaClick() override;

  private:
    std::function<void(const QString&)> retorna_;
};

}  // namespace korva::parametros
