/*
 * Writes a set of accounting data, drawn from one seed, into the tables that are available.
 * Generator::run() makes the registries first, as later steps draw from their codes, then goes
 * year by year: instalments with their settlements, then other movements until the year's count is
 * reached. Each movement passes through post(), which also adds it to its month's sheet in memory;
 * balances() turns the sheets into VKDSALDO once the last year is posted, so that balances and
 * movements agree. A table that is not available is listed in skipped, while the codes and sums
 * that others need are still worked out.
 */
#include "bench/support/DataGenerator.h"

#include "bench/support/Cnpj.h"
#include "bench/support/GenerateTrialBalance.h"
#include "bench/support/GenerateForecasts.h"
#include "bench/support/GenerateTicketOffice.h"
#include "bench/support/Rng.h"
#include "bench/support/TableWriter.h"
#include "platform/core/Money.h"
#include "platform/db/Transaction.h"

#include <array>
#include <memory>
#include <vector>

namespace vkd::bench {

// What is not set here, the seed and the last year among them, keeps its default.
GeneratorOptions GeneratorOptions::tiny() {
    GeneratorOptions o;
    o.companies = 2;
    o.banksPerCompany = 3;
    o.accounts = 10;
    o.suppliers = 20;
    o.documents = 200;
    o.movements = 1000;
    // Two years, so that every run carries the month rows into a new year.
    o.years = 2;
    return o;
}

namespace {

// The 5, 10, 6, 7 and 15 after the % signs in companies(), banks() and accounts() are the lengths
// of these lists written out, so a list that grows or shrinks needs its number changed too. Texts
// with accents are read through QString::fromUtf8().
const char* const kCompanyKinds[] = {"VIAÇÃO", "EXPRESSO", "TRANSPORTES", "AUTO VIAÇÃO", "EMPRESA DE ÔNIBUS"};
const char* const kPlaces[] = {"SERRA AZUL", "VALE DO SOL", "LITORAL NORTE", "CAMPOS GERAIS", "RIO BONITO",
                               "PLANALTO", "TRÊS PONTES", "NOVA ALIANÇA", "BOA VISTA", "MONTE CLARO"};
const char* const kCities[] = {"PORTO ALEGRE", "CURITIBA", "LONDRINA", "JOINVILLE", "CAXIAS DO SUL",
                               "MARINGÁ", "PELOTAS", "BLUMENAU", "CASCAVEL", "SANTA MARIA"};
// Runs parallel to kCities: the state at an index is that of the city there, PORTO ALEGRE in RS,
// JOINVILLE in SC.
const char* const kStates[] = {"RS", "PR", "PR", "SC", "RS", "PR", "RS", "SC", "PR", "RS"};
const char* const kBankNames[] = {"BANCO DO PLANALTO", "BANCO MERIDIONAL", "CAIXA DE CRÉDITO SUL",
                                  "BANCO DAS ARAUCÁRIAS", "COOPERATIVA DE CRÉDITO", "BANCO CENTRO-SUL"};
const char* const kRevenue[] = {"RECEITA DE PASSAGENS", "FRETAMENTO", "ENCOMENDAS", "VALE-TRANSPORTE",
                                "ALUGUEL DE GARAGEM", "RENDIMENTO DE APLICAÇÃO", "VENDA DE SUCATA"};
const char* const kExpense[] = {"ÓLEO DIESEL", "PEÇAS E ACESSÓRIOS", "PNEUS", "SALÁRIOS", "ENCARGOS SOCIAIS",
                                "MANUTENÇÃO DE FROTA", "SEGUROS", "PEDÁGIOS", "ENERGIA ELÉTRICA", "TELEFONE",
                                "ALUGUÉIS", "IMPOSTOS E TAXAS", "LUBRIFICANTES", "LIMPEZA", "UNIFORMES"};
const char* const kSupplierKinds[] = {"DISTRIBUIDORA", "AUTO PEÇAS", "COMERCIAL", "POSTO", "OFICINA",
                                      "PNEUS", "SERVIÇOS", "INDÚSTRIA"};
const char* const kSupplierNames[] = {"AURORA", "GAÚCHA", "PINHEIRAL", "SÃO JORGE", "ESTRELA", "CENTENÁRIO",
                                      "IGUAÇU", "TROPEIRO", "IPÊ", "CAMBARÁ", "GUAÍBA", "MIRANTE"};

// D_BAR of a title without a bar code: the five empty masks joined.
const QString kEmptyBarLine = QStringLiteral("     .      ") + QStringLiteral("     .       ") +
                              QStringLiteral("     .       ") + QStringLiteral("  ") + QString(14, QLatin1Char(' '));

// Most titles are bills with a typeable line ("99999.99999 99999.999999
// 99999.999999 9 99999999999999"), made from the title itself so that the
// random stream, and so every other row, stays as it was.
QString barLine(int number, int instalment) {
    // About one instalment in five gets the blank line: document 4, instalment 1 does, since 4 + 1
    // divides by 5. Blank and filled lines are both 54 characters long.
    if ((number + instalment) % 5 == 0) return kEmptyBarLine;
    // The unsigned 64-bit product may wrap round, which is well defined. Each round adds nine
    // digits, right(9) cutting the ten that a 30-bit number can have, so six rounds give 54
    // digits, of which the mask takes the first 47.
    QString d;
    for (uint64_t x = uint64_t(number) * 1000003u + uint64_t(instalment); d.size() < 47;
         x = x * 6364136223846793005ULL + 1442695040888963407ULL)
        d += QStringLiteral("%1").arg(x >> 34 & 0x3FFFFFFF, 9, 10, QLatin1Char('0')).right(9);
    return d.mid(0, 5) + u'.' + d.mid(5, 5) + u' ' + d.mid(10, 5) + u'.' + d.mid(15, 6) + u' ' + d.mid(21, 5) + u'.' +
           d.mid(26, 6) + u' ' + d.mid(32, 1) + u' ' + d.mid(33, 14);
}

// The document types D_HIS takes ("01" to "08"), with their class: "0" a
// payable title, "1" an advance, "3" a tax.
const char* const kTypes[] = {"NOTA FISCAL", "DUPLICATA", "BOLETO",       "RECIBO",
                              "FATURA",      "CONTRATO",  "ADIANTAMENTO", "IMPOSTO"};
// Matched to kTypes by position, so ADIANTAMENTO (07) has class 1 and IMPOSTO (08) class 3.
const char* const kTypeClasses[] = {"0", "0", "0", "0", "0", "0", "1", "3"};

// The order is that of the day columns: MonthSheet multiplies by it, balances() names the columns
// by it, and checkGenerated() counts on the offsets 0, 31 and 62.
enum Family { Dep = 0, Saq = 1, Tra = 2 };

// A row of VKDCAIXA before it is written. company and bank are indexes into the lists of
// GeneratedData, not codes. amount is what the row shows and signedAmount what the balance takes;
// they differ only on the outgoing half of a transfer, where the signed one is negative.
struct Movement {
    int company = 0;
    QDate date;
    int bank = 0;
    QString account;
    QString document;
    QString description;
    Money amount;
    QString supplier;
    QString cheque;
    QString settled;
    int instalment = 0;
    Family family = Dep;
    Money signedAmount;  // what the day column receives
};

// One month row of VKDSALDO being added up: the 93 day columns.
struct MonthSheet {
    std::array<Money, 93> days{};
    // Withdrawals come in as positive numbers and are taken off in net(). Day 5 of Saq is element
    // 1 * 31 + 5 - 1 = 35.
    void add(Family f, int day, Money v) { days[f * 31 + day - 1] += v; }
    Money net() const {
        Money n;
        for (int d = 0; d < 31; ++d) n += days[d] - days[31 + d] + days[62 + d];
        return n;
    }
};

// 7 becomes "007"; the width is a minimum, so 1000 would come out with four characters.
QString code3(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// An amount of whole cents between lo and hi reais.
Money cents(Rng& rng, int64_t loReais, int64_t hiReais) {
    // Money counts in ten-thousandths: 12345 cents drawn become 1234500 units, which is 123.45.
    return Money::fromUnits(rng.range(loReais * 100, hiReais * 100) * 100);
}

// For a single run: run() appends to the lists of out_ and adds to the sheets, so a second call on
// the same object would pile its data on the first.
class Generator {
public:
    Generator(db::Connection& c, const GeneratorOptions& o) : c_(c), o_(o), rng_(o.seed) {
        out_.year = o.year;
        out_.years = o.years;
        // One sheet for each company, bank and month, so that balances() finds one for months
        // without movements too. The options of tiny() need 2 * 3 * 12 * 2 = 144.
        sheets_.resize(size_t(o.companies) * o.banksPerCompany * 12 * o.years);
        lastPosting_.resize(o.companies);
    }

    GeneratedData run() {
        db::Transaction tx(c_);
        companies();
        banks();
        accounts();
        suppliers();
        openMonths();
        documentTypes();
        movements_ = writer("VKDCAIXA");
        transfers_ = writer("VKDTRANS");
        documents_ = writer("VKDDOCUM");
        for (int year = o_.firstYear(); year <= o_.year; ++year) {
            startYear(year);
            documents();
            otherMovements();
        }
        if (documents_) finish(*documents_);
        if (movements_) finish(*movements_);
        if (transfers_) finish(*transfers_);
        balances();
        parameters();
        generateForecasts(c_, o_, out_);
        generateTicketOffice(c_, o_, out_);
        tx.commit();
        return out_;
    }

private:
    // Null for a table that is not available. The callers test for it, but the code lists in out_
    // and the month sheets are filled either way.
    std::unique_ptr<TableWriter> writer(const QString& table) {
        if (!TableWriter::available(table)) {
            out_.skipped << table;
            return nullptr;
        }
        return std::make_unique<TableWriter>(c_, table);
    }

    void finish(TableWriter& w) {
        w.flush();
        // Assigned, not added: a table needs one writer, finished once. This is why the writers of
        // movements, transfers and documents are members that stay open over all the years.
        out_.rows[w.table().name] = w.written();
    }

    void companies() {
        auto w = writer("CTBEMPR2");
        for (int i = 0; i < o_.companies; ++i) {
            const QString code = code3(i + 1);
            out_.companies << code;
            // Comes before the CNPJ is drawn, so without CTBEMPR2 the random stream runs
            // differently and the same seed gives other data.
            if (!w) continue;
            const int city = i % int(std::size(kCities));
            const QString name = QStringLiteral("%1 %2 LTDA").arg(QString::fromUtf8(kCompanyKinds[i % 5]),
                                                                  QString::fromUtf8(kPlaces[i % 10]));
            auto r = w->row();
            r.set("E_CO", code).set("E_NO", name.left(40)).set("E_PCO", "001").set("E_CGC", makeCnpj(rng_));
            r.set("E_CID", QString::fromUtf8(kCities[city])).set("E_ATIVA1", "S").set("E_ATIVA2", "S");
            w->add(r);
        }
        if (w) finish(*w);
    }

    void banks() {
        // The companies share the same bank codes. The first is the cash, which bankAccount()
        // leaves out when there are others.
        for (int b = 0; b < o_.banksPerCompany; ++b) out_.banks << code3(b + 1);
        auto w = writer("VKDBANCO");
        if (!w) return;
        for (const QString& company : out_.companies) {
            for (int b = 0; b < o_.banksPerCompany; ++b) {
                const bool cash = b == 0;
                auto r = w->row();
                r.set("B_EM", company).set("B_CO", out_.banks[b]).set("B_SEQ", out_.banks[b]);
                r.set("B_DE", cash ? QStringLiteral("CAIXA") : QString::fromUtf8(kBankNames[(b - 1) % 6]));
                r.set("B_NB", cash ? QString() : code3(int(rng_.range(1, 799))));
                r.set("B_NA", QString::number(rng_.range(1000, 9999)));
                r.set("B_CC", QString::number(rng_.range(10000, 999999)) + QStringLiteral("-") +
                                  QString::number(rng_.range(0, 9)));
                r.set("B_NE", "N").set("B_LY", "1").set("B_CAIXA", cash ? "S" : "N");
                r.set("B_CONCILIA", cash ? "N" : "S").set("B_FLUXO", "S");
                w->add(r);
            }
        }
        finish(*w);
    }

    void accounts() {
        // A fifth of the accounts, but at least one, are revenue. With 10 accounts the codes are
        // 1001, 1002 and 3003 to 3010: the numbering runs on from one group into the other. Fewer
        // than two accounts would leave no expense account for suppliers() and documents() to
        // draw.
        const int revenue = std::max(1, o_.accounts / 5);
        for (int i = 0; i < o_.accounts; ++i) {
            const bool isRevenue = i < revenue;
            const QString code = QStringLiteral("%1%2").arg(isRevenue ? 1 : 3).arg(i + 1, 3, 10, QLatin1Char('0'));
            (isRevenue ? out_.revenueAccounts : out_.expenseAccounts) << code;
        }
        auto w = writer("VKDCONTA");
        if (!w) return;
        int seq = 0;
        for (const QStringList* list : {&out_.revenueAccounts, &out_.expenseAccounts}) {
            const bool isRevenue = list == &out_.revenueAccounts;
            for (int i = 0; i < list->size(); ++i) {
                const QString base = isRevenue ? QString::fromUtf8(kRevenue[i % 7]) : QString::fromUtf8(kExpense[i % 15]);
                // Names come round again with a number: the 16th expense account has i = 15, so
                // round is 1 and the name "ÓLEO DIESEL 2".
                const int round = isRevenue ? i / 7 : i / 15;
                auto r = w->row();
                r.set("C_EM", "001").set("C_CO", (*list)[i]);
                r.set("C_DE", round ? QStringLiteral("%1 %2").arg(base).arg(round + 1) : base);
                r.set("C_US", "0").set("C_RE", "0").set("C_SN", "0").set("C_TIPO", isRevenue ? "1" : "3");
                r.set("C_INV", "N").set("C_INTEGRA", "1").set("C_BALANCO", isRevenue ? "1" : "4");
                r.set("C_SIN_ANA", "A").set("C_SEQ", ++seq).set("C_RELAT_DESP", "0");
                w->add(r);
            }
        }
        finish(*w);
    }

    void suppliers() {
        for (int i = 0; i < o_.suppliers; ++i) {
            // A-0001 to A-9999, then B-0001 for i = 9999. The letters start over after 26 * 9999 =
            // 259974 suppliers, the limit for distinct codes.
            out_.suppliers << QStringLiteral("%1-%2").arg(QChar(u'A' + (i / 9999) % 26)).arg(i % 9999 + 1, 4, 10,
                                                                                              QLatin1Char('0'));
            out_.supplierCnpjs << makeCnpj(rng_);
        }
        auto w = writer("ESTFORNE");
        if (!w) return;
        for (int i = 0; i < o_.suppliers; ++i) {
            const int city = int(rng_.range(0, 9));
            const QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(rng_.pick(kSupplierKinds)),
                                                             QString::fromUtf8(rng_.pick(kSupplierNames)));
            auto r = w->row();
            r.set("F_CO", out_.suppliers[i]).set("F_NO", QStringLiteral("%1 %2 LTDA").arg(name).arg(i + 1));
            r.set("F_FA", name).set("F_PESSOA", 0).set("F_CI", QString::fromUtf8(kCities[city]));
            r.set("F_UF", kStates[city]).set("F_CG", out_.supplierCnpjs[i]);
            // A few suppliers cancelled or suspended, as in any registry.
            r.set("F_SI", rng_.percent(3) ? "S" : "L");
            r.set("F_DESP", rng_.pick(out_.expenseAccounts));
            w->add(r);
        }
        finish(*w);
    }

    // The years before the last were closed month by month.
    void openMonths() {
        auto w = writer("VKDCOMPE");
        if (!w) return;
        for (const QString& company : out_.companies)
            for (int year = o_.firstYear(); year <= o_.year; ++year)
                for (int m = 1; m <= 12; ++m) {
                    auto r = w->row();
                    r.set("C_EMP", company).set("C_ANO", year).set("C_MES", m).set("C_SIT", year < o_.year ? "FE" : "AB");
                    w->add(r);
                }
        finish(*w);
    }

    // Each year takes its own movements and instalments, as many as a year has.
    void startYear(int year) {
        // Has to come before documents() and otherMovements(): workday() draws from the list
        // filled here, and movementsLeft() counts from posted_.
        year_ = year;
        posted_ = 0;
        workdays_.clear();
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            if (d.dayOfWeek() <= 5) workdays_.push_back(d);
    }

    void documentTypes() {
        auto w = writer("VKDHISTO");
        if (!w) return;
        for (int i = 0; i < int(std::size(kTypes)); ++i) {
            auto r = w->row();
            r.set("H_CO", code3(i + 1).right(2)).set("H_DE", QString::fromUtf8(kTypes[i])).set("H_SU", "N");
            r.set("H_CL", kTypeClasses[i]).set("H_ANTECIPA", "N");
            w->add(r);
        }
        finish(*w);
    }

    QDate workday() { return rng_.pick(workdays_); }
    int company() { return int(rng_.range(0, o_.companies - 1)); }
    // A bank other than the cash when there is one.
    int bankAccount() { return o_.banksPerCompany > 1 ? int(rng_.range(1, o_.banksPerCompany - 1)) : 0; }

    void documents() {
        TableWriter* w = documents_.get();
        const QDate yearEnd(year_, 12, 31);
        // An instalment due after the history's last day is still open.
        const QDate historyEnd(o_.year, 12, 31);
        int written = 0;
        // A reference, so the next year goes on with the next number. o_.documents counts
        // instalments, not documents, so the last document may stop short: with one row left, a
        // document of three instalments gets only its first.
        for (int& number = documentNumber_; written < o_.documents;) {
            ++number;
            const int instalments = rng_.percent(70) ? 1 : int(rng_.range(2, 3));
            const int company = this->company();
            const QString supplier = rng_.pick(out_.suppliers);
            const QString doc = QStringLiteral("NF%1").arg(number, 6, 10, QLatin1Char('0'));
            const QString type = code3(int(rng_.range(1, 8))).right(2);
            const QDate emission = workday();
            // Typed up to three days after emission, but not beyond the year.
            const QDate typed = std::min(emission.addDays(rng_.range(0, 3)), yearEnd);
            const QString account = rng_.pick(out_.expenseAccounts);
            const int bank = bankAccount();
            const QString description = QStringLiteral("%1 - %2").arg(doc, QString::fromUtf8(rng_.pick(kExpense)));
            for (int par = 1; par <= instalments && written < o_.documents; ++par, ++written) {
                const QDate due = emission.addDays(30 * par);
                const Money value = cents(rng_, 50, 25000);
                // One title in ten or so has 5 % off, cut down to whole cents: 123.45 is 1234500
                // units, / 20 = 61725, / 100 * 100 = 61700, a discount of 6.17.
                const Money discount = rng_.percent(10) ? Money::fromUnits(value.units() / 20 / 100 * 100) : Money();
                const bool paid = due <= historyEnd && rng_.percent(85);
                // A payment on a weekend moves to the next Monday.
                QDate payday = due;
                while (payday.dayOfWeek() > 5) payday = payday.addDays(1);
                // The Monday may lie past the history: if that ends with 2023, a title due on
                // Saturday 30 December would be paid on 1 January 2024, so it stays open. sheet()
                // has no place for a date after the last year.
                const bool settledInYear = paid && payday <= historyEnd;
                // Nothing random is drawn in this block, so amounts and movements come out the
                // same without VKDDOCUM.
                if (w) {
                    auto r = w->row();
                    r.set("D_EMP", out_.companies[company]).set("D_FOR", supplier).set("D_DOC", doc);
                    r.set("D_HIS", type).set("D_EMI", emission).set("D_DIG", typed).set("D_VEN", due);
                    r.set("D_VAL", value).set("D_CON", account).set("D_SUB", QString(instalments > 1 ? 10 : 20, QLatin1Char(' ')));
                    r.set("D_BAN", out_.banks[bank]).set("D_DES", description);
                    r.set("D_STA", settledInYear ? "1" : "0").set("D_DSC", discount);
                    r.set("D_PAG", settledInYear ? payday : QDate()).set("D_APR", "N").set("D_BAR", barLine(number, par));
                    r.set("D_BORDERO", "N").set("D_PAR", par).set("D_IND", "00");
                    r.set("D_INTEG_PROV", "N").set("D_INTEG_PAGT", "N").set("D_USU", "GERENTE");
                    w->add(r);
                }
                // Counts towards the year of the document even when the payday falls in the next
                // one; the sheet goes by the payday. A year needs at least as many movements as
                // settled instalments for checkGenerated() to find a settlement for each: tiny()
                // has 1000 against 200 instalments.
                if (settledInYear && movementsLeft() > 0) {
                    Movement m;
                    m.company = company;
                    m.date = payday;
                    m.bank = bank;
                    m.account = account;
                    m.document = doc;
                    m.description = QStringLiteral("PAGTO ") + description;
                    // The movement is net of the discount, while D_VAL stays gross with D_DSC
                    // beside it.
                    m.amount = value - discount;
                    m.supplier = supplier;
                    m.settled = doc;
                    m.instalment = par;
                    m.family = Saq;
                    m.signedAmount = m.amount;
                    post(m);
                }
            }
        }
    }

    qint64 movementsLeft() const { return o_.movements - posted_; }

    // Fills the year up to o_.movements with rows that settle no document. Of 100 draws about 15
    // mean a transfer, 45 a revenue and 40 an expense. A transfer takes two movements, so with
    // only one left, or with a single bank, a draw of 1 to 15 falls through to a revenue.
    void otherMovements() {
        qint64 serial = 0;
        while (movementsLeft() > 0) {
            const QString doc = QStringLiteral("M%1").arg(++serial, 8, 10, QLatin1Char('0'));
            const int kind = int(rng_.range(1, 100));
            Movement m;
            m.company = company();
            m.date = workday();
            m.document = doc;
            // Six blanks stand for no supplier, the width of a code such as A-0001.
            m.supplier = QString(6, QLatin1Char(' '));
            if (kind <= 15 && movementsLeft() >= 2 && o_.banksPerCompany > 1) {
                // A transfer: out of one bank, into another, the same amount.
                const int from = int(rng_.range(0, o_.banksPerCompany - 1));
                // The step is neither 0 nor a full round, so the two banks differ: of 3 banks,
                // from = 2 with a step of 2 gives (2 + 2) % 3 = 1.
                const int to = (from + int(rng_.range(1, o_.banksPerCompany - 1))) % o_.banksPerCompany;
                m.amount = cents(rng_, 1000, 80000);
                m.family = Tra;
                m.bank = from;
                m.account = QStringLiteral("999T");
                m.description = QStringLiteral("TRANSFERÊNCIA PARA BANCO ") + out_.banks[to];
                m.signedAmount = -m.amount;
                post(m);
                // Called between the two posts, while m still describes the outgoing half, whose
                // text goes into T_DES.
                transfer(m, from, to);
                m.bank = to;
                m.account = QStringLiteral("000T");
                m.description = QStringLiteral("TRANSFERÊNCIA DO BANCO ") + out_.banks[from];
                m.signedAmount = m.amount;
                post(m);
            } else if (kind <= 60) {
                // Fares come into the cash; the other revenues into the banks.
                m.bank = rng_.percent(50) ? 0 : bankAccount();
                m.account = rng_.pick(out_.revenueAccounts);
                m.description = QStringLiteral("RECEITA DO DIA ") + m.date.toString(QStringLiteral("dd/MM/yyyy"));
                m.amount = cents(rng_, 100, 50000);
                m.family = Dep;
                m.signedAmount = m.amount;
                post(m);
            } else {
                m.bank = bankAccount();
                m.account = rng_.pick(out_.expenseAccounts);
                m.description = QStringLiteral("DESPESA ") + doc;
                m.amount = cents(rng_, 20, 15000);
                if (rng_.percent(50)) m.supplier = rng_.pick(out_.suppliers);
                if (rng_.percent(30)) m.cheque = QStringLiteral("%1").arg(rng_.range(1, 999999), 6, 10, QLatin1Char('0'));
                m.family = Saq;
                m.signedAmount = m.amount;
                post(m);
            }
        }
    }

    void post(const Movement& m) {
        // Counted and added to the sheet whether or not VKDCAIXA is there: otherMovements() ends
        // by this count and balances() needs the sums.
        ++posted_;
        sheet(m.company, m.bank, m.date.year(), m.date.month()).add(m.family, m.date.day(), m.signedAmount);
        // Dates arrive in random order, hence the maximum. An invalid QDate sorts before the valid
        // ones, so the first posting replaces it.
        lastPosting_[m.company] = std::max(lastPosting_[m.company], m.date);
        if (!movements_) return;
        auto r = movements_->row();
        r.set("M_EMP", out_.companies[m.company]).set("M_DAT", m.date).set("M_BAN", out_.banks[m.bank]);
        r.set("M_CON", m.account).set("M_DOC", m.document).set("M_DES", m.description).set("M_VAL", m.amount);
        r.set("M_FOR", m.supplier).set("M_STA", "0").set("M_VKD", m.settled).set("M_CHE", m.cheque);
        r.set("M_DAT2", QDate()).set("M_PAR", m.instalment).set("M_INTEG", "N");
        movements_->add(r);
    }

    // The transfer's own row, out of `from` (T_BAS) into `to` (T_BAD).
    void transfer(const Movement& m, int from, int to) {
        if (!transfers_) return;
        auto r = transfers_->row();
        r.set("T_EMP", out_.companies[m.company]).set("T_DAT", m.date).set("T_BAD", out_.banks[to]);
        r.set("T_BAS", out_.banks[from]).set("T_DES", m.description.left(30)).set("T_VAL", m.amount);
        r.set("T_DOC", m.document).set("T_INTEG", "N");
        transfers_->add(r);
    }

    MonthSheet& sheet(int company, int bank, int year, int month) {
        // Ordered by company, bank, year and month, the month running fastest. With tiny(),
        // company 1, bank 2, March of the second year is ((1 * 3 + 2) * 2 + 1) * 12 + 2 = 134.
        return sheets_[((size_t(company) * o_.banksPerCompany + bank) * o_.years + (year - o_.firstYear())) * 12 +
                       (month - 1)];
    }

    void balances() {
        auto w = writer("VKDSALDO");
        if (!w) return;
        static const QString families[] = {QStringLiteral("S_DEP"), QStringLiteral("S_SAQ"), QStringLiteral("S_TRA")};
        for (int c = 0; c < o_.companies; ++c) {
            for (int b = 0; b < o_.banksPerCompany; ++b) {
                // Drawn once for each bank of a company, outside the loop over the years, so that
                // the closing of December opens the January after. The years and months have to be
                // taken in order for this chain to hold.
                Money opening = cents(rng_, 20000, 400000);
                for (int year = o_.firstYear(); year <= o_.year; ++year)
                    for (int month = 1; month <= 12; ++month) {
                        const MonthSheet& s = sheet(c, b, year, month);
                        auto r = w->row();
                        r.set("S_EMP", out_.companies[c]).set("S_BAN", out_.banks[b]).set("S_ANO", year);
                        r.set("S_MES", month).set("S_STA", "0").set("S_SAL", opening);
                        // S_DEP01 to S_TRA31, in each month: days that the month does not have
                        // stay zero.
                        for (int f = 0; f < 3; ++f)
                            for (int d = 1; d <= 31; ++d)
                                r.set(families[f] + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')),
                                      s.days[f * 31 + d - 1]);
                        w->add(r);
                        opening += s.net();
                    }
            }
        }
        finish(*w);
    }

    void parameters() {
        auto w = writer("CTBPARA2");
        if (!w) return;
        for (int c = 0; c < o_.companies; ++c) {
            auto r = w->row();
            // The company's latest movement, or 2 January of the last year when it has none.
            const QDate competence = lastPosting_[c].isValid() ? lastPosting_[c] : QDate(o_.year, 1, 2);
            r.set("C_COD", out_.companies[c]).set("G_COM", competence).set("G_ALR", "1").set("G_TOL", 5);
            r.set("G_MOS", "REAL").set("G_MOP", "REAIS").set("C_NF_ALTERA", "N").set("MASK_FOR", "A-9999");
            r.set("MASK_CT_CONT1", "9999").set("MASK_VKD_CONT1", "9999").set("MULTI_EMPRESA", "N");
            w->add(r);
        }
        finish(*w);
    }

    db::Connection& c_;
    const GeneratorOptions o_;
    Rng rng_;
    GeneratedData out_;
    std::vector<QDate> workdays_;
    std::vector<MonthSheet> sheets_;
    std::vector<QDate> lastPosting_;
    std::unique_ptr<TableWriter> movements_;
    std::unique_ptr<TableWriter> transfers_;
    std::unique_ptr<TableWriter> documents_;
    int year_ = 0;            // the year being written
    int documentNumber_ = 0;  // across the years, so that no document is numbered twice
    qint64 posted_ = 0;       // movements of the year being written
};

}  // namespace

GeneratedData generate(db::Connection& connection, const GeneratorOptions& options) {
    GeneratedData data = Generator(connection, options).run();
    // The transaction of run() is committed by now, so these books are written outside it, and a
    // failure here leaves the rows of run() in place.
    generateTrialBalanceBooks(connection, options, data);
    return data;
}

}  // namespace vkd::bench
