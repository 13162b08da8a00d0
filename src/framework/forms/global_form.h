#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "db/field.h"

class QFrame;
class QKeyEvent;
class QToolBar;
class QVBoxLayout;

namespace korva::db {
class Query;
}

namespace korva::framework {

class DBGrid;

// The root of the module's forms: the white toolbar strip across the top, a resizable
// border, a first size that fits the screen, centred on it, and the Enter key: it moves to the next
// control as Tab does, and in a plain data grid it moves to the next column (from the last back to
// the first).
class TCF_Global_FormXE : public QDialog {
    Q_OBJECT
  public:
    explicit TCF_Global_FormXE(QWidget* parent = nullptr);
    ~TCF_Global_FormXE() override;

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QAction* Template_Separator1;
    QFrame* Panel_Separator_1;

    // Where a derived form lays out its controls, below the toolbar strip.
    QWidget* ClientArea() const { return clientArea_; }
    QVBoxLayout* ClientLayout() const { return clientLayout_; }

    static void SetFlagKey(db::Query& dataSet, const std::vector<std::string>& keys);
    static void SetFlagField(db::Query& dataSet, const std::vector<std::string>& names,
                             db::FieldFlags flags);

    // The grid whose exact class is the plain data grid, for `widget` itself.
    static DBGrid* PlainDataGrid(QWidget* widget);

    // The size a form first takes in a screen area of `available` (the screen less its task
    // bars): the size its contents ask for, within the area less the window's title bar and
    // border, and never below the least size its contents can take.
    QSize TamanhoInicial(const QSize& available) const;

  protected:
    // Every key of the form passes here before its controls see it; true swallows it.
    virtual bool FormKeyPress(QKeyEvent* event);
    // Enter in a plain data grid: the next column, wrapping to the first.
    static void NextGridColumn(DBGrid& grid);
    static bool IsEnter(const QKeyEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape and the window's close button go through close(), so that a form's closing
    // rules always run.
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    // Whether the form may close now; the detail form asks about unsaved changes here.
    virtual bool FormCloseQuery() { return true; }

  private:
    QWidget* clientArea_;
    QVBoxLayout* clientLayout_;
    bool centred_ = false;
    bool closing_ = false;
};

}  // namespace korva::framework
