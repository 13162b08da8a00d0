#include "framework/controls/edit_mask.h"

#include <QStringList>

namespace korva::framework {

namespace {

struct MaskChar {
    QChar ours;
    QChar qt;
};

// Picture characters whose meaning differs between the two mask languages; the digits
// ('0' required, '9' optional) and literal characters mean the same in both.
constexpr MaskChar kTraducao[] = {
    {u'L', u'A'}, {u'l', u'a'}, {u'A', u'N'}, {u'a', u'n'},
    {u'C', u'X'}, {u'c', u'x'}, {u'#', u'#'},
};

QChar traduz(QChar c) {
    for (const MaskChar& entry : kTraducao) {
        if (entry.ours == c) return entry.qt;
    }
    return c;
}

}  // namespace

EditMask ConverteMascara(const QString& mask) {
    EditMask result;
    if (mask.isEmpty()) return result;
    const QStringList sections = mask.split(u';');
    QString picture = sections.value(0);
    // '!' only trims blanks on the left: a QLineEdit does no such thing.
    if (picture.startsWith(u'!')) picture.remove(0, 1);
    QString converted;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\\' && i + 1 < picture.size()) {
            converted += u'\\';
            converted += picture[++i];
        } else if (c == u'>' || c == u'<') {
            converted += c;
        } else {
            converted += traduz(c);
        }
    }
    result.keepLiterals = sections.size() < 2 || sections.value(1).trimmed() != u"0";
    const QString blank = sections.size() >= 3 && !sections.value(2).isEmpty()
                              ? sections.value(2).left(1)
                              : QStringLiteral("_");
    result.inputMask = converted + u';' + blank;
    return result;
}

}  // namespace korva::framework
