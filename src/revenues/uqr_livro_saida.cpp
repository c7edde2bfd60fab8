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

const double kFirstHeader = units(122);    // without the carried line
const double kCarriedHeader = units(138);  // with "TRANSPORTE"
constexpr double kCodeLine = 4;            // summary height per fiscal code

const char* const kAmountColumns[5] = {"TT_VLR", "TT_BASE", "TT_ICMS", "TT_ISEN", "TT_OUTR"};

struct Column {
    const char* name;
    double x, width;
};

// Left to right across the landscape sheet.
const Column kEspecie{"especie", 0, 18}, kSerie{"serie", 18, 16}, kNumeros{"numeros", 34, 34}, kDia{"dia", 68, 8},
    kMes{"mes", 76, 8}, kUf{"uf", 84, 10}, kValor{"valor", 94, 26}, kContabil{"cta", 120, 20},
    kFiscal{"cfop", 140, 12}, kBase{"base", 152, 24}, kAliq{"aliq", 176, 14}, kImposto{"icms", 190, 22},
    kIsentas{"isen", 212, 24}, kOutras{"outr", 236, 24}, kObs{"obs", 260, 17};
// The five amount columns in the order of the totals.
const Column* const kAmountAt[5] = {&kValor, &kBase, &kImposto, &kIsentas, &kOutras};

QRectF at(const Column& c, double y, double h = 4) { return {c.x + 0.5, y, c.width - 1, h}; }

QString amountOrBlank(Money m) { return m > Money() ? Formata_Valor(m, 0) : QStringLiteral(" "); }

void heading(Band& b, const QString& name, const QRectF& r, const char* text) {
    b.addLabel(name, r, QString::fromUtf8(text)).alignCenter().setPointSize(6.5);
}

}  // namespace

Tqr_livro_saida::Tqr_livro_saida() : Relat(texts::LivroTitulo) {
    Relat.page.orientation = Orientation::Landscape;
    Relat.printIfEmpty = true;

    Band& t = Relat.addBand(BandKind::PageHeader, kCarriedHeader, QStringLiteral("titulo"));
    t.addLabel(QStringLiteral("l_firma"), {0, 0, 14, 4.5}, QStringLiteral("FIRMA:")).setBold();
    t.addLabel(QStringLiteral("empresa"), {14, 0, 150, 4.5}, QString()).setBold();
    t.addLabel(QStringLiteral("l_folha"), {232, 0, 16, 4.5}, QStringLiteral("FOLHA:")).setBold();
    t.addLabel(QStringLiteral("pagina"), {248, 0, 29, 4.5}, QString()).setBold();
    t.addLabel(QStringLiteral("l_cnpj"), {0, 5, 14, 4.5}, QStringLiteral("CNPJ:")).setBold();
    t.addLabel(QStringLiteral("cnpj"), {14, 5, 60, 4.5}, QString()).setBold();
    t.addLabel(QStringLiteral("cabec"), {0, 10, 277, 6}, QString()).alignCenter().setBold().setPointSize(11);
    t.addLabel(QStringLiteral("l_periodo"), {0, 16.5, 20, 4.5}, QStringLiteral("PERÍODO:")).setBold();
    t.addLabel(QStringLiteral("comp1"), {20, 16.5, 22, 4.5}, QString()).setBold();
    t.addLabel(QStringLiteral("l_a"), {42, 16.5, 5, 4.5}, QStringLiteral("A")).setBold();
    t.addLabel(QStringLiteral("comp2"), {47, 16.5, 22, 4.5}, QString()).setBold();

    // Column headings in three rows, framed.
    const double y1 = 22, y2 = 25, y3 = 28.2;
    t.addShape({0, y1 - 0.5, 277, kFirstHeader - y1}, ShapeKind::Rectangle);
    heading(t, QStringLiteral("h_docfiscal"), {0, y1, kDia.x, 3}, "DOCUMENTO FISCAL");
    heading(t, QStringLiteral("h_especie"), at(kEspecie, y3), "ESPÉCIE");
    heading(t, QStringLiteral("h_serie"), at(kSerie, y2), "SÉRIE");
    heading(t, QStringLiteral("h_e"), at(kSerie, y2 + 2.2, 3), "E");
    heading(t, QStringLiteral("h_subserie"), at(kSerie, y3 + 1), "SUB-SÉRIE");
    heading(t, QStringLiteral("h_numeros"), at(kNumeros, y3), "NÚMEROS");
    t.addLabel(QStringLiteral("ano2"), {kDia.x, y1, kDia.width + kMes.width, 3}, QString()).alignCenter().setPointSize(6.5);
    heading(t, QStringLiteral("h_dia"), at(kDia, y3), "DIA");
    heading(t, QStringLiteral("h_mes"), at(kMes, y3), "MÊS");
    heading(t, QStringLiteral("h_uf"), at(kUf, y2), "UF");
    heading(t, QStringLiteral("h_destino"), at(kUf, y3), "DESTINO");
    heading(t, QStringLiteral("h_valor"), at(kValor, y2), "VALOR");
    heading(t, QStringLiteral("h_vcontabil"), at(kValor, y3), "CONTÁBIL");
    heading(t, QStringLiteral("h_codificacao"), {kContabil.x, y1, kContabil.width + kFiscal.width, 3}, "CODIFICAÇÃO");
    heading(t, QStringLiteral("h_contabil"), at(kContabil, y3), "CONTÁBIL");
    heading(t, QStringLiteral("h_fiscal"), at(kFiscal, y3), "FISCAL");
    heading(t, QStringLiteral("h_valores"), {kBase.x, y1, kObs.x - kBase.x, 3}, "VALORES FISCAIS");
    heading(t, QStringLiteral("h_com"), {kBase.x, y2 - 0.6, kIsentas.x - kBase.x - 20, 2.6}, "OPERAÇÕES COM CRÉDITO ");
    heading(t, QStringLiteral("h_com2"), {kIsentas.x - 22, y2 - 0.6, 22, 2.6}, "DO IMPOSTO");
    heading(t, QStringLiteral("h_sem"), {kIsentas.x, y2 - 0.6, kObs.x - kIsentas.x - 18, 2.6}, "OPERAÇÕES SEM CRÉDITO");
    heading(t, QStringLiteral("h_sem2"), {kObs.x - 18, y2 - 0.6, 18, 2.6}, "DO IMPOSTO");
    heading(t, QStringLiteral("h_base"), at(kBase, y3 - 1.4, 2.6), "BASE DE");
    heading(t, QStringLiteral("h_base2"), at(kBase, y3 + 1.2, 2.6), "CÁLCULO");
    heading(t, QStringLiteral("h_aliq"), at(kAliq, y3), "ALÍQUOTA");
    heading(t, QStringLiteral("h_imposto"), at(kImposto, y3 - 1.4, 2.6), "IMPOSTO");
    heading(t, QStringLiteral("h_imposto2"), at(kImposto, y3 + 1.2, 2.6), "DEBITADO");
    heading(t, QStringLiteral("h_isentas"), at(kIsentas, y3 - 1.4, 2.6), "ISENTAS OU");
    heading(t, QStringLiteral("h_isentas2"), at(kIsentas, y3 + 1.2, 2.6), "NÃO TRIBUTADAS");
    heading(t, QStringLiteral("h_outras"), at(kOutras, y3), "OUTRAS");
    heading(t, QStringLiteral("h_obs"), at(kObs, y2), "OBSERVAÇÕES");
    // The carried line, shown from the second page on.
    t.addLabel(QStringLiteral("transporte"), {0.5, kFirstHeader + 0.3, 40, 3.6}, QStringLiteral("TRANSPORTE")).setBold();
    for (int i = 0; i < 5; ++i)
        t.addLabel(QStringLiteral("t%1").arg(i + 1), at(*kAmountAt[i], kFirstHeader + 0.3, 3.6), QString())
            .alignRight()
            .setBold();

    Band& d = Relat.addBand(BandKind::Detail, 4.2, QStringLiteral("detalhes"));
    for (const Column* c : {&kEspecie, &kSerie, &kNumeros, &kDia, &kMes, &kUf, &kContabil, &kFiscal, &kObs})
        d.addLabel(QString::fromLatin1(c->name), at(*c, 0.2), QString()).alignCenter();
    for (const Column* c : {&kValor, &kBase, &kAliq, &kImposto, &kIsentas, &kOutras})
        d.addLabel(QString::fromLatin1(c->name), at(*c, 0.2), QString()).alignRight();

    Band& s = Relat.addBand(BandKind::Summary, kCodeLine, QStringLiteral("sumario"));
    s.addLabel(QStringLiteral("l_totais"), {0.5, 0.2, 80, 3.6}, QStringLiteral("TOTAIS POR CODIGO FISCAL:")).setBold();
    s.addMemo(QStringLiteral("mm0"), at(kFiscal, 0.2, kCodeLine), QString()).alignCenter();
    for (int i = 0; i < 5; ++i)
        s.addMemo(QStringLiteral("mm%1").arg(i + 1), at(*kAmountAt[i], 0.2, kCodeLine), QString()).alignRight();

    Band& r = Relat.addBand(BandKind::PageFooter, 6, QStringLiteral("resumo"));
    r.addShape({0, 0.3, 277, 5.4}, ShapeKind::Rectangle);
    r.addLabel(QStringLiteral("tt0"), {0.5, 1, 60, 4}, QString()).setBold();
    for (int i = 0; i < 5; ++i)
        r.addLabel(QStringLiteral("tt%1").arg(i + 1), at(*kAmountAt[i], 1), QString()).alignRight().setBold();

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    t.beforePrint = [this](BandEvent& e) { tituloBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
    s.beforePrint = [this](BandEvent& e) { sumarioBeforePrint(e); };
    r.beforePrint = [this](BandEvent& e) { resumoBeforePrint(e); };
}

Tqr_livro_saida::Amounts Tqr_livro_saida::currentValues(const BandEvent& e) {
    Amounts a{};
    if (!e.hasRow()) return a;
    for (int i = 0; i < 5; ++i) {
        const Money m = e.money(QString::fromLatin1(kAmountColumns[i]));
        a[i] = m > Money() ? vkd::revenues::truncatedToCents(m) : m;
    }
    return a;
}

void Tqr_livro_saida::RelatBeforePrint(ReportEvent&) {
    perCode_.assign(2, CodeTotal{});
    running_ = {};
    pg_ = pag;
    for (QString& c : carried_) c = Formata_Valor(Money(), 0);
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
    e.band.find(QStringLiteral("ano2"))->setText(dat1.mid(6, 4));
    e.band.find(QStringLiteral("comp1"))->setText(dat1);
    e.band.find(QStringLiteral("comp2"))->setText(dat2);
    const bool first = pg_ == pag;
    e.band.height = first ? kFirstHeader : kCarriedHeader;
    e.band.find(QStringLiteral("transporte"))->visible = !first;
    for (int i = 0; i < 5; ++i) {
        Element* t = e.band.find(QStringLiteral("t%1").arg(i + 1));
        t->visible = !first;
        t->setText(carried_[i]);
    }
    e.band.find(QStringLiteral("pagina"))->setText(QString::number(pg_));
    ++pg_;
}

void Tqr_livro_saida::detalhesBeforePrint(BandEvent& e) {
    const Amounts current = currentValues(e);
    const QString type = e.value(QStringLiteral("TT_TIP")).toString();
    const QString first = e.value(QStringLiteral("TT_INI")).toString();
    const QString range = first + QStringLiteral(" a ") + e.value(QStringLiteral("TT_FIM")).toString();
    QString species = type, series, numbers = range;
    if (type == texts::TipoBilhete) {
        species = QStringLiteral("BILHETE");
        series = QStringLiteral("UNICA");
    } else if (type == texts::TipoNota) {
        species = QStringLiteral("NF");
        series = QStringLiteral("UNICA");
        numbers = first;
    }
    e.band.find(QStringLiteral("especie"))->setText(species);
    e.band.find(QStringLiteral("serie"))->setText(series);
    e.band.find(QStringLiteral("numeros"))->setText(numbers);
    const QString day = e.value(QStringLiteral("TT_DAT")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    e.band.find(QStringLiteral("dia"))->setText(day.left(2));
    e.band.find(QStringLiteral("mes"))->setText(day.mid(3, 2));
    e.band.find(QStringLiteral("uf"))->setText(QStringLiteral("RJ"));
    e.band.find(QStringLiteral("valor"))->setText(Formata_Valor(e.money(QStringLiteral("TT_VLR")), 0));
    e.band.find(QStringLiteral("cta"))->setText(e.value(QStringLiteral("TT_CTA")).toString());
    const QString code = e.value(QStringLiteral("TT_CFOP")).toString();
    e.band.find(QStringLiteral("cfop"))->setText(code);
    e.band.find(QStringLiteral("base"))->setText(amountOrBlank(current[1]));
    e.band.find(QStringLiteral("aliq"))->setText(amountOrBlank(e.money(QStringLiteral("TT_ALIQ"))));
    e.band.find(QStringLiteral("icms"))->setText(amountOrBlank(current[2]));
    e.band.find(QStringLiteral("isen"))->setText(amountOrBlank(current[3]));
    e.band.find(QStringLiteral("outr"))->setText(amountOrBlank(current[4]));
    e.band.find(QStringLiteral("obs"))->setText(QString());

    for (int i = 0; i < 5; ++i)
        if (current[i] > Money()) running_[i] += current[i];
    auto row = std::find_if(perCode_.begin(), perCode_.end(),
                            [&](const CodeTotal& t) { return t.code == code || t.code.isEmpty(); });
    if (row == perCode_.end()) row = perCode_.insert(perCode_.end(), CodeTotal{});
    row->code = code;
    for (int i = 0; i < 5; ++i) row->amounts[i] += current[i];
}

void Tqr_livro_saida::sumarioBeforePrint(BandEvent& e) {
    std::stable_sort(perCode_.begin(), perCode_.end(),
                     [](const CodeTotal& a, const CodeTotal& b) { return a.code < b.code; });
    QStringList memo[6];
    for (const CodeTotal& t : perCode_) {
        if (t.code.isEmpty()) continue;
        memo[0] << t.code;
        for (int i = 0; i < 5; ++i) memo[i + 1] << Formata_Valor(t.amounts[i], 0);
    }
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
    if (e.movingBand() == Relat.band(BandKind::Detail)) {
        const Amounts current = currentValues(e);
        for (int i = 0; i < 5; ++i)
            if (current[i] > Money()) printed[i] -= current[i];
    }
    e.band.find(QStringLiteral("tt0"))->setText(e.movingBand() ? texts::ATransportar : texts::Total);
    for (int i = 0; i < 5; ++i) {
        carried_[i] = Formata_Valor(printed[i], 0);
        e.band.find(QStringLiteral("tt%1").arg(i + 1))->setText(carried_[i]);
    }
}
