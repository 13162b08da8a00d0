/*
 * Builds one grid row from its declaration: a caching caption label, an editor made by CriaEditor
 * and, for button rows, an ellipsis button, laid out side by side and painted as grid cells by the
 * row itself. The row installs itself as event filter on the caption, the editor and the editor's
 * child widgets, so their focus, mouse and key events pass through eventFilter first. A choice
 * from a selection editor arrives through escolheu and is either written at once or held until
 * UpdateRecord, which also converts typed text; DataChanged pushes the field back into the editor.
 * Read-only state and focus both feed aplicaAparencia, which derives every palette from the
 * grid's.
 */
#include "framework/controls/property_grid_row.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <map>
#include <optional>

#include "framework/controls/property_grid.h"
#include "framework/controls/property_grid_category.h"
#include "framework/controls/property_grid_editors.h"
#include "framework/controls/property_grid_text_editor.h"
#include "framework/handler_guard.h"

namespace korva::framework {

namespace {

// Header column fill, grid line colour and read-only text colour, used by paintEvent and
// aplicaAparencia.
const QColor kCorCabecalho(0xF4, 0xF4, 0xF4);
const QColor kCorLinha(0xD8, 0xD8, 0xD8);
const QColor kCorSomenteLeitura(0x80, 0x80, 0x80);

// A row's caption: a wrapped label that keeps its measures while the text, font, margins and
// width limit they come from stay the same. Qt lays a wrapped text out several times for each
// measure and measures again at every layout pass; a grid of many rows spent most of its
// sizing there.
class LegendaLinha : public QLabel {
  public:
    LegendaLinha(const QString& texto, QWidget* parent) : QLabel(texto, parent) {}

    // QLabel computes the hint once; later calls reuse it until confere sees a changed input or a
    // font or style change clears it.
    QSize sizeHint() const override {
        confere();
        if (!tamanho_) tamanho_ = QLabel::sizeHint();
        return *tamanho_;
    }
    QSize minimumSizeHint() const override {
        confere();
        if (!minimo_) minimo_ = QLabel::minimumSizeHint();
        return *minimo_;
    }
    // Heights are cached per width, because a layout asks for several widths: asking for 120 and
    // then 200 keeps two entries, and a repeat of 120 is a lookup.
    int heightForWidth(int largura) const override {
        confere();
        const auto it = alturas_.find(largura);
        if (it != alturas_.end()) return it->second;
        // emplace returns an iterator and flag pair; the iterator's value is the height just
        // computed.
        return alturas_.emplace(largura, QLabel::heightForWidth(largura)).first->second;
    }

  protected:
    void changeEvent(QEvent* event) override {
        // A new font (also the same font on a screen of another density) or style measures
        // anew.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            esquece();
        }
        QLabel::changeEvent(event);
    }

  private:
    struct Origem {
        QString texto;
        QFont fonte;
        QMargins margens;
        int larguraMaxima = 0;
        bool quebra = false;
        bool operator==(const Origem&) const = default;
    };
    // Runs before every measure, so a new text, font, margin, width limit or wrap flag drops all
    // cached measures even though no event announced it.
    void confere() const {
        Origem atual{text(), font(), contentsMargins(), maximumWidth(), wordWrap()};
        if (atual == origem_) return;
        origem_ = std::move(atual);
        esquece();
    }
    void esquece() const {
        tamanho_.reset();
        minimo_.reset();
        alturas_.clear();
    }
    // Mutable so the const measure overrides can fill and clear the caches.
    mutable Origem origem_;
    mutable std::optional<QSize> tamanho_;
    mutable std::optional<QSize> minimo_;
    mutable std::map<int, int> alturas_;
};

// True only for Return or keypad Enter with no modifier other than the keypad flag, so Shift+Enter
// or Ctrl+Enter are false and reach the editor.
bool ehEnter(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           !(event->modifiers() & ~Qt::KeypadModifier);
}

// Keys that move between rows or leave the screen: a read-only row lets them through.
bool ehNavegacao(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_F3:
            return true;
        default:
            return false;
    }
}

}  // namespace

PropertyGridRow::PropertyGridRow(const DeclaracaoLinha& declaracao, int nivel,
                                 PropertyGridCategory* categoria, DBPropertyGrid& grade,
                                 QWidget* parent)
    : QWidget(parent),
      DataAwareControl(this),
      declaracao_(declaracao),
      nome_(declaracao.nome),
      tipo_(declaracao.tipo),
      comCampo_(!declaracao.campo.empty()),
      nivel_(nivel),
      categoria_(categoria),
      grade_(grade),
      cabecalho_(new LegendaLinha(QString::fromStdString(declaracao.legenda), this)),
      editor_(CriaEditor(declaracao, this)),
      gravaAoMudar_(declaracao.gravaAoMudar),
      visivel_(declaracao.visivel) {
    setObjectName(QString::fromStdString(nome_));
    // The row never holds the focus itself; focusing it forwards to the editor widget.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(editor_->Widget());
    editor_->Widget()->setObjectName(QString::fromStdString(nome_) + QStringLiteral("Editor"));

    cabecalho_->setWordWrap(true);
    // Its own background (the highlight of the focused row), not the grid's white.
    cabecalho_->setBackgroundRole(QPalette::Window);
    // The left margin grows with nesting: at nivel 2 it is 6 + 2 × kRecuo, which indents the
    // caption text while its background still starts at the column edge.
    cabecalho_->setContentsMargins(6 + nivel * DBPropertyGrid::kRecuo, 3, 4, 3);
    cabecalho_->setToolTip(QString::fromStdString(declaracao.dica));

    // Grid cells, not boxes: the row draws the lines.
    if (auto* edit = qobject_cast<QLineEdit*>(editor_->Widget())) edit->setFrame(false);
    if (auto* lista = qobject_cast<QComboBox*>(editor_->Widget())) lista->setFrame(false);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor_->Widget())) spin->setFrame(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 2, 1);
    layout->setSpacing(4);
    layout->addWidget(cabecalho_);
    layout->addWidget(editor_->Widget(), 1);
    // Only button rows get the ellipsis button; botao_ stays null for every other kind, which
    // HabilitaBotao, BotaoHabilitado, DefineFocada and F3 all check.
    if (tipo_ == TipoLinha::Botao) {
        botao_ = new QToolButton(this);
        botao_->setObjectName(QString::fromStdString(nome_) + QStringLiteral("Botao"));
        botao_->setText(QStringLiteral("…"));
        botao_->setFocusPolicy(Qt::NoFocus);
        // Shown on the focused row only, without moving the editor when it appears.
        QSizePolicy policy = botao_->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        botao_->setSizePolicy(policy);
        botao_->hide();
        layout->addWidget(botao_);
        connect(botao_, &QToolButton::clicked, this, [this] { ClicaBotao(); });
    }

    // Selection editors report a choice through this callback; escolheu decides whether it is
    // written now or held back.
    editor_->Escolheu = [this](const db::Value& valor) { escolheu(valor); };
    vigia(cabecalho_);
    vigia(editor_->Widget());
    // The editor's existing child widgets are filtered too, so keys and clicks aimed at them also
    // reach eventFilter.
    for (QWidget* filho : editor_->Widget()->findChildren<QWidget*>()) vigia(filho);

    OnChange = declaracao.aoMudar;
    OnButtonClick = declaracao.aoClicarBotao;
    if (declaracao.aoSair) {
        // The exit rule is wrapped so it receives this row rather than the widget the callback is
        // given.
        OnExit = [this, regra = declaracao.aoSair](QWidget*) { regra(*this); };
    }
    SetDataField(declaracao.campo);
    // Called even for an editable row, because DefineSomenteLeitura also sets the editor's focus
    // policy and applies the first palette.
    DefineSomenteLeitura(declaracao.somenteLeitura);
}

void PropertyGridRow::vigia(QWidget* widget) {
    widget->installEventFilter(this);
}

QString PropertyGridRow::Legenda() const {
    return cabecalho_->text();
}

QWidget* PropertyGridRow::Editor() const {
    return editor_->Widget();
}

void PropertyGridRow::DefineVisivel(bool on) {
    // An unchanged value returns early, so the grid is only asked to update on a real change.
    if (visivel_ == on) return;
    visivel_ = on;
    grade_.AtualizaVisibilidade();
}

void PropertyGridRow::DefineSomenteLeitura(bool on) {
    somenteLeitura_ = on;
    editor_->DefineSomenteLeitura(on);
    // Enter and Tab pass over a read-only row; a click still reaches it.
    editor_->Widget()->setFocusPolicy(on ? Qt::ClickFocus : Qt::StrongFocus);
    aplicaAparencia();
}

void PropertyGridRow::HabilitaBotao(bool on) {
    // The flag is kept even on a row with no button, but BotaoHabilitado still reports false
    // there.
    botaoHabilitado_ = on;
    if (botao_) botao_->setEnabled(on);
}

bool PropertyGridRow::BotaoHabilitado() const {
    return botao_ && botaoHabilitado_;
}

void PropertyGridRow::DefineTexto(const QString& text) {
    // Only a TextEditor can take given text; for any other editor the call does nothing.
    if (auto* edit = dynamic_cast<TextEditor*>(editor_)) edit->MostraTexto(text);
}

QString PropertyGridRow::Texto() const {
    return editor_->Texto();
}

bool PropertyGridRow::Foca() {
    // Succeeds when the grid hands back a row for this name.
    return grade_.FocaLinha(nome_) != nullptr;
}

void PropertyGridRow::ClicaBotao() {
    if (!BotaoHabilitado()) return;
    RunHandler([&] {
        if (OnButtonClick) OnButtonClick(*this);
    });
}

// Three outcomes: a read-only row puts the field's value back into the editor, a row that does not
// write on change stores the choice for UpdateRecord, and otherwise the value is written and
// OnChange runs inside RunHandler.
void PropertyGridRow::escolheu(const db::Value& valor) {
    if (somenteLeitura_) {
        DataChanged();
        return;
    }
    if (!gravaAoMudar_) {
        escolha_ = valor;
        escolhaPendente_ = true;
        return;
    }
    const bool written = RunHandler([&] {
        link_.Write(valor);
        if (OnChange) OnChange(*this);
    });
    if (!written) DataChanged();  // show what the record holds
}

void PropertyGridRow::UpdateRecord() {
    // A held-back choice takes precedence over typed text and is written without asking the editor
    // whether anything is pending.
    if (escolhaPendente_) {
        escolhaPendente_ = false;
        link_.Write(escolha_);
        DataChanged();
        if (OnChange) OnChange(*this);
        return;
    }
    // Read-only, or nothing typed since the value was last shown: there is nothing to write.
    if (somenteLeitura_ || !editor_->Pendente()) return;
    // Digitado may throw for text that does not convert; the record is then untouched and the
    // editor keeps its pending text.
    const db::Value valor = editor_->Digitado(link_.Field());
    if (comCampo_) {
        link_.Write(valor);
        DataChanged();
    } else {
        // Without a field the typed text becomes the row's own text, which for a text editor also
        // clears its pending flag through MostraTexto.
        DefineTexto(editor_->Texto());
    }
    if (OnChange) OnChange(*this);
}

void PropertyGridRow::DataChanged() {
    // A row without a field keeps the text its page gave it.
    if (!comCampo_) return;
    // A fresh value from the record discards any held-back choice.
    escolhaPendente_ = false;
    editor_->Mostra(link_.Field());
}

void PropertyGridRow::DefineLarguraCabecalho(int largura) {
    // A fixed width lines up the caption column across rows; the repaint is needed because
    // paintEvent draws the divider at the caption's width.
    cabecalho_->setFixedWidth(largura);
    update();
}

void PropertyGridRow::DefineFocada(bool on) {
    focada_ = on;
    // The button appears only on the focused row; its retained size keeps the editor's width
    // steady.
    if (botao_) botao_->setVisible(on);
    aplicaAparencia();
}

void PropertyGridRow::aplicaAparencia() {
    // Grey text on the whole row while read-only; the focused row's caption highlighted.
    QPalette paleta = grade_.palette();
    if (somenteLeitura_) {
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            paleta.setColor(role, kCorSomenteLeitura);
        }
    }
    setPalette(paleta);
    cabecalho_->setAutoFillBackground(focada_);
    if (focada_) {
        QPalette destaque = paleta;
        // The highlight colours are read from the Active group and set for every group, so the
        // focused caption looks the same whether or not its window is active.
        destaque.setColor(QPalette::Window, paleta.color(QPalette::Active, QPalette::Highlight));
        destaque.setColor(QPalette::WindowText,
                          paleta.color(QPalette::Active, QPalette::HighlightedText));
        cabecalho_->setPalette(destaque);
    } else {
        cabecalho_->setPalette(paleta);
    }
}

// Returns true when the key is consumed. Enter goes to the grid's MoveFoco and never reaches the
// editor; F3 is consumed on any button row, even with the button disabled.
bool PropertyGridRow::teclaPressionada(QKeyEvent* event) {
    if (ehEnter(event)) {
        grade_.MoveFoco(true);
        return true;
    }
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && botao_) {
        ClicaBotao();
        return true;
    }
    // A read-only selection editor would change its value on a key: refuse it.
    return somenteLeitura_ && editor_->EscolhePorClique() && !ehNavegacao(event);
}

bool PropertyGridRow::eventFilter(QObject* watched, QEvent* event) {
    const bool noCabecalho = watched == cabecalho_;
    // Never set for the caption, so clicking the caption of a read-only selection row still
    // focuses it.
    const bool recusaClique = somenteLeitura_ && editor_->EscolhePorClique() && !noCabecalho;
    switch (event->type()) {
        case QEvent::FocusOut: {
            // Moving between the parts of one editor is not leaving the row.
            QWidget* proximo = QApplication::focusWidget();
            if (proximo && (proximo == this || isAncestorOf(proximo))) break;
            HandleFocusOut(static_cast<QFocusEvent*>(event)->reason());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            QWidget* atual = QApplication::focusWidget();
            // A click on any filtered widget moves the focus to the editor, unless the focus is
            // already inside the row.
            if (!atual || !isAncestorOf(atual)) editor_->Widget()->setFocus(Qt::MouseFocusReason);
            // The focus has already moved, so a read-only selection row is focused by the click
            // but its value is not changed.
            if (recusaClique) return true;
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            if (recusaClique) return true;
            break;
        case QEvent::KeyPress:
            if (teclaPressionada(static_cast<QKeyEvent*>(event))) return true;
            break;
        case QEvent::KeyRelease:
            // Releases are swallowed for the same keys as the presses, so the editor never sees
            // half a keystroke.
            if (recusaClique && !ehNavegacao(static_cast<QKeyEvent*>(event))) return true;
            break;
        default:
            break;
    }
    // Events not consumed above continue to their target.
    return QWidget::eventFilter(watched, event);
}

// Fills the header column up to the caption's width and the editor side with the palette's Base
// colour, then draws a bottom line and the vertical divider. A caption 150 wide puts the divider
// at x = 150, because the layout has no left margin.
void PropertyGridRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int largura = cabecalho_->width();
    painter.fillRect(QRect(0, 0, largura, height()), kCorCabecalho);
    painter.fillRect(QRect(largura, 0, width() - largura, height()),
                     palette().color(QPalette::Base));
    painter.setPen(kCorLinha);
    painter.drawLine(0, height() - 1, width(), height() - 1);
    painter.drawLine(largura, 0, largura, height() - 1);
}

}  // namespace korva::framework
