#include "framework/forms/detail_grid.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "db/abort.h"
#include "db/connection.h"
#include "db/query.h"
#include "framework/caixas_gravacao.h"
#include "framework/controls/data_aware_control.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/ordenacao_titulo.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "framework/main_connection.h"
#include "framework/message_box.h"
#include "framework/record_changes.h"

namespace korva::framework {

namespace {

constexpr const char* kSqlDireitos =
    "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
    "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL";

// A save whose questions keep changing under it (each round found a new one inside its
// transaction) stops after this many rounds.
constexpr int kRodadasGravacao = 10;
constexpr const char* kDadosMudaramNaGravacao =
    "Outro usuário alterou os dados desta gravação enquanto ela aguardava as respostas. "
    "Verifique e grave novamente.";

bool exatamenteUm(const db::Value& value) {
    return value.isNumber() && value.toDouble() == 1.0;
}

bool editando(const db::Query* query) {
    return query &&
           (query->State() == db::DataSetState::Insert || query->State() == db::DataSetState::Edit);
}

// The classes whose state the read-only showing keeps; compared exactly, so that
// descendants (the toolbar's own extension button, for one) are left alone.
const QString kBotao = QStringLiteral("QToolButton");
const QString kItemMenu = QStringLiteral("QAction");
const QString kGrade = QStringLiteral("DBGrid");

}  // namespace

TCF_DetailGridXE::TCF_DetailGridXE(QWidget* parent) : TCF_Global_FormXE(parent) {
    setObjectName(QStringLiteral("TCF_DetailGridXE"));
    B_Novo = CriaBotao(*ToolBar1, {"B_Novo", "&Novo", "Gravar e inserir um registro"});
    B_Grava = CriaBotao(*ToolBar1, {"B_Grava", "&Grava", "Gravar e fechar a tela"});
    ToolBar1->addSeparator();
    B_Sair = CriaBotao(*ToolBar1, {"B_Sair", "&Sair", "Fechar a janela"});
    connect(B_Novo, &QToolButton::clicked, this, [this] { RunHandler([this] { B_NovoClick(); }); });
    connect(B_Grava, &QToolButton::clicked, this,
            [this] { RunHandler([this] { B_GravaClick(); }); });
    connect(B_Sair, &QToolButton::clicked, this, [this] { RunHandler([this] { B_SairClick(); }); });
    OnShow = [this](QObject* sender) { FormShow(sender); };
}

void TCF_DetailGridXE::LeDireitos() {
    db::Connection* connection = MainTable ? MainTable->GetConnection() : nullptr;
    if (!connection) connection = &MainConnection();
    db::Query direitos(connection);
    direitos.SetSQLText(kSqlDireitos);
    direitos.Open();
    NO_Insert = exatamenteUm(direitos.FieldByName("NO_INSERT").AsVariant());
    NO_Update = exatamenteUm(direitos.FieldByName("NO_UPDATE").AsVariant());
    NO_Delete = exatamenteUm(direitos.FieldByName("NO_DELETE").AsVariant());
}

void TCF_DetailGridXE::NovoRegistro(db::Query& query) {
    MainTable = &query;
    LeDireitos();
    if (NO_Insert) {
        MensagemAviso(QStringLiteral("Usuário sem permissão para incluir registros."));
        return;
    }
    devolveEstados();
    SaveObjectsNow = false;
    Novo();
    exibeModal();
    cancelaSePendente();
}

void TCF_DetailGridXE::AlteraRegistro(db::Query& query) {
    MainTable = &query;
    LeDireitos();
    // A form kept from an earlier read-only showing gets its controls back first, so that
    // a second read-only showing records their real states, not the disabled ones.
    devolveEstados();
    SaveObjectsNow = NO_Update;
    // Without the alter right the record is only read: it never goes into edit, and while the
    // form is shown every dataset on its connection (the record, the companion lists, the
    // sub-dialogs' lists) refuses to write, whatever key, click or rule tries.
    db::ConsultScope consulta(*query.GetConnection(), NO_Update);
    if (!NO_Update) Altera();
    exibeModal();
    cancelaSePendente();
}

bool TCF_DetailGridXE::ExcluiRegistro(db::Query& query, bool ask,
                                      QMessageBox::StandardButton answer) {
    if (!MainTable) MainTable = &query;
    LeDireitos();
    if (NO_Delete) {
        MensagemAviso(QStringLiteral("Usuário sem permissão para excluir registros."));
        return false;
    }
    if (ask) answer = Confirma(QStringLiteral("Deseja excluir registro?"));
    if (answer != QMessageBox::Yes) return false;

    MainTable = &query;
    // A failed deletion leaves the row in place and nothing pending; an open transaction (a
    // save's) is joined, never committed here.
    query.DeleteAndApply();
    return true;
}

void TCF_DetailGridXE::Grava() {
    db::Connection* connection = MainTable->GetConnection();
    // Inside a transaction someone else opened, the lock is already theirs.
    if (connection->InTransaction()) {
        gravaNaTransacao(*connection);
        return;
    }
    CaixasDaGravacao caixas;
    for (int rodada = 1;; ++rodada) {
        caixas.Perguntando();
        if (PerguntasAntesDaGravacao && editando(MainTable)) PerguntasAntesDaGravacao(*MainTable);
        caixas.NaTransacao();
        try {
            gravaNaTransacao(*connection);
        } catch (const PerguntaNaTransacao&) {
            // What was asked about changed meanwhile: rolled back, the new question is asked
            // with no lock held, and the save runs again.
            if (rodada == kRodadasGravacao) {
                caixas.MostraRetidas();
                MensagemAviso(QString::fromUtf8(kDadosMudaramNaGravacao));
                db::Abort();
            }
            caixas.MostraRetidas(true);
            continue;
        } catch (...) {
            caixas.MostraRetidas();
            throw;
        }
        caixas.MostraRetidas();
        return;
    }
}

void TCF_DetailGridXE::gravaNaTransacao(db::Connection& connection) {
    if (!connection.InTransaction()) connection.StartTransaction();
    try {
        if (editando(MainTable)) MainTable->Post();
        if (MainTable->CachedUpdates()) MainTable->ApplyUpdates();
        // A question caught on its way out of a rule still needs its answer.
        if (CaixasDaGravacao* caixas = CaixasDaGravacao::Ativas();
            caixas && caixas->TemPerguntaPendente()) {
            throw PerguntaNaTransacao();
        }
        if (connection.InTransaction()) connection.Commit();
    } catch (...) {
        if (connection.InTransaction()) connection.Rollback();
        // The user's values stay on the screen, in edit, for another try.
        if (MainTable->State() == db::DataSetState::Browse && !MainTable->IsEmpty()) {
            try {
                MainTable->Edit();
            } catch (...) {
                // The save's own error is the one the user needs to see.
            }
        }
        throw;
    }
    if (MainTable->CachedUpdates()) MainTable->CommitUpdates();
}

void TCF_DetailGridXE::Cancela() {
    if (!MainTable) return;
    if (editando(MainTable)) MainTable->Cancel();
    if (MainTable->CachedUpdates()) MainTable->CancelUpdates();
}

void TCF_DetailGridXE::Novo() {
    MainTable->Insert();
}

void TCF_DetailGridXE::Altera() {
    MainTable->Edit();
}

void TCF_DetailGridXE::ExecutaOnExit() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this) return;
    DataAwareControl* control = DataAwareControl::Of(focus);

    // Whatever the rule does, the control gets its rule and the focus back.
    struct Restaura {
        QWidget* focus;
        DataAwareControl* control;
        ~Restaura() {
            if (control) control->SetExitSuppressed(false);
            if (focus->isEnabled() && focus->isVisible() && focus->focusPolicy() != Qt::NoFocus) {
                focus->setFocus(Qt::OtherFocusReason);
            }
        }
    } restaura{focus, control};

    if (control) control->SetExitSuppressed(true);
    focus->clearFocus();
    if (!control) return;
    control->UpdateRecord();
    if (auto rule = control->OnExit) rule(control->Widget());
}

void TCF_DetailGridXE::CliqueTitulo(DBGrid& grid, int column) {
    OrdenaPeloTitulo(grid, column);
}

void TCF_DetailGridXE::B_NovoClick() {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow(B_Novo);
}

void TCF_DetailGridXE::B_GravaClick() {
    ExecutaOnExit();
    Grava();
    close();
}

void TCF_DetailGridXE::B_SairClick() {
    close();
}

void TCF_DetailGridXE::FormShow(QObject*) {
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisible()) {
        FirstTabField->setFocus(Qt::OtherFocusReason);
    }
}

void TCF_DetailGridXE::showEvent(QShowEvent* event) {
    TCF_Global_FormXE::showEvent(event);
    // A window restored from minimised is shown again by the window system: the record and
    // the user's edits are as they were, so the show rule must not run again.
    if (event->spontaneous()) return;
    if (OnShow) RunHandler([this] { OnShow(this); });
}

void TCF_DetailGridXE::changeEvent(QEvent* event) {
    TCF_Global_FormXE::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        RunHandler([this] { FormActivate(); });
    }
}

void TCF_DetailGridXE::FormActivate() {
    if (SaveObjectsNow) tornaSomenteLeitura();
}

void TCF_DetailGridXE::tornaSomenteLeitura() {
    raise();
    SavedObjects.clear();
    TSavedObject regraExibicao;
    regraExibicao.SavedObject = this;
    regraExibicao.SavedClass = QString::fromUtf8(metaObject()->className());
    regraExibicao.OnShow = std::exchange(OnShow, nullptr);
    SavedObjects.push_back(std::move(regraExibicao));

    guardaSomenteLeitura(*this);
    SaveObjectsNow = false;
}

void TCF_DetailGridXE::TornaSomenteLeituraTambem(QWidget& parte) {
    // Only while the form is read-only (entry 0 keeps the show rule).
    if (!SavedObjects.empty()) guardaSomenteLeitura(parte);
}

void TCF_DetailGridXE::guardaSomenteLeitura(QObject& parte) {
    QAction* closeItem = CloseMenuItem();
    for (QObject* object : parte.findChildren<QObject*>()) {
        // A sub-dialog the form holds reads the rights itself and keeps its own "&Sair".
        if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->window() != this) {
            continue;
        }
        TSavedObject saved;
        saved.SavedObject = object;
        if (object->metaObject() == &QToolButton::staticMetaObject && object != B_Sair &&
            !object->objectName().isEmpty() && !PermitidoEmConsulta(*object)) {
            auto* button = static_cast<QToolButton*>(object);
            saved.SavedClass = kBotao;
            saved.Enabled = button->isEnabled();
            button->setEnabled(false);
        } else if (auto* action = qobject_cast<QAction*>(object);
                   action && object->metaObject() == &QAction::staticMetaObject &&
                   qobject_cast<QMenu*>(object->parent()) && !action->isSeparator() &&
                   action != closeItem) {
            saved.SavedClass = kItemMenu;
            saved.Enabled = action->isEnabled();
            action->setEnabled(false);
        } else if (DBGrid* grid = PlainDataGrid(qobject_cast<QWidget*>(object))) {
            saved.SavedClass = kGrade;
            saved.ReadOnly = grid->ReadOnly();
            grid->SetReadOnly(true);
        } else {
            continue;
        }
        SavedObjects.push_back(std::move(saved));
    }
}

void TCF_DetailGridXE::devolveEstados() {
    if (SavedObjects.empty()) return;
    if (!OnShow) OnShow = SavedObjects.front().OnShow;
    for (std::size_t i = 1; i < SavedObjects.size(); ++i) {
        const TSavedObject& saved = SavedObjects[i];
        if (saved.SavedClass == kBotao) {
            static_cast<QToolButton*>(saved.SavedObject)->setEnabled(saved.Enabled);
        } else if (saved.SavedClass == kItemMenu) {
            static_cast<QAction*>(saved.SavedObject)->setEnabled(saved.Enabled);
        } else if (saved.SavedClass == kGrade) {
            static_cast<DBGrid*>(saved.SavedObject)->SetReadOnly(saved.ReadOnly);
        }
    }
    SavedObjects.clear();
}

bool TCF_DetailGridXE::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !SavedObjects.empty()) {
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button && button->isEnabled() && button->window() == this) {
            for (std::size_t i = 1; i < SavedObjects.size(); ++i) {
                if (SavedObjects[i].SavedObject == button && SavedObjects[i].SavedClass == kBotao) {
                    button->setEnabled(false);
                    break;
                }
            }
        }
    }
    return TCF_Global_FormXE::eventFilter(watched, event);
}

bool TCF_DetailGridXE::FormClose() {
    respostaFechamento_ = QMessageBox::NoButton;
    if (!MainTable || NO_Update) return true;
    if (editando(MainTable)) ExecutaOnExit();
    if (MainTable->CachedUpdates() && (MainTable->UpdatesPending() || ExisteAlteracao(MainTable))) {
        respostaFechamento_ = Confirma(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                       BotoesConfirmacao::SimNaoCancelar);
        switch (respostaFechamento_) {
            case QMessageBox::Yes:
                Grava();
                return true;
            case QMessageBox::No:
                Cancela();
                return true;
            default:
                return false;
        }
    }
    return true;
}

bool TCF_DetailGridXE::FormKeyPress(QKeyEvent* event) {
    if (IsEnter(event)) {
        QWidget* focus = QApplication::focusWidget();
        if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
    }
    return TCF_Global_FormXE::FormKeyPress(event);
}

void TCF_DetailGridXE::cancelaSePendente() {
    if (editando(MainTable)) MainTable->Cancel();
}

void TCF_DetailGridXE::exibeModal() {
    exec();
}

}  // namespace korva::framework
