/*
 * Implements TextEditor, a line edit that keeps the row's value in valor_ and shows it in two
 * ways: formatted by textoExibido while unfocused and raw by textoEdicao while focused, switched
 * by the focus events. Mostra and MostraTexto load a value and clear pendente_, textEdited sets
 * it, and Digitado turns the typed text back into a value, throwing ConvertError for a bad date or
 * time. Number and money rows get a validator, and the point key types the locale's decimal
 * separator. Date and time rows get their input mask only while focused.
 */
#include "framework/controls/property_grid_text_editor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <cmath>

#include "db/db_errors.h"
#include "db/field.h"
#include "db/format_settings.h"

namespace korva::framework {

namespace {

QString texto(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Blank when only the literals of an edit mask are left.
bool vazio(const QString& text) {
    for (QChar c : text) {
        // Only slashes, colons and whitespace count as blank, and so does an empty string; any
        // other character makes the text non-blank.
        if (c != u'/' && c != u':' && !c.isSpace()) return false;
    }
    return true;
}

}  // namespace

TextEditor::TextEditor(const DeclaracaoLinha& declaracao, QWidget* parent)
    : QLineEdit(parent),
      tipo_(declaracao.tipo),
      formato_(declaracao.formato),
      tamanho_(declaracao.tamanho) {
    setFocusPolicy(Qt::StrongFocus);
    const QString decimal = QString(QChar(db::formatSettings().decimalSeparator));
    if (tipo_ == TipoLinha::Numero || tipo_ == TipoLinha::Moeda) {
        const bool negativo = tipo_ == TipoLinha::Numero && declaracao.aceitaNegativo;
        // An optional minus sign (only for Numero rows that accept negatives), digits, then at
        // most one separator followed by digits. With ',' as the separator, "12,5" is accepted and
        // "1.2" is not.
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("%1[0-9]*(%2[0-9]*)?")
                                   .arg(negativo ? QStringLiteral("-?") : QString(),
                                        QRegularExpression::escape(decimal))),
            this));
    }
    switch (tipo_) {
        case TipoLinha::Numero:
            break;
        case TipoLinha::Moeda:
            // A money row without a declared format gets a default one.
            if (formato_.empty()) formato_ = ",0.00";
            break;
        case TipoLinha::Data:
            // Stored only; focusInEvent applies the mask and focusOutEvent removes it.
            mascara_ = QStringLiteral("99/99/9999;_");
            break;
        case TipoLinha::Hora:
            mascara_ = QStringLiteral("99:99;_");
            break;
        default:
            // Other kinds are capped at the declared size; a size of 0 lets Mostra take a string
            // field's precision instead.
            if (tamanho_ > 0) setMaxLength(tamanho_);
            break;
    }
    // textEdited fires only on user edits, not on setText, so values shown by the code leave
    // pendente_ false.
    connect(this, &QLineEdit::textEdited, this, [this] { pendente_ = true; });
}

void TextEditor::Mostra(const db::Field* field) {
    valor_ = ValorDoCampo(field);
    // The field type is remembered so that textoExibido and a later Digitado without a field still
    // know it.
    if (field) tipoCampo_ = field->DataType();
    const bool textual = tipo_ == TipoLinha::Texto || tipo_ == TipoLinha::Botao;
    // A declared size wins; otherwise a string field's precision caps typing.
    if (textual && tamanho_ == 0 && field && field->DataType() == db::DataType::String &&
        field->Precision() > 0) {
        setMaxLength(field->Precision());
    }
    pendente_ = false;
    setText(hasFocus() ? textoEdicao() : textoExibido());
}

void TextEditor::MostraTexto(const QString& text) {
    // Empty text becomes a null value, so textoExibido also returns empty.
    valor_ = text.isEmpty() ? db::Value() : db::Value(text.toStdString());
    tipoCampo_ = db::DataType::String;
    pendente_ = false;
    setText(text);
    setCursorPosition(0);
}

QString TextEditor::textoExibido() const {
    if (valor_.isNull()) return {};
    switch (tipo_) {
        case TipoLinha::Numero:
        case TipoLinha::Moeda:
            return texto(formato_.empty() ? db::FloatToStr(valor_.toDouble())
                                          : db::FormatFloat(formato_, valor_.toDouble()));
        case TipoLinha::Data:
            return texto(db::DateToStr(valor_.toDateTime()));
        case TipoLinha::Hora: {
            // Only the fraction of a day is used: 1.75 gives 0.75 × 1440 = 1080 minutes, shown as
            // 18:00. A fraction that rounds to 1440 minutes gives hour 24, which % 24 turns into
            // 00:00.
            const double fracao =
                valor_.isDateTime() ? valor_.toDateTime().serial : valor_.toDouble();
            const auto minutos =
                static_cast<long>(std::lround((fracao - std::floor(fracao)) * 1440));
            return QStringLiteral("%1:%2")
                .arg((minutos / 60) % 24, 2, 10, QChar(u'0'))
                .arg(minutos % 60, 2, 10, QChar(u'0'));
        }
        default:
            return texto(db::fieldText(valor_, tipoCampo_));
    }
}

QString TextEditor::textoEdicao() const {
    // While editing, numbers use plain FloatToStr text instead of the row's format.
    if (!valor_.isNull() && (tipo_ == TipoLinha::Numero || tipo_ == TipoLinha::Moeda)) {
        return texto(db::FloatToStr(valor_.toDouble()));
    }
    return textoExibido();
}

db::Value TextEditor::Digitado(const db::Field* field) const {
    const QString typed = text();
    // Blank text, including text holding only the mask's literals, yields a null value.
    if (vazio(typed)) return {};
    const std::string utf8 = typed.trimmed().toStdString();
    switch (tipo_) {
        case TipoLinha::Numero:
        case TipoLinha::Moeda:
            return db::Value(db::StrToFloat(utf8));
        case TipoLinha::Data: {
            const auto data = db::TryStrToDateTime(utf8);
            if (!data) throw db::ConvertError("'" + utf8 + "' não é uma data válida");
            return db::Value(*data);
        }
        case TipoLinha::Hora: {
            const QStringList partes = typed.split(u':');
            bool okHora = false;
            bool okMinuto = false;
            const int hora = partes.value(0).trimmed().toInt(&okHora);
            // An empty minute part counts as 0, so "9:" reads as 09:00; "07:30" becomes 450 / 1440
            // of a day.
            const int minuto = partes.value(1).trimmed().isEmpty()
                                   ? (okMinuto = true, 0)
                                   : partes.value(1).trimmed().toInt(&okMinuto);
            if (!okHora || !okMinuto || hora > 23 || minuto > 59) {
                throw db::ConvertError("'" + utf8 + "' não é uma hora válida");
            }
            const double fracao = (hora * 60 + minuto) / 1440.0;
            // The target type decides the shape: DateTime gets the day fraction, String and Memo
            // get zero-padded "HH:MM", and any other type gets the plain fraction.
            const db::DataType tipo = field ? field->DataType() : tipoCampo_;
            if (tipo == db::DataType::DateTime) return db::Value(db::DateTime{fracao});
            if (tipo == db::DataType::String || tipo == db::DataType::Memo) {
                return db::Value(QStringLiteral("%1:%2")
                                     .arg(hora, 2, 10, QChar(u'0'))
                                     .arg(minuto, 2, 10, QChar(u'0'))
                                     .toStdString());
            }
            return db::Value(fracao);
        }
        default:
            // Unlike the other cases, plain text is returned untrimmed.
            return db::Value(typed.toStdString());
    }
}

void TextEditor::focusInEvent(QFocusEvent* event) {
    // Numbers are typed over without the thousands grouping of their display.
    // The mask's blanks show only while typing; an empty date is empty otherwise.
    if (!mascara_.isEmpty() && inputMask().isEmpty()) {
        const QString shown = text();
        // The shown text is put back after setInputMask, so entering the field keeps its value
        // under the new mask.
        setInputMask(mascara_);
        setText(shown);
    }
    // Pending text, such as a value the row refused, is left as typed rather than replaced.
    if (!pendente_) setText(textoEdicao());
    QLineEdit::focusInEvent(event);
    // Reached by the keyboard or by a rule: typing replaces the value, as after Tab.
    if (event->reason() != Qt::MouseFocusReason && !pendente_) selectAll();
}

void TextEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (pendente_) return;  // refused text stays for the user to mend
    setInputMask(QString());
    setText(textoExibido());
    // The cursor goes back to 0 so a long value shows from its start.
    setCursorPosition(0);
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
    // The point of the numeric keypad (or the main keyboard) types the decimal comma.
    const char decimal = db::formatSettings().decimalSeparator;
    if ((tipo_ == TipoLinha::Numero || tipo_ == TipoLinha::Moeda) && decimal != '.' &&
        event->text() == QStringLiteral(".") && !isReadOnly()) {
        // The key carries the separator as its text, so QLineEdit inserts the separator and the
        // validator accepts it.
        QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, event->modifiers(),
                        QString(QChar(decimal)));
        QLineEdit::keyPressEvent(&comma);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace korva::framework
