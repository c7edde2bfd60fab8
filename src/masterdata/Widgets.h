#pragma once

// Small builders for the master-data forms' layouts.

#include "platform/core/Money.h"

#include <QLabel>
#include <QString>
#include <QToolButton>
#include <initializer_list>

class QGroupBox;
class QHBoxLayout;
class TCurrencyEdit;
class TTextEdit;

namespace vkd::ui {
class MaskedEdit;
}

namespace vkd::masterdata {

// A look-up button beside a code field (a speed button with its hint).
QToolButton* speedButton(const QString& hint, QWidget* parent = nullptr);
// A code field of `length` characters, named, as wide as they need.
TTextEdit* codeField(const char* name, int length, QWidget* parent);
// A sunken panel that shows a description.
QLabel* descriptionPanel(QWidget* parent = nullptr, int minimumWidth = 240);
// A caption label.
QLabel* caption(const QString& text, QWidget* parent = nullptr);
// The widgets side by side, then a stretch.
QHBoxLayout* inRow(std::initializer_list<QWidget*> widgets);
// A group box (its caption with the blanks the forms give it).
QGroupBox* group(const QString& title, QWidget* parent = nullptr);
// Shows `value` in a money field, also over a text typed and not yet read.
void setMoney(TCurrencyEdit* edit, Money value);
// A masked field's text, or empty when nothing was typed in it (only its
// literals and blanks), so an untouched telephone or CNPJ is stored empty.
QString typedText(const ui::MaskedEdit* edit);
// Names a widget as the original's component.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace vkd::masterdata
