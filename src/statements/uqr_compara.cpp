/*
 * Lays out and fills the comparison of three months, with the variation between neighbouring ones.
 * The constructor fixes the bands, but the months, the field names and the rows are fetched at the
 * start of each run, when the dialog and the derived class can be asked. Detail values are summed
 * for the group and the whole report as they pass. One routine writes all three kinds of line,
 * telling them apart by the prefix of their label names.
 */
#include "statements/uqr_compara.h"

#include "reports/ListingPage.h"
#include "shell/Generic.h"
#include "statements/R_compara.h"

using namespace vkd::report;
using namespace vkd::statements;
using vkd::Money;

namespace {

const QString kMaker = QStringLiteral("QRLabel6");
constexpr double kHeadsTop = 22;
// Left edges and widths by column: 0 is the code, 1 the description, 2 to 4 the months, 5 and 6
// the variations. Value label i, from 1 to 5, therefore sits in column i + 1.
const double kX[] = {0, 15, 76, 99, 122, 145, 168};
const double kW[] = {14, 60, 22, 22, 22, 22, 22};

}  // namespace

CompareReport::CompareReport(const Tvkd_compara& dialog, const QString& heading, const Names& names)
    : Relat(QStringLiteral("Comparativo Quovantila")), dialog_(dialog), names_(names) {
    Relat.printIfEmpty = true;
    const QString heads[] = {QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO"), {}, {}, {}, {}, {}};
    const QString fields[] = {QStringLiteral("cod"), QStringLiteral("des"), QStringLiteral("m1"), QStringLiteral("m2"),
                              QStringLiteral("m3"),  QStringLiteral("m4"),  QStringLiteral("m5")};
    std::vector<vkd::reports::ListingColumn> columns;
    for (int i = 0; i < 7; ++i) columns.push_back({fields[i], heads[i], kX[i], kW[i]});
    Band& head = vkd::reports::addListingHeader(Relat, QStringLiteral("Comparativo Quovantila"), columns, kHeadsTop, kMaker);
    head.name = QStringLiteral("QRBand1");
    // The value heads lose their "h_" so that RelatBeforePrint can find them as m1 to m5. Their
    // texts are empty until then, since they depend on the months chosen.
    for (int i = 2; i < 7; ++i) {
        Element& e = Relat.element(QStringLiteral("h_") + fields[i]);
        e.name = fields[i];
        e.alignRight();
    }
    head.addLabel(QStringLiteral("QRLabel10"), {0, kHeadsTop - 5, 75, 4}, heading).alignCenter().setBold();
    // Spans the three month columns, from 76 to 122 + 22 = 144. The next caption covers the
    // variations from 145 to 190.
    head.addLabel(QStringLiteral("QRLabel11"), {76, kHeadsTop - 5, 68, 4}, QStringLiteral("MESES")).alignCenter().setBold();
    head.addLabel(QStringLiteral("QRLabel12"), {145, kHeadsTop - 5, 45, 4}, QStringLiteral("VARIAÇÕES")).alignCenter().setBold();

    Group* group = nullptr;
    // A page with groups must carry its account code in a column named C_CO, because both this key
    // and the group footer read it by that name.
    if (names_.groupChars > 0) {
        const int n = names_.groupChars;
        group = &Relat.addGroup(QStringLiteral("QRGroup1"), [n](const Row& r) {
            return QVariant(r.value(QStringLiteral("C_CO")).toString().left(n));
        });
        group->header().name = QStringLiteral("QRGroup1");
        group->footer().name = QStringLiteral("grupo");
    }

    Band& detail = Relat.addBand(BandKind::Detail, 4.5, names_.detail);
    // The field stays empty for now: codeField and descriptionField are pure virtual here, and the
    // derived object does not exist yet while this constructor runs.
    detail.addField(QStringLiteral("cp1"), {kX[0], 0.3, kW[0], 4}, QString());
    detail.addField(QStringLiteral("cp2"), {kX[1], 0.3, kW[1], 4}, QString());
    for (int i = 1; i <= 5; ++i)
        detail.addLabel(QStringLiteral("a%1").arg(i), {kX[i + 1], 0.3, kW[i + 1], 4}, QString()).alignRight();
    detail.beforePrint = [this](BandEvent& e) { detailBeforePrint(e); };

    if (group) {
        Band& g = group->footer();
        g.height = 6;
        g.addShape({76, 0, 114, 0.6}, ShapeKind::HorizontalLine);
        g.addLabel(QStringLiteral("des_gru"), {0, 1, 75, 4}, QString()).setBold();
        for (int i = 1; i <= 5; ++i)
            g.addLabel(QStringLiteral("g%1").arg(i), {kX[i + 1], 1, kW[i + 1], 4}, QString()).alignRight().setBold();
        g.beforePrint = [this](BandEvent& e) { groupBeforePrint(e); };
    }

    Band& summary = Relat.addBand(BandKind::Summary, 8, names_.summary);
    summary.addShape({0, 0.5, 190, 0.6}, ShapeKind::HorizontalLine);
    summary.addLabel(QStringLiteral("QRLabel20"), {kX[1], 2, kW[1], 4}, QStringLiteral("TOTAL")).setBold();
    for (int i = 1; i <= 5; ++i)
        summary.addLabel(QStringLiteral("t%1").arg(i), {kX[i + 1], 2, kW[i + 1], 4}, QString()).alignRight().setBold();
    summary.beforePrint = [this](BandEvent& e) { summaryBeforePrint(e); };

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
}

void CompareReport::RelatBeforePrint(ReportEvent&) {
    vkd::reports::fillListingHeader(Relat, kMaker);
    // Fetched once and used for both the heads and the rows, so the captions cannot disagree with
    // the figures.
    const std::array<Competence, 3> m = dialog_.competences();
    for (int i = 0; i < 3; ++i) Relat.element(QStringLiteral("m%1").arg(i + 1)).setText(m[size_t(i)].label());
    Relat.element(QStringLiteral("m4")).setText(m[0].abbreviation() + u'/' + m[1].abbreviation());
    Relat.element(QStringLiteral("m5")).setText(m[1].abbreviation() + u'/' + m[2].abbreviation());
    // The group header exists only to open the group and takes no space.
    if (names_.groupChars > 0) Relat.bandNamed(QStringLiteral("QRGroup1")).height = 0;
    Band& detail = Relat.bandNamed(names_.detail);
    // Set on each run, as the derived class may answer differently when the dialog has changed.
    detail.find(QStringLiteral("cp1"))->field = codeField();
    detail.find(QStringLiteral("cp2"))->field = descriptionField();
    group_ = total_ = {};
    // Descriptions are needed by the group footer alone, so pages without groups skip reading
    // them.
    chart_ = names_.groupChars > 0 ? chartDescriptions() : std::map<QString, QString>{};

    std::vector<Row> rows;
    for (const CompareRow& r : compareRows(source(), empresa_atual.str(), empresa_cadastros.str(), m)) {
        Row row;
        row[codeField()] = r.code;
        row[descriptionField()] = r.description;
        // V1 to V3 are the names detailBeforePrint reads back.
        for (int i = 0; i < 3; ++i) row[QStringLiteral("V%1").arg(i + 1)] = moneyValue(r.values[size_t(i)]);
        rows.push_back(std::move(row));
    }
    Relat.setRows(std::move(rows));
}

// Writes one line of five cells. A month that is zero or negative leaves its cell blank.
void CompareReport::show(Band& band, const char* prefix, const std::array<Money, 3>& v) {
    const QString p = QString::fromLatin1(prefix);
    for (int i = 0; i < 3; ++i) band.find(p + QString::number(i + 1))->setMoneyIf(v[size_t(i)] > Money(), v[size_t(i)]);
    const auto variation = [&band, &p](QChar cell, Money x, Money y) {
        // An empty result means there is no percentage to show, and the cell is blanked rather
        // than printed as 0%.
        const std::optional<Money> percent = graphicVariation(x, y);
        band.find(p + cell)->setMoneyIf(percent.has_value(), percent.value_or(Money()), {}, QStringLiteral("#0.0%"));
    };
    // Cell 4 sets the first month against the second, cell 5 the second against the third, as in
    // the heads.
    variation(u'4', v[0], v[1]);
    variation(u'5', v[1], v[2]);
}

void CompareReport::detailBeforePrint(BandEvent& e) {
    std::array<Money, 3> v;
    for (int i = 0; i < 3; ++i) v[size_t(i)] = e.money(QStringLiteral("V%1").arg(i + 1));
    show(e.band, "a", v);
    // Summed before the print test below. A row of -50, 0, 0 is not printed, yet lowers the first
    // month's totals by 50.
    for (size_t i = 0; i < 3; ++i) {
        total_[i] += v[i];
        group_[i] += v[i];
    }
    e.print = v[0] > Money() || v[1] > Money() || v[2] > Money();
}

void CompareReport::groupBeforePrint(BandEvent& e) {
    // Pads the group's leading characters with zeros to a four-character account code, the key
    // looked up in the chart: "3" becomes 3000 and "41" becomes 4100. This needs groupChars to be
    // at most 4.
    const QString code = e.value(QStringLiteral("C_CO")).toString().left(names_.groupChars) +
                         QString(4 - names_.groupChars, u'0');
    const auto it = chart_.find(code);
    // Without a description the code stands alone.
    e.band.find(QStringLiteral("des_gru"))
        ->setText(it == chart_.end() || it->second.isEmpty() ? code : code + QStringLiteral("  ") + it->second);
    // The variations come from the group's sums, not from those of its accounts. The sums are then
    // cleared for the next group.
    show(e.band, "g", group_);
    group_ = {};
}

void CompareReport::summaryBeforePrint(BandEvent& e) { show(e.band, "t", total_); }
