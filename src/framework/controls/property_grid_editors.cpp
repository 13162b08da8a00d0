/*
 * Implements the row editors and the factory that picks one by the row's TipoLinha. Selection
 * editors report a choice through the Escolheu callback the row sets. Each guards with a
 * carregando_ flag, so showing a field's value through Mostra is not reported back as a user's
 * choice. Values are matched with MesmoValor, so a stored code matches an option or list value of
 * another type when their texts agree. The spin editor also acts as a typed editor through
 * Pendente and Digitado.
 */
#include "framework/controls/property_grid_editors.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTreeView>

#include "db/db_errors.h"
#include "db/field.h"
#include "db/format_settings.h"
#include "db/query.h"
#include "framework/controls/property_grid_text_editor.h"
#include "framework/controls/row_snapshot.h"

namespace korva::framework {

namespace {

QString texto(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

// A missing field and a null field value both give a null Value, so editors treat an unbound row
// and an empty field alike.
db::Value ValorDoCampo(const db::Field* field) {
    return field && !field->IsNull() ? field->AsVariant() : db::Value();
}

// After the direct comparison a null matches nothing, so null is never taken for an empty text;
// otherwise the texts decide, e.g. the number 1 and the text "1" match.
bool MesmoValor(const db::Value& a, const db::Value& b) {
    if (a == b) return true;
    if (a.isNull() || b.isNull()) return false;
    return a.toText() == b.toText();
}

// Selection editors hold no typed text, so the base class has nothing to convert and gives null.
db::Value RowEditor::Digitado(const db::Field*) const {
    return {};
}

// --- switch --------------------------------------------------------------------------

SwitchEditor::SwitchEditor(db::Value ligado, db::Value desligado, QWidget* parent)
    : QCheckBox(QStringLiteral("Não"), parent),
      ligado_(std::move(ligado)),
      desligado_(std::move(desligado)) {
    setFocusPolicy(Qt::StrongFocus);
    // The caption follows the check state; carregando_ keeps Mostra's own setChecked from being
    // reported.
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        setText(on ? QStringLiteral("Sim") : QStringLiteral("Não"));
        if (!carregando_ && Escolheu) Escolheu(on ? ligado_ : desligado_);
    });
}

void SwitchEditor::Mostra(const db::Field* field) {
    // A null reads as off.
    const bool on = MesmoValor(ValorDoCampo(field), ligado_);
    carregando_ = true;
    setChecked(on);
    // Setting the caption here keeps it right even when setChecked emits nothing because the state
    // did not change.
    setText(on ? QStringLiteral("Sim") : QStringLiteral("Não"));
    carregando_ = false;
}

// --- radio items -----------------------------------------------------------------------

RadioEditor::RadioEditor(const std::vector<OpcaoLinha>& opcoes, int colunas, QWidget* parent)
    : QWidget(parent), grupo_(new QButtonGroup(this)) {
    // The group takes the focus as one control; its items only show and take clicks.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(0);
    const int porLinha = colunas > 0 ? colunas : std::max<int>(1, static_cast<int>(opcoes.size()));
    for (std::size_t i = 0; i < opcoes.size(); ++i) {
        auto* botao = new QRadioButton(texto(opcoes[i].legenda), this);
        botao->setFocusPolicy(Qt::NoFocus);
        const int n = static_cast<int>(i);
        layout->addWidget(botao, n / porLinha, n % porLinha);
        // The id is the option's index in valores_, so a clicked id or checkedId indexes the value
        // directly.
        grupo_->addButton(botao, n);
        valores_.push_back(opcoes[i].valor);
    }
    // The column after the last item stretches, which keeps the items packed to the left.
    layout->setColumnStretch(porLinha, 1);
    connect(grupo_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!carregando_) escolhe(id);
    });
}

QString RadioEditor::Texto() const {
    QAbstractButton* marcado = grupo_->checkedButton();
    return marcado ? marcado->text() : QString();
}

int RadioEditor::Indice() const {
    return grupo_->checkedId();
}

void RadioEditor::escolhe(int indice) {
    // Ids outside the options, such as -1 from a group with nothing checked, are dropped.
    if (indice < 0 || indice >= static_cast<int>(valores_.size())) return;
    if (Escolheu) Escolheu(valores_[static_cast<std::size_t>(indice)]);
}

void RadioEditor::Mostra(const db::Field* field) {
    const db::Value valor = ValorDoCampo(field);
    int indice = -1;
    // The first option matching the value wins; a null value leaves indice at -1, showing no item
    // checked.
    for (std::size_t i = 0; i < valores_.size() && !valor.isNull(); ++i) {
        if (MesmoValor(valor, valores_[i])) {
            indice = static_cast<int>(i);
            break;
        }
    }
    carregando_ = true;
    // An exclusive group cannot show "none" otherwise.
    grupo_->setExclusive(false);
    for (QAbstractButton* botao : grupo_->buttons()) botao->setChecked(grupo_->id(botao) == indice);
    grupo_->setExclusive(true);
    carregando_ = false;
}

void RadioEditor::keyPressEvent(QKeyEvent* event) {
    const int atual = Indice();
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            // With nothing checked either direction picks the first item; otherwise the choice
            // moves one step and stops at the ends, e.g. Right on the last of 3 items reports
            // index 2 again. An empty group is dropped by the range check in escolhe.
            escolhe(atual < 0 ? 0 : std::max(0, atual - 1));
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            escolhe(atual < 0 ? 0 : std::min(static_cast<int>(valores_.size()) - 1, atual + 1));
            return;
        default:
            // Other keys are left unhandled here, so they travel on to the parent widgets.
            QWidget::keyPressEvent(event);
    }
}

void RadioEditor::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The items never take the focus, so the group draws its own focus frame, only while it holds
    // the focus.
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(1, 1, -1, -1);
    // The flag makes styles that draw focus frames only after keyboard navigation draw this one
    // too.
    option.state |= QStyle::State_KeyboardFocusChange;
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void RadioEditor::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so the focus frame appears or disappears with the focus.
    update();
}

void RadioEditor::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// --- drop-down list --------------------------------------------------------------------

ListEditor::ListEditor(const DeclaracaoLinha& declaracao, QWidget* parent)
    : QComboBox(parent),
      lista_(declaracao.lista),
      chave_(declaracao.chave),
      exibe_(declaracao.exibe),
      aoLado_(declaracao.exibeAoLado.empty() ? declaracao.chave : declaracao.exibeAoLado) {
    setFocusPolicy(Qt::StrongFocus);
    if (lista_) {
        // The drop-down shows the description and the code, under their titles; its view is
        // made when the list first drops down (see showPopup).
        auto* modelo = new QStandardItemModel(0, 2, this);
        modelo->setHorizontalHeaderLabels({texto(exibe_), texto(aoLado_)});
        setModel(modelo);
        setModelColumn(0);
        db::DataSource::Callbacks callbacks;
        // Every state change of the list's source reloads the items; the subscription is kept in
        // inscricao_.
        callbacks.stateChanged = [this](db::DataSetState) { RecarregaLista(); };
        inscricao_ = lista_->Subscribe(std::move(callbacks));
    }
    // After the model: the policy makes the drop-down's container, whose view takes the model
    // then once.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    // Fixed options share chaves_ by index; on a row with a list source, RecarregaLista below
    // clears them.
    for (const OpcaoLinha& opcao : declaracao.opcoes) {
        addItem(texto(opcao.legenda));
        chaves_.push_back(opcao.valor);
    }
    RecarregaLista();
    connect(this, &QComboBox::activated, this, [this](int index) {
        // activated comes only from the user, and its index is the same as the position in
        // chaves_, since keys and items are added together.
        if (carregando_ || index < 0 || index >= static_cast<int>(chaves_.size())) return;
        if (Escolheu) Escolheu(chaves_[static_cast<std::size_t>(index)]);
    });
}

void ListEditor::RecarregaLista() {
    if (!lista_) return;
    carregando_ = true;
    // clear removes the model's rows but keeps its two columns and titles.
    clear();
    chaves_.clear();
    db::Query* query = lista_->DataSet();
    // An inactive or missing query, or any of the three columns not found, leaves the list empty.
    if (query && query->Active()) {
        db::Field* chave = query->FindField(chave_);
        db::Field* exibe = query->FindField(exibe_);
        db::Field* aoLado = query->FindField(aoLado_);
        if (chave && exibe && aoLado) {
            const auto celula = [](const RowValues& row, const db::Field& campo) {
                return new QStandardItem(texto(db::fieldText(
                    row.at(static_cast<std::size_t>(campo.Index())), campo.DataType())));
            };
            for (const RowValues& row : ReadAllRows(*query)) {
                chaves_.push_back(row.at(static_cast<std::size_t>(chave->Index())));
                // The cast holds because the constructor set a QStandardItemModel whenever lista_
                // is set.
                auto* modelo = static_cast<QStandardItemModel*>(model());
                modelo->appendRow({celula(row, *exibe), celula(row, *aoLado)});
            }
        }
    }
    carregando_ = false;
    // Show the stored code again against the new list.
    int indice = -1;
    // mostrado_ outlives reloads, so a list that arrives after the field was shown still selects
    // the stored code; a code no longer listed shows as -1, an empty box.
    for (std::size_t i = 0; i < chaves_.size() && !mostrado_.isNull(); ++i) {
        if (MesmoValor(mostrado_, chaves_[i])) indice = static_cast<int>(i);
    }
    carregando_ = true;
    setCurrentIndex(indice);
    carregando_ = false;
}

void ListEditor::Mostra(const db::Field* field) {
    // The value is kept for RecarregaLista, which selects it again after each reload.
    mostrado_ = ValorDoCampo(field);
    int indice = -1;
    for (std::size_t i = 0; i < chaves_.size() && !mostrado_.isNull(); ++i) {
        if (MesmoValor(mostrado_, chaves_[i])) {
            indice = static_cast<int>(i);
            break;
        }
    }
    carregando_ = true;
    setCurrentIndex(indice);
    carregando_ = false;
}

void ListEditor::showPopup() {
    // Most lists of a screen never drop down: their two-column view is built on first use.
    if (lista_ && !qobject_cast<QTreeView*>(view())) {
        auto* vista = new QTreeView(this);
        vista->setRootIsDecorated(false);
        vista->setAllColumnsShowFocus(true);
        vista->setSelectionBehavior(QAbstractItemView::SelectRows);
        setView(vista);
    }
    if (auto* vista = qobject_cast<QTreeView*>(view())) {
        vista->resizeColumnToContents(0);
        vista->resizeColumnToContents(1);
        // E.g. columns of 180 and 60 pixels with a frame of 1 give 180 + 60 + 2 + 24 = 266, and
        // the popup is never narrower than the box itself.
        const int largura = vista->header()->length() + vista->frameWidth() * 2 + 24;
        vista->setMinimumWidth(std::max(largura, width()));
    }
    QComboBox::showPopup();
}

void ListEditor::keyPressEvent(QKeyEvent* event) {
    // Delete empties the code: a list has no item standing for "none".
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) &&
        event->modifiers() == Qt::NoModifier) {
        if (Escolheu) Escolheu(db::Value());
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ListEditor::wheelEvent(QWheelEvent* event) {
    // Scrolling the grid over a list must not change its value.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

// --- spin ------------------------------------------------------------------------------

SpinEditor::SpinEditor(int minimo, int maximo, QWidget* parent) : QSpinBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // One below the minimum stands for null, shown empty.
    setRange(minimo - 1, maximo);
    setSpecialValueText(QStringLiteral(" "));
    // Typed digits are written when the row is left; the arrows write at once.
    setKeyboardTracking(false);
    connect(this, &QSpinBox::valueChanged, this, [this](int value) {
        if (carregando_ || !Escolheu) return;
        // The arrows and finished edits land here; the minimum stands for null.
        Escolheu(value == minimum() ? db::Value() : db::Value(value));
    });
}

void SpinEditor::Mostra(const db::Field* field) {
    const db::Value valor = ValorDoCampo(field);
    carregando_ = true;
    // A null field shows the minimum, that is, the blank special text.
    setValue(valor.isNull() ? minimum() : static_cast<int>(valor.toInt()));
    // The shown text is kept so Pendente can tell whether the user typed since.
    mostrado_ = text();
    carregando_ = false;
}

bool SpinEditor::Pendente() const {
    return text() != mostrado_;
}

db::Value SpinEditor::Digitado(const db::Field*) const {
    // cleanText leaves out the special text, so the blank null reads as empty; text that is not a
    // whole number gives ConvertError quoting it.
    const QString typed = cleanText().trimmed();
    if (typed.isEmpty()) return {};
    const auto number = db::TryStrToInt(typed.toStdString());
    if (!number) {
        throw db::ConvertError("'" + typed.toStdString() + "' não é um valor inteiro válido");
    }
    return db::Value(*number);
}

QValidator::State SpinEditor::validate(QString& input, int& pos) const {
    // Emptying the edit is how the user clears the number.
    if (input.trimmed().isEmpty()) return QValidator::Acceptable;
    return QSpinBox::validate(input, pos);
}

int SpinEditor::valueFromText(const QString& text) const {
    // Blank text maps to the minimum, which valueChanged reports as null.
    if (text.trimmed().isEmpty()) return minimum();
    return QSpinBox::valueFromText(text);
}

void SpinEditor::wheelEvent(QWheelEvent* event) {
    // As in the list editor, an unfocused spin leaves the wheel to the scroll area.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

// --- factory ---------------------------------------------------------------------------

RowEditor* CriaEditor(const DeclaracaoLinha& declaracao, QWidget* parent) {
    // Numero, Texto, Data, Hora, Moeda and Botao rows all fall to the default case and get a
    // TextEditor built from the whole declaration.
    switch (declaracao.tipo) {
        case TipoLinha::Switch:
            return new SwitchEditor(declaracao.ligado, declaracao.desligado, parent);
        case TipoLinha::Radio:
            return new RadioEditor(declaracao.opcoes, declaracao.colunas, parent);
        case TipoLinha::Lookup:
            return new ListEditor(declaracao, parent);
        case TipoLinha::Spin:
            return new SpinEditor(declaracao.minimo, declaracao.maximo, parent);
        default:
            return new TextEditor(declaracao, parent);
    }
}

}  // namespace korva::framework
