#pragma once

#include "platform/core/Money.h"

#include <QString>

class QGroupBox;
class QLineEdit;
class QWidget;
class TCurrencyEdit;
class TDataEdit;

namespace vkd::treasury {

// The fields of a cheque that every cheque form composes: value, the amount
// in words in two lines, payee, issue date and description.
struct ChequeBodyFields {
    TCurrencyEdit* valor = nullptr;
    QLineEdit* ext1 = nullptr;
    QLineEdit* ext2 = nullptr;
    QLineEdit* fav = nullptr;
    TDataEdit* emi = nullptr;
    QLineEdit* desc = nullptr;

    // The group holding them, named as the forms name them; the words are
    // shown, not typed, and the description takes `descriptionLength`.
    QGroupBox* build(const QString& title, int descriptionLength, QWidget* parent);
    // ext1 and ext2 from the value.
    void showWords(const QString& singular, const QString& plural);
    // The exit of the value: the words, then the date when its year is not
    // typed.
    void valueLeft(const QString& singular, const QString& plural);
    // Value 0 and every other field emptied.
    void clear();
};

}  // namespace vkd::treasury
