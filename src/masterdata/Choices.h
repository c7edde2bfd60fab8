#pragma once

// Controls whose choices stand for stored codes. A stored code that is none
// of the choices shows no choice and is kept, so saving the record again
// writes it back unchanged instead of a code the user never chose.

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace vkd::masterdata {

// A combo box whose item i stands for a code.
class ComboCodes {
public:
    // Item i stands for codes[i].
    ComboCodes(QComboBox* box, QStringList codes, QString noneCode = {});
    // Item i stands for the first `length` characters of its text (lists
    // filled from a table: "001  BANCOS OFICIAIS").
    static ComboCodes byPrefix(QComboBox* box, int length, QString noneCode = {});

    void show(const QString& code);
    // The chosen item's code; with none chosen, the stored code, or
    // `noneCode` when nothing was stored.
    QString code() const;
    // Chooses `index` (-1: none) and forgets the stored code.
    void reset(int index);

private:
    QComboBox* box_;
    std::function<QString(int)> codeOf_;
    QString noneCode_;
    QString stored_;
};

// Radio buttons, one code each.
class RadioCodes {
public:
    explicit RadioCodes(std::vector<std::pair<QRadioButton*, QString>> buttons);
    void show(const QString& code);
    QString code() const;
    void reset(QRadioButton* checked);

private:
    void check(QRadioButton* button);
    std::vector<std::pair<QRadioButton*, QString>> buttons_;
    QString stored_;
};

// A titled group of radio buttons chosen by index (the original's radio group).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);  // -1: none
    QRadioButton* item(int index) const;

private:
    QButtonGroup* buttons_;
};

}  // namespace vkd::masterdata
