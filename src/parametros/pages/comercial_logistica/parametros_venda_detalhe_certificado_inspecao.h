#pragma once

// TF_ParametrosVendaDetalheCertificadoInspecao: one observation of the sanitary inspection
// certificate (general and body texts), on the current row of the certificate page's list.
// Its save writes the row at once, apart from the record's save.

#include "framework/forms/detail_grid.h"

namespace korva::db {
class DataSource;
}

namespace korva::framework {
class DBEdit;
class DBMemo;
}  // namespace korva::framework

namespace korva::parametros {

class TF_ParametrosVendaDetalheCertificadoInspecao : public framework::TCF_DetailGridXE {
    Q_OBJECT
  public:
    // `fonte` is the data source of the page's list query.
    TF_ParametrosVendaDetalheCertificadoInspecao(db::DataSource& fonte, QWidget* parent);
    ~TF_ParametrosVendaDetalheCertificadoInspecao() override;

    framework::DBEdit* edtCodigo;
    framework::DBMemo* memObservacaoGeral;
    framework::DBMemo* memObservacaoCorpo;
};

}  // namespace korva::parametros
