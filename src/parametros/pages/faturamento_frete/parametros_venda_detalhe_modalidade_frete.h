#pragma once

// TF_ParametrosVendaDetalheModalidadeFrete: one NF-e freight modality of the ERP's master list
// (code, description, transport type), on the current row of the billing freight page's list.
// Its save writes the row at once, for every company, apart from the record's save.

#include "framework/forms/detail_grid.h"

namespace korva::db {
class DataSource;
}

namespace korva::framework {
class DBEdit;
class DBRadioGroup;
}  // namespace korva::framework

namespace korva::parametros {

class TF_ParametrosVendaDetalheModalidadeFrete : public framework::TCF_DetailGridXE {
    Q_OBJECT
  public:
    // `fonte` is the data source of the page's modality list.
    TF_ParametrosVendaDetalheModalidadeFrete(db::DataSource& fonte, QWidget* parent);
    ~TF_ParametrosVendaDetalheModalidadeFrete() override;

    framework::DBEdit* edtCodigoModalidade;
    framework::DBEdit* edtDescricaoModalidade;
    framework::DBRadioGroup* rgTipoTransporte;
};

}  // namespace korva::parametros
