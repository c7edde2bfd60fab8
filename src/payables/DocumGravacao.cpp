// The writes of the document register: Incluir, Alterar, Excluir, with the
// other values, the links to advances, substituted documents and stock
// invoices, and the competence date, each in one transaction.
//
// Lock order, the same in every action: the document's own instalments, the
// rows it links (advances, substituted documents, each set in key order),
// its other values, the stock invoices, and the competence date last.

#include "ledger/DocumentReceiver.h"
#include "ledger/DocumentRows.h"
#include "ledger/PostingService.h"
#include "masterdata/RegistryHold.h"
#include "masterdata/Widgets.h"
#include "payables/AdvanceLinks.h"
#include "payables/ChangedMeanwhile.h"
#include "payables/Docum.h"
#include "payables/FormHelpers.h"
#include "payables/Instalments.h"
#include "payables/PayablesTexts.h"
#include "payables/Replaceable.h"
#include "payables/UserAccounts.h"
#include "payables/WriteRefused.h"
#include "platform/core/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/Audit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "shell/Vkd.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>

using vkd::Money;
using vkd::ledger::DocumentKey;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;
using vkd::payables::ChangedMeanwhile;
using vkd::payables::WriteRefused;
using vkd::payables::dateOf;
namespace texts = vkd::payables::texts;

namespace {

const QString kTable = QStringLiteral("VKDDOCUM");

// The insert of an instalment whose key another user took: "já existe".
vkd::ledger::Written insertOrRefuse(DocumentRows& rows, const DocumentRow& row) {
    try {
        return rows.insert(row);
    } catch (const vkd::db::DbError& e) {
        if (!e.isDuplicateKey()) throw;
        throw WriteRefused(texts::parcelaJaExiste(row.document, QString::number(row.instalment)));
    }
}

// Why a guarded link of another instalment (an advance, a substituted
// document) changed nothing: taken by another document (the form stays, so
// the user can leave it out), or else changed since it was listed.
[[noreturn]] void refuseLink(const DocumentRows& rows, const DocumentRow& listed, const QString& takenText,
                             QString DocumentRow::*link, const QString& document) {
    if (const auto now = rows.load(listed.key())) {
        const QString by = ((*now).*link).trimmed();
        if (!by.isEmpty() && by != document) throw WriteRefused(takenText);
    }
    vkd::payables::refuseChanged(rows, listed, texts::alteradoPorOutro);
}

// A bill replacing what is paid, or what a cheque or a bordereau pays, would
// pay it twice. The list the clerk picked from no longer holds: the form
// loads again.
void refuseNotReplaceable(const DocumentRow& row) {
    if (const auto why = vkd::payables::notReplaceableWhy(row, vkd::db::mainConnection())) throw ChangedMeanwhile(*why);
}

}  // namespace

// --- Checks ----------------------------------------------------------------

bool TT_docum::Verifica_Retroativo(const QDate& date) {
    if (date > vkd::now().date()) {
        vkd::ui::showMessage(texts::dataSuperiorAtual);
        return false;
    }
    return vkd::ledger::PostingService().Verifica_Retroativo(date);
}

void TT_docum::holdRegistries(const DocumentRow& row) const {
    using vkd::masterdata::Registry;
    vkd::masterdata::holdRegistries(vkd::db::mainConnection(),
                                    {{Registry::supplier(row.supplier), texts::fornecedorNaoEncontrado},
                                     {Registry::documentType(row.type), texts::tipoNaoEncontrado},
                                     {Registry::account(row.account), texts::contaNaoEncontrada},
                                     {Registry::bank(row.bank), texts::bancoNaoEncontrado}});
}

void TT_docum::checkDateAgain(const QDate& date) const {
    if (!date.isValid()) return;
    if (date > vkd::now().date()) throw WriteRefused(texts::dataSuperiorAtual);
    if (const auto refusal = vkd::ledger::PostingService().retroactiveRefusal(date)) throw WriteRefused(*refusal);
}

bool TT_docum::Valida_Documento() {
    if (!des_his2->text().isEmpty() && mul->Value() > Money()) {
        vkd::ui::showMessage(texts::referenciaCruzada);
        return false;
    }
    if (par->Value() <= 0) {
        vkd::ui::showMessage(texts::parcelaMaiorIgualUm);
        par->setValue(0);
        return false;
    }
    const std::pair<bool, std::pair<const QString*, QWidget*>> required[] = {
        {histo->text().trimmed().isEmpty(), {&texts::obrigatorioHistorico, histo}},
        {!dateOf(ddig).isValid(), {&texts::obrigatorioDigitacao, ddig}},
        {!dateOf(demi).isValid(), {&texts::obrigatorioEmissao, demi}},
        {!dateOf(dven).isValid(), {&texts::obrigatorioVencimento, dven}},
        {conta->text().trimmed().isEmpty(), {&texts::obrigatorioConta, conta}},
        {banco->text().trimmed().isEmpty(), {&texts::obrigatorioBanco, banco}},
    };
    for (const auto& [missing, what] : required) {
        if (!missing) continue;
        vkd::ui::showWarning(*what.first);
        vkd::ui::returnFocus(what.second);
        return false;
    }
    return true;
}

bool TT_docum::changesPaidInstalment(const DocumentRow& loaded) const {
    if (loaded.status != QLatin1String("1")) return false;
    // The payment's movement and its reversal were made from these: the
    // bank and account it went on, the net value it posted.
    const auto account = [](const QString& code) { return Zeros_Esquerda(code.trimmed(), 4); };
    return banco->text().trimmed() != loaded.bank.trimmed() || account(conta->text()) != account(loaded.account) ||
           val->Value() != loaded.value || jur->Value() != loaded.additions || des->Value() != loaded.discounts ||
           mul->Value() != loaded.advances || !tickedAdvances().isEmpty();
}

// --- Rows --------------------------------------------------------------------

QString TT_docum::barLine() const {
    return vkd::ledger::bar_line::join({barra1->text(), barra2->text(), barra3->text(), barra4->text(), barra5->text()});
}

DocumentRow TT_docum::newRow() const {
    DocumentRow r;
    r.company = empresa_atual.str();
    r.supplier = forn->text().trimmed();
    r.document = ndocum->text().trimmed();
    r.type = histo->text().trimmed();
    r.emitted = dateOf(demi);
    r.typed = dateOf(ddig);
    r.due = dateOf(dven);
    r.value = val->Value();
    r.account = conta->text().trimmed();
    r.cheque = cheque->text();
    r.substitutedBy = QString(20, QLatin1Char(' '));
    r.bank = banco->text().trimmed();
    r.description = desc->text();
    r.paid = dateOf(dpag);
    r.status = r.paid.isValid() ? QStringLiteral("1") : QStringLiteral("0");
    r.additions = jur->Value();
    r.discounts = des->Value();
    r.barLine = barLine();
    r.advances = mul->Value();
    r.instalment = par->Value();
    r.index = indice->currentText().left(2);
    r.advanceLink = mul->Value() > Money() ? chosenAdvance_ : QString();
    r.user = vkd::payables::documentUser();
    return r;
}

void TT_docum::insertInstalments(bool withPayment) {
    DocumentRows rows;
    for (int row = 1; row < Lanca2->rowCount(); ++row) {
        if (Lanca2->cell(P_PARCELA, row).trimmed().isEmpty()) continue;
        const auto amount = [this, row](int col) { return vkd::payables::parseCell(Lanca2->cell(col, row)).value_or(Money()); };
        DocumentRow r = newRow();
        r.instalment = Lanca2->cell(P_PARCELA, row).trimmed().toInt();
        r.due = QDate::fromString(Lanca2->cell(P_VENCIMENTO, row), QStringLiteral("dd/MM/yyyy"));
        r.value = amount(P_VALOR);
        r.discounts = amount(P_DESCONTO);
        r.additions = amount(P_ACRESCIMO);
        r.substitutedBy = QString(10, QLatin1Char(' '));
        r.advances = Money();
        r.fineFrom = QDate();
        r.advanceLink.clear();
        if (!withPayment) {
            r.paid = QDate();
            r.status = QStringLiteral("0");
        }
        audit(op_inclusao, insertOrRefuse(rows, r).auditText);
    }
}

QStringList TT_docum::advancesDropped(const DocumentRow& changed, bool keepTicked) const {
    const DocumentRows rows;
    return vkd::payables::droppedAdvances(rows.advancesDeductedBy(changed.company, changed.supplier, changed.document),
                                          changed, keepTicked ? tickedAdvances() : QStringList(),
                                          rows.instalmentsOf(changed.company, changed.supplier, changed.document));
}

void TT_docum::writeAdvanceLinks(const DocumentKey& key, const QStringList& freed, bool takeTicked) {
    const std::vector<DocumentRow> listed = takeTicked ? tickedAdvanceRows() : std::vector<DocumentRow>();
    QStringList advances = freed;
    for (const DocumentRow& advance : listed) advances << advance.document;
    advances.sort();
    advances.removeDuplicates();
    DocumentRows rows;
    for (const QString& advance : advances) {
        if (freed.contains(advance)) {
            rows.releaseAdvances(key.company, key.supplier, key.document, advance);
            continue;
        }
        std::vector<DocumentRow> ticked;
        std::copy_if(listed.begin(), listed.end(), std::back_inserter(ticked),
                     [&advance](const DocumentRow& r) { return r.document == advance; });
        std::sort(ticked.begin(), ticked.end(),
                  [](const DocumentRow& a, const DocumentRow& b) { return a.instalment < b.instalment; });
        for (const DocumentRow& r : ticked)
            if (rows.linkAdvance(r, key.document).rows != 1)
                refuseLink(rows, r, texts::antecipacaoJaDeduzida(r.document), &DocumentRow::advanceLink, key.document);
        // The whole advance document is deducted: its other instalments follow.
        rows.linkAdvance(key.company, key.supplier, advance, key.document);
    }
}

void TT_docum::markSubstitutedDocuments(const QString& company, const QString& supplier, const QString& document) {
    if (grupo->title().trimmed() != QLatin1String("Documentos")) return;
    std::vector<DocumentKey> keys;
    for (int row = 1; row < Lanca->rowCount(); ++row)
        if (!Lanca->cell(L_DOCUMENTO, row).trimmed().isEmpty())
            keys.push_back({company, supplier, Lanca->cell(L_DOCUMENTO, row).trimmed(), Lanca->cell(L_P, row).trimmed().toInt()});
    std::sort(keys.begin(), keys.end(), [](const DocumentKey& a, const DocumentKey& b) {
        return std::pair(a.document, a.instalment) < std::pair(b.document, b.instalment);
    });
    DocumentRows rows;
    for (const DocumentKey& key : keys) {
        // As the picker or the loader listed it; one no listing read is taken as it is now.
        const auto listed = std::find_if(substitutes_.begin(), substitutes_.end(),
                                         [&key](const DocumentRow& r) { return r.key() == key; });
        std::optional<DocumentRow> picked = listed != substitutes_.end() ? std::optional(*listed) : rows.load(key);
        if (!picked) throw ChangedMeanwhile(texts::alteradoPorOutro);
        // One this bill replaces already keeps its mark as it is.
        const bool replacing = picked->substitutedBy.trimmed().isEmpty();
        if (rows.markSubstituted(*picked, document).rows != 1) {
            // A cheque or a bordereau that took it since it was listed is named.
            if (const auto now = rows.load(key); now && replacing && now->substitutedBy.trimmed().isEmpty())
                refuseNotReplaceable(*now);
            refuseLink(rows, *picked, texts::documentoJaSubstituido(key.document, QString::number(key.instalment)),
                       &DocumentRow::substitutedBy, document);
        }
        // Locked and as listed; a cheque issued meanwhile under the number it
        // carried already changed nothing of the row.
        if (replacing) refuseNotReplaceable(*picked);
    }
}

void TT_docum::linkStockInvoices(const QString& supplier, const QString& document) {
    if (grupo->title().trimmed() != QLatin1String("NFs")) return;
    QStringList invoices;
    for (int row = 1; row < Lanca->rowCount(); ++row)
        if (!Lanca->cell(L_DOCUMENTO, row).trimmed().isEmpty()) invoices << Lanca->cell(L_DOCUMENTO, row).trimmed();
    invoices.sort();
    invoices.removeDuplicates();  // one number is one invoice of the supplier here
    for (const QString& invoice : invoices) {
        vkd::db::Query q;
        q.add(QStringLiteral("UPDATE ESTENTRA SET D_SIT = '1', D_VKD = :VKD"));
        q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_FOR = :FOR AND D_TIP = '0' AND D_DOC = :DOC"));
        // Only while it still waits: another document (or the import) may
        // have taken it since it was picked.
        q.add(QStringLiteral("AND D_SIT = '0'"));
        q.bind(QStringLiteral("VKD"), document)
            .bind(QStringLiteral("EMP"), empresa_atual.str())
            .bind(QStringLiteral("ALM"), almox_atual.str())
            .bind(QStringLiteral("FOR"), supplier)
            .bind(QStringLiteral("DOC"), invoice);
        if (q.execute() != 1) throw WriteRefused(texts::notaJaIntegrada(invoice));
    }
}

void TT_docum::Grava_Outros_Valores(const QString& operacao, const DocumentKey& key) {
    if (operacao != op_inclusao) {
        vkd::db::Query d;
        d.add(QStringLiteral("DELETE FROM VKDVALORES_DETALHES WHERE O_EMP = :EMP AND O_FOR = :FOR AND O_DOC = :DOC AND O_PAR = :PAR"));
        d.bind(QStringLiteral("EMP"), key.company)
            .bind(QStringLiteral("FOR"), key.supplier)
            .bind(QStringLiteral("DOC"), key.document)
            .bind(QStringLiteral("PAR"), key.instalment);
        d.execute();
    }
    if (operacao == op_exclusao) return;
    for (int row = 1; row < valores->rowCount(); ++row) {
        const QString code = valores->cell(V_COD, row).trimmed();
        if (code.isEmpty()) continue;
        vkd::db::Query q;
        q.add(QStringLiteral("INSERT INTO VKDVALORES_DETALHES (O_EMP, O_FOR, O_DOC, O_PAR, O_COD, O_VLR, O_STA)"));
        q.add(QStringLiteral("VALUES (:EMP, :FOR, :DOC, :PAR, :COD, :VLR, '0')"));
        q.bind(QStringLiteral("EMP"), key.company)
            .bind(QStringLiteral("FOR"), key.supplier)
            .bind(QStringLiteral("DOC"), key.document)
            .bind(QStringLiteral("PAR"), key.instalment)
            .bind(QStringLiteral("COD"), code)
            .bind(QStringLiteral("VLR"), vkd::payables::parseCell(valores->cell(V_VALOR, row)).value_or(Money()));
        q.execute();
    }
}

void TT_docum::Atualiza_Nota_Estoque(const QString& supplier, const QString& document) {
    if (nfAltera_ != QLatin1String("S")) return;
    // The invoice of this document's number, in this company and warehouse.
    const bool withAccount = !conta->text().trimmed().isEmpty();
    vkd::db::Query q;
    q.add(QStringLiteral("UPDATE ESTENTRA SET D_EMI = :EMI, D_VEN = :VEN, ") +
          (withAccount ? QStringLiteral("D_CON = :CON, ") : QString()) + QStringLiteral("D_VAL = :VAL, D_DES = :DES"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_FOR = :FOR AND D_TIP = '0' AND D_DOC = :DOC"));
    q.bind(QStringLiteral("EMI"), dateOf(demi)).bind(QStringLiteral("VEN"), dateOf(dven));
    if (withAccount) q.bind(QStringLiteral("CON"), conta->text().trimmed());
    q.bind(QStringLiteral("VAL"), val->Value())
        .bind(QStringLiteral("DES"), des->Value())
        .bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), supplier)
        .bind(QStringLiteral("DOC"), document);
    q.execute();
}

// A paid instalment of a bill that replaced documents: its payment stands for
// them, and the bill's last instalment gone would make them payable again.
QString TT_docum::deleteRefusal(const DocumentRow& loaded) const {
    if (loaded.status != QLatin1String("1")) return {};
    if (!DocumentRows().substitutes(loaded.company, loaded.supplier, loaded.document)) return {};
    return texts::pagoNaoExclui;
}

// After one of the document's instalments went: the advances no instalment
// left deducts are free; the replaced documents belong to the whole
// document, freed with its last instalment.
void TT_docum::releaseLinks(const DocumentRow& removed, bool last) {
    writeAdvanceLinks(removed.key(), advancesDropped(removed, false), false);
    if (last) DocumentRows().releaseSubstituted(removed.company, removed.supplier, removed.document);
}

// The stock invoices of the whole document, freed with its last instalment.
void TT_docum::releaseStockInvoices(const DocumentKey& key) {
    vkd::db::Query q;
    q.add(QStringLiteral("UPDATE ESTENTRA SET D_SIT = '0', D_VKD = ''"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP AND D_ALM = :ALM AND D_FOR = :FOR AND D_TIP = '0' AND D_VKD = :DOC"));
    q.bind(QStringLiteral("EMP"), key.company)
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), key.supplier)
        .bind(QStringLiteral("DOC"), key.document);
    q.execute();
}

void TT_docum::audit(const QString& operacao, const QString& statement) {
    if (MenuPrinc)
        MenuPrinc->Gravar_Auditoria(kTable, operacao, statement);
    else
        Gravar_Auditoria(vkd::db::mainConnection(), usuario_atual.str(), kTable, operacao, statement);
}

void TT_docum::reloadChanged() {
    // The split and the ticks were made on what another user changed.
    Lanca2->clearCells();
    parcelas->hide();
    Carrega_Antecipacoes(false);
    if (loaded_) {
        ndocumExit(this);
        return;
    }
    vkd::masterdata::setMoney(mul, Money());
    valExit();
    if (grupo->title().trimmed() == QLatin1String("Documentos")) {
        Lanca->clearCells();
        grupo->setTitle(QString());
        substitutes_.clear();
    }
}

void TT_docum::afterWrite() {
    LimparClick();
    if (origem_documento.str() == QLatin1String("B")) close();
}

void TT_docum::handToCheque(const DocumentKey& key) {
    auto* cheque = dynamic_cast<vkd::ledger::DocumentReceiver*>(vkd::shell::FormRegistry::instance().existing(QStringLiteral("T_cheque")));
    if (cheque) cheque->receiveDocument(key);
}

// --- Incluir, Alterar, Excluir ---------------------------------------------

bool TT_docum::leaveFieldFor(QPushButton* button) {
    // An Alt shortcut presses the button with the user still in a field:
    // leave it as a click would, so the action sees what its exit fixed.
    QWidget* field = vkd::ui::currentControl(this);
    if (!field || field == button) return true;
    button->setFocus();
    return vkd::ui::currentControl(this) != field;
}

void TT_docum::IncluirClick() {
    if (!leaveFieldFor(Incluir) || !Incluir->isEnabled()) return;
    if (!Valida_Documento()) return;
    // However the type was chosen (typed, looked up or loaded).
    if (reservedType(histo->text())) {
        vkd::ui::showMessage(texts::tipoExclusivoEstoque);
        vkd::ui::returnFocus(histo);
        return;
    }
    if (!mayUseAccount(conta->text())) {
        vkd::ui::showMessage(texts::naoAutorizadoIncluir);
        return;
    }
    const bool split = hasInstalments();
    if (split && !instalmentsReady(val->Value())) return;
    if (!Confirma_Operacao(op_inclusao)) return;

    const DocumentRow row = newRow();
    DocumentKey handed = row.key();
    const bool written = vkd::payables::writeOrReload([&] {
        vkd::db::Transaction tx;
        holdRegistries(row);
        loadUserAccounts();
        if (!mayUseAccount(row.account)) throw WriteRefused(texts::naoAutorizadoIncluir);
        checkDateAgain(row.typed);
        checkDateAgain(row.paid);
        DocumentRows rows;
        if (split) {
            insertInstalments(true);
            handed.instalment = Lanca2->cell(P_PARCELA, 1).trimmed().toInt();
        } else {
            audit(op_inclusao, insertOrRefuse(rows, row).auditText);
            if (row.advances > Money()) writeAdvanceLinks(row.key(), {}, true);
        }
        markSubstitutedDocuments(row.company, row.supplier, row.document);
        Grava_Outros_Valores(op_inclusao, row.key());
        linkStockInvoices(row.supplier, row.document);
        Atualiza_Nota_Estoque(row.supplier, row.document);
        vkd::ledger::PostingService().Registra_Competencia(row.typed);
        tx.commit();
    }, [this] { reloadChanged(); });
    if (!written) return;
    if (origem_documento.str() == QLatin1String("A")) handToCheque(handed);
    afterWrite();
}

void TT_docum::AlterarClick() {
    if (!leaveFieldFor(Alterar) || !Alterar->isEnabled() || !loaded_) return;
    if (!Valida_Documento()) return;
    const DocumentRow before = *loaded_;
    if (before.paymentIntegrated == QLatin1String("S")) {
        vkd::ui::showMessage(texts::jaIntegrado);
        return;
    }
    if (changesPaidInstalment(before)) {
        vkd::ui::showMessage(texts::pagoNaoAltera);
        return;
    }
    if (!mayUseAccount(conta->text())) {
        vkd::ui::showMessage(texts::naoAutorizadoAlterar);
        return;
    }
    // A document imported under the reserved type stays alterable; no other
    // becomes one of that type.
    if (reservedType(histo->text()) && before.type != histo->text().trimmed()) {
        vkd::ui::showMessage(texts::tipoExclusivoEstoque);
        vkd::ui::returnFocus(histo);
        return;
    }
    const bool split = hasInstalments();
    if (split) {
        const QString why = whyNotReinstalment();
        if (!why.isEmpty()) {
            vkd::ui::showMessage(texts::naoReparcelar(why));
            return;
        }
        if (!instalmentsReady(val->Value())) return;
    }

    const DocumentKey key = before.key();
    const DocumentRow row = newRow();
    // The list offers free advances only, so once a box was ticked the
    // instalment deducts what is ticked. (A split is refused while it is
    // linked to an advance.)
    const bool advancesChange = !split && (row.advances != before.advances || !tickedAdvances().isEmpty());
    const bool written = vkd::payables::writeOrReload([&] {
        vkd::db::Transaction tx;
        holdRegistries(row);
        loadUserAccounts();
        if (!mayUseAccount(row.account)) throw WriteRefused(texts::naoAutorizadoAlterar);
        // Dates the user changed are checked as new ones; the stored ones stand.
        if (row.typed != before.typed) checkDateAgain(row.typed);
        if (row.paid != before.paid) checkDateAgain(row.paid);
        DocumentRows rows;
        // The document's instalments first, as Excluir: what the others
        // deduct decides which advances are left to free.
        if (advancesChange) rows.lockDocument(key.company, key.supplier, key.document);
        if (split) {
            const auto removed = rows.removeFree(before);
            if (removed.rows != 1) vkd::payables::refuseChanged(rows, before, texts::naoExisteMaisAlterar);
            audit(op_exclusao, removed.auditText);
            insertInstalments(false);
        } else {
            vkd::ledger::DocumentChange c;
            c.type = row.type;
            c.emitted = row.emitted;
            c.typed = row.typed;
            c.due = row.due;
            c.value = row.value;
            c.account = row.account;
            c.cheque = row.cheque;
            c.bank = row.bank;
            c.description = row.description;
            c.paid = row.paid;
            c.additions = row.additions;
            c.discounts = row.discounts;
            c.advances = row.advances;
            c.barLine = row.barLine;
            c.fineFrom = dateOf(tol);
            c.instalment = key.instalment;
            c.index = row.index;
            if (advancesChange) c.advanceLink = row.advanceLink;
            const auto changed = rows.change(before, c);
            if (changed.rows != 1) vkd::payables::refuseChanged(rows, before, texts::naoExisteMaisAlterar);
            audit(op_alteracao, changed.auditText);
        }
        if (advancesChange) writeAdvanceLinks(key, advancesDropped(before, true), true);
        markSubstitutedDocuments(key.company, key.supplier, key.document);
        Grava_Outros_Valores(op_alteracao, key);
        Atualiza_Nota_Estoque(key.supplier, key.document);
        tx.commit();
    }, [this] { reloadChanged(); });
    if (!written) return;
    afterWrite();
}

void TT_docum::ExcluirClick() {
    if (!leaveFieldFor(Excluir) || !Excluir->isEnabled() || !loaded_) return;
    const DocumentRow before = *loaded_;
    if (before.provisionIntegrated == QLatin1String("S") || before.paymentIntegrated == QLatin1String("S")) {
        vkd::ui::showMessage(texts::jaIntegrado);
        return;
    }
    if (const QString refusal = deleteRefusal(before); !refusal.isEmpty()) {
        vkd::ui::showMessage(refusal);
        return;
    }
    if (!Confirma_Operacao(op_exclusao)) return;
    const DocumentKey key = before.key();
    const bool written = vkd::payables::writeOrReload([&] {
        vkd::db::Transaction tx;
        DocumentRows rows;
        // The document's instalments first: another user's removal of one of
        // them, or change of the bill's replaced documents, waits for this.
        rows.lockDocument(key.company, key.supplier, key.document);
        if (const QString refusal = deleteRefusal(before); !refusal.isEmpty()) throw WriteRefused(refusal);
        const auto removed = rows.removeLoaded(before);
        if (removed.rows != 1) vkd::payables::refuseChanged(rows, before, texts::naoExisteMaisExcluir);
        audit(op_exclusao, removed.auditText);
        const bool last = !rows.documentExists(key.company, key.supplier, key.document);
        releaseLinks(before, last);
        Grava_Outros_Valores(op_exclusao, key);
        if (last) releaseStockInvoices(key);
        tx.commit();
    }, [this] { reloadChanged(); });
    if (!written) return;
    afterWrite();
}
