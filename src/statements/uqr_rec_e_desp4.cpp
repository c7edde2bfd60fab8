/*
 * Takes the net result in run_.s1 to a final balance through a fixed list of additions and
 * deductions. The constructor turns kLines into one tall detail band; RelatBeforePrint supplies at
 * most one row, so the band prints once or not at all. detalhesBeforePrint reads the clearing
 * figures of two windows and fills the labels by name. The expense page must have finished first,
 * since it sets s1.
 */
#include "statements/uqr_rec_e_desp4.h"

#include "platform/db/Query.h"
#include "statements/StatementClearing.h"
#include "statements/StatementTexts.h"

using namespace vkd::report;
using namespace vkd::statements;
using vkd::Money;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

// The order matters: these values index kColumn, and the constructor's heads follow the same
// order.
enum Column { Plus, Minus, Balance };
const QRectF kColumn[] = {{110, 0, 26, 4}, {138, 0, 26, 4}, {166, 0, 24, 4}};

// The lines top to bottom: caption, value label, column.
struct Line {
    const char* caption;
    const char* value;
    Column column;
};
// The second entry names the label that show() looks up later, so renaming one here means changing
// its show() call too. Captions hold accented letters and are read as UTF-8.
const Line kLines[] = {
    {"RESULTADO LÍQUIDO", "s1", Balance},
    {"CARTÃO DE CRÉDITO NÃO COMPENSADO", "a1", Minus},
    {"TAXA DE ADMINISTRAÇÃO", "a2", Minus},
    {"CARTÃO DE CRÉDITO COMPENSADO (MÊS ANT)", "a3", Plus},
    {"VALE TRANSPORTE NÃO COMPENSADO", "a4", Minus},
    {"TAXA DE ADMINISTRAÇÃO", "a5", Minus},
    {"VALE TRANSPORTE COMPENSADO (MÊS ANT)", "a5a", Plus},
    {"CARTÃO DE DÉBITO", "a6", Minus},
    {"TAXA DE ADMINISTRAÇÃO", "a6a", Minus},
    {"CARTÃO DE DÉBITO COMPENSADO (MÊS ANT)", "a7", Plus},
    {"FOLHA DE PAGAMENTO NÃO COMPENSADA", "a8", Minus},
    {"FOLHA DE PAGAMENTO (MÊS ANT)", "a9", Plus},
    {"RESULTADO QUOVANTILA", "s2", Balance},
};
constexpr double kLineHeight = 5;

// moveTop shifts the rectangle without resizing it, and r is a copy, so kColumn keeps its values.
QRectF at(QRectF r, double top) {
    r.moveTop(top);
    return r;
}

void show(Band& band, const char* name, Money m) {
    band.find(QString::fromLatin1(name))->setMoney(m, kMoneyMask);
}

}  // namespace

Tqr_rec_e_desp4::Tqr_rec_e_desp4(TrialBalanceRun& run, const TrialBalanceReads& reads) : TrialBalancePage(run, reads) {
    Band& title = Relat.addBand(BandKind::Title, 16, QStringLiteral("QRBand1"));
    label(title, QStringLiteral("QRLabel1"), {0, 2, 190, 5}, texts::DemonstrativoTitulo)
        .setBold()
        .setBackground(kHeadingGround);
    const QString heads[] = {texts::ColunaMais, texts::ColunaMenos, texts::ColunaSaldo};
    for (int c = 0; c < 3; ++c)
        label(title, QStringLiteral("QRLabel%1").arg(c + 2), at(kColumn[c], 9), heads[c]).alignRight().setBold();

    // The 13 lines give 1 + 13 * 5 = 66. The last one starts at 0.5 + 12 * 5 = 60.5 and ends at
    // 64.5, inside the band.
    const double height = 1 + std::size(kLines) * kLineHeight;
    Band& detail = Relat.addBand(BandKind::Detail, height, QStringLiteral("detalhes"));
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const Line& l = kLines[i];
        const double top = 0.5 + double(i) * kLineHeight;
        const bool balance = l.column == Balance;
        // Numbering starts at 5 because the title already uses QRLabel1 to QRLabel4.
        label(detail, QStringLiteral("QRLabel%1").arg(i + 5), {0, top, 105, 4}, QString::fromUtf8(l.caption))
            .setBold(balance);
        label(detail, QString::fromLatin1(l.value), at(kColumn[l.column], top)).alignRight().setBold(balance);
    }

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
}

void Tqr_rec_e_desp4::RelatBeforePrint(ReportEvent&) {
    vkd::db::Query q(reads_.connection());
    q.add(QStringLiteral("SELECT E_CO FROM CTBEMPR2 WHERE E_CO = :EMP"));
    q.bind(QStringLiteral("EMP"), run_.options.company);
    q.open();
    std::vector<Row> rows;
    // The query only tests that the company exists; without a row the detail band, and with it the
    // whole calculation, is skipped.
    if (!q.eof()) rows.push_back({{QStringLiteral("E_CO"), q.fieldByName(QStringLiteral("E_CO")).asString()}});
    Relat.setRows(std::move(rows));
    // The net result this run's expense page left.
    show(*Relat.band(BandKind::Detail), "s1", run_.s1);
}

void Tqr_rec_e_desp4::detalhesBeforePrint(BandEvent& e) {
    namespace c = vkd::statements::clearing;
    const QDate competence = run_.options.date;
    const QString& company = run_.options.company;
    // Amounts still open at the end of this month are deducted, each fee on its own line.
    const c::Figures now = c::figuresOf(c::readWindow(reads_.connection(), company, c::currentWindow(competence)));
    show(e.band, "a1", now.card);
    show(e.band, "a2", now.creditFee);
    show(e.band, "a4", now.voucher);
    show(e.band, "a5", now.voucherFee);
    show(e.band, "a6", now.debit);
    show(e.band, "a6a", now.debitFee);
    show(e.band, "a8", now.payroll);
    const c::Figures before =
        c::figuresOf(c::readWindow(reads_.connection(), company, c::previousWindow(competence)));
    // For the month before, amount and fee share one line: a card figure of 90 with a fee of 10
    // shows as 100.
    show(e.band, "a3", before.card + before.creditFee);
    show(e.band, "a5a", before.voucher + before.voucherFee);
    show(e.band, "a7", before.debit + before.debitFee);
    show(e.band, "a9", before.payroll);
    // With s1 at 1000, 300 open now and 200 from the month before, s2 is 900.
    show(e.band, "s2", run_.s1 - now.total() + before.total());
}
