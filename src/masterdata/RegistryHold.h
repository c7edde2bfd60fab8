#pragma once

#include "masterdata/RecordSql.h"
#include "platform/db/Query.h"

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vkd::db {
class Connection;
}

// The one lock order between a write that names a registry row (a bank, an
// account, a supplier, a document type) and the deletion of that row:
//
// - the write reads every registry row it names inside its transaction,
//   under a lock held to its end (Dialect::selectLocked), before its first
//   write, and is refused when one is gone;
// - the delete locks the row first (Dialect::selectForDelete), then counts
//   what names it, then deletes.
//
// So whichever comes second waits for the first: a delete waits for a write
// in progress and then finds what it wrote; a write waits for a delete in
// progress and then finds the row gone. Nothing is left naming a registry
// that no longer exists.
namespace vkd::masterdata {

// A registry row as writes name it. A bank by its code alone, in whichever
// registry company has it (movements, documents and balances name it so);
// an account of the chart (company "001"); a supplier; a document type.
struct Registry {
    enum class Kind { Bank, Account, Supplier, DocumentType };
    Kind kind = Kind::Bank;
    QString code;  // trimmed

    static Registry bank(const QString& code);
    static Registry account(const QString& code);
    static Registry supplier(const QString& code);
    static Registry documentType(const QString& code);

    // Whether the code names a row to hold: not blank, not one of the
    // movement book's pseudo-codes (the transfer and cheque accounts, the
    // revenue bank "REC"), which no registry row stands for.
    bool namesRow() const;
    // "Atenção !  Banco 093 não encontrado. Nada foi gravado." and the like,
    // for a writer whose form has no text of its own.
    QString goneText() const;

    friend bool operator==(const Registry& a, const Registry& b) { return a.kind == b.kind && a.code == b.code; }
    friend bool operator<(const Registry& a, const Registry& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.code < b.code;
    }
};

// A registry a write names, and the text its form refuses the write with
// when the row is gone (empty: Registry::goneText).
struct NamedRegistry {
    Registry registry;
    QString notFound;
};

// A write refused because a registry it names is gone: thrown inside the
// transaction, which rolls back as it unwinds; the handler guard shows it.
class RegistryGone : public std::runtime_error {
public:
    RegistryGone(const Registry& registry, const QString& text)
        : std::runtime_error(text.toStdString()), registry_(registry), text_(text) {}
    const Registry& registry() const { return registry_; }
    const QString& text() const { return text_; }

private:
    Registry registry_;
    QString text_;
};

// The write's side: inside its transaction, before it writes, each row
// read under its lock, in one order (kind, then code) so that writers never
// wait on one another the other way round where the lock is exclusive
// (Oracle). A row this transaction holds already is not read again.
// RegistryGone with the text of the first that is gone.
void holdRegistries(db::Connection& connection, std::vector<NamedRegistry> named);
void holdRegistries(db::Connection& connection, const std::vector<Registry>& registries);

// holdRegistries in two halves, for a writer that sends these reads in one
// exchange with reads of its own that come after them in the lock order
// (the posting service's month state): steps() first among the statements
// given to db::runTogether, then check() once they ran.
class RegistryReads {
public:
    RegistryReads(db::Connection& connection, std::vector<NamedRegistry> named);
    RegistryReads(db::Connection& connection, const std::vector<Registry>& registries);
    ~RegistryReads();
    RegistryReads(const RegistryReads&) = delete;
    RegistryReads& operator=(const RegistryReads&) = delete;

    // None when every row named is held already, or names none.
    const std::vector<db::QueryStep>& steps() const { return steps_; }
    // RegistryGone with the text of the first that is gone; else each is
    // held from now on.
    void check();

private:
    db::Connection& connection_;
    bool inTransaction_;
    std::vector<NamedRegistry> toRead_;
    std::vector<std::unique_ptr<db::Query>> reads_;
    std::vector<db::QueryStep> steps_;
};

// Runs `write` (a whole transaction, or a shared writer that opens its
// own); a registry it finds gone is told with the text `texts` give it,
// the form's own "não encontrado": the first whose kind matches and whose
// code is the registry's or empty. Any other refusal goes on as it is.
void tellingGone(const std::vector<NamedRegistry>& texts, const std::function<void()>& write);

// The delete's side, first inside its transaction: the row of `table` with
// `key` locked against every writer that would name it. False when it is no
// longer there.
bool lockForDelete(db::Connection& connection, const QString& table, const Columns& key);

}  // namespace vkd::masterdata
