#pragma once

#include <QMessageBox>
#include <functional>
#include <vector>

#include "framework/forms/global_form.h"

class QToolButton;

namespace korva::db {
class Connection;
class Query;
}  // namespace korva::db

namespace korva::framework {

class DBGrid;

// A control state kept while the form is read-only, to be given back later.
struct TSavedObject {
    QObject* SavedObject = nullptr;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void(QObject* sender)> OnShow;  // entry 0 only: the form's show rule
};

// The record detail form: edits the current row of a query the caller hands over, in new
// or alter mode, saves it in one transaction, discards what was not saved, asks before
// closing over unsaved changes, and turns read-only for a user who may not alter records.
class TCF_DetailGridXE : public TCF_Global_FormXE {
    Q_OBJECT
  public:
    explicit TCF_DetailGridXE(QWidget* parent = nullptr);

    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;

    db::Query* MainTable = nullptr;
    QWidget* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    std::vector<TSavedObject> SavedObjects;  // entry 0 keeps the show rule
    bool SaveObjectsNow = false;
    int SavedObjectsCount() const { return static_cast<int>(SavedObjects.size()); }

    // The form's show rule; FormShow unless a derived form puts its own. Moved to entry 0 of
    // SavedObjects while the form is read-only.
    std::function<void(QObject* sender)> OnShow;

    // Shows the form modally on a new row of the query; nothing when the user may not insert.
    void NovoRegistro(db::Query& query);
    // Shows the form modally on the query's current row.
    void AlteraRegistro(db::Query& query);
    // Deletes the query's current row and writes the deletion at once; `answer` is used when
    // not asking. True when the row was deleted.
    bool ExcluiRegistro(db::Query& query, bool ask,
                        QMessageBox::StandardButton answer = QMessageBox::Yes);
    // Saves MainTable in one transaction. No box waits for the user inside it: the
    // questions are asked first (PerguntasAntesDaGravacao, with no lock held), and whatever
    // the save still has to tell or ask inside it waits for its end (caixas_gravacao.h).
    void Grava();
    // The record's checks run ahead of the save, outside its transaction: they read, ask,
    // tell and stop, and change nothing but the record.
    std::function<void(db::Query&)> PerguntasAntesDaGravacao;
    void Cancela();
    void Novo();
    void Altera();
    // Validates and completes the focused field before a save or close.
    void ExecutaOnExit();
    void CliqueTitulo(DBGrid& grid, int column);

    // Reads NO_Insert, NO_Update and NO_Delete from the ERP for the user of MainTable's
    // connection.
    void LeDireitos();
    // A part of the form built after it turned read-only (a page built on its first visit)
    // turns read-only the same way; nothing while the form is not read-only.
    void TornaSomenteLeituraTambem(QWidget& parte);

  protected:
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    virtual void FormShow(QObject* sender);
    virtual void FormActivate();
    // True when the form may close now (asks about unsaved changes).
    virtual bool FormClose();
    // The answer to the last "Dados alterados" question of FormClose; NoButton when the
    // last close did not ask.
    QMessageBox::StandardButton RespostaFechamento() const { return respostaFechamento_; }
    bool FormKeyPress(QKeyEvent* event) override;
    bool FormCloseQuery() override { return FormClose(); }
    // While the form is read-only, a button it turned off stays off whatever rule of the
    // form enables it again: the user may not write.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The close item of the form's menus, which the read-only showing leaves usable.
    virtual QAction* CloseMenuItem() const { return nullptr; }

  private:
    void gravaNaTransacao(db::Connection& connection);
    void devolveEstados();
    void tornaSomenteLeitura();
    void guardaSomenteLeitura(QObject& parte);
    void cancelaSePendente();
    void exibeModal();

    bool firstShow_ = true;
    QMessageBox::StandardButton respostaFechamento_ = QMessageBox::NoButton;
};

}  // namespace korva::framework
