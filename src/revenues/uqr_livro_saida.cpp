/*
 * Prints the output register book with totals carried from sheet to sheet and a closing summary
 * per fiscal code. RelatBeforePrint resets the counters and loads the rows; detalhesBeforePrint
 * prints a row and adds it to running_ and perCode_. At the foot of a sheet resumoBeforePrint
 * works out the totals and leaves them in carried_, which tituloBeforePrint shows at the top of
 * the following sheet. sumarioBeforePrint turns perCode_ into the last band. The caller sets
 * cabec, dat1, dat2 and pag before the report runs.
 */
#include "revenues/uqr_livro_saida.h"

#include "platform/db/Connection.h"
#include "revenues/DailySummary.h"
#include "revenues/RevenueTexts.h"
#include "revenues/SummaryRows.h"
#include "shell/Generic.h"

#include <algorithm>

using namespace vkd::report;
using vkd::Money;
namespace texts = vkd::revenues::texts;

namespace {

// The report designer's units, 96 to the inch.
constexpr double units(double n) { return n * 25.4 / 96.0; }

// 122 units come to about 32.3 and 138 to about 36.5, so the carried line gets a strip of roughly
// 4.2.
const double kFirstHeader = units(122);    // without the carried line
const double kCarriedHeader = units(138);  // with "TRANSPORTE"
constexpr double kCodeLine = 4;            // summary height per fiscal code

// This order is shared with kAmountAt and with the t, tt and mm elements: 0 value, 1 base, 2 tax,
// 3 exempt, 4 other. Changing one of them means changing them all.
const char* const kAmountColumns[5] = {"TT_VLR", "TT_BASE", "TT_ICMS", "TT_ISEN", "TT_OUTR"};

// Columns adjoin, each x being the previous x plus its width, from 0 to 257 + 20 = 277, the width
// of the frames.
struct Column {
    const char* name;
    double x, width;
};

// Left to right across the landscape sheet.
const Column kEspecie{"especie", 0, 18}, kSerie{"serie", 18, 16}, kNumeros{"numeros", 34, 30}, kDia{"dia", 64, 8},
    kMes{"mes", 72, 8}, kUf{"uf", 80, 12}, kValor{"valor", 92, 26}, kContabil{"cta", 118, 20},
    kFiscal{"cfop", 138, 12}, kBase{"base", 150, 24}, kAliq{"aliq", 174, 14}, kImposto{"icms", 188, 22},
    kIsentas{"isen", 210, 24}, kOutras{"outr", 234, 23}, kObs{"obs", 257, 20};
// The five amount columns in the order of the totals.
const Column* const kAmountAt[5] = {&kValor, &kBase, &kImposto, &kIsentas, &kOutras};

// Leaves 0.5 free on both sides, so kValor at 92 with width 26 prints from 92.5 to 117.5.
QRectF at(const Column& c, double y, double h = 4) { return {c.x + 0.5, y, c.width - 1, h}; }

// A figure above zero, else a blank.
void showPositive(Element* e, Money m) { e->setMoneyIf(m > Money(), m, QStringLiteral(" ")); }

// The text is decoded as UTF-8 because the headings contain accented letters.
void heading(Band& b, const QString& name, const QRectF& r, const char* text) {
    b.addLabel(name, r, QString::fromUtf8(text)).alignCenter().setPointSize(6);
}

}  // namespace

Tqr_livro_saida::Tqr_livro_saida() : Relat(texts::LivroTitulo) {
    Relat.page.orientation = Orientation::Landscape;
    // A period without rows still gives a sheet with its headings and totals.
    Relat.printIfEmpty = true;

    // Created at the taller height, with the carried line included; tituloBeforePrint shortens it
    // on the first sheet.
    Band& t = Relat.addBand(BandKind::PageHeader, kCarriedHeader, QStringLiteral("titulo"));
    t.addLabel(QStringLiteral("l_firma"), {0, 0, 14, 4.5}, QStringLiteral("FIRMA:")).setBold();
    t.addLabel(QStringLiteral("empresa"), {14, 0, 150, 4.5}, QString()).setBold();
    t.addLabel(QStringLiteral("l_folha"), {232, 0, 16, 4.5}, QStringLiteral("FOLHA:")).setBold();
    t.addLabel(QStringLiteral("pagina"), {248, 0, 29, 4.5}, QString()).setBold();
    t.addLabel(QStringLiteral("l_cnpj"), {0, 4.5, 14, 4.5}, QStringLiteral("CNPJ:")).setBold();
    t.addLabel(QStringLiteral("cnpj"), {14, 4.5, 60, 4.5}, QString()).setBold();
    t.addLabel(QStringLiteral("cabec"), {0, 8.5, 277, 5.5}, QString()).alignCenter().setBold().setPointSize(11);
    t.addLabel(QStringLiteral("l_periodo"), {0, 13.5, 20, 4.5}, QStringLiteral("PERÍODO:")).setBold();
    t.addLabel(QStringLiteral("comp1"), {20, 13.5, 22, 4.5}, QString()).setBold();
    t.addLabel(QStringLiteral("l_a"), {42, 13.5, 5, 4.5}, QStringLiteral("A")).setBold();
    t.addLabel(QStringLiteral("comp2"), {47, 13.5, 22, 4.5}, QString()).setBold();

    // Column headings in five rows, framed.
    constexpr double top = 18.3, row = 2.65;
    const double ra = top, rb = top + row, rc = top + 2 * row, rd = top + 3 * row, re = top + 4 * row;
    // Starts 0.4 above the headings and ends at about 31.9, just above the carried line, which
    // begins 0.3 below kFirstHeader.
    t.addShape({0, top - 0.4, 277, kFirstHeader - top}, ShapeKind::Rectangle);
    // Stretches a heading over neighbouring columns: from kBase to kImposto it runs from 150 to
    // 188 + 22 = 210.
    auto span = [](const Column& from, const Column& to, double y) {
        return QRectF(from.x, y, to.x + to.width - from.x, 2.65);
    };
    heading(t, QStringLiteral("h_docfiscal"), span(kEspecie, kNumeros, ra), "DOCUMENTO FISCAL");
    heading(t, QStringLiteral("h_especie"), at(kEspecie, re, row), "ESPÉCIE");
    heading(t, QStringLiteral("h_serie"), at(kSerie, rc, row), "SÉRIE");
    heading(t, QStringLiteral("h_e"), at(kSerie, rd, row), "E");
    heading(t, QStringLiteral("h_subserie"), at(kSerie, re, row), "SUB-SÉRIE");
    heading(t, QStringLiteral("h_numeros"), at(kNumeros, re, row), "NÚMEROS");
    t.addLabel(QStringLiteral("ano2"), span(kDia, kMes, ra), QString()).alignCenter().setPointSize(6);
    heading(t, QStringLiteral("h_dia"), at(kDia, re, row), "DIA");
    heading(t, QStringLiteral("h_mes"), at(kMes, re, row), "MÊS");
    heading(t, QStringLiteral("h_uf"), at(kUf, rd, row), "UF");
    heading(t, QStringLiteral("h_destino"), at(kUf, re, row), "DESTINO");
    heading(t, QStringLiteral("h_valor"), at(kValor, rd, row), "VALOR");
    heading(t, QStringLiteral("h_vcontabil"), at(kValor, re, row), "CONTÁBIL");
    heading(t, QStringLiteral("h_codificacao"), span(kContabil, kFiscal, ra), "CODIFICAÇÃO");
    heading(t, QStringLiteral("h_contabil"), at(kContabil, re, row), "CONTÁBIL");
    heading(t, QStringLiteral("h_fiscal"), at(kFiscal, re, row), "FISCAL");
    heading(t, QStringLiteral("h_valores"), span(kBase, kOutras, ra), "VALORES FISCAIS");
    heading(t, QStringLiteral("h_com"), span(kBase, kImposto, rb), "OPERAÇÕES COM CRÉDITO ");
    heading(t, QStringLiteral("h_com2"), span(kBase, kImposto, rc), "DO IMPOSTO");
    heading(t, QStringLiteral("h_sem"), span(kIsentas, kOutras, rb), "OPERAÇÕES SEM CRÉDITO");
    heading(t, QStringLiteral("h_sem2"), span(kIsentas, kOutras, rc), "DO IMPOSTO");
    heading(t, QStringLiteral("h_base"), at(kBase, rd, row), "BASE DE");
    heading(t, QStringLiteral("h_base2"), at(kBase, re, row), "CÁLCULO");
    heading(t, QStringLiteral("h_aliq"), at(kAliq, re, row), "ALÍQUOTA");
    heading(t, QStringLiteral("h_imposto"), at(kImposto, rd, row), "IMPOSTO");
    heading(t, QStringLiteral("h_imposto2"), at(kImposto, re, row), "DEBITADO");
    heading(t, QStringLiteral("h_isentas"), at(kIsentas, rd, row), "ISENTAS OU");
    heading(t, QStringLiteral("h_isentas2"), at(kIsentas, re, row), "NÃO TRIBUTADAS");
    heading(t, QStringLiteral("h_outras"), at(kOutras, re, row), "OUTRAS");
    heading(t, QStringLiteral("h_obs"), at(kObs, rd, row), "OBSERVAÇÕES");
    // The carried line, shown from the second page on.
    t.addLabel(QStringLiteral("transporte"), {0.5, kFirstHeader + 0.3, 40, 3.6}, QStringLiteral("TRANSPORTE")).setBold();
    for (int i = 0; i < 5; ++i)
        t.addLabel(QStringLiteral("t%1").arg(i + 1), at(*kAmountAt[i], kFirstHeader + 0.3, 3.6), QString())
            .alignRight()
            .setBold();

    Band& d = Relat.addBand(BandKind::Detail, 4.2, QStringLiteral("detalhes"));
    // Texts are centred here and figures aligned right below. The rate is among the figures but
    // not in kAmountAt, since it is not totalled.
    for (const Column* c : {&kEspecie, &kSerie, &kNumeros, &kDia, &kMes, &kUf, &kContabil, &kFiscal, &kObs})
        d.addLabel(QString::fromLatin1(c->name), at(*c, 0.2), QString()).alignCenter();
    for (const Column* c : {&kValor, &kBase, &kAliq, &kImposto, &kIsentas, &kOutras})
        d.addLabel(QString::fromLatin1(c->name), at(*c, 0.2), QString()).alignRight();

    Band& s = Relat.addBand(BandKind::Summary, kCodeLine, QStringLiteral("sumario"));
    s.addLabel(QStringLiteral("l_totais"), {0.5, 0.2, 80, 3.6}, QStringLiteral("TOTAIS POR CODIGO FISCAL:")).setBold();
    // One memo per column, with a line for each fiscal code. Text and height are set in
    // sumarioBeforePrint, once the details have shown which codes occur.
    s.addMemo(QStringLiteral("mm0"), at(kFiscal, 0.2, kCodeLine), QString()).alignCenter();
    for (int i = 0; i < 5; ++i)
        s.addMemo(QStringLiteral("mm%1").arg(i + 1), at(*kAmountAt[i], 0.2, kCodeLine), QString()).alignRight();

    Band& r = Relat.addBand(BandKind::PageFooter, 6, QStringLiteral("resumo"));
    r.addShape({0, 0.3, 277, 5.4}, ShapeKind::Rectangle);
    r.addLabel(QStringLiteral("tt0"), {0.5, 1, 60, 4}, QString()).setBold();
    for (int i = 0; i < 5; ++i)
        r.addLabel(QStringLiteral("tt%1").arg(i + 1), at(*kAmountAt[i], 1), QString()).alignRight().setBold();

    // The handlers keep this object's address, so it has to stay in place until the layout is
    // done.
    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    t.beforePrint = [this](BandEvent& e) { tituloBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    s.beforePrint = [this](BandEvent& e) { sumarioBeforePrint(e); };
    r.beforePrint = [this](BandEvent& e) { resumoBeforePrint(e); };
}

// Used both to add a row and to take it off again at a page break, so the two figures agree
// exactly. Without a current row it returns zeros.
Tqr_livro_saida::Amounts Tqr_livro_saida::currentValues(const BandEvent& e) {
    Amounts a{};
    if (!e.hasRow()) return a;
    for (int i = 0; i < 5; ++i) {
        const Money m = e.money(QString::fromLatin1(kAmountColumns[i]));
        // Amounts of zero or below pass through unchanged.
        a[i] = m > Money() ? vkd::revenues::truncatedToCents(m) : m;
    }
    return a;
}

void Tqr_livro_saida::RelatBeforePrint(ReportEvent&) {
    // Starts with two blank slots, which detalhesBeforePrint fills before it adds new ones.
    // Together with the resets below this lets the same object be laid out again without old
    // totals.
    perCode_.assign(2, CodeTotal{});
    running_ = {};
    pg_ = pag;
    for (Money& c : carried_) c = Money();
    Relat.element(QStringLiteral("tt0")).setText(texts::ATransportar);
    for (int i = 0; i < 6; ++i) Relat.element(QStringLiteral("mm%1").arg(i)).setText(QString());
    Relat.element(QStringLiteral("empresa")).setText(nome_empresa.str());
    Relat.element(QStringLiteral("cabec")).setText(cabec);
    const QString company = empresa_atual.str();
    vkd::db::Connection& db = vkd::db::mainConnection();
    Relat.element(QStringLiteral("cnpj")).setText(vkd::revenues::bookCnpj(db, company));
    const QString mask = QStringLiteral("dd/MM/yyyy");
    Relat.setRows(vkd::revenues::summaryRows(db, company, QDate::fromString(dat1, mask), QDate::fromString(dat2, mask)));
}

void Tqr_livro_saida::tituloBeforePrint(BandEvent& e) {
    // The year from the start date's text: "01/03/2024" gives "2024".
    e.band.find(QStringLiteral("ano2"))->setText(dat1.mid(6, 4));
    e.band.find(QStringLiteral("comp1"))->setText(dat1);
    e.band.find(QStringLiteral("comp2"))->setText(dat2);
    // pg_ goes up once per header, so it equals pag on the first sheet alone. With pag 5 the first
    // sheet shows 5 and no carried line, the next shows 6 with one.
    const bool first = pg_ == pag;
    e.band.height = first ? kFirstHeader : kCarriedHeader;
    e.band.find(QStringLiteral("transporte"))->visible = !first;
    for (int i = 0; i < 5; ++i) {
        Element* t = e.band.find(QStringLiteral("t%1").arg(i + 1));
        t->visible = !first;
        // Filled by the footer of the sheet before; the page's own details have not been added
        // yet.
        t->setMoney(carried_[i]);
    }
    e.band.find(QStringLiteral("pagina"))->setText(QString::number(pg_));
    ++pg_;
}

void Tqr_livro_saida::detalhesBeforePrint(BandEvent& e) {
    const Amounts current = currentValues(e);
    const QString type = e.value(QStringLiteral("TT_TIP")).toString();
    const QString first = e.value(QStringLiteral("TT_INI")).toString();
    const QString range = first + QStringLiteral(" a ") + e.value(QStringLiteral("TT_FIM")).toString();
    // A type other than the two below is printed as it is stored, with a blank series and the full
    // number range.
    QString species = type, series, numbers = range;
    if (type == texts::TipoBilhete) {
        species = QStringLiteral("BILHETE");
        series = QStringLiteral("UNICA");
    } else if (type == texts::TipoNota) {
        species = QStringLiteral("NF");
        series = QStringLiteral("UNICA");
        // A note shows its first number alone, without the "a" range.
        numbers = first;
    }
    e.band.find(QStringLiteral("especie"))->setText(species);
    e.band.find(QStringLiteral("serie"))->setText(series);
    e.band.find(QStringLiteral("numeros"))->setText(numbers);
    const QString day = e.value(QStringLiteral("TT_DAT")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // Cut from the formatted date so the leading zeros stay: "07/03/2024" gives "07" and "03".
    e.band.find(QStringLiteral("dia"))->setText(day.left(2));
    e.band.find(QStringLiteral("mes"))->setText(day.mid(3, 2));
    e.band.find(QStringLiteral("uf"))->setText(QStringLiteral("RJ"));
    e.band.find(QStringLiteral("valor"))->setMoney(e.money(QStringLiteral("TT_VLR")));
    e.band.find(QStringLiteral("cta"))->setText(e.value(QStringLiteral("TT_CTA")).toString());
    const QString code = e.value(QStringLiteral("TT_CFOP")).toString();
    e.band.find(QStringLiteral("cfop"))->setText(code);
    showPositive(e.band.find(QStringLiteral("base")), current[1]);
    showPositive(e.band.find(QStringLiteral("aliq")), e.money(QStringLiteral("TT_ALIQ")));
    showPositive(e.band.find(QStringLiteral("icms")), current[2]);
    showPositive(e.band.find(QStringLiteral("isen")), current[3]);
    showPositive(e.band.find(QStringLiteral("outr")), current[4]);
    e.band.find(QStringLiteral("obs"))->setText(QString());

    // Only amounts above zero count towards the running totals; resumoBeforePrint has to subtract
    // by the same test.
    for (int i = 0; i < 5; ++i)
        if (current[i] > Money()) running_[i] += current[i];
    // Takes the slot already used for this code, or else the first blank one. Codes A, B, A use
    // slots 0, 1 and 0 again; a third code C finds neither and gets a new slot.
    auto row = std::find_if(perCode_.begin(), perCode_.end(),
                            [&](const CodeTotal& t) { return t.code == code || t.code.isEmpty(); });
    // The position returned by insert is kept because end() itself cannot be written to.
    if (row == perCode_.end()) row = perCode_.insert(perCode_.end(), CodeTotal{});
    row->code = code;
    for (int i = 0; i < 5; ++i) row->amounts[i] += current[i];
}

void Tqr_livro_saida::sumarioBeforePrint(BandEvent& e) {
    // Slots are in order of first appearance until now; sorting is left to the end, when no more
    // rows are added. The comparison is by text.
    std::stable_sort(perCode_.begin(), perCode_.end(),
                     [](const CodeTotal& a, const CodeTotal& b) { return a.code < b.code; });
    QStringList memo[6];
    for (const CodeTotal& t : perCode_) {
        // Skips slots that were never used, as happens with fewer than two codes.
        if (t.code.isEmpty()) continue;
        memo[0] << t.code;
        // The six lists grow together, so line n of each memo belongs to the same code.
        for (int i = 0; i < 5; ++i) memo[i + 1] << Formata_Valor(t.amounts[i], 0);
    }
    // Three codes need 3 x 4 = 12; without a code the height is 0. Memos and band take the same
    // height so that no line is cut off.
    const double height = kCodeLine * double(memo[0].size());
    for (int i = 0; i < 6; ++i) {
        Element* m = e.band.find(QStringLiteral("mm%1").arg(i));
        m->setText(memo[i].join(QLatin1Char('\n')));
        m->rect.setHeight(height);
    }
    e.band.height = height;
}

void Tqr_livro_saida::resumoBeforePrint(BandEvent& e) {
    // At a page break the band that waits for the next sheet names what is
    // not on this one: a detail's row, or nothing when the summary moves.
    Amounts printed = running_;
    // The waiting row is already in running_, yet it prints on the next sheet. If running_ is 500
    // and that row is 80, this sheet must show 420.
    if (e.movingBand() == Relat.band(BandKind::Detail)) {
        const Amounts current = currentValues(e);
        // Taken off the copy only: running_ keeps the row, which is not added a second time when
        // it prints on the next sheet.
        for (int i = 0; i < 5; ++i)
            if (current[i] > Money()) printed[i] -= current[i];
    }
    // No waiting band means this is the last sheet, so the line is a final total and not an amount
    // to carry.
    e.band.find(QStringLiteral("tt0"))->setText(e.movingBand() ? texts::ATransportar : texts::Total);
    for (int i = 0; i < 5; ++i) {
        // Keeps the printed figure for the next header, so "TRANSPORTE" repeats exactly what this
        // footer shows.
        carried_[i] = printed[i];
        e.band.find(QStringLiteral("tt%1").arg(i + 1))->setMoney(carried_[i]);
    }
}
