/*
 * Generates the ticket offices' history: two extra revenue accounts, the offices with their banks
 * and account slots, then for each day and office a list of lines, two totals and a summary row.
 * The offices are built in memory first, and the daily loop runs over that list, so run() must
 * keep its order. Random values come from one stream used only in the daily loop, and they are
 * drawn whether or not the detail table is available, so the summaries come out the same either
 * way. A table that isn't available is noted in `skipped` and the rest goes on.
 */
#include "bench/support/GenerateTicketOffice.h"

#include "bench/support/Rng.h"
#include "bench/support/TableWriter.h"
#include "platform/core/Money.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace vkd::bench {

namespace {

constexpr uint64_t kStream = 0x5449434B4554ull;  // apart from the generator's own seed
constexpr int kOffices = 30;
// Lines of an office on an ordinary day at 100,000 movements a year, as
// many again on Fridays and Sundays by half; fewer on a smaller year. A
// busier year has more offices, not busier ones, so the lines grow as the
// movements do.
constexpr int kFewestLines = 12;
constexpr int kMostLines = 30;
// Every office's day has at least its passenger sales, a card sale and a
// cash withdrawal, so each bank takes deposits and withdrawals every day.
constexpr int kLeastLines = 3;

const QString kPassengerAccount = QStringLiteral("0103");
const QString kBoardingAccount = QStringLiteral("0104");
// The two totals go into D_CON of the lines that close an office's day; they are not among its
// twelve account slots.
const QString kCashTotal = QStringLiteral("9002");
const QString kCardTotal = QStringLiteral("9004");

const char* const kOfficeNames[] = {"RODOVIARIA CENTRAL", "AGENCIA CENTRO", "TERMINAL NORTE", "TERMINAL SUL",
                                    "POSTO RODOVIARIO", "AGENCIA SHOPPING"};

// The twelve account slots of an office: P_REC1..4, then P_DES1..8.
enum Slot { Passenger = 0, Cards = 1, Boarding = 2, Vouchers = 3, FirstExpense = 4, Commission = 7, Cancelled = 10,
            Tolls = 11 };

// `weight` is the kind's share in anyKind(); the weights of the table add up to 100, so they read
// as percentages. In `text`, %1 takes a random number and %2 the card brand.
struct LineKind {
    int kind;  // D_TIP
    int slot;  // -1: one of the first six expense slots
    int weight;
    const char* text;
    int loReais;
    int hiReais;
};

const LineKind kKinds[] = {
    {1, Passenger, 15, "PASSAGENS VENDIDAS GUICHE %1", 200, 6000},
    {2, Passenger, 5, "PASSAGENS VENDIDAS EM TRANSITO", 50, 1500},
    {3, Passenger, 5, "PASSAGENS DE TALAO NUMERO %1", 50, 1200},
    {6, Cards, 12, "CARTAO DE CREDITO BANDEIRA %2 LOTE %1 TERMINAL DA AGENCIA", 100, 3500},
    {7, Cards, 10, "CARTAO DE DEBITO BANDEIRA %2", 50, 2000},
    {8, Boarding, 10, "TAXA DE EMBARQUE - CDT", 20, 600},
    {9, Vouchers, 10, "VALE TRANSPORTE RECEBIDO", 20, 900},
    {13, Vouchers, 5, "REQUISICAO DE PASSAGEM %1", 50, 1500},
    {4, Vouchers, 5, "OUTRAS ENTRADAS", 10, 400},
    {10, -1, 10, "SAIDA DE CAIXA - DESPESA %1", 20, 800},
    {14, Tolls, 5, "PEDAGIO DA LINHA %1", 10, 150},
    {15, Commission, 4, "COMISSAO DE MOTORISTA", 30, 400},
    {11, Cancelled, 4, "CANCELAMENTOS E ANULACOES", 10, 300},
};
// Positions in kKinds, not D_TIP values: position 9 holds kind 10. A row inserted or moved in the
// table must be followed here, or the three guaranteed lines of a day change kind.
constexpr int kPassengerKind = 0, kCreditKind = 3, kWithdrawalKind = 9;

struct Office {
    QString code;
    QString bank;
    std::array<QString, 12> account;
};

// The module's daily summary of an office.
struct Summary {
    Money credit, debit, vouchers, requisitions;
};

class TicketOffices {
public:
    TicketOffices(db::Connection& c, const GeneratorOptions& o, GeneratedData& out)
        : c_(c), o_(o), out_(out), rng_(o.seed ^ kStream) {
        // The scale stops at 1, so 200,000 movements still give 12 to 30 lines. At 50,000 the
        // range is 6 to 15; at 10,000 both ends round below the floor or onto it, and become 3 and
        // 4.
        const double scale = std::min(1.0, double(o.movements) / 100000.0);
        fewest_ = std::max(kLeastLines, int(std::lround(kFewestLines * scale)));
        most_ = std::max(fewest_ + 1, int(std::lround(kMostLines * scale)));
        for (const LineKind& k : kKinds) totalWeight_ += k.weight;
    }

    void run() {
        // The steps below index these lists and take remainders by their sizes, so an empty one
        // ends the run before anything is written.
        if (out_.banks.isEmpty() || out_.revenueAccounts.isEmpty() || out_.expenseAccounts.isEmpty()) return;
        accounts();
        offices();
        lines();
    }

private:
    // Null means the table is not available; callers must test for it before asking for a row,
    // while finish() accepts it.
    std::unique_ptr<TableWriter> writer(const QString& table) {
        if (!TableWriter::available(table)) {
            out_.skipped << table;
            return nullptr;
        }
        return std::make_unique<TableWriter>(c_, table);
    }

    void finish(TableWriter* w) {
        if (!w) return;
        w->flush();
        // Added, not assigned, so a count already recorded for the same table is kept.
        out_.rows[w->table().name] += w->written();
    }

    // Passenger sales and boarding fees are revenue booked on no bank (the
    // office still hands the money to its bank).
    void accounts() {
        auto w = writer(QStringLiteral("VKDCONTA"));
        if (!w) return;
        // Numbering goes on after the chart: with 60 accounts these two get 61 and 62.
        int seq = o_.accounts;
        for (const auto& [code, name] : {std::pair{kPassengerAccount, "RECEITA DE PASSAGENS - BILHETERIA"},
                                         std::pair{kBoardingAccount, "TAXA DE EMBARQUE"}}) {
            auto r = w->row();
            r.set("C_EM", "001").set("C_CO", code).set("C_DE", name);
            r.set("C_US", "0").set("C_RE", "0").set("C_SN", "1").set("C_TIPO", "1");
            r.set("C_INV", "N").set("C_INTEGRA", "1").set("C_BALANCO", "1");
            r.set("C_SIN_ANA", "A").set("C_SEQ", ++seq).set("C_RELAT_DESP", "0");
            w->add(r);
        }
        finish(w.get());
    }

    void offices() {
        // At least two offices per bank. With 6 banks, 100,000 movements give 30 offices, while
        // 10,000 would give 3 and are raised to 12.
        const int count = std::max(2 * int(out_.banks.size()), int(std::lround(kOffices * double(o_.movements) / 100000.0)));
        const QStringList& revenue = out_.revenueAccounts;
        const QStringList& expense = out_.expenseAccounts;
        for (int i = 0; i < count; ++i) {
            Office office;
            office.code = QStringLiteral("%1").arg(100 + i, 6, 10, QLatin1Char('0'));
            // Every bank, the cash too, takes the money of some offices.
            office.bank = out_.banks[i % out_.banks.size()];
            // Vouchers take the fourth revenue account, or the last one of a shorter list.
            office.account = {kPassengerAccount, revenue[0], kBoardingAccount, revenue[std::min(3, int(revenue.size()) - 1)]};
            // A short expense list repeats: with three accounts, the eight slots take 0, 1, 2, 0,
            // 1, 2, 0, 1.
            for (int k = 0; k < 8; ++k) office.account[size_t(FirstExpense + k)] = expense[k % expense.size()];
            // Filled before the table is looked up, so the daily lines are generated even without
            // BILAGENT.
            offices_.push_back(office);
        }
        auto w = writer(QStringLiteral("BILAGENT"));
        if (!w) return;
        for (size_t i = 0; i < offices_.size(); ++i) {
            const Office& office = offices_[i];
            auto r = w->row();
            r.set("A_COD", office.code).set("P_BANCO", office.bank);
            r.set("A_DES", QStringLiteral("%1 %2").arg(QString::fromLatin1(kOfficeNames[i % std::size(kOfficeNames)])).arg(i + 1));
            // Slots 0 to 3 become P_REC1 to P_REC4, and 4 to 11 become P_DES1 to P_DES8, while
            // P_SN runs from 1 to 12 across both. An "N" only sets the flag: lines() still writes
            // toll lines for that office.
            for (int k = 0; k < 12; ++k) {
                r.set(k < 4 ? QStringLiteral("P_REC%1").arg(k + 1) : QStringLiteral("P_DES%1").arg(k - 3),
                      office.account[size_t(k)]);
                // Every third office leaves its tolls out of the import.
                r.set(QStringLiteral("P_SN%1").arg(k + 1), k == Tolls && i % 3 == 0 ? "N" : "S");
            }
            w->add(r);
        }
        finish(w.get());
    }

    const LineKind& anyKind() {
        // Walks the table taking off weights until the pick is used up: 18 less 15 leaves 3, less
        // 5 is below zero, so the second kind is chosen.
        int pick = int(rng_.range(1, totalWeight_));
        for (const LineKind& k : kKinds)
            if ((pick -= k.weight) <= 0) return k;
        return kKinds[0];
    }

    void lines() {
        auto details = writer(QStringLiteral("BILDETALHES"));
        auto summaries = writer(QStringLiteral("BIL_RESUMO_BILHETERIA"));
        const QString company = out_.companies.value(0, QStringLiteral("001"));
        for (QDate day(o_.firstYear(), 1, 1); day.year() <= o_.year; day = day.addDays(1)) {
            // Qt counts days from Monday as 1, so these are Friday and Sunday.
            const bool busy = day.dayOfWeek() == 5 || day.dayOfWeek() == 7;
            for (const Office& office : offices_) {
                int count = int(rng_.range(fewest_, most_));
                // Integer half: 13 lines become 19.
                if (busy) count += count / 2;
                Summary s;
                Money cash, cards;
                // Restarts for each office and day; the two totals take the last numbers.
                int seq = 0;
                auto line = [&](const QString& account, int kind, const QString& brand, const QString& text, Money value) {
                    if (!details) return;
                    auto r = details->row();
                    r.set("D_EMP", company).set("D_DAT", day).set("D_BIL", office.code).set("D_CON", account);
                    r.set("D_SEQ", ++seq).set("D_TIP", kind).set("D_OBS", brand).set("D_DES", text).set("D_VLR", value);
                    details->add(r);
                };
                for (int n = 0; n < count; ++n) {
                    // The first three lines are fixed, which is why the count must never fall
                    // below kLeastLines.
                    const LineKind& k = n == 0 ? kKinds[kPassengerKind]
                                        : n == 1 ? kKinds[kCreditKind]
                                        : n == 2 ? kKinds[kWithdrawalKind]
                                                 : anyKind();
                    const int slot = k.slot >= 0 ? k.slot : FirstExpense + int(rng_.range(0, 5));
                    // Drawn in cents, then times 100, as Money has 10,000 units to the real: 20
                    // reais are 2,000 cents, or 200,000 units.
                    const Money value = Money::fromUnits(rng_.range(int64_t(k.loReais) * 100, int64_t(k.hiReais) * 100) * 100);
                    const bool card = k.kind == 6 || k.kind == 7;
                    const QString brand = card ? QString::number(rng_.range(0, 4)) : QString();
                    QString text = QString::fromLatin1(k.text);
                    // arg() fills the lowest marker left. The credit text has both, so the number
                    // goes first and the brand second. The debit text has only %2, and without
                    // this test the number would land in the brand's place.
                    if (text.contains(QLatin1String("%1"))) text = text.arg(rng_.range(1, 999));
                    if (card) text = text.arg(brand);
                    line(office.account[size_t(slot)], k.kind, brand, text, value);
                    // Cards are one of the four receipt slots, so a card sale counts in both
                    // totals; expense lines don't reduce the cash total.
                    if (slot < FirstExpense) cash += value;
                    if (card) cards += value;
                    if (k.kind == 6) s.credit += value;
                    if (k.kind == 7) s.debit += value;
                    if (k.kind == 9) s.vouchers += value;
                    if (k.kind == 13) s.requisitions += value;
                }
                // The totals share D_TIP 4 with the "OUTRAS ENTRADAS" lines and are told apart by
                // account. A day of 12 lines thus writes 14 rows.
                line(kCashTotal, 4, QString(), QStringLiteral("TOTAL DO CAIXA"), cash);
                line(kCardTotal, 4, QString(), QStringLiteral("TOTAL DE CARTOES"), cards);
                if (!summaries) continue;
                auto r = summaries->row();
                r.set("BP_EMP", company).set("BP_DAT", day).set("BP_BIL", office.code);
                r.set("BP_D_CAR1", s.credit).set("BP_D_CAR2", s.debit).set("BP_D_VLR3", s.vouchers);
                r.set("BP_D_VLR7", s.requisitions);
                summaries->add(r);
            }
        }
        finish(details.get());
        finish(summaries.get());
    }

    db::Connection& c_;
    const GeneratorOptions& o_;
    GeneratedData& out_;
    Rng rng_;
    int fewest_ = kFewestLines;
    int most_ = kMostLines;
    int totalWeight_ = 0;
    std::vector<Office> offices_;
};

}  // namespace

// Banks and accounts must already be in `out`, as the offices are built from them.
void generateTicketOffice(db::Connection& connection, const GeneratorOptions& options, GeneratedData& out) {
    TicketOffices(connection, options, out).run();
}

}  // namespace vkd::bench
