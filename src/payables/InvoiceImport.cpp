#include "payables/InvoiceImport.h"

#include "ledger/DocumentRows.h"
#include "payables/PayablesTexts.h"
#include "payables/UserAccounts.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace vkd::payables::invoice_import {

namespace {

const QString kSavepoint = QStringLiteral("NF_IMPORT");

// Another user imported the invoice first.
struct Claimed {};
// A row without the dates every document has (a stock invoice without entry
// or emission date).
struct Unusable {};
// A row on an account the user may not type documents on.
struct AccountRefused {};

enum class Written { Documents, DocumentExisted };

ledger::DocumentRow documentOf(const Row& r, const Settings& s) {
    ledger::DocumentRow d;
    d.company = s.company;
    d.supplier = r.supplier.trimmed();
    d.document = r.document.trimmed();
    d.type = s.type;
    d.emitted = r.emitted;
    d.typed = r.entered;
    d.due = r.due;
    d.value = r.value;
    d.account = r.account;
    d.bank = s.bank;
    d.instalment = r.instalment;
    d.user = s.user;
    return d;
}

// D_SIT "1" on the invoice; with `onlyWaiting`, only while it is still "0".
int mark(db::Connection& c, const Settings& s, const Row& r, bool onlyWaiting) {
    db::Query q(c);
    q.add(QStringLiteral("UPDATE ESTENTRA SET D_SIT = '1'"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_FOR = :FOR AND D_TIP = '0' AND D_DOC = :DOC"));
    if (onlyWaiting) q.add(QStringLiteral("AND D_SIT = '0'"));
    q.bind(QStringLiteral("EMP"), s.company)
        .bind(QStringLiteral("ALM"), s.warehouse)
        .bind(QStringLiteral("FOR"), r.supplier.trimmed())
        .bind(QStringLiteral("DOC"), r.document.trimmed());
    return q.execute();
}

// The invoice marked integrated: a stock invoice claimed (only while still
// waiting, one row), a text-file invoice after its first instalment.
void markInvoice(db::Connection& c, const std::vector<const Row*>& invoice, const Settings& s) {
    if (s.source == Source::Stock) {
        if (mark(c, s, *invoice.front(), true) != 1) throw Claimed{};
        return;
    }
    for (const Row* r : invoice)
        if (r->instalment == 1) mark(c, s, *r, false);
}

Written writeInvoice(db::Connection& c, const std::vector<const Row*>& invoice, const Settings& s,
                     const UserAccounts& accounts, const std::function<void(const QString&)>& audit) {
    for (const Row* r : invoice) {
        if (!r->entered.isValid() || !r->emitted.isValid()) throw Unusable{};
        if (!accounts.allows(r->account)) throw AccountRefused{};
    }
    // Claimed first, so that two users cannot both write it.
    if (s.source == Source::Stock) markInvoice(c, invoice, s);
    ledger::DocumentRows documents(c);
    const Row& first = *invoice.front();
    // A document of its own already (an invoice entry that writes one at
    // once): no second one, and the invoice no longer waits.
    if (documents.documentExists(s.company, first.supplier.trimmed(), first.document.trimmed())) {
        if (s.source != Source::Stock) markInvoice(c, invoice, s);
        return Written::DocumentExisted;
    }
    for (const Row* r : invoice) {
        const ledger::Written w = documents.insert(documentOf(*r, s));
        if (audit) audit(w.auditText);
    }
    if (s.source != Source::Stock) markInvoice(c, invoice, s);
    return Written::Documents;
}

}  // namespace

Summary importRows(db::Connection& c, const std::vector<Row>& rows, const Settings& s,
                   const std::function<void(const QString&)>& audit) {
    Summary out;
    // Read inside the transaction, as the register reads them at its save.
    const UserAccounts accounts = UserAccounts::of(s.user, c);
    size_t i = 0;
    while (i < rows.size()) {
        std::vector<const Row*> invoice;
        const Row& first = rows[i];
        for (; i < rows.size() && rows[i].supplier.trimmed() == first.supplier.trimmed() &&
               rows[i].document.trimmed() == first.document.trimmed();
             ++i)
            invoice.push_back(&rows[i]);
        const QString number = first.document.trimmed();
        c.savepoint(kSavepoint);
        try {
            if (writeInvoice(c, invoice, s, accounts, audit) == Written::Documents) {
                ++out.imported;
            } else {
                out.failures << texts::erroGravacao + number + texts::documentoJaExiste;
            }
            c.releaseSavepoint(kSavepoint);
        } catch (const Claimed&) {
            c.rollbackToSavepoint(kSavepoint);
            out.failures << texts::erroGravacao + number + texts::jaImportada;
        } catch (const AccountRefused&) {
            c.rollbackToSavepoint(kSavepoint);
            out.failures << texts::erroGravacao + number + QStringLiteral(": ") + texts::naoAutorizadoIncluir;
        } catch (const Unusable&) {
            c.rollbackToSavepoint(kSavepoint);
            out.failures << texts::erroGravacao + number;
        } catch (const db::DbError&) {
            c.rollbackToSavepoint(kSavepoint);
            out.failures << texts::erroGravacao + number;
        }
    }
    return out;
}

}  // namespace vkd::payables::invoice_import
