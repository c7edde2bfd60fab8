#include "treasury/FormParts.h"

#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QPushButton>

namespace vkd::treasury {

QDate dateOf(const TDataEdit* field) { return QDate::fromString(field->text(), QStringLiteral("dd/MM/yyyy")); }

QPushButton* formButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace vkd::treasury
