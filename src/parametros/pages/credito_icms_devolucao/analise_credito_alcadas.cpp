/*
 * Edits credit-approval levels (value ranges) and the users authorised for each, in two linked
 * grids whose rows are posted one at a time. The constructor builds both companion grids, ties the
 * user grid to the current level's id and hooks a check into each grid's post. CriaPainel builds
 * the widgets and wires menu items, shortcuts, buttons and cell edits to the add, modify and
 * delete handlers. Each post runs its checks, which refuse through recusa, and then saves the
 * parameters record through gravaRegistroAntes. GravaPendentes applies both grids during the
 * screen's save, and gravandoRegistro_ stops the two paths from calling each other again.
 */
#include "parametros/pages/credito_icms_devolucao/analise_credito_alcadas.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_grid.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Display mask used by both value columns of the level grid.
constexpr const char* kFormatoValor = "##,###,##0.00";

// Levels are loaded in order of their initial value, get new ids from the sequence and are applied
// as soon as they are posted. They have no company column, so every company sees the same rows.
const GradeCompanheira kAlcadas{
    .query = "Qr_Alcada_Limite_Credito",
    .sql =
        "SELECT /*PRG#4512*/ A.ID_ALCADA_LIMITE_CREDITO, A.VALOR_INICIAL, A.VALOR_FINAL FROM "
        "KORVA_VEN.ALCADA_LIMITE_CREDITO A ORDER BY A.VALOR_INICIAL",
    .tabela = "KORVA_VEN.ALCADA_LIMITE_CREDITO",
    .colunaId = "ID_ALCADA_LIMITE_CREDITO",
    .sequencia = "KORVA_VEN.SQ_ALCADA_LIMITE_CREDITO",
    .colunas = {{"ID_ALCADA_LIMITE_CREDITO", "ID"},
                {"VALOR_INICIAL", "Valor Inicial", kFormatoValor},
                {"VALOR_FINAL", "Valor Final", kFormatoValor}},
    .colunasEditaveis = {"VALOR_INICIAL", "VALOR_FINAL"},
    .aplicacao = AplicacaoGrade::Imediata,
    .colunaEmpresa = "",  // shared by all companies
};

// The user rows of one level are loaded through the :ID_ALCADA_LIMITE_CREDITO parameter, which the
// link made in the constructor fills from the current level. OPERACAO is chosen from a list of two
// codes.
const GradeCompanheira kUsuariosAlcada{
    .query = "Qr_Alcada_Limite_Credito_Usuario",
    .sql =
        "SELECT /*PRG#4512*/ U.ID_ALCADA_LIMITE_CREDITO_USUAR, U.ID_ALCADA_LIMITE_CREDITO, "
        "U.USUARIO, U.OPERACAO FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO U WHERE "
        "U.ID_ALCADA_LIMITE_CREDITO = :ID_ALCADA_LIMITE_CREDITO ORDER BY U.USUARIO",
    .tabela = "KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO",
    .colunaId = "ID_ALCADA_LIMITE_CREDITO_USUAR",
    .sequencia = "KORVA_VEN.SQ_ALCADA_LIMITE_CREDITO_USUAR",
    .colunas = {{"USUARIO", "Usuário"}, {"OPERACAO", "Operação"}},
    .colunasEditaveis = {"USUARIO", "OPERACAO"},
    .aplicacao = AplicacaoGrade::Imediata,
    .colunaEmpresa = "",
    .listas = {{"OPERACAO", {{"A", "Aprovação"}, {"V", "Visto"}}}},
};

// Levels of the database whose range meets [inicial, final], bounds included.
constexpr const char* kFaixasSobrepostas =
    "SELECT /*PRG#4512*/ A.ID_ALCADA_LIMITE_CREDITO FROM KORVA_VEN.ALCADA_LIMITE_CREDITO A "
    "WHERE A.VALOR_INICIAL <= :VALOR_FINAL AND A.VALOR_FINAL >= :VALOR_INICIAL";

// Counts the employees whose user name, compared case-insensitively, also has a database account;
// a count of zero means the user is unknown.
constexpr const char* kFuncionario =
    "SELECT /*PRG#4512*/ COUNT(*) FROM KORVA_RH.FUNCIONARIO F, ALL_USERS U WHERE F.USERNAME = "
    "U.USERNAME AND UPPER(F.USERNAME) = UPPER(:USUARIO)";

// Ids of the stored rows of one level that already hold the user, compared case-insensitively.
constexpr const char* kUsuarioNaFaixa =
    "SELECT /*PRG#4512*/ U.ID_ALCADA_LIMITE_CREDITO_USUAR FROM "
    "KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO U WHERE U.ID_ALCADA_LIMITE_CREDITO = "
    ":ID_ALCADA_LIMITE_CREDITO AND UPPER(U.USUARIO) = UPPER(:USUARIO)";

// Counts the stored user rows of one level; ExcluiAlcada uses it to decide whether the level can
// be deleted.
constexpr const char* kContaUsuariosDaFaixa =
    "SELECT /*PRG#4512*/ COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO U WHERE "
    "U.ID_ALCADA_LIMITE_CREDITO = :ID_ALCADA_LIMITE_CREDITO";

// True while the current row has been changed or inserted but not yet posted.
bool editando(const db::Query& query) {
    return query.State() == db::DataSetState::Edit || query.State() == db::DataSetState::Insert;
}

// Never returns: it shows the warning and then aborts. Code after a call to recusa therefore runs
// only when the check passed, and the post that ran the check goes no further.
[[noreturn]] void recusa(const QString& texto) {
    framework::MensagemAviso(texto);
    db::Abort();
}

// The first column of each row of a statement on the query's connection.
std::vector<db::Value> coluna(const db::Query& base, const char* sql,
                              const std::vector<std::pair<const char*, db::Value>>& parametros) {
    // The statement runs on the same connection, so it also sees rows this connection has written
    // in a transaction that is still open.
    db::Query query(base.GetConnection());
    query.SetSQLText(sql);
    for (const auto& [nome, valor] : parametros) query.ParamByName(nome).SetValue(valor);
    query.Open();
    std::vector<db::Value> valores;
    // An empty result gives an empty vector; the callers treat that as a count of zero.
    for (query.First(); !query.Eof(); query.Next()) valores.push_back(query.FieldAt(0).AsVariant());
    return valores;
}

// The ids of the rows the grid holds (written or not) other than the current one, so that
// the database's copy of a row the grid changed is not counted twice.
std::set<std::int64_t> idsNaGrade(const db::Query& query, const char* colunaId) {
    std::set<std::int64_t> ids;
    const int indice = query.FieldByName(colunaId).Index();
    for (int linha = 0; linha < query.RecordCount(); ++linha) {
        const db::Value& id = query.RowValue(linha, indice);
        // Rows whose id is still null are left out.
        if (!id.isNull()) ids.insert(id.toInt());
    }
    return ids;
}

}  // namespace

// The user grid follows the current level through ID_ALCADA_LIMITE_CREDITO, so moving to another
// level reloads its users.
AlcadasAnaliseCredito::AlcadasAnaliseCredito(RegistroDetalhe& registro,
                                             std::function<bool()> podeAlterar, QObject* parent)
    : QObject(parent), registro_(registro), podeAlterar_(std::move(podeAlterar)) {
    setObjectName(QStringLiteral("AlcadasAnaliseCredito"));
    Qr_Alcada_Limite_Credito = new GradeCompanheiraLigada(kAlcadas, registro, this);
    Qr_Alcada_Limite_Credito_Usuario = new GradeCompanheiraLigada(kUsuariosAlcada, registro, this);
    Qr_Alcada_Limite_Credito_Usuario->LigaAoMestre(*Qr_Alcada_Limite_Credito,
                                                   "ID_ALCADA_LIMITE_CREDITO");

    // Both grids run their checks before each post; any refusal raised there stops the post.
    Qr_Alcada_Limite_Credito->ChecagensAntesDeGravar = [this](db::Query&) {
        antesDeGravarAlcada();
    };
    Qr_Alcada_Limite_Credito_Usuario->ChecagensAntesDeGravar = [this](db::Query&) {
        antesDeGravarUsuario();
    };
    // A new user row starts with operation "A". The mark is reset so that the first user typed
    // into the row is checked.
    Qr_Alcada_Limite_Credito_Usuario->PadroesDepoisDeInserir = [this](db::Query& query) {
        query.FieldByName("OPERACAO").SetAsString("A");
        MarcaUsuarioAlcada = QStringLiteral("N");
    };
    db::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario->Query;
    // The AfterPost handler already installed on the user query is kept and called first; the mark
    // is reset only after it finishes.
    const db::Query::Event aplica = usuarios.AfterPost;
    usuarios.AfterPost = [this, aplica](db::Query& query) {
        aplica(query);
        MarcaUsuarioAlcada = QStringLiteral("N");
    };
    // Any change to the user cell resets the mark, so a value typed after a failed check is
    // checked again.
    usuarios.SetFieldOnChange("USUARIO",
                              [this](db::Field&) { MarcaUsuarioAlcada = QStringLiteral("N"); });
}

AlcadasAnaliseCredito::~AlcadasAnaliseCredito() {
    // The grids let go of their queries while both are alive.
    delete Qr_Alcada_Limite_Credito_Usuario;
    // The user grid was linked to the level grid in the constructor, so it is destroyed first.
    delete Qr_Alcada_Limite_Credito;
}

QAction* AlcadasAnaliseCredito::acao(QWidget& grade, const char* texto, const QKeySequence& tecla,
                                     std::function<void()> executa) {
    // The action's parent is the grid, so the action is deleted along with it. Because the grid
    // uses ActionsContextMenu, the action also appears in its right-click menu.
    auto* action = new QAction(TextoUtf8(texto), &grade);
    action->setShortcut(tecla);
    // The shortcut works only while the focus is inside the grid, so the same keys in the two
    // grids start different handlers.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this,
            [executa = std::move(executa)] { framework::RunHandler(executa); });
    grade.addAction(action);
    return action;
}

// Builds two group boxes side by side, each holding a grid that stretches above a row of buttons.
// The panel is returned disabled and stays that way until the owner calls Habilita.
QWidget* AlcadasAnaliseCredito::CriaPainel(QWidget* pai) {
    pnlAlcadas = new QGroupBox(TextoUtf8("Alçadas Para Aprovação"), pai);
    pnlAlcadas->setObjectName(QStringLiteral("pnlAlcadas"));
    auto* linha = new QHBoxLayout(pnlAlcadas);

    auto* faixas = new QGroupBox(TextoUtf8("Alçada"), pnlAlcadas);
    faixas->setObjectName(QStringLiteral("grpAlcada"));
    auto* colunaFaixas = new QVBoxLayout(faixas);
    grdAlcada = Qr_Alcada_Limite_Credito->CriaGrade(faixas, QStringLiteral("grdAlcada"));
    grdAlcada->setContextMenuPolicy(Qt::ActionsContextMenu);
    acao(*grdAlcada, "Ad&iciona", QKeySequence(Qt::Key_Insert), [this] { AdicionaAlcada(); });
    acao(*grdAlcada, "Modi&fica", QKeySequence(Qt::Key_Return), [this] { ModificaAlcada(); });
    acao(*grdAlcada, "Excl&ui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { ExcluiAlcada(); });
    colunaFaixas->addWidget(grdAlcada, 1);
    auto* botoesFaixas = new QHBoxLayout;
    btnAdicionaAlcada = CriaBotaoAcao("btnAdicionaAlcada", "Adiciona", faixas);
    btnExcluiAlcada = CriaBotaoAcao("btnExcluiAlcada", "Exclui", faixas);
    botoesFaixas->addWidget(btnAdicionaAlcada);
    botoesFaixas->addWidget(btnExcluiAlcada);
    botoesFaixas->addStretch();
    colunaFaixas->addLayout(botoesFaixas);
    linha->addWidget(faixas, 1);

    auto* autorizados = new QGroupBox(TextoUtf8("Usuários Autorizados"), pnlAlcadas);
    autorizados->setObjectName(QStringLiteral("grpUsuariosAutorizados"));
    auto* colunaUsuarios = new QVBoxLayout(autorizados);
    grdAlcadaUsuario = Qr_Alcada_Limite_Credito_Usuario->CriaGrade(
        autorizados, QStringLiteral("grdAlcadaUsuario"));
    grdAlcadaUsuario->setContextMenuPolicy(Qt::ActionsContextMenu);
    acao(*grdAlcadaUsuario, "Ad&iciona", QKeySequence(Qt::Key_Insert),
         [this] { AdicionaUsuarioAlcadaClick(); });
    // Nothing to do on the row; a cell being typed is finished.
    acao(*grdAlcadaUsuario, "Modi&fica", QKeySequence(Qt::Key_Return),
         [this] { grdAlcadaUsuario->ConfirmaEdicao(); });
    acao(*grdAlcadaUsuario, "Excl&ui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { ExcluiUsuarioAlcada(); });
    colunaUsuarios->addWidget(grdAlcadaUsuario, 1);
    auto* botoesUsuarios = new QHBoxLayout;
    btnAdicionaUsuarioAlcada = CriaBotaoAcao("btnAdicionaUsuarioAlcada", "Adiciona", autorizados);
    btnExcluiUsuarioAlcada = CriaBotaoAcao("btnExcluiUsuarioAlcada", "Exclui", autorizados);
    botoesUsuarios->addWidget(btnAdicionaUsuarioAlcada);
    botoesUsuarios->addWidget(btnExcluiUsuarioAlcada);
    botoesUsuarios->addStretch();
    colunaUsuarios->addLayout(botoesUsuarios);
    linha->addWidget(autorizados, 1);

    // The buttons call the same handlers as the menu items, so the guards inside those handlers
    // cover both.
    LigaClique(*btnAdicionaAlcada, *this, [this] { AdicionaAlcada(); });
    LigaClique(*btnExcluiAlcada, *this, [this] { ExcluiAlcada(); });
    LigaClique(*btnAdicionaUsuarioAlcada, *this, [this] { AdicionaUsuarioAlcadaClick(); });
    LigaClique(*btnExcluiUsuarioAlcada, *this, [this] { ExcluiUsuarioAlcada(); });
    // A user typed into its cell is checked and posted; a chosen operation is posted.
    connect(grdAlcadaUsuario, &framework::DBGrid::fieldEdited, this, [this](const QString& campo) {
        framework::RunHandler([this, campo] {
            db::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario->Query;
            if (!editando(usuarios)) return;
            if (campo.compare(QStringLiteral("USUARIO"), Qt::CaseInsensitive) == 0) {
                usuarioDigitado();
            } else if (campo.compare(QStringLiteral("OPERACAO"), Qt::CaseInsensitive) == 0) {
                usuarios.Post();
            }
        });
    });
    Habilita(false);
    return pnlAlcadas;
}

// Writing needs both the ligado flag and the right to alter records, and the right is read again
// on each call. For example, ligado true with no right leaves both grids enabled but read-only,
// and their buttons and actions disabled. The null checks let this run before CriaPainel has built
// the widgets.
void AlcadasAnaliseCredito::Habilita(bool ligado) {
    habilitado_ = ligado;
    const bool escreve = ligado && podeAlterar_();
    for (QWidget* widget :
         {static_cast<QWidget*>(btnAdicionaAlcada), static_cast<QWidget*>(btnExcluiAlcada),
          static_cast<QWidget*>(btnAdicionaUsuarioAlcada),
          static_cast<QWidget*>(btnExcluiUsuarioAlcada)}) {
        if (widget) widget->setEnabled(escreve);
    }
    for (framework::DBGrid* grade : {grdAlcada, grdAlcadaUsuario}) {
        if (!grade) continue;
        grade->setEnabled(ligado);
        grade->SetReadOnly(!escreve);
        for (QAction* action : grade->actions()) action->setEnabled(escreve);
    }
}

// --- levels ---------------------------------------------------------------------------------

void AlcadasAnaliseCredito::AdicionaAlcada() {
    // Every handler checks the flag and the right again, because a handler can be reached from a
    // button, a shortcut or the menu.
    if (!habilitado_ || !podeAlterar_()) return;
    db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    // The query is opened here if needed, so a level can be added before the grid has loaded
    // anything.
    if (!alcadas.Active()) alcadas.Open();
    alcadas.Insert();
    if (grdAlcada) {
        grdAlcada->setFocus(Qt::OtherFocusReason);
        // Puts the cursor on the initial-value column so the user can start typing the range.
        grdAlcada->SetSelectedIndex(grdAlcada->Model().ColumnOf(QStringLiteral("VALOR_INICIAL")));
    }
}

void AlcadasAnaliseCredito::ModificaAlcada() {
    if (!habilitado_ || !podeAlterar_() || !grdAlcada) return;
    // The cell still being typed is finished first, so the post below sees its value.
    grdAlcada->ConfirmaEdicao();
    db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    if (!alcadas.Active() || alcadas.IsEmpty()) return;
    // Enter on a row being typed posts it; on a stored row it opens the cell for typing.
    if (editando(alcadas)) {
        alcadas.Post();
        return;
    }
    const QModelIndex atual = grdAlcada->currentIndex();
    if (atual.isValid()) grdAlcada->edit(atual);
}

void AlcadasAnaliseCredito::ExcluiAlcada() {
    if (!habilitado_ || !podeAlterar_()) return;
    db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    if (!alcadas.Active() || alcadas.IsEmpty()) return;
    // A level that was never posted is only cancelled; there is nothing in the database to check
    // or delete.
    if (alcadas.State() == db::DataSetState::Insert) {
        alcadas.Cancel();  // a level never posted is only dropped
        return;
    }
    const std::vector<db::Value> usuarios =
        coluna(alcadas, kContaUsuariosDaFaixa,
               {{"ID_ALCADA_LIMITE_CREDITO",
                 alcadas.FieldByName("ID_ALCADA_LIMITE_CREDITO").AsVariant()}});
    // A level counts as having users when the database holds users for it or the linked grid shows
    // any, unwritten ones included. For example, a stored count of 0 with one typed user row in
    // the grid still refuses the delete.
    const bool temUsuarios = (!usuarios.empty() && usuarios.front().toInt() > 0) ||
                             (Qr_Alcada_Limite_Credito_Usuario->Query.Active() &&
                              !Qr_Alcada_Limite_Credito_Usuario->Query.IsEmpty());
    if (temUsuarios) {
        framework::MensagemAviso(
            TextoUtf8("Existe Usuários Autorizados Cadastrado para essa faixa."));
        return;
    }
    // The level grid's own deletion removes the current level.
    Qr_Alcada_Limite_Credito->ExcluiUsuario();
}

// Runs before every level post. A bound counts as missing only when its text is blank, so 0 is
// accepted. Equal bounds pass, because only initial > final is refused; for example, 1000 and 500
// is refused.
void AlcadasAnaliseCredito::antesDeGravarAlcada() {
    db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    const db::Field& inicial = alcadas.FieldByName("VALOR_INICIAL");
    const db::Field& fim = alcadas.FieldByName("VALOR_FINAL");
    if (QString::fromStdString(inicial.AsString()).trimmed().isEmpty()) {
        recusa(TextoUtf8("Atenção! É obrigatório informar o Valor Inicial da Alçada."));
    }
    if (QString::fromStdString(fim.AsString()).trimmed().isEmpty()) {
        recusa(TextoUtf8("Atenção! É obrigatório informar o Valor Final da Alçada."));
    }
    if (inicial.AsFloat() > fim.AsFloat()) {
        recusa(TextoUtf8("Atenção! O Valor Final [ ") + QString::fromStdString(fim.AsString()) +
               TextoUtf8(" ] não pode ser Menor que Valor Inicial [ ") +
               QString::fromStdString(inicial.AsString()) + TextoUtf8(" ]."));
    }
    // The record is saved last, so only a level that passed every check starts the screen's save.
    ValidaFaixaAlcada();
    gravaRegistroAntes();
}

// Ranges are compared with their bounds included. For example, an existing 0–1000 and a new
// 1000–5000 overlap, because 1000 <= 5000 and 1000 >= 1000.
void AlcadasAnaliseCredito::ValidaFaixaAlcada() {
    db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    const double inicial = alcadas.FieldByName("VALOR_INICIAL").AsFloat();
    const double fim = alcadas.FieldByName("VALOR_FINAL").AsFloat();
    const db::Value id = alcadas.FieldByName("ID_ALCADA_LIMITE_CREDITO").AsVariant();
    // Matches the row being posted by its id; a null id on either side never matches.
    const auto proprio = [&](const db::Value& outro) {
        return !id.isNull() && !outro.isNull() && outro.toInt() == id.toInt();
    };
    bool sobreposta = false;
    // The grid's rows as they stand, those not yet written included.
    const int colunaId = alcadas.FieldByName("ID_ALCADA_LIMITE_CREDITO").Index();
    const int colunaInicial = alcadas.FieldByName("VALOR_INICIAL").Index();
    const int colunaFinal = alcadas.FieldByName("VALOR_FINAL").Index();
    for (int linha = 0; linha < alcadas.RecordCount() && !sobreposta; ++linha) {
        if (proprio(alcadas.RowValue(linha, colunaId))) continue;
        const db::Value& outroInicial = alcadas.RowValue(linha, colunaInicial);
        const db::Value& outroFinal = alcadas.RowValue(linha, colunaFinal);
        // A row with a missing bound is not compared.
        if (outroInicial.isNull() || outroFinal.isNull()) continue;
        sobreposta = outroInicial.toDouble() <= fim && outroFinal.toDouble() >= inicial;
    }
    // Levels other sessions wrote, which the grid does not show yet.
    if (!sobreposta) {
        // The database pass skips ids the grid holds, because their current values were already
        // compared in the grid pass. For example, if grid row 7 was changed from 0–100 to 200–300
        // but the database still has 0–100, a new range of 50–80 matches the stored copy of 7, and
        // that match is ignored.
        const std::set<std::int64_t> naGrade = idsNaGrade(alcadas, "ID_ALCADA_LIMITE_CREDITO");
        for (const db::Value& outro :
             coluna(alcadas, kFaixasSobrepostas,
                    {{"VALOR_INICIAL", db::Value(inicial)}, {"VALOR_FINAL", db::Value(fim)}})) {
            if (!proprio(outro) && !naGrade.contains(outro.toInt())) sobreposta = true;
        }
    }
    if (sobreposta) {
        recusa(
            TextoUtf8("Atenção! Já existe faixa de valor cadastrada para o intervalo informado.!"));
    }
}

// --- authorised users -----------------------------------------------------------------------

void AlcadasAnaliseCredito::AdicionaUsuarioAlcadaClick() {
    if (!habilitado_ || !podeAlterar_()) return;
    const db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    // Without any level there is nothing to attach a user to, so the user is warned and no row is
    // inserted.
    if (!alcadas.Active() || alcadas.IsEmpty()) {
        framework::MensagemAviso(TextoUtf8("Atenção! Não existe faixa de Alçada Cadastrado."));
        return;
    }
    AdicionaUsuarioAlcada();
}

void AlcadasAnaliseCredito::AdicionaUsuarioAlcada() {
    if (!podeAlterar_()) return;
    db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    db::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario->Query;
    // A level still being inserted is posted first, so its checks run before a user is tied to it.
    if (alcadas.State() == db::DataSetState::Insert) alcadas.Post();
    if (!usuarios.Active()) usuarios.Open();
    // A new row is inserted only from Browse; a user row already being edited is reused.
    if (usuarios.State() == db::DataSetState::Browse) usuarios.Insert();
    // Employees with a database account not yet authorised for this level; the level's id
    // is an integer of the database.
    const std::string faixa =
        std::to_string(alcadas.FieldByName("ID_ALCADA_LIMITE_CREDITO").AsInteger());
    const std::string texto =
        "SELECT /*PRG#4512*/ F.USERNAME \"Usuário\", F.NOME \"Nome\" FROM KORVA_RH.FUNCIONARIO F, "
        "ALL_USERS U WHERE F.USERNAME IS NOT NULL AND F.USERNAME = U.USERNAME AND NOT EXISTS "
        "(SELECT 1 FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO A WHERE "
        "A.ID_ALCADA_LIMITE_CREDITO = " +
        faixa + " AND UPPER(A.USUARIO) = UPPER(F.USERNAME)) ORDER BY F.USERNAME";
    db::Value escolhido;
    try {
        escolhido = registro_.Pesquisa().Open(texto, 1, 1, 1, framework::pgWordSearch);
    } catch (...) {
        if (editando(usuarios)) usuarios.Cancel();
        throw;
    }
    // A null result means nothing was chosen, so the row is dropped.
    if (escolhido.isNull()) {
        usuarios.Cancel();
        return;
    }
    usuarios.FieldByName("USUARIO").SetAsVariant(escolhido);
    // The post runs antesDeGravarUsuario, which checks the chosen employee once more.
    usuarios.Post();
}

void AlcadasAnaliseCredito::usuarioDigitado() {
    // The mark "S" means this value already failed its check and has not changed since, so it is
    // neither checked nor posted again.
    if (MarcaUsuarioAlcada != QStringLiteral("N")) return;
    db::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario->Query;
    db::Field& usuario = usuarios.FieldByName("USUARIO");
    // The value is trimmed and upper-cased before it is checked; for example, "  jsilva " becomes
    // "JSILVA".
    const QString digitado = QString::fromStdString(usuario.AsString()).trimmed().toUpper();
    // A failed check leaves the function through the abort, so a refused value is neither
    // upper-cased in the cell nor posted.
    if (!digitado.isEmpty()) ValidaUsuarioAlcada(digitado);
    // The cell holds user names in upper case.
    if (QString::fromStdString(usuario.AsString()) != digitado) {
        usuario.SetAsString(digitado.toStdString());
    }
    usuarios.Post();
}

// Runs before every user post: the user and the operation are required, then the user is checked,
// and then the record is saved.
void AlcadasAnaliseCredito::antesDeGravarUsuario() {
    db::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario->Query;
    const QString usuario =
        QString::fromStdString(usuarios.FieldByName("USUARIO").AsString()).trimmed();
    if (usuario.isEmpty()) recusa(TextoUtf8("Atenção! É obrigatório informar o Usuário."));
    if (QString::fromStdString(usuarios.FieldByName("OPERACAO").AsString()).trimmed().isEmpty()) {
        recusa(TextoUtf8("Atenção! É obrigatório informar a Operação."));
    }
    ValidaUsuarioAlcada(usuario);
    gravaRegistroAntes();
}

void AlcadasAnaliseCredito::ValidaUsuarioAlcada(const QString& usuario) {
    if (usuario.isEmpty()) return;
    db::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario->Query;
    const db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    const auto falha = [this](const QString& texto) {
        // The mark is set before the refusal, because the refusal does not return.
        MarcaUsuarioAlcada = QStringLiteral("S");
        recusa(texto);
    };
    const std::vector<db::Value> funcionarios =
        coluna(usuarios, kFuncionario, {{"USUARIO", db::Value(usuario.toStdString())}});
    // No result row or a count of zero both mean an unknown employee.
    if (funcionarios.empty() || funcionarios.front().toInt() == 0) {
        falha(TextoUtf8("Usuário não cadastrado!"));
    }
    const db::Value id = usuarios.FieldByName("ID_ALCADA_LIMITE_CREDITO_USUAR").AsVariant();
    const auto proprio = [&](const db::Value& outro) {
        return !id.isNull() && !outro.isNull() && outro.toInt() == id.toInt();
    };
    bool repetido = false;
    // The level's rows in the grid, those not yet written included.
    const int colunaId = usuarios.FieldByName("ID_ALCADA_LIMITE_CREDITO_USUAR").Index();
    const int colunaUsuario = usuarios.FieldByName("USUARIO").Index();
    // The grid pass compares user names case-insensitively and ignores the row being posted.
    for (int linha = 0; linha < usuarios.RecordCount() && !repetido; ++linha) {
        if (proprio(usuarios.RowValue(linha, colunaId))) continue;
        const db::Value& outro = usuarios.RowValue(linha, colunaUsuario);
        repetido = !outro.isNull() &&
                   QString::fromStdString(outro.toText()).toUpper() == usuario.toUpper();
    }
    if (!repetido) {
        const std::set<std::int64_t> naGrade =
            idsNaGrade(usuarios, "ID_ALCADA_LIMITE_CREDITO_USUAR");
        // The stored rows are looked up for the current row's level only. Ids the grid holds are
        // skipped, since the grid pass already judged their current values.
        for (const db::Value& outro :
             coluna(usuarios, kUsuarioNaFaixa,
                    {{"ID_ALCADA_LIMITE_CREDITO",
                      usuarios.FieldByName("ID_ALCADA_LIMITE_CREDITO").AsVariant()},
                     {"USUARIO", db::Value(usuario.toStdString())}})) {
            if (!proprio(outro) && !naGrade.contains(outro.toInt())) repetido = true;
        }
    }
    if (repetido) {
        // The message quotes the range of the current level.
        falha(TextoUtf8("Usuário ") + usuario + TextoUtf8(" já cadastrado para a faixa ") +
              QString::fromStdString(alcadas.FieldByName("VALOR_INICIAL").AsString()) +
              TextoUtf8(" a ") +
              QString::fromStdString(alcadas.FieldByName("VALOR_FINAL").AsString()) +
              TextoUtf8("!"));
    }
}

void AlcadasAnaliseCredito::ExcluiUsuarioAlcada() {
    if (!habilitado_ || !podeAlterar_()) return;
    db::Query& usuarios = Qr_Alcada_Limite_Credito_Usuario->Query;
    if (!usuarios.Active() || usuarios.IsEmpty()) return;
    // A user row that was never posted is only cancelled.
    if (usuarios.State() == db::DataSetState::Insert) {
        usuarios.Cancel();
        return;
    }
    // Any other row is deleted through the user grid's own deletion.
    Qr_Alcada_Limite_Credito_Usuario->ExcluiUsuario();
}

// --- the record and the screen's save -------------------------------------------------------

void AlcadasAnaliseCredito::gravaRegistroAntes() {
    // Nothing happens when a save is already running or the record is not being edited.
    if (gravandoRegistro_ || !registro_.EmEdicao()) return;
    // The save's own companion step must not post this row again while it is being posted.
    gravandoRegistro_ = true;
    try {
        registro_.GravaEContinuaEditando();
    } catch (...) {
        // The flag is cleared on both paths, so later posts can save again. The error is passed
        // on, which refuses the post that started the save.
        gravandoRegistro_ = false;
        throw;
    }
    gravandoRegistro_ = false;
}

void AlcadasAnaliseCredito::GravaPendentes() {
    if (gravandoRegistro_) return;
    // This is the record's save already: the rows' posts do not start another one.
    gravandoRegistro_ = true;
    try {
        // Levels are applied before users, because user rows refer to a level by its id.
        Qr_Alcada_Limite_Credito->Aplica();
        Qr_Alcada_Limite_Credito_Usuario->Aplica();
    } catch (...) {
        gravandoRegistro_ = false;
        throw;
    }
    gravandoRegistro_ = false;
}

// True only when both tables are empty in the database and the level grid holds no rows, not even
// one being inserted. For example, a database total of 0 with an unposted new level returns false.
bool AlcadasAnaliseCredito::Vazias() {
    // The levels are shared: the database tells, whether or not the panel shows them.
    db::Query contagem(Qr_Alcada_Limite_Credito->Query.GetConnection());
    contagem.SetSQLText(
        "SELECT /*PRG#4512*/ (SELECT COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO) + (SELECT "
        "COUNT(*) FROM KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO) TOTAL FROM DUAL");
    contagem.Open();
    const db::Query& alcadas = Qr_Alcada_Limite_Credito->Query;
    const bool pendente = alcadas.Active() && (!alcadas.IsEmpty() || editando(alcadas));
    return contagem.FieldAt(0).AsInteger() == 0 && !pendente;
}

}  // namespace korva::parametros
