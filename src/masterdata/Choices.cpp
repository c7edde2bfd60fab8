/*
 * Translates between stored codes and what a combo box or a set of radio buttons shows. In both
 * code classes show() either selects the matching choice or clears the selection and remembers the
 * code, and code() prefers a selection to the remembered code. RadioGroup is simpler and works
 * with plain indexes.
 */
#include "masterdata/Choices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vkd::masterdata {

// An index past the end of `codes` gives an empty code, so the list must keep the order and length
// of the box's items.
ComboCodes::ComboCodes(QComboBox* box, QStringList codes, QString noneCode)
    : box_(box), codeOf_([codes](int i) { return codes.value(i); }), noneCode_(std::move(noneCode)) {}

ComboCodes ComboCodes::byPrefix(QComboBox* box, int length, QString noneCode) {
    ComboCodes c(box, {}, std::move(noneCode));
    // The text is read at the moment of asking, so items added to the box later have codes too.
    // The box must outlive this object.
    c.codeOf_ = [box, length](int i) { return box->itemText(i).left(length); };
    return c;
}

void ComboCodes::show(const QString& code) {
    for (int i = 0; i < box_->count(); ++i) {
        if (codeOf_(i) == code) {
            reset(i);
            return;
        }
    }
    // With the codes N, S and T, show("X") ends here: nothing is selected and code() gives back
    // "X".
    box_->setCurrentIndex(-1);
    stored_ = code;
}

QString ComboCodes::code() const {
    const int i = box_->currentIndex();
    if (i >= 0) return codeOf_(i);
    return stored_.isEmpty() ? noneCode_ : stored_;
}

void ComboCodes::reset(int index) {
    box_->setCurrentIndex(index);
    stored_.clear();
}

RadioCodes::RadioCodes(std::vector<std::pair<QRadioButton*, QString>> buttons) : buttons_(std::move(buttons)) {}

// Null unchecks the whole set. The loop clears the other buttons itself, since Qt does not do so
// while exclusivity is off.
void RadioCodes::check(QRadioButton* button) {
    for (auto& [b, code] : buttons_) {
        // Auto-exclusive buttons cannot be all unchecked otherwise.
        b->setAutoExclusive(false);
        b->setChecked(b == button);
        b->setAutoExclusive(true);
    }
}

void RadioCodes::show(const QString& code) {
    for (auto& [b, c] : buttons_) {
        if (c == code) {
            reset(b);
            return;
        }
    }
    check(nullptr);
    stored_ = code;
}

QString RadioCodes::code() const {
    for (const auto& [b, c] : buttons_)
        if (b->isChecked()) return c;
    return stored_;
}

void RadioCodes::reset(QRadioButton* checked) {
    check(checked);
    stored_.clear();
}

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        buttons_->addButton(b, i);
        layout->addWidget(b);
    }
}

int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

// An exclusive group refuses to uncheck its checked button, so exclusivity is lifted meanwhile.
// Ids start at 0, so -1 matches no button and clears the choice.
void RadioGroup::setItemIndex(int index) {
    buttons_->setExclusive(false);
    for (QAbstractButton* b : buttons_->buttons()) b->setChecked(buttons_->id(b) == index);
    buttons_->setExclusive(true);
}

// Null when no button has this index.
QRadioButton* RadioGroup::item(int index) const { return qobject_cast<QRadioButton*>(buttons_->button(index)); }

}  // namespace vkd::masterdata
