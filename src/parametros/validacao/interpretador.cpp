/*
 * Interprets rule rows against a Contexto. Avalia and Escritas only read: they decide whether a
 * checking row fails, with which message, and what a completing row would write. ExecutaRegras
 * walks a table in order, writing completions and running their grava outside the run ahead of the
 * save; on a failure it clears the row's columns, builds the screen pages it needs, shows the
 * message, unlocks and focuses the control, and stops through db::Abort. ListaFalhas makes the
 * same decisions on a simulating context and collects failures instead. The widget helpers find a
 * target by objectName or by the data-aware control bound to a column, climbing parent chains to
 * switch tab pages.
 */
#include "parametros/validacao/interpretador.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "db/abort.h"
#include "db/query.h"
#include "framework/controls/cor_fundo.h"
#include "framework/controls/data_aware_control.h"
#include "framework/controls/property_grid.h"
#include "framework/controls/property_grid_row.h"
#include "framework/message_box.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/registro/telas.h"

namespace korva::parametros::validacao {

namespace {

// Makes `pagina` the current page of the page set that holds it.
void tornaAtual(QWidget& pagina) {
    // A QTabWidget keeps its pages inside an internal QStackedWidget, so a tab page is recognised
    // as a widget whose grandparent is a QTabWidget that indexes it; any other widget in a chain
    // is passed over untouched.
    auto* pilha = qobject_cast<QStackedWidget*>(pagina.parentWidget());
    auto* conjunto = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
    if (conjunto && conjunto->indexOf(&pagina) >= 0) conjunto->setCurrentWidget(&pagina);
}

// Every page set between the control and the screen shows the page holding the control.
void mostraPaginasDe(QWidget& controle, QWidget& tela) {
    // Collects the chain from the control up to, but not including, the screen; if the screen is
    // not an ancestor, the walk climbs to the top-level window.
    std::vector<QWidget*> paginas;
    for (QWidget* w = &controle; w && w != &tela; w = w->parentWidget()) paginas.push_back(w);
    // Reversed so the outermost tab set switches first and inner pages change inside an outer page
    // that is already showing.
    for (auto it = paginas.rbegin(); it != paginas.rend(); ++it) tornaAtual(**it);
}

// Searches every descendant recursively and returns the first whose data-aware binding names
// `coluna`; null when none is bound to it.
QWidget* controleLigado(QWidget& onde, const char* coluna) {
    for (QWidget* w : onde.findChildren<QWidget*>()) {
        framework::DataAwareControl* ligado = framework::DataAwareControl::Of(w);
        if (ligado && ligado->DataField() == coluna) return w;
    }
    return nullptr;
}

// A target needs a page, a control name or a column; a `legenda` alone targets nothing.
bool temFoco(const Foco& foco) {
    return !foco.paginas.empty() || foco.controle || foco.coluna;
}

// The innermost page of the target that is built, and its control when built.
QWidget* paginaDoFoco(QWidget& tela, const Foco& foco) {
    // Stops at the first page not found, so an inner page under an unbuilt outer one is ignored;
    // null when the list is empty or the first page is missing.
    QWidget* ultima = nullptr;
    for (const char* nome : foco.paginas) {
        auto* pagina = tela.findChild<QWidget*>(QString::fromUtf8(nome));
        if (!pagina) break;
        ultima = pagina;
    }
    return ultima;
}

// A control name is searched over the whole screen and wins; the column search is narrowed to the
// innermost built page, or the whole screen when no page is built, so the same column bound on two
// pages resolves to the one the rule names.
QWidget* controleDoFoco(QWidget& tela, const Foco& foco) {
    QWidget* controle = nullptr;
    if (foco.controle) controle = tela.findChild<QWidget*>(QString::fromUtf8(foco.controle));
    if (!controle && foco.coluna) {
        QWidget* pagina = paginaDoFoco(tela, foco);
        controle = controleLigado(pagina ? *pagina : tela, foco.coluna);
    }
    return controle;
}

// A row of a property grid is reached through its grid.
QWidget* conjuntoDoControle(QWidget* controle) {
    // Anything that is not a grid row, null included, comes back unchanged; a row with no grid
    // above it also comes back as itself.
    if (!qobject_cast<framework::PropertyGridRow*>(controle)) return controle;
    for (QWidget* w = controle; w; w = w->parentWidget()) {
        if (qobject_cast<framework::DBPropertyGrid*>(w)) return w;
    }
    return controle;
}

// Takes typing (or clicks) again, in the colour of a usable control.
void libera(QWidget& controle) {
    // Acts only on a locked control: disabled, or a read-only QLineEdit. Data-aware controls set
    // their own background; a plain line edit gets the colour applied directly; other widgets keep
    // theirs.
    auto* edit = qobject_cast<QLineEdit*>(&controle);
    const bool travado = !controle.isEnabled() || (edit && edit->isReadOnly());
    if (!travado) return;
    controle.setEnabled(true);
    if (edit) edit->setReadOnly(false);
    if (auto* ligado = framework::DataAwareControl::Of(&controle)) {
        ligado->setCorFundo(framework::CorFundo::Janela);
    } else if (edit) {
        framework::AplicaCorFundo(controle, framework::CorFundo::Janela);
    }
}

bool emEdicao(const db::Query& registro) {
    return registro.State() == db::DataSetState::Edit ||
           registro.State() == db::DataSetState::Insert;
}

// Para always stops; Pergunta stops only when the user answered No; Avisa and Completa never stop.
// A Pergunta with message type Nenhuma has `segue` true and goes on.
bool para(const Regra& regra, bool segue) {
    return regra.efeito == Efeito::Para || (regra.efeito == Efeito::Pergunta && !segue);
}

}  // namespace

void ConstroiPaginasDoFoco(TelaDetalhe& detalhe, const Foco& foco) {
    // Builds nothing for an empty target; with a control or column but no page, the null name asks
    // for every page.
    if (!temFoco(foco)) return;
    detalhe.ConstroiPaginas(foco.paginas.empty() ? nullptr : foco.paginas.front());
}

void LiberaCorrecao(QWidget& tela, const db::Query& registro, const Foco& foco) {
    // Outside Edit and Insert there is nothing the user could type into, so controls stay locked.
    if (!emEdicao(registro)) return;
    QWidget* controle = controleDoFoco(tela, foco);
    // A shown-only control (a description) is no place to correct anything.
    if (!controle || qobject_cast<framework::PropertyGridRow*>(controle) ||
        controle->focusPolicy() == Qt::NoFocus) {
        return;
    }
    libera(*controle);
    // A coded field's lookup button goes with its edit.
    if (auto* campo = tela.findChild<CampoCodificadoLigado*>(controle->objectName() +
                                                             QStringLiteral("_Campo"))) {
        libera(*campo->Botao());
    }
}

const Foco& LocalCorrecao(const Regra& regra) {
    // A failing row that focuses nothing still has its `onde` to unlock and list.
    return temFoco(regra.foco) ? regra.foco : regra.onde;
}

bool FocoJaNoControle(QWidget& tela, const Foco& foco) {
    // A grid row is mapped to its grid, and focus anywhere inside the target (an inner editor of a
    // composite control) also counts as being in it.
    QWidget* controle = conjuntoDoControle(controleDoFoco(tela, foco));
    // The screen's own focused control, as the user left it before pressing a button.
    QWidget* focado = tela.focusWidget();
    return controle && focado && (focado == controle || controle->isAncestorOf(focado));
}

bool RequisitoAtendido(const Regra& regra, const Contexto& contexto) {
    // A row without a group precondition always passes it.
    return !regra.requisito || regra.requisito(contexto);
}

std::optional<Falha> Avalia(const Regra& regra, const Contexto& contexto) {
    // Completions never fail, and an unmet group precondition skips the row entirely.
    if (regra.efeito == Efeito::Completa || !RequisitoAtendido(regra, contexto)) {
        return std::nullopt;
    }
    if (regra.verificacao) {
        // With a routine, `condicao` only decides whether the routine is asked, and the routine's
        // Recusa replaces the row's own `tipo` and `mensagem`.
        if (regra.condicao && !regra.condicao(contexto)) return std::nullopt;
        if (std::optional<Recusa> recusa = regra.verificacao(contexto)) {
            return Falha{&regra, std::move(*recusa)};
        }
        return std::nullopt;
    }
    // Without a routine the condition itself is the failure; a checking row with no condition
    // never fails.
    if (!regra.condicao || !regra.condicao(contexto)) return std::nullopt;
    return Falha{&regra, Recusa{regra.tipo, regra.mensagem ? regra.mensagem : "", {}}};
}

std::vector<std::pair<const char*, db::Value>> Escritas(const Regra& regra,
                                                        const Contexto& contexto) {
    std::vector<std::pair<const char*, db::Value>> escritas;
    // Checking rows and rows whose precondition or condition fails yield no writes. The condition
    // is asked again here, so callers need not ask it first.
    if (regra.efeito != Efeito::Completa || !RequisitoAtendido(regra, contexto)) return escritas;
    if (regra.condicao && !regra.condicao(contexto)) return escritas;
    for (const Escrita& escrita : regra.escritas) {
        // A computed value wins over a lookup; writes keep the row's column order. In V63a both
        // columns are lookups keyed by the same record column.
        escritas.emplace_back(escrita.coluna, escrita.valor ? escrita.valor(contexto)
                                                            : contexto.Consulta(escrita.busca));
    }
    return escritas;
}

void ExecutaRegras(std::span<const Regra> regras, const Contexto& contexto) {
    for (const Regra& regra : regras) {
        // `prepara` runs for checking and completing rows alike, before the row is judged, so what
        // it writes is what the row reads.
        if (regra.prepara && RequisitoAtendido(regra, contexto)) regra.prepara(contexto);
        if (regra.efeito == Efeito::Completa) {
            const bool aplica =
                RequisitoAtendido(regra, contexto) && (!regra.condicao || regra.condicao(contexto));
            for (const auto& [coluna, valor] : Escritas(regra, contexto)) {
                contexto.Escreve(coluna, valor);
            }
            if (aplica && regra.grava && !contexto.Antecipando()) regra.grava(contexto);
            continue;
        }
        const std::optional<Falha> falha = Avalia(regra, contexto);
        if (!falha) continue;
        // Cleared before the stop; the header keeps what was written when the save aborts.
        for (const char* coluna : regra.limpa) contexto.Escreve(coluna, db::Value{});
        TelaDetalhe* detalhe = contexto.Detalhe();
        QWidget* tela = detalhe ? &detalhe->Janela() : nullptr;
        if (detalhe) {
            // Both targets are built first so that the lookups of FocoJaNoControle, LiberaCorrecao
            // and MostraFoco can find their controls.
            ConstroiPaginasDoFoco(*detalhe, regra.foco);
            ConstroiPaginasDoFoco(*detalhe, LocalCorrecao(regra));
        }
        // The user is already correcting that control, so the save stops without showing the
        // message again.
        if (regra.silenciosaComFoco && tela && FocoJaNoControle(*tela, regra.foco)) {
            db::Abort();
        }
        const bool segue =
            falha->recusa.tipo == TipoMensagem::Nenhuma || MostraRecusa(falha->recusa);
        const bool paraGravacao = para(regra, segue);
        // Whatever page rule locked it, the control the user must correct takes the correction.
        if (tela && paraGravacao) LiberaCorrecao(*tela, contexto.Registro(), LocalCorrecao(regra));
        // Runs also for Avisa, which goes on, and before the stop, so the user is left on the
        // control.
        if (tela && temFoco(regra.foco)) MostraFoco(*tela, regra.foco);
        if (paraGravacao) db::Abort();
    }
}

// `simula` takes the place of `prepara` and `grava` never runs. Nothing aborts, so every row is
// judged and later rows read the earlier completions' writes.
void ListaFalhas(std::span<const Regra> regras, const Contexto& contexto,
                 std::vector<Falha>& falhas) {
    for (const Regra& regra : regras) {
        if (regra.simula && RequisitoAtendido(regra, contexto)) regra.simula(contexto);
        if (regra.efeito == Efeito::Completa) {
            for (const auto& [coluna, valor] : Escritas(regra, contexto)) {
                contexto.Escreve(coluna, valor);
            }
            continue;
        }
        if (std::optional<Falha> falha = Avalia(regra, contexto)) {
            falhas.push_back(std::move(*falha));
        }
    }
}

bool MostraRecusa(const Recusa& recusa) {
    const QString texto = QString::fromStdString(recusa.texto);
    const QString titulo = QString::fromStdString(recusa.titulo);
    // Only a confirmation can refuse: it returns true on Yes alone. The other types show their
    // box, if any, and go on.
    switch (recusa.tipo) {
        case TipoMensagem::Nenhuma:
            return true;
        case TipoMensagem::Erro:
            framework::MensagemErro(texto, titulo);
            return true;
        case TipoMensagem::Aviso:
            framework::MensagemAviso(texto, titulo);
            return true;
        case TipoMensagem::Simples:
            framework::MensagemSimples(texto, titulo);
            return true;
        case TipoMensagem::Confirmacao:
            return framework::Confirma(texto, framework::BotoesConfirmacao::SimNao, titulo) ==
                   QMessageBox::Yes;
    }
    // A value outside the enumeration goes on without a box.
    return true;
}

void MostraFoco(QWidget& tela, const Foco& foco) {
    // Shows each named page in order, with every tab set above it, and stops at the first page not
    // built yet.
    for (const char* nome : foco.paginas) {
        auto* pagina = tela.findChild<QWidget*>(QString::fromUtf8(nome));
        if (!pagina) break;
        mostraPaginasDe(*pagina, tela);
    }
    QWidget* controle = controleDoFoco(tela, foco);
    if (!controle) return;
    mostraPaginasDe(*controle, tela);
    // A grid row takes its focus through the grid, and only when the whole grid is showing and
    // enabled.
    if (auto* linha = qobject_cast<framework::PropertyGridRow*>(controle)) {
        QWidget* grade = conjuntoDoControle(linha);
        if (grade->isVisible() && grade->isEnabled()) linha->Foca();
        return;
    }
    // Checked after the page switches above, so a control on a page that has just been made
    // current counts as visible.
    if (controle->isVisible() && controle->isEnabled()) controle->setFocus(Qt::OtherFocusReason);
}

}  // namespace korva::parametros::validacao
