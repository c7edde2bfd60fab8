/*
 * Builds the revenue page of the cash statement and fills it as it prints. The constructor lays
 * out the bands once and hooks the events. At the start of a run the sums are cleared, the fleet
 * is counted and the rows are handed over. From then on the detail event feeds running sums that
 * the grouper footer and the summary show, so the figures are right only if the bands are reached
 * in row order.
 */
#include "statements/uqr_caixa4.h"

#include "platform/db/Query.h"
#include "shell/Generic.h"
#include "statements/CaixaPage.h"
#include "statements/CaixaTexts.h"

using namespace vkd::report;
using namespace vkd::statements;

namespace {

const QString kMaker = QStringLiteral("QRLabel13");
const double kFigures[] = {106, 127, 148, 169};  // day, month, forecast, balance

// These values index columns_, so their order must match the column names listed in the header,
// from C_COD2 at 0 to PREVISTO at 6.
enum Column { C_COD2, C_AGRUP, AC_COD, AC_DES, DIA, MES, PREVISTO };

// The labels are numbered from 2, so prefix "g" gives g2 to g5, the names RelatBeforePrint looks
// up to set the bold.
AccountFigureLabels addFigures(Band& band, const QString& prefix) {
    AccountFigureLabels labels;
    for (int i = 0; i < 4; ++i) labels[size_t(i)] = &addFigure(band, prefix + QString::number(i + 2), kFigures[i], 21);
    return labels;
}

}  // namespace

Tqr_caixa4::Tqr_caixa4(const CaixaChoices& choices, CaixaReads& reads) : choices_(choices), reads_(reads) {
    setUpCaixaReport(Relat);
    Band& title = Relat.addBand(BandKind::Title, 31, QStringLiteral("QRBand4"));
    addCaixaHeading(title, kMaker);
    title.addLabel(QStringLiteral("titulo2"), {0, 16, 190, 5}, {}).alignCenter().setBold().setPointSize(10);
    addCaixaHeads(title, 23, {{QStringLiteral("h_cod"), QStringLiteral("COD"), 0, 12},
                              {QStringLiteral("h_conta"), QStringLiteral("CONTA"), 13, 72},
                              {QStringLiteral("h_frota"), QStringLiteral("FROTA"), 86, 18, true},
                              {QStringLiteral("h_dia"), QStringLiteral("NO DIA"), kFigures[0], 21, true},
                              {QStringLiteral("h_mes"), QStringLiteral("NO MÊS"), kFigures[1], 21, true},
                              {QStringLiteral("h_prev"), QStringLiteral("PREVISTO"), kFigures[2], 21, true},
                              {QStringLiteral("h_saldo"), QStringLiteral("SALDO"), kFigures[3], 21, true}});

    // This group is here for its footer event, which clears type_ when C_TIPO changes. The footer
    // has no height and is refused printing in QRBand2BeforePrint.
    Group& type = Relat.addGroup(QStringLiteral("QRGroup2"), QStringLiteral("C_TIPO"));
    type.header().enabled = false;
    type.footer().name = QStringLiteral("QRBand2");
    type.footer().height = 0;
    Group& grouper = Relat.addGroup(QStringLiteral("gr_tipo"), QStringLiteral("C_AGRUP"));
    grouper.header().enabled = false;

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, QStringLiteral("detalhes"));
    detail.addField(QStringLiteral("C_COD2"), {0, 0.3, 12, 4}, QStringLiteral("C_COD2"));
    detail.addField(QStringLiteral("C_DE"), {13, 0.3, 72, 4}, QStringLiteral("C_DE"));
    v0_ = &addFigure(detail, QStringLiteral("v0"), 86, 18);
    v_ = addFigures(detail, QStringLiteral("v"));

    Band& g = grouper.footer();
    g.name = QStringLiteral("por_tipo");
    g.height = 5.5;
    gc_ = &g.addLabel(QStringLiteral("gc"), {0, 0.5, 12, 4}, {});
    gd_ = &g.addLabel(QStringLiteral("gd"), {13, 0.5, 72, 4}, {});
    g0_ = &addFigure(g, QStringLiteral("g0"), 86, 18);
    g_ = addFigures(g, QStringLiteral("g"));

    Band& summary = Relat.addBand(BandKind::Summary, 7, QStringLiteral("QRBand3"));
    summary.addShape({kFigures[0], 0.3, 84, 0.6}, ShapeKind::HorizontalLine);
    summary.addLabel(QStringLiteral("QRLabel20"), {13, 1.5, 72, 4}, caixa::texts::TOTALIZACAO).setBold();
    for (int i = 0; i < 4; ++i) {
        t_[size_t(i)] = &addFigure(summary, QStringLiteral("t%1").arg(i + 2), kFigures[i], 21).setBold();
        // Brings the figure level with the caption, which also sits at 1.5.
        t_[size_t(i)]->rect.moveTop(1.5);
    }

    // The handlers capture this, and the label pointers refer to elements held by Relat, so the
    // object has to stay at its address once built.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    title.beforePrint = [this](BandEvent& e) { QRBand4BeforePrint(e); };
    detail.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    g.beforePrint = [this](BandEvent& e) { por_tipoBeforePrint(e); };
    type.footer().beforePrint = [this](BandEvent& e) { QRBand2BeforePrint(e); };
    summary.beforePrint = [this](BandEvent& e) { QRBand3BeforePrint(e); };
}

void Tqr_caixa4::RelatBeforePrint(ReportEvent&) {
    fillCaixaHeading(Relat, kMaker);
    Relat.element(QStringLiteral("titulo")).setText(caixa::texts::TituloDisponibilidade);
    Relat.element(QStringLiteral("titulo2")).setText(caixa::texts::TituloReceita + choices_.dateText);
    // page_ is cleared nowhere else; without this a second run would add to the totals of the
    // first.
    grouper_ = type_ = page_ = AccountLine();
    // Grouper lines are bold to stand out among the account lines. When the accounts are
    // suppressed there is nothing to stand out from, and they print in normal weight.
    const bool bold = !choices_.revenueSynthetic;
    for (const char* name : {"gc", "gd", "g2", "g3", "g4", "g5"})
        Relat.element(QString::fromLatin1(name)).setBold(bold);

    // Must come before countFleet, which returns early on this flag.
    velra_ = isVelra();
    countFleet();
    Relat.setSource(rowsOf(reads_.accounts().revenue));
}

// Fills the slots with the day's vehicles per prefix and fleet_ with their overall number. For
// other companies both stay cleared and no query is run.
void Tqr_caixa4::countFleet() {
    slots_.fill(Slot());
    fleet_ = 0;
    if (!velra_) return;
    vkd::db::Query q;
    // A line belongs to its company; a vehicle counts under the first line
    // read for it, the lines in code order.
    q.add(QStringLiteral("SELECT DISTINCT T_CAR, T_LIN, L_PRE FROM RECTROCA"));
    q.add(QStringLiteral("JOIN RECLINHA ON L_EMP = T_EMP AND L_COD = T_LIN"));
    q.add(QStringLiteral("WHERE T_EMP = :EMP AND T_DAT = :D"));
    q.add(QStringLiteral("ORDER BY T_CAR, T_LIN"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str()).bind(QStringLiteral("D"), choices_.date());
    q.open();
    QString last;
    for (; !q.eof(); q.next()) {
        const QString vehicle = q.fieldByName(QStringLiteral("T_CAR")).asString().trimmed();
        if (vehicle.isEmpty() || vehicle == last) continue;
        last = vehicle;
        // The slot keeps five characters and is matched on them.
        const QString prefix = q.fieldByName(QStringLiteral("L_PRE")).asString().trimmed().left(5);
        // Takes the slot already holding this prefix, or else the first free one, so slots fill
        // from the front without gaps. Prefixes 10, 20, 10 leave 10 with a count of 2 in the first
        // slot and 20 with 1 in the second.
        for (Slot& s : slots_) {
            if (s.prefix == prefix || s.prefix.isEmpty()) {
                s.prefix = prefix;
                ++s.count;
                break;
            }
        }
        // Counted outside the slot search, so the grouper's fleet figure does not depend on the
        // slots.
        ++fleet_;
    }
}

void Tqr_caixa4::QRBand4BeforePrint(BandEvent& e) { e.newPage(); }

void Tqr_caixa4::detalhesBeforePrint(BandEvent& e) {
    const Row& row = e.row();
    // The label is reused from row to row, so the previous row's count has to be wiped first.
    v0_->setText(QString());
    if (velra_) {
        const QString code = columns_.value(row, C_COD2).toString().trimmed();
        // The account code is compared with the line prefix. A code longer than five characters
        // finds no slot and its fleet cell stays blank.
        for (const Slot& s : slots_)
            if (s.prefix.trimmed() == code) {
                v0_->setValue(s.count, QStringLiteral("0"));
                break;
            }
    }
    AccountLine line;
    line.day = toMoney(columns_.value(row, DIA));
    line.month = toMoney(columns_.value(row, MES));
    line.forecast = toMoney(columns_.value(row, PREVISTO));
    // What is still to come in: a forecast of 1000 with 400 received in the month leaves 600.
    // Revenue above the forecast makes it negative.
    line.balance = line.forecast - line.month;
    showAccountLine(v_, line);
    // The sums are taken before the print decision, so accounts hidden in the synthetic form still
    // count in the grouper and page totals.
    grouper_ += line;
    type_ += line;
    page_ += line;
    e.print = !choices_.revenueSynthetic;
}

void Tqr_caixa4::por_tipoBeforePrint(BandEvent& e) {
    // A grouper with nothing to show is left out altogether.
    if (grouper_.isZero()) {
        e.print = false;
        return;
    }
    const Row& row = e.row();
    // Only the fleet grouper's line carries the whole count. Other groupers get an empty text,
    // which also removes a number left by an earlier line.
    const bool fleet = velra_ && columns_.value(row, C_AGRUP).toString().trimmed() == caixa::kFleetGrouper;
    g0_->setText(fleet ? QString::number(fleet_) : QString());
    gc_->setText(columns_.value(row, AC_COD).toString());
    gd_->setText(columns_.value(row, AC_DES).toString());
    showAccountLine(g_, grouper_);
    // Cleared after it is shown, so that the next grouper starts from nothing.
    grouper_ = AccountLine();
}

void Tqr_caixa4::QRBand2BeforePrint(BandEvent& e) {
    type_ = AccountLine();
    e.print = false;
}

// page_ is independent of the grouper resets and holds the sum of all detail rows by now.
void Tqr_caixa4::QRBand3BeforePrint(BandEvent&) { showAccountLine(t_, page_); }
