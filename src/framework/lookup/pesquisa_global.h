#pragma once

#include <QDialog>
#include <string>

#include "db/data_source.h"
#include "db/query.h"
#include "db/value.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;

namespace korva::db {
class Connection;
}

namespace korva::framework {

class DBGrid;

enum pgStyle { pgSingle, pgWordSearch };

// The lookup dialog: lists the rows of a caller's SELECT (its column aliases are the titles),
// narrows them by a typed word on a chosen column, orders them by a title click, and returns
// one column of the chosen row. Lives as long as the module and is reused for every lookup.
class TF_PesquisaGlobalXE : public QDialog {
    Q_OBJECT
  public:
    // Without a connection, the module's main connection is used when a lookup opens.
    explicit TF_PesquisaGlobalXE(db::Connection* connection = nullptr, QWidget* parent = nullptr);
    ~TF_PesquisaGlobalXE() override;

    // SQL: a complete SELECT. ResultField: 1-based column returned. DefaultField: 1-based
    // search column. DefaultOperator: 1-based comparison (1 "Iniciado", 3 "Contendo", 4 "=").
    // OrderField: alias to order by at first, or empty. Null when the user chose nothing.
    // A SELECT the database refuses fails here with its message, before anything is shown.
    db::Value Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                   pgStyle Style, const std::string& OrderField = {});

    QWidget* Panel1;
    QLineEdit* Word_Search;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    DBGrid* DBGrid1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Localiza;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;
    // The rows of the lookup, read a rowset at a time as the grid shows them.
    db::Query query;
    // What the grid shows: the rows of `query`.
    db::DataSource cdsMain;

    // Runs the search; returns the rows found (those read so far: the rows are read as the
    // grid needs them, so 2 or more means several), or -1 when the database refused it (the
    // previous rows stay). One row found chooses it and closes the dialog.
    int B_LocalizaClick();
    void DBGrid1TitleClick(int column);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void escolhe();
    void localizarPelaPalavra();
    void reabre();

    bool escolhido_ = false;
};

// The older twin: the same layout and rules.
class TF_PesquisaGlobal7 : public TF_PesquisaGlobalXE {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal7(db::Connection* connection = nullptr, QWidget* parent = nullptr);
};

}  // namespace korva::framework
