/*
 * Prints the day's movements with inflows and outflows totalled for each bank. The constructor
 * lays out the bands and keeps pointers to the elements that change; RelatBeforePrint then opens
 * the query and passes it on as a source that yields one row at a time. The group header writes
 * the bank's data and decides on a new sheet, the detail handler adds each amount to one of two
 * running sums, and the footer prints those sums and clears them. All of this relies on the rows
 * arriving bank by bank, because the query is read forward once.
 */
#include "statements/uqr_caixa1.h"

#include "ledger/AccountType.h"
#include "platform/db/Query.h"
#include "reports/QueryRows.h"
#include "shell/Generic.h"
#include "statements/CaixaPage.h"
#include "statements/CaixaReads.h"
#include "statements/CaixaTexts.h"

#include <memory>
#include <optional>

using namespace vkd::report;
using namespace vkd::statements;
using vkd::Money;

namespace {

const QString kMaker = QStringLiteral("QRLabel6");
const QString kMoneyMask = QStringLiteral("#,##0.00");

// The class is the first character after leading blanks: " E1" gives "E", and a blank or null
// value gives an empty class.
QString bankClass(const QVariant& v) { return v.toString().trimmed().left(1); }

// These are positions in columns_, so they must follow the order of the names in the constructor:
// B_NA is 0 and M_VAL is 6. Change both together.
enum Column { B_NA, B_CC, B_NE, M_FOR, F_NO, C_TIPO, M_VAL };

// The day's movements as report rows, the bank's own columns read where the
// bank changes: its name, agency, account and class are the same on every
// movement of it, and the rows come bank by bank.
RowSource movementRows(vkd::db::Query& q) {
    struct Cursor {
        vkd::db::Query& q;
        // Must stay ahead of layout, whose initializer uses it: members are initialized in the
        // order they are declared.
        QStringList bankColumns{QStringLiteral("B_DE"), QStringLiteral("B_NA"), QStringLiteral("B_CC"),
                                QStringLiteral("B_NE")};
        // The cheque only orders the rows.
        vkd::reports::RowLayout layout{q, {QStringLiteral("M_VAL")}, {}, bankColumns, {QStringLiteral("M_CHE")}};
        int bank = vkd::reports::columnPosition(q, QStringLiteral("M_BAN"));
        std::vector<int> at{};
        std::vector<QVariant> values{};
        std::optional<QString> last{};
    };
    // The state is shared, so copies of the returned function continue from the same place. It
    // holds the query by reference, and the query must therefore outlive the source.
    auto c = std::make_shared<Cursor>(Cursor{q});
    for (const QString& name : c->bankColumns) c->at.push_back(vkd::reports::columnPosition(q, name));
    c->values.resize(c->at.size());
    return [c]() -> std::optional<Row> {
        if (c->q.eof()) return std::nullopt;
        const QString bank = c->q.cell(c->bank).asString();
        // last starts without a value, which differs from every string, so the first bank's
        // columns are read even if its code is blank.
        if (bank != c->last) {
            for (size_t i = 0; i < c->at.size(); ++i) c->values[i] = c->q.cell(c->at[i]).asString();
            c->last = bank;
        }
        // The row is built before the query moves on, because the layout takes its values from the
        // current record.
        Row row = c->layout.row(c->q, c->values);
        c->q.next();
        return row;
    };
}

}  // namespace

Tqr_caixa1::Tqr_caixa1(const CaixaChoices& choices, CaixaReads& reads)
    : choices_(choices), reads_(reads), columns_({"B_NA", "B_CC", "B_NE", "M_FOR", "F_NO", "C_TIPO", "M_VAL"}) {
    setUpCaixaReport(Relat);
    Band& head = Relat.addBand(BandKind::PageHeader, 23, QStringLiteral("QRBand1"));
    addCaixaHeading(head, kMaker);
    addCaixaHeads(head, 16, {{QStringLiteral("h_conta"), QStringLiteral("CONTA"), 0, 40},
                             {QStringLiteral("h_documento"), QStringLiteral("DOCUMENTO"), 50, 24},
                             {QStringLiteral("h_historico"), QStringLiteral("HISTÓRICO"), 75, 50},
                             {QStringLiteral("h_entradas"), QStringLiteral("ENTRADAS"), 126, 20, true},
                             {QStringLiteral("h_saidas"), QStringLiteral("SAÍDAS"), 147, 20, true},
                             {QStringLiteral("h_fornec"), QStringLiteral("FORNEC"), 169, 21}});

    Group& bank = Relat.addGroup(QStringLiteral("QRGroup1"), QStringLiteral("M_BAN"));
    Band& h = bank.header();
    h.name = QStringLiteral("QRGroup1");
    h.height = 6;
    h.addField(QStringLiteral("B_CO"), {0, 1, 10, 4}, QStringLiteral("M_BAN")).setBold();
    h.addField(QStringLiteral("B_DE"), {11, 1, 80, 4}, QStringLiteral("B_DE")).setBold();
    age_ = &h.addLabel(QStringLiteral("age"), {95, 1, 40, 4}, {});
    con_ = &h.addLabel(QStringLiteral("con"), {140, 1, 50, 4}, {});

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("M_CON"), {0, 0.3, 10, 4}, QStringLiteral("M_CON"));
    detail.addField(QStringLiteral("C_DE"), {11, 0.3, 38, 4}, QStringLiteral("C_DE"));
    detail.addField(QStringLiteral("M_DOC"), {50, 0.3, 24, 4}, QStringLiteral("M_DOC"));
    detail.addField(QStringLiteral("M_DES"), {75, 0.3, 50, 4}, QStringLiteral("M_DES"));
    // Both amount columns are bound to M_VAL; for each row the detail handler shows one and hides
    // the other.
    ent_ = &detail.addField(QStringLiteral("ent"), {126, 0.3, 20, 4}, QStringLiteral("M_VAL"), kMoneyMask).alignRight();
    sai_ = &detail.addField(QStringLiteral("sai"), {147, 0.3, 20, 4}, QStringLiteral("M_VAL"), kMoneyMask).alignRight();
    fornec_ = &detail.addLabel(QStringLiteral("fornec"), {169, 0.3, 21, 4}, {});

    Band& f = bank.footer();
    f.name = QStringLiteral("QRBand3");
    f.height = 7;
    f.addShape({126, 0.3, 41, 0.6}, ShapeKind::HorizontalLine);
    tdif_ = &f.addLabel(QStringLiteral("tdif"), {0, 1.5, 40, 4}, {}).setBold();
    f.addLabel(QStringLiteral("QRLabel12"), {75, 1.5, 50, 4}, caixa::texts::TotalBanco).alignRight().setBold();
    tent_ = &addFigure(f, QStringLiteral("tent"), 126, 20);
    // addFigure is given no vertical position, so the top is moved afterwards to line up with the
    // captions.
    tent_->rect.moveTop(1.5);
    tsai_ = &addFigure(f, QStringLiteral("tsai"), 147, 20);
    tsai_->rect.moveTop(1.5);

    // The handlers capture this, and the kept pointers lead into Relat, so the object must stay at
    // its address for as long as the report can run.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    h.beforePrint = [this](BandEvent& e) { QRGroup1BeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    f.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

void Tqr_caixa1::RelatBeforePrint(ReportEvent& event) {
    fillCaixaHeading(Relat, kMaker);
    Relat.element(QStringLiteral("titulo")).setText(caixa::texts::TituloMovimentos + choices_.dateText + u')');
    // Cleared here as well as in the footer, so that a repeated run starts from zero.
    inflows_ = outflows_ = Money();
    firstBank_ = true;

    vkd::db::Query& q = reads_.movements();
    // The test looks at the current record without consuming it, so the source still begins with
    // the first movement.
    event.print = !q.eof();
    Relat.setSource(movementRows(q));
}

void Tqr_caixa1::QRGroup1BeforePrint(BandEvent& e) {
    const QString agency = columns_.value(e.row(), B_NA).toString();
    const QString account = columns_.value(e.row(), B_CC).toString();
    // A blank agency or account drops its caption as well, instead of leaving the caption without
    // a value.
    age_->setText(agency.trimmed().isEmpty() ? QStringLiteral(" ") : caixa::texts::Agencia + agency);
    con_->setText(account.trimmed().isEmpty() ? QStringLiteral(" ") : caixa::texts::ContaCorrente + account);
    // A new class begins a sheet; the first bank takes the sheet it is on,
    // whatever its class, so a blank class leaves no empty sheet.
    const QString cls = bankClass(columns_.value(e.row(), B_NE));
    // With classes "", "E", "E" and "N" in turn, new sheets begin at the second and fourth banks.
    if (!firstBank_ && cls != class_) e.newPage();
    class_ = cls;
    firstBank_ = false;
}

void Tqr_caixa1::detalhesBeforePrint(BandEvent& e) {
    const Row& row = e.row();
    const QString supplier = columns_.value(row, M_FOR).toString();
    fornec_->setText(choices_.supplier == CaixaChoices::Supplier::Code ? supplier : columns_.value(row, F_NO).toString());
    const QString trimmed = supplier.trimmed();
    // The supplier code decides this even when the name is shown: a blank code or "-" hides the
    // element whichever text it holds.
    fornec_->visible = !trimmed.isEmpty() && trimmed != u"-";
    // The account type picks the column, not the sign of the amount: -50 on a non-expense account
    // lowers the inflows by 50.
    const bool expense = vkd::ledger::isExpenseType(columns_.value(row, C_TIPO).toString());
    // Both flags are set on every row because the same elements serve all rows.
    ent_->visible = !expense;
    sai_->visible = expense;
    (expense ? outflows_ : inflows_) += vkd::report::toMoney(columns_.value(row, M_VAL));
}

void Tqr_caixa1::QRBand3BeforePrint(BandEvent& e) {
    tent_->setMoney(inflows_);
    tsai_->setMoney(outflows_);
    tdif_->setMoney(inflows_ - outflows_);
    // Only class "E" shows the difference: inflows of 500 and outflows of 320 give 180.
    tdif_->visible = bankClass(columns_.value(e.row(), B_NE)) == u"E";
    // Cleared only after the figures are written, so the next bank starts from zero.
    inflows_ = outflows_ = Money();
}
