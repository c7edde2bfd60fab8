#include "masterdata/Widgets.h"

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
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel* descriptionPanel(QWidget* parent, int minimumWidth) {
    auto* l = new QLabel(parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(minimumWidth);
    return l;
}

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QHBoxLayout* inRow(std::initializer_list<QWidget*> widgets) {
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

}  // namespace vkd::masterdata
