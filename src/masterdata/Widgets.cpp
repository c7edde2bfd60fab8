/*
 * Builds the small widgets the forms share, and reads or sets the text of their masked and money
 * fields.
 */
#include "masterdata/Widgets.h"

#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vkd::masterdata {

QToolButton* speedButton(const QString& hint, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    // A click leaves the focus in the code field, so opening a look-up does not count as leaving
    // it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

TTextEdit* codeField(const char* name, int length, QWidget* parent) {
    auto* e = named(new TTextEdit(parent), name);
    e->setMaxLength(length);
    // A length of 3 allows 20 + 36 = 56 pixels.
    e->setMaximumWidth(20 + 12 * length);
    return e;
}

QLabel* descriptionPanel(QWidget* parent, int minimumWidth) {
    auto* l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(minimumWidth);
    return l;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QHBoxLayout* inRow(std::initializer_list<QWidget*> widgets) {
    // Made without a parent: the layout it is added to takes ownership.
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch(1);
    return row;
}

QGroupBox* group(const QString& title, QWidget* parent) {
    return new QGroupBox(title, parent);
}

void setMoney(TCurrencyEdit* edit, Money value) {
    edit->setText(value.format(edit->DisplayFormat()));
    edit->setValue(value);
}

QString typedText(const ui::MaskedEdit* edit) {
    const QString text = edit->text();
    const ui::MaskFormat& format = edit->maskFormat();
    // One non-blank character outside the mask's literals is enough to return the whole text. When
    // the format drops its literals, the text has none to discount, so any non-blank character
    // counts.
    for (int p = 0; p < text.size(); ++p)
        if (text[p] != u' ' && (!format.keepsLiterals() || !format.isLiteralAt(p))) return text;
    return QString();
}

}  // namespace vkd::masterdata
