// The shared routines that every form calls, per call. Baseline: the least
// any implementation must do for the same result — for the two that return
// a text, building that text from its bytes; for the CNPJ check, the check
// digits computed over a plain digit buffer.
#include "bench/Benchmarks.h"
#include "bench/support/BenchEnv.h"
#include "bench/support/Cnpj.h"
#include "bench/support/Figures.h"
#include "bench/support/QuietMessages.h"
#include "bench/support/Rng.h"
#include "shell/Generic.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace vkd::bench {

namespace {

// Amounts as Arredonda_Valor gives them, from cents to the hundreds of millions.
const QStringList& amounts() {
    // Built on the first call and kept, so callers may hold the returned reference. The benchmarks
    // fetch their lists ahead of the timed loop, which keeps this construction out of the figures.
    static const QStringList list{QStringLiteral("0.01"),      QStringLiteral("21.00"),
                                  QStringLiteral("1234.56"),   QStringLiteral("90817.40"),
                                  QStringLiteral("1000000.00"), QStringLiteral("2500731.99"),
                                  QStringLiteral("987654321.99"), QStringLiteral("100.10")};
    return list;
}

// The eight amounts parsed, then one negative value, the only one in the set. Both Formata_Valor
// benchmarks cycle through these nine.
const std::vector<Money>& moneys() {
    static const std::vector<Money> list = [] {
        std::vector<Money> v;
        for (const QString& a : amounts()) v.push_back(Money::parseOrThrow(a));
        v.push_back(-Money::fromWhole(4321));
        return v;
    }();
    return list;
}

// Twenty entries: sixteen generated numbers, then the first four again without punctuation. Each
// of those is stripped on a copy, so the formatted entry stays in the list.
const QStringList& cnpjs() {
    static const QStringList list = [] {
        Rng rng(7);
        QStringList v;
        for (int i = 0; i < 16; ++i) v << makeCnpj(rng);
        // The plain form of the same numbers goes through the other branch.
        for (int i = 0; i < 4; ++i) v << QString(v[i]).remove(QRegularExpression(QStringLiteral("[./-]")));
        return v;
    }();
    return list;
}

// The results as UTF-8, computed once.
std::vector<QByteArray> bytesOf(const QStringList& texts) {
    std::vector<QByteArray> out;
    for (const QString& t : texts) out.push_back(t.toUtf8());
    return out;
}

// Times one UTF-8 decode per iteration, cycling through the texts so that the figure covers their
// different lengths. `bytes` must not be empty, since its size is the divisor that wraps the
// index.
void textBaseline(benchmark::State& state, const std::vector<QByteArray>& bytes) {
    size_t i = 0;
    for (auto _ : state) {
        QString s = QString::fromUtf8(bytes[i]);
        benchmark::DoNotOptimize(s);
        i = (i + 1) % bytes.size();
    }
    reportPerIteration(state);
}

// The expected texts come from Valor_Extenso itself, called before timing starts, so the baseline
// builds exactly the strings the routine returns.
void valorExtensoBaseline(benchmark::State& state) {
    QStringList results;
    for (const QString& a : amounts()) results << Valor_Extenso(a, QStringLiteral("REAL"), QStringLiteral("REAIS"));
    textBaseline(state, bytesOf(results));
}

void valorExtenso(benchmark::State& state) {
    // Both currency names are built once here, leaving their construction out of the measured
    // call.
    const QString singular = QStringLiteral("REAL");
    const QString plural = QStringLiteral("REAIS");
    const QStringList& list = amounts();
    qsizetype i = 0;
    for (auto _ : state) {
        QString s = Valor_Extenso(list[i], singular, plural);
        benchmark::DoNotOptimize(s);
        i = (i + 1) % list.size();
    }
    reportPerIteration(state);
}

void formataValorBaseline(benchmark::State& state) {
    QStringList results;
    // The second argument must match the one in formataValor, or the two would be timed on
    // different texts.
    for (Money m : moneys()) results << Formata_Valor(m, 15);
    textBaseline(state, bytesOf(results));
}

void formataValor(benchmark::State& state) {
    const std::vector<Money>& list = moneys();
    size_t i = 0;
    for (auto _ : state) {
        QString s = Formata_Valor(list[i], 15);
        benchmark::DoNotOptimize(s);
        i = (i + 1) % list.size();
    }
    reportPerIteration(state);
}

// Reads d[0] to d[13] without a length check, so the caller must pass 14 plain ASCII digits.
bool checkDigitsRight(const char* d) {
    int sum = 0;
    // Weights run from the rightmost base digit leftwards: 2 to 9, then 2 to 5 for the remaining
    // four.
    for (int i = 0, w = 2; i < 12; ++i, w = w == 9 ? 2 : w + 1) sum += (d[11 - i] - '0') * w;
    // A remainder of 0 or 1 gives digit 0. Otherwise, a sum of 102 leaves 3 and gives 8.
    const int d1 = sum % 11 < 2 ? 0 : 11 - sum % 11;
    // The first check digit now stands rightmost and takes weight 2, so the twelve base digits
    // start at 3.
    sum = d1 * 2;
    for (int i = 0, w = 3; i < 12; ++i, w = w == 9 ? 2 : w + 1) sum += (d[11 - i] - '0') * w;
    const int d2 = sum % 11 < 2 ? 0 : 11 - sum % 11;
    return d[12] - '0' == d1 && d[13] - '0' == d2;
}

void validaCnpjBaseline(benchmark::State& state) {
    std::vector<QByteArray> digits;
    // Punctuation is stripped before the loop, so only the arithmetic is timed.
    for (const QString& c : cnpjs()) digits.push_back(QString(c).remove(QRegularExpression(QStringLiteral("[./-]"))).toLatin1());
    size_t i = 0;
    for (auto _ : state) {
        bool ok = checkDigitsRight(digits[i].constData());
        if (!ok) state.SkipWithError("baseline refused a valid CNPJ");
        benchmark::DoNotOptimize(ok);
        i = (i + 1) % digits.size();
    }
    reportPerIteration(state);
}

void validaCnpj(benchmark::State& state) {
    QuietMessages& messages = QuietMessages::install();
    const QStringList& list = cnpjs();
    qsizetype i = 0;
    for (auto _ : state) {
        bool ok = Valida_CNPJ(list[i]);
        benchmark::DoNotOptimize(ok);
        i = (i + 1) % list.size();
    }
    // The loop ignores the returned flag; a refusal is detected here, by a message left after the
    // runs.
    if (!messages.take().isEmpty()) state.SkipWithError("Valida_CNPJ refused a valid CNPJ");
    reportPerIteration(state);
}

void add(const char* name, void (*fn)(benchmark::State&)) {
    // Rates and times are based on wall-clock time instead of CPU time.
    auto* b = benchmark::RegisterBenchmark(name, fn)->UseRealTime()->Unit(benchmark::kNanosecond);
    if (smoke()) b->MinTime(0.01);
}

}  // namespace

void registerRoutineBenchmarks() {
    add("Routines/Valor_Extenso/baseline", valorExtensoBaseline);
    add("Routines/Valor_Extenso/program", valorExtenso);
    add("Routines/Formata_Valor/baseline", formataValorBaseline);
    add("Routines/Formata_Valor/program", formataValor);
    add("Routines/Valida_CNPJ/baseline", validaCnpjBaseline);
    add("Routines/Valida_CNPJ/program", validaCnpj);
}

}  // namespace vkd::bench
