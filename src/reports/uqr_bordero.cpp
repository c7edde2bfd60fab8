/*
 * Prints the letter that hands a set of instalments to the bank, and holds the helper functions
 * behind it. The constructor lays out the bands and binds their handlers. At run time
 * RelatBeforePrint reads the company's parameters, opens the selection and gives its rows to the
 * report. detalhesBeforePrint then adds each net amount to total_, and resumoBeforePrint prints
 * that sum in figures and in words, so the summary has to come after the details. The hidden
 * labels must be filled before the run starts, because the dates, bank and order are read from
 * them.
 */
#include "reports/uqr_bordero.h"

#include "platform/db/Query.h"
#include "reports/DocumentSelection.h"
#include "reports/R_border.h"
#include "shell/Data.h"
#include "shell/Generic.h"

using namespace vkd::report;
using vkd::Money;

namespace vkd::reports {

BorderoParameters readBorderoParameters(const QString& company) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT CLASS_BORDERO, C_BORDERO, C_DES1, C_DES2, C_DES3, G_MOS, G_MOP FROM CTBPARA2"));
    q.add(QStringLiteral("WHERE C_COD = :COD"));
    q.bind(QStringLiteral("COD"), company);
    q.open();
    BorderoParameters p;
    // Without a row the run goes on in period mode, with empty wording and empty singular and
    // plural names.
    if (q.eof()) return p;
    // Trimmed first, so a padded "S " still selects number mode; the comparison is case-sensitive,
    // so "s" does not.
    p.numberMode = q.fieldByName(QStringLiteral("CLASS_BORDERO")).asString().trimmed() == u"S";
    p.lastNumber = q.fieldByName(QStringLiteral("C_BORDERO")).asString();
    p.wording[0] = q.fieldByName(QStringLiteral("C_DES1")).asString();
    p.wording[1] = q.fieldByName(QStringLiteral("C_DES2")).asString();
    p.wording[2] = q.fieldByName(QStringLiteral("C_DES3")).asString();
    p.singular = q.fieldByName(QStringLiteral("G_MOS")).asString().trimmed();
    p.plural = q.fieldByName(QStringLiteral("G_MOP")).asString().trimmed();
    return p;
}

QString companyCity(const QString& company) {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT E_CID FROM CTBEMPR2 WHERE E_CO = :COD"));
    q.bind(QStringLiteral("COD"), company);
    q.open();
    return q.eof() ? QString() : q.fieldByName(QStringLiteral("E_CID")).asString();
}

// Cuts the text at fixed positions without checking it: "05/03/2024" gives "05" from position 0,
// "03" from 3 and "2024" from 6. A text in another layout would yield the wrong pieces.
QString borderoDateLine(const QString& city, const QString& date) {
    return city + QStringLiteral(", ") + date.left(2) + QStringLiteral(" de ") + Nome_Mes(date.mid(3, 2)).trimmed() +
           QStringLiteral(" de ") + date.mid(6, 4);
}

// The amount passes through Arredonda_Valor before it is spelled out, and the company's singular
// and plural names go along for the wording.
QString borderoWords(Money total, const BorderoParameters& p) {
    return u'(' + Valor_Extenso(Arredonda_Valor(total.toPlainString()), p.singular, p.plural) + u')';
}

QDate borderoDate(const QString& text) {
    // An untouched mask, "  /  /    ", is "/  /" once trimmed, which is the text compared here. A
    // filled text must also be a calendar day: "31/02/2024" has the right shape and still throws.
    if (text.trimmed() == u"/  /" || text.trimmed().isEmpty()) return {};
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw vkd::ConversionError(QStringLiteral("'%1' não é uma data válida").arg(text.trimmed()));
    return d;
}

// Clears the query first, so a caller may pass one that was used before. The join to ESTFORNE is
// an inner one: an instalment whose D_FOR has no supplier row is left out.
void openBorderoInstalments(vkd::db::Query& q, const BorderoSelection& s) {
    q.clear();
    q.add(QStringLiteral("SELECT VKDDOCUM.*, F_NO FROM VKDDOCUM JOIN ESTFORNE ON F_CO = D_FOR"));
    q.add(QStringLiteral("WHERE D_EMP = :EMP"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str());
    if (s.numberMode) {
        // Number mode ignores the dates and the bank, and sets no condition on D_PAG, so
        // instalments already paid stay in the bordereau.
        q.add(QStringLiteral("AND D_BORDERO = :S AND D_CHE = :NUM"));
        q.bind(QStringLiteral("S"), QStringLiteral("S"));
        q.bind(QStringLiteral("NUM"), s.number.trimmed());
    } else {
        // Both ends of the period are included, so two equal dates select a single day.
        q.add(QStringLiteral("AND D_VEN >= :DAT1 AND D_VEN <= :DAT2 AND D_PAG IS NULL AND D_BAN = :BAN"));
        q.bind(QStringLiteral("DAT1"), s.from);
        q.bind(QStringLiteral("DAT2"), s.to);
        q.bind(QStringLiteral("BAN"), s.bank.trimmed());
    }
    q.add(s.byDueDate ? QStringLiteral("ORDER BY D_EMP, D_VEN, D_FOR") : QStringLiteral("ORDER BY D_EMP, F_NO, D_DOC"));
    q.open();
}

}  // namespace vkd::reports

using namespace vkd::reports;

namespace {

const QString kMoneyMask = QStringLiteral("#,##0.00");

struct Column {
    const char* field;
    const char* head;
    double x, width;
};
// The field name does several jobs: it names the detail element, gives the heading its "h_" name
// and, except for "valor" and "fornec", is the row column to print. Positions leave a gap of 1:
// D_DOC runs from 25 to 59 and the next column starts at 60.
const Column kColumns[] = {
    {"D_VEN", "VENCIMENTO", 0, 24},  {"D_DOC", "Nº TÍTULO", 25, 34}, {"valor", "VALOR", 60, 26},
    {"fornec", "FORNECEDOR", 87, 60}, {"D_FOR", "CÓDIGO", 148, 18},  {"D_CON", "CONTA", 167, 23},
};

// The signature fields that VELRA's bordereaux leave out.
const char* const kManagerAndCashier[] = {"linha_gerente", "visto_gerente", "linha_caixa", "visto_caixa"};

}  // namespace

// The dialog is kept by reference and read again at run time, so it must outlive the report.
Tqr_bordero::Tqr_bordero(const Tvkd_bordero& dialog) : Relat(QStringLiteral("Borderô de Documentos")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    Relat.font.pointSize = 9;

    Band& head = Relat.addBand(BandKind::PageHeader, 84, QStringLiteral("cabecalho"));
    for (const char* name : {"emissao", "dat1", "dat2", "banco", "ordem"})
        head.addLabel(QString::fromLatin1(name), {0, 0, 1, 1}, QString()).visible = false;
    head.addLabel(QStringLiteral("data_emissao"), {0, 2, 190, 5}, QString()).alignRight();
    head.addLabel(QStringLiteral("ao"), {0, 10, 20, 5}, QStringLiteral("AO"));
    head.addLabel(QStringLiteral("banco1"), {0, 15, 120, 5}, QString()).setBold();
    head.addLabel(QStringLiteral("banco2"), {0, 20, 120, 5}, QString());
    head.addLabel(QStringLiteral("banco3"), {0, 25, 120, 5}, QString());
    head.addLabel(QStringLiteral("banco4"), {0, 30, 120, 5}, QString());
    head.addLabel(QStringLiteral("bordero"), {125, 15, 65, 5}, QString()).alignRight().setBold();
    head.addLabel(QStringLiteral("senhor"), {0, 40, 60, 5}, QStringLiteral("Sr. Gerente,"));
    // Gives des1, des2 and des3 at heights 48, 54 and 60, clear of the column headings that start
    // at 74. RelatBeforePrint fills them by these names.
    for (int i = 0; i < 3; ++i)
        head.addLabel(QStringLiteral("des%1").arg(i + 1), {0, 48.0 + 6 * i, 190, 5}, QString()).setBold();
    for (const Column& c : kColumns) {
        head.addShape({c.x, 74, c.width, 8}, ShapeKind::Rectangle);
        head.addLabel(QStringLiteral("h_") + QString::fromLatin1(c.field), {c.x + 1, 75.5, c.width - 2, 5},
                      QString::fromUtf8(c.head))
            .setBold();
    }

    Band& d = Relat.addBand(BandKind::Detail, 5, QStringLiteral("detalhes"));
    // The net amount and the supplier name are plain labels because detalhesBeforePrint sets them;
    // the other columns are bound to the row.
    for (const Column& c : kColumns) {
        const QString field = QString::fromLatin1(c.field);
        const QRectF at{c.x + 1, 0.5, c.width - 2, 4};
        if (field == u"valor" || field == u"fornec")
            d.addLabel(field, at, QString());
        else if (field == u"D_VEN")
            d.addField(field, at, field, QStringLiteral("dd/mm/yyyy"));
        else
            d.addField(field, at, field);
    }
    Relat.element(QStringLiteral("valor")).alignRight();

    Band& r = Relat.addBand(BandKind::Summary, 70, QStringLiteral("resumo"));
    r.addShape({0, 1, 190, 0.5}, ShapeKind::HorizontalLine);
    r.addLabel(QStringLiteral("l_total"), {0, 3, 60, 5}, QStringLiteral("TOTAL DO BORDERÔ:")).setBold();
    r.addLabel(QStringLiteral("total"), {60, 3, 26, 5}, QString()).alignRight().setBold();
    r.addShape({0, 11, 190, 16}, ShapeKind::Rectangle);
    r.addLabel(QStringLiteral("l_extenso"), {2, 11.5, 30, 4}, QStringLiteral("Extenso")).setPointSize(7);
    r.addMemo(QStringLiteral("extenso"), {2, 16, 186, 10}, QString());
    r.addLabel(QStringLiteral("atenciosamente"), {0, 32, 60, 5}, QStringLiteral("Atenciosamente"));
    // The line and caption names must agree with kManagerAndCashier, through which
    // RelatBeforePrint hides the first two pairs.
    const struct {
        const char* line;
        const char* caption;
        const char* text;
        double x;
    } signatures[] = {{"linha_gerente", "visto_gerente", "Visto Gerente", 0},
                      {"linha_caixa", "visto_caixa", "Visto Caixa", 65},
                      {"linha_diretoria", "visto_diretoria", "Visto Diretoria", 130}};
    for (const auto& s : signatures) {
        r.addShape({s.x, 55, 60, 0.5}, ShapeKind::HorizontalLine, QString::fromLatin1(s.line));
        r.addLabel(QString::fromLatin1(s.caption), {s.x, 57, 60, 5}, QString::fromLatin1(s.text)).alignCenter();
    }

    // The handlers capture this, so the object must stay where it was built: a copy's handlers
    // would still call the original.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    r.beforePrint = [this](BandEvent& e) { resumoBeforePrint(e); };
}

// The name must be one of the labels that the constructor created.
QString Tqr_bordero::hidden(const char* name) const { return Relat.element(QString::fromLatin1(name)).text(); }

void Tqr_bordero::RelatBeforePrint(ReportEvent&) {
    parameters_ = readBorderoParameters(empresa_atual.str());
    for (int i = 0; i < 3; ++i) Relat.element(QStringLiteral("des%1").arg(i + 1)).setText(parameters_.wording[i]);
    // Reset here because the same object can run more than once; otherwise a second run would add
    // to the total of the first.
    total_ = Money();
    Relat.element(QStringLiteral("data_emissao"))
        .setText(borderoDateLine(companyCity(empresa_atual.str()).trimmed(), hidden("emissao")));
    const bool velra = nome_empresa.str().contains(QLatin1String("VELRA"));
    // Set in both directions on each run, so the fields come back when the current company
    // changes. The management signature is not in the list and stays visible.
    for (const char* name : kManagerAndCashier) Relat.element(QString::fromLatin1(name)).visible = !velra;

    BorderoSelection s;
    s.numberMode = parameters_.numberMode;
    // Both dates are converted whatever the mode, so an invalid text stops the run with an
    // exception before the query opens. An empty mask passes as a null date.
    s.from = borderoDate(hidden("dat1"));
    s.to = borderoDate(hidden("dat2"));
    s.bank = hidden("banco");
    s.number = dialog_.bordero->text();
    // Just the exact text "F" asks for supplier order; anything else, an empty label included,
    // sorts by due date.
    s.byDueDate = hidden("ordem") != u"F";
    vkd::db::Query q;
    openBorderoInstalments(q, s);
    Relat.setRows(documentRows(q));
    // Called last, so an invalid date, which throws above, never reaches the callback. The
    // callback is optional.
    if (selectionOpened) selectionOpened();
}

// Sums the same net value that it prints, so the summary agrees with the printed lines.
void Tqr_bordero::detalhesBeforePrint(BandEvent& e) {
    const Money net = e.money(QStringLiteral("NET"));
    e.band.find(QStringLiteral("valor"))->setMoney(net);
    e.band.find(QStringLiteral("fornec"))->setText(e.value(QStringLiteral("FORNEC")).toString());
    total_ += net;
}

// Figures and words come from the same total_, which is complete once the last detail line has
// been prepared.
void Tqr_bordero::resumoBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("total"))->setMoney(total_, kMoneyMask);
    e.band.find(QStringLiteral("extenso"))->setText(borderoWords(total_, parameters_));
}
