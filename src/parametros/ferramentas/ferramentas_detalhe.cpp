/*
 * Adds six tool buttons after a given toolbar button on the parameters detail screen and handles
 * their clicks against the RegistroDetalhe being edited. Search, history, compare and export only
 * read. They build a CatalogoParametros from the screen's widgets and, when the user picks a
 * parameter, bring it into view. Copy and import write: they check the alter right, put values
 * into the record through aplicaNoRegistro and, when companion lists are involved, save the record
 * with gravaAntesDasListas before writing the lists and reopening the grids that show them. Which
 * buttons are on follows the record's state changes and the screen's Show event.
 */
#include "parametros/ferramentas/ferramentas_detalhe.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "db/query.h"
#include "erp/schema/parametros_columns.h"
#include "framework/controls/data_aware_control.h"
#include "framework/forms/detail_grid.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "parametros/ferramentas/arquivo_parametros.h"
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/comparar_empresa.h"
#include "parametros/ferramentas/copiar_empresa.h"
#include "parametros/ferramentas/historico_alteracoes.h"
#include "parametros/ferramentas/importar_parametros.h"
#include "parametros/ferramentas/linhas_companheiras.h"
#include "parametros/ferramentas/localizar_parametro.h"
#include "parametros/ferramentas/valor_exibido.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"
#include "parametros/registro/main_query_sql.h"
#include "parametros/registro/record_columns.h"
#include "parametros/registro/registro_log.h"

namespace korva::parametros {

namespace {

// Each new button goes after the previous one and `anterior` then moves to it, so the buttons
// appear in call order right after `apos`. emConsulta lets a button stay usable in consultation
// mode.
QToolButton* botao(QToolBar& barra, QToolButton*& anterior, const framework::BotaoBarra& declarado,
                   bool emConsulta) {
    QToolButton* novo = framework::CriaBotaoApos(barra, declarado, *anterior);
    if (emConsulta) framework::PermiteEmConsulta(*novo);
    anterior = novo;
    return novo;
}

// The user's documents, or home when there is no such folder: never wherever the host runs.
QString pastaDoUsuario() {
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the documents location is empty or does not exist, the home folder is used.
    return QDir(documentos).exists() ? documentos : QDir::homePath();
}

QString arquivoPeloDialogo(QWidget* pai, bool gravar, const QString& sugestao) {
    const QString filtro = QStringLiteral("Parâmetros do módulo de vendas (*.json)");
    if (!gravar) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Importar parâmetros"),
                                            pastaDoUsuario(), filtro);
    }
    QString caminho =
        QFileDialog::getSaveFileName(pai, QStringLiteral("Exportar parâmetros"),
                                     QDir(pastaDoUsuario()).filePath(sugestao), filtro);
    // ".json" is added only when the chosen name has no suffix at all. For example, "parametros"
    // becomes "parametros.json", while "parametros.txt" is kept as given. A cancelled dialog's
    // empty path is returned unchanged.
    if (!caminho.isEmpty() && QFileInfo(caminho).suffix().isEmpty()) {
        caminho += QStringLiteral(".json");
    }
    return caminho;
}

}  // namespace

FerramentasDetalhe::FerramentasDetalhe(QWidget& tela, RegistroDetalhe& registro, QToolBar& barra,
                                       QToolButton& apos)
    : QObject(&tela), tela_(tela), registro_(registro) {
    setObjectName(QStringLiteral("FerramentasDetalhe"));
    QToolButton* anterior = &apos;
    B_LocalizaParametro =
        botao(barra, anterior,
              {"B_LocalizaParametro", "&Localizar", "Localizar um parâmetro pela legenda (Ctrl+F)"},
              true);
    B_HistoricoAlteracoes = botao(
        barra, anterior,
        {"B_HistoricoAlteracoes", "&Histórico", "Histórico de alterações dos parâmetros"}, true);
    B_ComparaEmpresa = botao(
        barra, anterior,
        {"B_ComparaEmpresa", "C&omparar", "Comparar os parâmetros com os de outra empresa"}, true);
    // Copy and import pass false here, so they are not allowed in consultation mode, unlike the
    // four reading tools.
    B_CopiaEmpresa = botao(
        barra, anterior,
        {"B_CopiaEmpresa", "Co&piar", "Copiar os parâmetros de outra empresa para o registro novo"},
        false);
    B_ExportaParametros =
        botao(barra, anterior,
              {"B_ExportaParametros", "&Exportar", "Exportar os parâmetros para um arquivo"}, true);
    B_ImportaParametros =
        botao(barra, anterior,
              {"B_ImportaParametros", "&Importar", "Importar os parâmetros de um arquivo"}, false);

    LigaClique(*B_LocalizaParametro, *this, [this] { LocalizaClick(); });
    LigaClique(*B_HistoricoAlteracoes, *this, [this] { HistoricoClick(); });
    LigaClique(*B_ComparaEmpresa, *this, [this] { ComparaClick(); });
    LigaClique(*B_CopiaEmpresa, *this, [this] { CopiaClick(); });
    LigaClique(*B_ExportaParametros, *this, [this] { ExportaClick(); });
    LigaClique(*B_ImportaParametros, *this, [this] { ImportaClick(); });

    // Ctrl+F works anywhere in the screen's window, not only when the toolbar has focus. It runs
    // the same handler as the button, through framework::RunHandler.
    atalhoLocalizar = new QShortcut(QKeySequence::Find, &tela);
    atalhoLocalizar->setObjectName(QStringLiteral("atalhoLocalizar"));
    atalhoLocalizar->setContext(Qt::WindowShortcut);
    connect(atalhoLocalizar, &QShortcut::activated, this,
            [this] { framework::RunHandler([this] { LocalizaClick(); }); });

    // This is the default file choice. Assigning another function to EscolheArquivo replaces the
    // system dialog, and a null function acts as a cancel in both callers.
    EscolheArquivo = [this](bool gravar, const QString& sugestao) {
        return arquivoPeloDialogo(&tela_, gravar, sugestao);
    };
    // Watching the screen's Show event sets the buttons' state when the screen appears, before any
    // state change has arrived from the record.
    tela.installEventFilter(this);
    // Any dataset state change re-evaluates the buttons. The subscription handle is kept in
    // estadoRegistro_.
    estadoRegistro_ = registro.FonteRegistro().Subscribe(
        {.recordChanged = {},
         .stateChanged = [this](db::DataSetState) { atualizaBotoes(); },
         .fieldChanged = {}});
}

bool FerramentasDetalhe::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed; it is always passed on to the base filter.
    if (watched == &tela_ && event->type() == QEvent::Show) atualizaBotoes();
    return QObject::eventFilter(watched, event);
}

// The copy starts a record: it is offered while one is being created. A user without the
// alter right finds the copy and the import off (the form turns them off with its other
// writing buttons).
void FerramentasDetalhe::atualizaBotoes() {
    // Copy needs both an insert in progress and the alter right, while import needs only the
    // right.
    B_CopiaEmpresa->setEnabled(registro_.Inserindo() && registro_.PodeAlterar());
    B_ImportaParametros->setEnabled(registro_.PodeAlterar());
}

// Returns true silently when the user has the right; otherwise it shows the standard no-permission
// warning and returns false.
bool FerramentasDetalhe::podeEscrever() const {
    if (registro_.PodeAlterar()) return true;
    framework::MensagemAviso(QString::fromUtf8(framework::kSemPermissaoAlterar));
    return false;
}

// Acts only when the screen is a TCF_DetailGridXE and the record is being edited. ExecutaOnExit
// commits the value being typed. Other screens are left as they are.
void FerramentasDetalhe::concluiEdicao() const {
    if (auto* formulario = dynamic_cast<framework::TCF_DetailGridXE*>(&tela_)) {
        if (registro_.EmEdicao()) formulario->ExecutaOnExit();
    }
}

CatalogoParametros FerramentasDetalhe::Catalogo() const {
    registro_.ConstroiPaginas();  // the catalogue reads every page's widgets
    return CatalogoParametros(tela_, registro_.FonteRegistro());
}

void FerramentasDetalhe::LocalizaClick() {
    const CatalogoParametros catalogo = Catalogo();
    TF_LocalizarParametro dialogo(catalogo, &tela_);
    dialogo.exec();
    if (const ParametroTela* escolhido = dialogo.Escolhido()) catalogo.Mostra(*escolhido);
}

void FerramentasDetalhe::HistoricoClick() {
    // A null company code or a record still being inserted means there is nothing stored to read
    // history for.
    const db::Value empresa = registro_.CodigoEmpresa();
    if (empresa.isNull() || registro_.Inserindo()) {
        framework::MensagemInformacao(
            QStringLiteral("O registro novo ainda não tem alterações registradas."));
        return;
    }
    const CatalogoParametros catalogo = Catalogo();
    ExibicaoValores exibicao(catalogo);
    TF_HistoricoAlteracoes dialogo(
        LeHistorico(*registro_.Registro().GetConnection(), empresa, catalogo, exibicao), &tela_);
    dialogo.exec();
    // Mostra runs only when DaColuna finds a parameter for the column the dialog returns.
    if (const ParametroTela* escolhido = catalogo.DaColuna(dialogo.Escolhida())) {
        catalogo.Mostra(*escolhido);
    }
}

void FerramentasDetalhe::ComparaClick() {
    // The edit is finished first, so ValoresDoRegistro below compares the value just typed.
    concluiEdicao();
    db::Connection& conexao = *registro_.Registro().GetConnection();
    std::vector<EmpresaComParametros> empresas =
        EmpresasComParametros(conexao, registro_.CodigoEmpresa());
    if (empresas.empty()) {
        framework::MensagemInformacao(
            QStringLiteral("Nenhuma outra empresa com parâmetros para comparar."));
        return;
    }
    const CatalogoParametros catalogo = Catalogo();
    ExibicaoValores exibicao(catalogo);
    TF_CompararEmpresa dialogo(conexao, std::move(empresas),
                               ValoresDoRegistro(registro_.Registro()), catalogo, exibicao, &tela_);
    dialogo.exec();
    if (const ParametroTela* escolhido = catalogo.DaColuna(dialogo.Escolhida())) {
        catalogo.Mostra(*escolhido);
    }
}

void FerramentasDetalhe::CopiaClick() {
    // The right is checked before the insert state, so a user without the right gets the
    // permission warning, not the "use Novo" hint.
    if (!podeEscrever()) return;
    if (!registro_.Inserindo()) {
        framework::MensagemInformacao(
            QStringLiteral("A cópia de outra empresa serve ao registro novo: use \"Novo\" na "
                           "lista e copie antes de gravar."));
        return;
    }
    db::Connection& conexao = *registro_.Registro().GetConnection();
    std::vector<EmpresaComParametros> empresas =
        EmpresasComParametros(conexao, registro_.CodigoEmpresa());
    if (empresas.empty()) {
        framework::MensagemInformacao(
            QStringLiteral("Nenhuma empresa com parâmetros de onde copiar."));
        return;
    }
    TF_CopiarEmpresa dialogo(std::move(empresas), &tela_);
    dialogo.exec();
    const std::optional<EmpresaComParametros> escolhida = dialogo.Escolhida();
    if (!escolhida) return;
    // The pending edit is committed only after a company was chosen and before any value is
    // written, so aplicaNoRegistro compares against and overwrites the committed value.
    concluiEdicao();
    // If the stored values cannot be read, the click ends with the record untouched.
    const std::optional<ValoresParametros> valores = ValoresGravados(conexao, escolhida->codigo);
    if (!valores) return;
    std::optional<DadosCompanheiros> listas;
    // The lists are read before anything is written to the record, so a failure here leaves the
    // new record as it was.
    if (dialogo.CopiaListas()) listas = LeDadosCompanheiros(conexao, escolhida->codigo);
    // Only columns that ColunaCopiavel accepts are written.
    aplicaNoRegistro(*valores, ColunaCopiavel);
    // Without lists nothing is saved: the record stays in insert with the copied values until the
    // user presses "Grava".
    if (!listas) {
        framework::MensagemInformacao(
            QStringLiteral("Parâmetros de %1 copiados para o registro novo. Confira a empresa e "
                           "grave com \"Grava\".")
                .arg(escolhida->nome));
        return;
    }
    // Saves the record. On refusal gravaAntesDasListas warns and raises, so the list copy below
    // never runs against an unsaved record.
    gravaAntesDasListas(
        QStringLiteral("O registro novo não foi gravado, e as listas de %1 não foram copiadas. "
                       "Corrija o registro e copie de novo.")
            .arg(escolhida->nome));
    ResultadoCompanheiras copiadas;
    try {
        // SilentAbort is rethrown unchanged. Any other error reopens the lists, reports that no
        // row was copied and ends the handler with db::Abort, so the success message is never
        // reached.
        copiadas = CopiaDadosCompanheiros(registro_, *listas);
    } catch (const db::SilentAbort&) {
        throw;
    } catch (const std::exception& erro) {
        reabreListas();
        framework::MensagemErro(
            QString::fromUtf8(erro.what()) +
            QStringLiteral("\n\nO registro foi gravado, mas nenhuma linha das listas foi "
                           "copiada."));
        db::Abort();
    }
    // Re-reads the grids and the note so the screen shows the rows just written.
    reabreListas();
    QString texto = QStringLiteral(
                        "Parâmetros de %1 copiados e gravados no registro novo, com %2 linhas das "
                        "listas e a observação do bloqueio de devolução.")
                        .arg(escolhida->nome)
                        .arg(copiadas.gravadas);
    // The rows left out are listed in one sentence, joined by "; ".
    if (!copiadas.deixadas.isEmpty()) {
        texto += QStringLiteral(" Ficaram de fora: %1.")
                     .arg(copiadas.deixadas.join(QStringLiteral("; ")));
    }
    framework::MensagemInformacao(texto);
}

void FerramentasDetalhe::gravaAntesDasListas(const QString& seRecusado) {
    try {
        // On SilentAbort the caller's warning is shown and the same exception propagates. Any
        // other exception is shown first, then the warning, and db::Abort stops the caller.
        registro_.GravaEContinuaEditando();
    } catch (const db::SilentAbort&) {
        framework::MensagemAviso(seRecusado);
        throw;
    } catch (const std::exception& erro) {
        framework::MensagemErro(QString::fromUtf8(erro.what()));
        framework::MensagemAviso(seRecusado);
        db::Abort();
    }
}

void FerramentasDetalhe::reabreListas() {
    for (GradeCompanheiraLigada* grade : tela_.findChildren<GradeCompanheiraLigada*>()) {
        // Only open grids in Browse are re-read; grids that are closed or being edited are
        // skipped. Of the rest, only those whose table TabelaCompanheiraDeNome recognises are
        // reopened.
        if (!grade->Query.Active() || grade->Query.State() != db::DataSetState::Browse) continue;
        if (TabelaCompanheiraDeNome(grade->Instancia().tabela)) grade->Reabre();
    }
    // The note is edited through a query of its own, beside the record.
    for (QWidget* widget : tela_.findChildren<QWidget*>()) {
        const auto* controle = dynamic_cast<framework::DataAwareControl*>(widget);
        if (!controle || controle->DataField() != kColunaObservacao || !controle->DataSource())
            continue;
        db::Query* nota = controle->DataSource()->DataSet();
        // A control on the record's own query is skipped, as is a note query that is closed or not
        // in Browse. Close and Open re-read what was written.
        if (!nota || nota == &registro_.Registro() || !nota->Active() ||
            nota->State() != db::DataSetState::Browse) {
            continue;
        }
        nota->Close();
        nota->Open();
    }
}

void FerramentasDetalhe::ExportaClick() {
    concluiEdicao();
    const db::Value empresa = registro_.CodigoEmpresa();
    // The code is padded to two digits. Company 7 gives "parametros_vendas_empresa_07.json", 123
    // gives "_123", and a null company gives "_00".
    const QString sugestao =
        QStringLiteral("parametros_vendas_empresa_%1.json")
            .arg(empresa.isNull() ? 0 : empresa.toInt(), 2, 10, QLatin1Char('0'));
    const QString caminho = EscolheArquivo ? EscolheArquivo(true, sugestao) : QString();
    if (caminho.isEmpty()) return;
    // A record never saved has no lists of its own yet.
    DadosCompanheiros listas;
    // Lists are read only for a saved company. A record being inserted or without a code exports
    // an empty set.
    if (!empresa.isNull() && !registro_.Inserindo()) {
        listas = LeDadosCompanheiros(*registro_.Registro().GetConnection(), empresa);
    }
    // GravaArquivoParametros returns an error text on failure and nullopt on success.
    if (const std::optional<QString> falha = GravaArquivoParametros(
            caminho, empresa, ValoresDoRegistro(registro_.Registro()), listas)) {
        framework::MensagemErro(*falha);
        return;
    }
    framework::MensagemInformacao(
        QStringLiteral("Parâmetros e listas exportados para \"%1\". As senhas das integrações "
                       "não vão no arquivo.")
            .arg(QFileInfo(caminho).fileName()));
}

void FerramentasDetalhe::ImportaClick() {
    if (!podeEscrever()) return;
    const QString caminho = EscolheArquivo ? EscolheArquivo(false, QString()) : QString();
    if (caminho.isEmpty()) return;
    db::Connection& conexao = *registro_.Registro().GetConnection();
    // The companion columns read from the database are handed to the file reader. When
    // leitura.arquivo is empty, leitura.recusa holds the reason shown.
    const LeituraArquivo leitura = LeArquivoParametros(caminho, LeColunasCompanheiras(conexao));
    if (!leitura.arquivo) {
        framework::MensagemErro(leitura.recusa);
        return;
    }
    const QString nome = QFileInfo(caminho).fileName();
    const DadosCompanheiros& doArquivo = leitura.arquivo->companheiros;
    concluiEdicao();
    const db::Value empresa = registro_.CodigoEmpresa();
    DadosCompanheiros atuais;
    // Without a company code the file's lists are not checked and the current lists stay empty, so
    // every row in the file counts as a difference.
    if (!empresa.isNull()) {
        // Any problem rejects the whole import before the record or the lists are touched.
        const QStringList problemas = ProblemasDosDados(conexao, empresa, doArquivo);
        if (!problemas.isEmpty()) {
            framework::MensagemErro(
                QStringLiteral("O arquivo \"%1\" traz listas que não cabem nesta empresa: %2. "
                               "Nenhum valor foi importado.")
                    .arg(nome, problemas.join(QStringLiteral("; "))));
            return;
        }
        atuais = LeDadosCompanheiros(conexao, empresa);
    }
    const std::vector<Diferenca> diferencas = Diferencas(ValoresDoRegistro(registro_.Registro()),
                                                         leitura.arquivo->valores, ColunaDoArquivo);
    const std::vector<DiferencaCompanheira> linhas = DiferencasCompanheiras(atuais, doArquivo);
    // When nothing differs the dialog is not opened and nothing is written.
    if (diferencas.empty() && linhas.empty()) {
        framework::MensagemInformacao(
            QStringLiteral("O arquivo \"%1\" tem os mesmos valores deste registro: nada a "
                           "importar.")
                .arg(nome));
        return;
    }
    const CatalogoParametros catalogo = Catalogo();
    ExibicaoValores exibicao(catalogo);
    TF_ImportarParametros dialogo(nome, diferencas, linhas, catalogo, exibicao, &tela_);
    // A cancelled dialog leaves the record untouched.
    if (dialogo.exec() != QDialog::Accepted) return;
    ValoresParametros valores;
    // Every difference takes the file's side (doOutro). The dialog's result does not narrow this
    // set here.
    for (const Diferenca& diferenca : diferencas)
        valores.emplace(diferenca.coluna, diferenca.doOutro);
    aplicaNoRegistro(valores, ColunaDoArquivo);
    // With no list differences the record is not saved: the imported values wait for "Grava".
    if (linhas.empty()) {
        framework::MensagemInformacao(
            QStringLiteral("%1 parâmetros do arquivo estão no registro. Confira e grave com "
                           "\"Grava\".")
                .arg(diferencas.size()));
        return;
    }
    gravaAntesDasListas(
        QStringLiteral("O registro não foi gravado, e as listas do arquivo \"%1\" não foram "
                       "aplicadas. Os valores do arquivo continuam no registro: corrija-o e "
                       "importe de novo.")
            .arg(nome));
    ResultadoCompanheiras aplicadas;
    try {
        // SubstituiDadosCompanheiros reports rows added (gravadas) and removed (removidas), shown
        // in the final message.
        aplicadas = SubstituiDadosCompanheiros(registro_, doArquivo);
    } catch (const db::SilentAbort&) {
        throw;
    } catch (const std::exception& erro) {
        reabreListas();
        framework::MensagemErro(
            QString::fromUtf8(erro.what()) +
            QStringLiteral("\n\nO registro foi gravado, mas as listas ficaram como estavam."));
        db::Abort();
    }
    reabreListas();
    framework::MensagemInformacao(
        QStringLiteral("Registro gravado com %1 parâmetros do arquivo; nas listas, %2 linhas "
                       "incluídas e %3 excluídas.")
            .arg(diferencas.size())
            .arg(aplicadas.gravadas)
            .arg(aplicadas.removidas));
}

// The description columns the record shows for its codes, read for its values as they are now.
void FerramentasDetalhe::descreve(db::Query& registro) {
    // One parameter per own column is bound to the record's current value, so the query returns
    // the descriptions of the codes as they are now.
    db::Query descricoes(registro.GetConnection());
    descricoes.SetSQLText(descriptionsForValuesSql());
    for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
        descricoes.ParamByName(coluna.name).SetValue(registro.FieldByName(coluna.name).AsVariant());
    }
    descricoes.Open();
    // When the query returns no row, the record's descriptions stay as they were.
    if (descricoes.IsEmpty()) return;
    for (const std::string& coluna : descriptionColumnNames()) {
        db::Field* campo = registro.FindField(coluna);
        const db::Field* lido = descricoes.FindField(coluna);
        // A description is skipped when either side lacks the column or the value already matches.
        // Only changed ones are written, through registro_.Escreve.
        if (!campo || !lido || campo->AsVariant() == lido->AsVariant()) continue;
        registro_.Escreve(coluna, lido->AsVariant());
    }
}

void FerramentasDetalhe::aplicaNoRegistro(const ValoresParametros& valores,
                                          bool (*considera)(std::string_view coluna)) {
    db::Query& registro = registro_.Registro();
    // Each written column is kept here with its previous value, in write order, for the rollback
    // below.
    std::vector<std::pair<std::string, db::Value>> anteriores;
    try {
        for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
            if (!considera(coluna.name)) continue;
            const auto valor = valores.find(coluna.name);
            db::Field* campo = registro.FindField(coluna.name);
            if (valor == valores.end() || !campo) continue;
            // A value ValorParaGravar cannot convert is skipped. So is one whose log text already
            // equals the incoming text, so unchanged columns are neither written nor recorded.
            const std::optional<db::Value> gravar = ValorParaGravar(coluna.name, valor->second);
            if (!gravar || TextoDoLog(campo->AsVariant()) == valor->second) continue;
            anteriores.emplace_back(std::string(coluna.name), campo->AsVariant());
            registro_.Escreve(coluna.name, *gravar);
        }
    } catch (...) {
        // Nothing half-applied: what was written goes back.
        for (auto it = anteriores.rbegin(); it != anteriores.rend(); ++it) {
            if (db::Field* campo = registro.FindField(it->first)) campo->SetAsVariant(it->second);
        }
        throw;
    }
    // Descriptions are re-read only when at least one column changed.
    if (!anteriores.empty()) descreve(registro);
}

}  // namespace korva::parametros
