// The detailed cash flow of June through its dialog, "Detalhado",
// "Impressão Gráfica", "&Visualizar": timed to its preview, as every report
// dialog is. Its figures are what it prints: each line of the text ".431"
// (the uncounted forecasts too) and its day and period totals, each detail
// line of the preview, each day's "TOTAL ATÉ ESTA DATA" and the totals.
#include "bench/actions/Action.h"
#include "bench/actions/DialogOutput.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "statements/R_fluxo.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace vkd::bench {

namespace {

QDate firstDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 1); }
QDate lastDay(const ActionDatabase& d) { return QDate(d.data.year, 6, 30); }
QString shownDay(const QDate& day) { return day.toString(QStringLiteral("dd/MM/yyyy")); }

// The characters of the name and the document that their boxes always hold.
constexpr int kShownName = 16, kShownDocument = 8;

QString shownStart(const QString& text, int characters) { return text.left(characters).trimmed(); }

// ---- the program ----

// The text's cells, between bars: the day, the 27 characters of the name
// and the document in the first, then the four amounts (an amount wider
// than its cell prints whole) and the balance.
bool itemLine(const QString& l) {
    return l.startsWith(QStringLiteral("| ")) && l.size() > 12 && l[2].isDigit() && l[4] == u'/' && l[7] == u'/';
}

QString textTotals(const QStringList& cells) {
    QStringList parts;
    for (int c = 1; c <= 5; ++c) parts << amount(shownAmount(cells[c]));
    return parts.join(u'|');
}

// The graphic path writes the text too, to its file: the run keeps it.
void textFigures(const TextFileContent& text, Figures& figures) {
    static const QString before = QStringLiteral("|            Total ate esta data:");
    static const QString period = QStringLiteral("|            Total deste periodo:");
    for (const QString& l : text.lines()) {
        const bool totals = l.startsWith(before) || l.startsWith(period);
        if (!totals && !itemLine(l)) continue;
        const QStringList cells = l.mid(1).split(u'|');
        if (cells.size() < 6) continue;
        if (totals) {
            figures << (l.startsWith(before) ? QStringLiteral("a|") : QStringLiteral("p|")) + textTotals(cells);
            continue;
        }
        int column = 0;
        while (column < 3 && cells[column + 1].trimmed().isEmpty()) ++column;
        figures << line({QStringLiteral("x"), l.mid(2, 10), l.mid(13, 27).trimmed(), l.mid(41, 10).trimmed(),
                         QString::number(column), amount(shownAmount(cells[column + 1]))});
    }
}

QString boxText(const report::PlacedBand& b, const char* name) {
    const report::Box* box = b.box(QString::fromLatin1(name));
    return box ? box->text : QString();
}

QString shownFigure(const QString& text) { return text.trimmed().isEmpty() ? QString() : amount(shownAmount(text)); }

void graphicFigures(const DialogOutput& out, Figures& figures) {
    QString day;
    for (const report::Document& doc : out.documents)
        for (const report::Page& page : doc.pages)
            for (const report::PlacedBand& b : page.bands) {
                if (b.repeat) continue;
                if (b.name == u"detalhes") {
                    day = boxText(b, "F_DAT");
                    QStringList parts{QStringLiteral("d"), day, shownStart(boxText(b, "F_DES"), kShownName),
                                      shownStart(boxText(b, "F_DOC"), kShownDocument)};
                    for (const char* v : {"v1", "v2", "v3", "v4"}) parts << shownFigure(boxText(b, v));
                    figures << line(parts);
                } else if (b.name == u"subsub" || b.name == u"QRBand2") {
                    const bool total = b.name == u"QRBand2";
                    QStringList parts{total ? QStringLiteral("t") : QStringLiteral("s"), total ? QString() : day};
                    for (int i = 1; i <= 5; ++i)
                        parts << shownFigure(boxText(b, (total ? QStringLiteral("tot%1") : QStringLiteral("s%1")).arg(i).toLatin1()));
                    figures << line(parts);
                }
            }
}

Figures program(ActionDatabase& d) {
    Tvkd_fluxo dialog;
    dialog.FormActivate();
    dialog.dat1->setText(shownDay(firstDay(d)));
    dialog.dat2->setText(shownDay(lastDay(d)));
    dialog.dat1Exit();
    dialog.tipo1->setChecked(true);
    dialog.tipo_imp->setCurrentIndex(0);
    const DialogOutput out = DialogOutput::of([&] { dialog.ButtonClick(dialog.visualizar); });
    Figures figures;
    textFigures(dialog.lastRun().text, figures);
    graphicFigures(out, figures);
    return figures;
}

// ---- the baseline ----

// Every line the report prints, in one read: the period's received and paid
// movements (no transfers), open billing invoices, forecast revenue and the
// open payable documents not substituted at their net, by day and kind.
enum Kind { kReceived = 0, kInvoice = 1, kForecast = 2, kPaid = 3, kDocument = 4 };

const QString kLines = QStringLiteral(
    "SELECT M_DAT AS DIA, CASE WHEN C_TIPO = '3' THEN 3 ELSE 0 END AS FONTE, '' AS COD, TRIM(M_DES) AS NOME, "
    "TRIM(M_DOC) AS DOC, M_VAL AS VAL "
    "FROM VKDCAIXA JOIN VKDCONTA ON C_EM = '001' AND C_CO = M_CON "
    "WHERE M_EMP = :EMP AND M_DAT >= :D1 AND M_DAT <= :D2 AND M_CON <> '000T' AND M_CON <> '999T' "
    "UNION ALL SELECT F_VEN, 1, TRIM(F_CLI), TRIM(C_DES), CAST(F_NUM AS VARCHAR(20)), F_VLR FROM PROFATUR "
    "LEFT JOIN PROCLIEN ON C_EMP = F_EMP AND C_COD = F_CLI "
    "WHERE F_EMP = :EMP AND F_VEN >= :D1 AND F_VEN <= :D2 AND F_SIT = 'A' "
    "UNION ALL SELECT R_DAT, 2, TRIM(R_CLI), TRIM(C_NOM), TRIM(R_DOC), R_VAL FROM VKDRECEI "
    "LEFT JOIN RECCLIEN ON C_EMP = :EMP AND C_COD = R_CLI "
    "WHERE R_EMP = :EMP AND R_DAT >= :D1 AND R_DAT <= :D2 "
    "UNION ALL SELECT D_VEN, 4, TRIM(D_FOR), TRIM(F_NO), TRIM(D_DOC), "
    "COALESCE(D_VAL, 0) + COALESCE(D_JUR, 0) - COALESCE(D_DSC, 0) - COALESCE(D_MUL, 0) FROM VKDDOCUM "
    "LEFT JOIN ESTFORNE ON F_CO = D_FOR "
    "WHERE D_EMP = :EMP AND D_VEN >= :D1 AND D_VEN <= :D2 AND D_PAG IS NULL AND COALESCE(TRIM(D_SUB), '') = '' "
    "ORDER BY 1, 2");

// Received, to receive, paid, to pay.
using Amounts = std::array<Money, 4>;

class Printed {
public:
    explicit Printed(Figures& out) : out_(out) {}

    void day(const QDate& date, const std::vector<const QStringList*>& lines, RawSql& raw) {
        closeDay();
        day_ = date;
        const QString shown = shownDay(date);
        Money received;
        for (const QStringList* r : lines) {
            const int kind = (*r)[1].toInt();
            const Money value = raw.money((*r)[5]);
            if (kind == kReceived) received += value;
            const int column = kind == kReceived ? 0 : kind == kPaid ? 2 : kind == kDocument ? 3 : 1;
            const QString& code = (*r)[2];
            const QString& name = (*r)[3];
            const QString& document = (*r)[4];
            const QString text = code.isEmpty() ? name.left(27) : Completa_Espacos(code, 6) + u' ' + name.left(20);
            out_ << line({QStringLiteral("x"), shown, text.trimmed(), document.left(10).trimmed(), QString::number(column),
                          amount(value)});
            // A forecast counts where nothing was received that day.
            if (kind == kForecast && !received.isZero()) continue;
            today_[size_t(column)] += value;
            const QString full = code.isEmpty() ? name : Completa_Espacos(code, 6) + u' ' + name;
            QStringList graphic{QStringLiteral("d"), shown, shownStart(full, kShownName),
                                shownStart(document.left(20), kShownDocument)};
            for (int c = 0; c < 4; ++c) graphic << (c == column && !value.isZero() ? amount(value) : QString());
            out_ << line(graphic);
            shownInGraphic_ = true;
        }
    }

    void close(const QDate& last) {
        closeDay();
        // "Total ate esta data" before each later day of the period whose
        // day before had amounts.
        for (const auto& [date, totals] : totalsAfter_)
            if (date < last) out_ << QStringLiteral("a|") + totalsText(totals);
        out_ << QStringLiteral("p|") + totalsText(totals_);
        QStringList parts{QStringLiteral("t"), QString()};
        for (const Money& m : totals_) parts << amount(m);
        parts << amount(balance(totals_));
        out_ << line(parts);
    }

private:
    static Money balance(const Amounts& a) { return a[0] + a[1] - a[2] - a[3]; }
    static QString totalsText(const Amounts& a) {
        QStringList parts;
        for (const Money& m : a) parts << amount(m);
        parts << amount(balance(a));
        return parts.join(u'|');
    }
    void closeDay() {
        if (!day_.isValid()) return;
        for (size_t c = 0; c < 4; ++c) totals_[c] += today_[c];
        if (!(today_[0] + today_[1] + today_[2] + today_[3]).isZero()) totalsAfter_.emplace_back(day_, totals_);
        if (shownInGraphic_) {
            QStringList parts{QStringLiteral("s"), shownDay(day_)};
            for (const Money& m : totals_) parts << amount(m);
            parts << amount(balance(totals_));
            out_ << line(parts);
        }
        today_ = {};
        shownInGraphic_ = false;
        day_ = QDate();
    }

    Figures& out_;
    QDate day_;
    Amounts today_{}, totals_{};
    bool shownInGraphic_ = false;
    std::vector<std::pair<QDate, Amounts>> totalsAfter_;
};

Figures baseline(ActionDatabase& d) {
    const RawRows rows = d.raw.rows(kLines, {{QStringLiteral("EMP"), d.data.companies.first()},
                                             {QStringLiteral("D1"), firstDay(d)},
                                             {QStringLiteral("D2"), lastDay(d)}});
    Figures out;
    Printed printed(out);
    std::vector<const QStringList*> day;
    for (size_t i = 0; i < rows.size(); ++i) {
        day.push_back(&rows[i]);
        if (i + 1 == rows.size() || rows[i + 1][0] != rows[i][0]) {
            printed.day(RawSql::date(rows[i][0]), day, d.raw);
            day.clear();
        }
    }
    printed.close(lastDay(d));
    return out;
}

}  // namespace

Action cashFlowDetailedAction() {
    // The text of the run before goes first, as a user's would be long gone.
    return {QStringLiteral("cashflow_detailed"), {}, removesTextReport(statements::kCashFlowExtension), program,
            baseline, {}};
}

}  // namespace vkd::bench
