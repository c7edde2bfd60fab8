/*
 * Fills one set of books in a single transaction: first the chart accounts with their budgets,
 * then each year's movements on them, then the month rows those movements change, and last the
 * month-end indicators. While movements are written, their values are also summed by company,
 * bank, month and day column in sheets_, and the month rows are updated from those sums alone.
 * Every random value comes from one generator, so the order of the steps and of the draws inside
 * them decides the data: a draw added or removed changes all that follows it.
 */
#include "bench/support/GenerateTrialBalance.h"

#include "bench/support/DataGenerator.h"
#include "bench/support/Rng.h"
#include "bench/support/TableWriter.h"
#include "ledger/DayColumn.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <array>
#include <map>
#include <vector>

namespace vkd::bench {

namespace {

// Apart from the year's own stream, so that none of its rows changes.
constexpr uint64_t kStream = 0x5442414C414E4345ull;

// One row of kChart. A weight of 0 means the account is in the chart but movements() never draws
// it; a budget of 0 stores zero in all twelve months.
struct ChartLine {
    const char* code;
    const char* name;
    const char* type;       // C_TIPO: "1" operating revenue, "2" other revenue, "3" expense
    const char* inventory;  // C_INV: "N" operating, "S", "T"
    const char* group;      // C_BALANCO
    const char* summary;    // C_RE
    int weight;             // share of the movements it takes
    int budget;             // monthly budget in reais, about; 0 none
};

// Synthetic accounts ("xx00") over their analytic ones; some synthetic
// accounts take movements of their own, one none at all.
constexpr ChartLine kChart[] = {
    {"2100", "PASSAGENS RODOVIÁRIAS", "1", "N", "1", "0", 30, 180000},
    {"2110", "PASSAGENS URBANAS", "1", "N", "1", "0", 20, 120000},
    {"2200", "RENDIMENTOS FINANCEIROS", "1", "N", "2", "0", 4, 8000},
    {"2300", "ALUGUEL DE ESPAÇOS", "2", "N", "3", "0", 3, 0},
    {"2310", "VENDA DE SUCATA", "2", "N", "3", "0", 2, 2000},
    {"2400", "RECEITA FORA DO RESUMO", "1", "N", "1", "1", 2, 5000},
    {"4100", "FRETES E CARRETOS", "3", "N", "4", "0", 0, 6000},
    {"4110", "FRETES", "3", "N", "4", "0", 4, 0},
    {"5100", "PESSOAL", "3", "N", "4", "0", 0, 90000},
    {"5110", "SALÁRIOS", "3", "N", "4", "0", 10, 60000},
    {"5120", "ENCARGOS SOCIAIS", "3", "N", "4", "0", 6, 0},
    {"5130", "BENEFÍCIOS", "3", "N", "4", "0", 4, 0},
    {"5200", "COMBUSTÍVEIS", "3", "N", "4", "0", 2, 70000},
    {"5210", "ÓLEO DIESEL", "3", "N", "4", "0", 10, 0},
    {"5220", "LUBRIFICANTES", "3", "N", "4", "0", 3, 0},
    {"5300", "DESPESAS FORA DO RESUMO", "3", "N", "4", "1", 2, 3000},
    {"6100", "MANUTENÇÃO DA FROTA", "3", "N", "4", "0", 0, 40000},
    {"6110", "PEÇAS E ACESSÓRIOS", "3", "N", "4", "0", 6, 0},
    {"6120", "PNEUS", "3", "N", "4", "0", 4, 0},
    {"6200", "DESPESAS ADMINISTRATIVAS", "3", "N", "4", "0", 5, 15000},
    {"8000", "DEPRECIAÇÃO", "3", "N", "4", "0", 1, 0},
    {"7300", "IMPOSTOS E TAXAS", "3", "S", "4", "0", 0, 20000},
    {"7310", "ICMS", "3", "S", "4", "0", 3, 0},
    {"7400", "DESPESAS FINANCEIRAS", "3", "S", "4", "0", 2, 5000},
    {"7500", "PROVISÕES", "3", "S", "4", "0", 0, 1000},
    {"8500", "INVESTIMENTOS", "3", "T", "4", "0", 1, 30000},
    {"8600", "IMOBILIZADO", "3", "T", "4", "0", 0, 0},
    {"8610", "VEÍCULOS", "3", "T", "4", "0", 1, 0},
};

// Types "1" and "2" both count as revenue. The answer decides the range of the amount, the half of
// the month's day columns it lands in, and the list of `data` the code joins.
bool isRevenue(const ChartLine& a) { return QLatin1String(a.type) != QLatin1String("3"); }

// Money holds ten-thousandths, so a hundredth is 100 units: 512 becomes 51200 units, which is
// 5.12.
Money hundredths(int64_t n) { return Money::fromUnits(n * 100); }

// Draws whole cents, then scales them to Money's units, so no amount has a fraction of a cent:
// bounds of 20 and 12000 draw between 2000 and 1200000 cents.
Money reais(Rng& rng, int64_t lo, int64_t hi) { return Money::fromUnits(rng.range(lo * 100, hi * 100) * 100); }

// The day columns a company's bank takes in a month.
using Sheet = std::array<Money, 93>;
// Company, bank, year, month.
using SheetKey = std::array<int, 4>;

// Keeps references to the connection, options and data, so it must not outlive them; it is built
// and run within one statement.
class Books {
public:
    // Mixing the seed with kStream makes the stream differ from one seeded with the plain seed,
    // while the same seed still repeats the same rows.
    Books(db::Connection& c, const GeneratorOptions& o, GeneratedData& data)
        : c_(c), o_(o), data_(data), rng_(o.seed ^ kStream) {
        // Each account goes into draw_ as many times as its weight, so an even pick gives weighted
        // odds. The weights add up to 125, so "2100" with 30 takes about 24% of the movements. The
        // pointers stay valid because kChart is static.
        for (const ChartLine& a : kChart)
            for (int i = 0; i < a.weight; ++i) draw_.push_back(&a);
    }

    void run() {
        // Without both tables nothing is written at all; the month rows and indicators are each
        // checked on their own later.
        if (!TableWriter::available(QStringLiteral("VKDCONTA")) || !TableWriter::available(QStringLiteral("VKDCAIXA")))
            return;
        db::Transaction tx(c_);
        chart();
        TableWriter w(c_, QStringLiteral("VKDCAIXA"));
        for (int year = o_.firstYear(); year <= o_.year; ++year) movements(w, year);
        w.flush();
        data_.rows[QStringLiteral("VKDCAIXA")] += w.written();
        // Has to wait until every year's movements are in sheets_, because a change in one year
        // also moves the openings of the years after.
        monthRows();
        for (int year = o_.firstYear(); year <= o_.year; ++year) indicators(year);
        tx.commit();
    }

private:
    // Writes one VKDCONTA row for each chart line, all under company "001", and adds its code to
    // the revenue or expense list. Sequence numbers follow the order of kChart, from 1001 up.
    void chart() {
        TableWriter w(c_, QStringLiteral("VKDCONTA"));
        int seq = 1000;
        for (const ChartLine& a : kChart) {
            auto r = w.row();
            r.set("C_EM", "001").set("C_CO", a.code).set("C_DE", QString::fromUtf8(a.name));
            r.set("C_US", "0").set("C_RE", a.summary).set("C_SN", "0").set("C_TIPO", a.type);
            r.set("C_INV", a.inventory).set("C_INTEGRA", "1").set("C_BALANCO", a.group);
            // The last two digits tell the kinds apart: "2100" leaves "00" and is synthetic (S),
            // "2110" leaves "10" and is analytic (A).
            r.set("C_SIN_ANA", QString::fromLatin1(a.code).mid(2) == u"00" ? "S" : "A");
            r.set("C_SEQ", ++seq).set("C_RELAT_DESP", "0");
            for (int m = 1; m <= 12; ++m) {
                // Each month is drawn within 10% of the budget: 180000 gives 162000 to 198000. A
                // zero budget draws nothing, so giving such an account a budget shifts every later
                // draw.
                const Money budget = a.budget ? reais(rng_, a.budget * 9 / 10, a.budget * 11 / 10) : Money();
                // January's column has no number; the others are C_PR2 to C_PR12.
                r.set(m == 1 ? QStringLiteral("C_PR") : QStringLiteral("C_PR%1").arg(m), budget);
            }
            w.add(r);
            (isRevenue(a) ? data_.revenueAccounts : data_.expenseAccounts) << QString::fromLatin1(a.code);
        }
        w.flush();
        data_.rows[QStringLiteral("VKDCONTA")] += w.written();
    }

    // Returns an index into data_.banks, where 0 is the cash. With several banks, half of the
    // revenue goes there and the rest is spread over the others, while expenses never touch the
    // cash. With five banks, each of the other four gets about 12.5% of the revenue movements and
    // 25% of the expenses.
    int bank(bool revenue) {
        const int banks = int(data_.banks.size());
        if (banks == 1 || (revenue && rng_.percent(50))) return 0;  // fares into the cash
        return int(rng_.range(1, banks - 1));
    }

    // Writes one year's movements and adds each to its sheet in the same pass, so that the month
    // rows can later be brought to agree with them. Dates fall on Monday to Friday only; holidays
    // are not left out.
    void movements(TableWriter& w, int year) {
        std::vector<QDate> workdays;
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            if (d.dayOfWeek() <= 5) workdays.push_back(d);
        // The count is for all companies together, with a floor of 40: 50000 movements a year give
        // 2000 here, 500 give 40 instead of 20.
        const int count = std::max(40, o_.movements / 25);
        for (int n = 1; n <= count; ++n) {
            const ChartLine& a = *rng_.pick(draw_);
            const bool revenue = isRevenue(a);
            const int company = int(rng_.range(0, int64_t(data_.companies.size()) - 1));
            const QDate date = rng_.pick(workdays);
            // The local variable hides the method of the same name, hence this->.
            const int bank = this->bank(revenue);
            Money value = revenue ? reais(rng_, 100, 30000) : reais(rng_, 20, 12000);
            // A few expenses given back: the reversal is the same account's.
            const bool reversal = !revenue && rng_.percent(2);
            // The negative value stays in the expense columns and lowers that day's expense; it is
            // not booked as revenue. Revenue is never reversed, and draws no chance for it.
            if (reversal) value = -value;
            auto r = w.row();
            r.set("M_EMP", data_.companies[company]).set("M_DAT", date).set("M_BAN", data_.banks[bank]);
            // Numbers restart at BL0000001 each year, so a document number is unique only within
            // its year.
            r.set("M_CON", a.code).set("M_DOC", QStringLiteral("BL%1").arg(n, 7, 10, QLatin1Char('0')));
            r.set("M_DES", (reversal ? QStringLiteral("ESTORNO ") : QString()) + QString::fromUtf8(a.name));
            r.set("M_VAL", value).set("M_FOR", QString(6, QLatin1Char(' '))).set("M_STA", "0");
            r.set("M_DAT2", QDate()).set("M_PAR", 0).set("M_INTEG", "N");
            w.add(r);
            Sheet& s = sheets_[{company, bank, year, date.month()}];
            // Revenue takes slots 0 to 30 and expenses 31 to 61: on the 14th, revenue goes to slot
            // 13 and an expense to slot 44. The slots from 62 up stay zero.
            s[(revenue ? 0 : 31) + date.day() - 1] += value;
        }
    }

    // Each changed month row takes its new day columns, and every later
    // month of the bank, into the years after, opens with the closing
    // balance they change.
    void monthRows() {
        if (!TableWriter::available(QStringLiteral("VKDSALDO"))) return;
        const QStringList& columns = ledger::dayColumns();
        for (int company = 0; company < int(data_.companies.size()); ++company)
            for (int bank = 0; bank < int(data_.banks.size()); ++bank) {
                // Starts at zero for each bank of each company and then runs through all years
                // without a reset, so December's result reaches the next January.
                Money opening;  // what the months before added
                for (int year = o_.firstYear(); year <= o_.year; ++year)
                    for (int month = 1; month <= 12; ++month) {
                        const auto it = sheets_.find({company, bank, year, month});
                        // A month with no movement still needs its opening changed when something
                        // was carried into it; only when both are absent is the update skipped.
                        if (it == sheets_.end() && opening.isZero()) continue;
                        db::Query q(c_);
                        QString set = QStringLiteral("S_SAL = S_SAL + :SAL");
                        // Takes the opening as it stands before the loop below adds this month's
                        // own values. If January adds 500 revenue and 200 expense, January's S_SAL
                        // gets 0 more and February's gets 300.
                        std::vector<std::pair<QString, Money>> values{{QStringLiteral("SAL"), opening}};
                        if (it != sheets_.end())
                            for (int i = 0; i < 62; ++i) {
                                const Money v = it->second[size_t(i)];
                                if (v.isZero()) continue;
                                // The slot number indexes the column list directly, so
                                // dayColumns() has to keep the deposit days first and the expense
                                // days after them, in day order. It also names the parameter,
                                // which keeps the names distinct.
                                set += QStringLiteral(", %1 = %1 + :V%2").arg(columns[i]).arg(i);
                                values.emplace_back(QStringLiteral("V%1").arg(i), v);
                                opening += i < 31 ? v : -v;
                            }
                        // Adds to rows that exist already and inserts none. The set list differs
                        // from month to month, so the text is built anew each time.
                        q.setSql(QStringLiteral("UPDATE VKDSALDO SET ") + set +
                                 QStringLiteral(" WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO AND S_MES = :MES"));
                        for (const auto& [name, v] : values) q.bind(name, v);
                        q.bind(QStringLiteral("EMP"), data_.companies[company]).bind(QStringLiteral("BAN"), data_.banks[bank]);
                        q.bind(QStringLiteral("ANO"), year).bind(QStringLiteral("MES"), month);
                        q.execute();
                    }
            }
    }

    // Writes one row for each month of the year, dated on its last day, which daysInMonth() gets
    // right in leap years too.
    void indicators(int year) {
        if (!TableWriter::available(QStringLiteral("VKDINDIC"))) return;
        TableWriter w(c_, QStringLiteral("VKDINDIC"));
        for (int month = 1; month <= 12; ++month) {
            const QDate first(year, month, 1);
            auto r = w.row();
            r.set("I_DAT", QDate(year, month, first.daysInMonth()));
            for (int k = 1; k <= 5; ++k) {
                // Rates of about 1% a month, the exchange rate about 5, in
                // hundredths as the page shows them.
                const bool exchange = k == 4;
                // Index 4 falls between 4.80 and 5.60, the others between 0.05 and 1.50. The I_INF
                // values can be negative, from -0.30 to 1.20.
                r.set(QStringLiteral("I_IND%1").arg(k), hundredths(exchange ? rng_.range(480, 560) : rng_.range(5, 150)));
                r.set(QStringLiteral("I_INF%1").arg(k), hundredths(rng_.range(-30, 120)));
            }
            w.add(r);
        }
        w.flush();
        data_.rows[QStringLiteral("VKDINDIC")] += w.written();
    }

    db::Connection& c_;
    const GeneratorOptions& o_;
    GeneratedData& data_;
    Rng rng_;
    std::vector<const ChartLine*> draw_;
    // Filled by movements() and read by monthRows(). Keys hold positions in the company and bank
    // lists, not their codes; a month without movements has no entry.
    std::map<SheetKey, Sheet> sheets_;
};

}  // namespace

void generateTrialBalanceBooks(db::Connection& connection, const GeneratorOptions& options, GeneratedData& data) {
    Books(connection, options, data).run();
}

}  // namespace vkd::bench
