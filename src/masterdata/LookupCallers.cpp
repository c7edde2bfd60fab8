/*
 * Connects forms to the look-ups: one function opens a look-up and lets the caller set it up
 * first, the other registers how a chosen instalment is written back.
 */
#include "masterdata/LookupCallers.h"

#include "masterdata/LookupForm.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/Inteiro.h"

namespace vkd::masterdata {

bool openLookup(const QString& lookup, QChar letter, QWidget* owner,
                const std::function<void(LookupForm&)>& configure) {
    // The callback holds `configure` by reference, so it is valid during this call and must not be
    // kept. A dialog that is not a LookupForm opens without being configured.
    return shell::openLookup(lookup, letter, owner, [&configure](QDialog& dialog) {
        if (auto* form = qobject_cast<LookupForm*>(&dialog); form && configure) configure(*form);
    });
}

void registerInstalmentCaller(QChar letter, ui::MaskedEdit* supplier, QLineEdit* document, TIntEdit* instalment,
                              std::function<void()> exit) {
    LookupCallers::registerAnswer(QStringLiteral("T_docum2"), letter, document,
                                  CallerAnswer{[=](const LookupChoice& c) {
                                                   supplier->setText(c.text(QStringLiteral("D_FOR")));
                                                   document->setText(c.text(QStringLiteral("D_DOC")));
                                                   instalment->setValue(c.text(QStringLiteral("D_PAR")).toInt());
                                                   // Runs after the three writes so that it sees the
                                                   // new supplier, document and instalment together;
                                                   // returning true then lets the look-up close.
                                                   exit();
                                                   return true;
                                               },
                                               {}});
}

}  // namespace vkd::masterdata
