#pragma once

// The ERP's edit masks ("!90:00;1;_": picture; 1 = the value keeps the literals, 0 = it does
// not; the blank character) in the form a QLineEdit takes ("90:00;_").

#include <QString>

namespace korva::framework {

struct EditMask {
    QString inputMask;         // for QLineEdit::setInputMask; empty for no mask
    bool keepLiterals = true;  // whether the stored value carries the literal characters
};

EditMask ConverteMascara(const QString& mask);

}  // namespace korva::framework
