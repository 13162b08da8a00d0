#pragma once

#include <memory>

#include "db/data_source.h"
#include "db/query.h"
#include "framework/forms/global_form.h"

class QMenu;
class QToolButton;

namespace korva::db {
class Connection;
}

namespace korva::framework {

class DBGrid;

// The list form: the record operations above a grid over MainTable. A derived screen gives
// MainTable its SQL and implements the button handlers; the base keeps the buttons that need
// a current row in step with MainTable.
class TCF_EntryGridXE : public TCF_Global_FormXE {
    Q_OBJECT
  public:
    // Without a connection, MainTable uses the module's main connection.
    explicit TCF_EntryGridXE(db::Connection* connection = nullptr, QWidget* parent = nullptr);
    ~TCF_EntryGridXE() override;

    QToolButton* btnNovo;
    QToolButton* btnAltera;
    QToolButton* btnExclui;
    QToolButton* btnLocaliza;
    QToolButton* btnPesquisa;
    QToolButton* btnFiltro;
    QToolButton* btnImprime;
    QToolButton* btnSair;
    db::Query MainTable;
    db::DataSource dsMainTable;
    DBGrid* DBGrid1;
    QMenu* Main_PopupMenu;
    QAction* Localizar;
    QAction* LimparFiltro;

    // Enables "&Novo", and the visible row operations exactly when there is a current row.
    void AtualizaBotoes();
    bool LocalizaFiltro();

  protected:
    // MainTable's after-open, after-post and after-delete events land here; a derived screen
    // that needs them overrides and calls the base first.
    virtual void MainTableAfterOpen(db::Query& dataSet);
    virtual void MainTableAfterPost(db::Query& dataSet);
    virtual void MainTableAfterDelete(db::Query& dataSet);

    virtual void btnNovoClick() {}
    virtual void btnAlteraClick() {}
    virtual void btnExcluiClick() {}
    virtual void btnLocalizaClick() {}
    virtual void btnPesquisaClick() {}
    virtual void btnFiltroClick() {}
    virtual void btnImprimeClick() {}
    virtual void btnSairClick();

    void showEvent(QShowEvent* event) override;

  private:
    bool filterLooked_ = false;
};

}  // namespace korva::framework
