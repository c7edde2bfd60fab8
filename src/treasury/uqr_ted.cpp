/*
 * Lays out a fixed one-page bank letter once and then writes each transfer's data into it. The
 * constructor places every element by name down the page, leaving the variable ones empty, and
 * fill() later finds those elements by the same names and sets their text, picture or amount. The
 * names are therefore the contract between the two: a rename on one side must be made on the
 * other.
 */
#include "treasury/uqr_ted.h"

#include "shell/Generic.h"

#include <algorithm>

using namespace vkd::report;

namespace {

constexpr double kWidth = 215.9 - 40;  // Letter less both margins
constexpr double kLine = 6;
constexpr double kText = 5;

}  // namespace

Tqr_ted::Tqr_ted() : Relat(QStringLiteral("TED")) {
    Relat.page = {Paper::Letter, Orientation::Portrait, 20, 10, 20, 10};
    Relat.font = {kSansFamily, 11};
    // The letter is a title band with no data rows behind it, so it must print with nothing to
    // list.
    Relat.printIfEmpty = true;
    Band& b = Relat.addBand(BandKind::Title, 255, QStringLiteral("titulo"));

    b.addImage(QStringLiteral("logomarca"), {kWidth / 2 - 30, 0, 60, 25}, QImage());
    b.addLabel(QStringLiteral("local_data"), {0, 35, kWidth, kText}, QString()).alignRight();

    // y runs down the band, and each step moves all that follows. It ends at 248 for the signature
    // line, so the name under it spans 250 to 255, exactly the band's height of 255; added space
    // must be matched there.
    double y = 50;
    b.addLabel(QStringLiteral("ao"), {0, y, 20, kText}, QStringLiteral("AO"));
    y += kLine + 1;
    for (const char* name : {"s1", "s2", "s3", "s4", "s5"}) {
        b.addLabel(QString::fromLatin1(name), {0, y, kWidth, kText}, QString());
        y += kLine;
    }
    y += kLine;
    b.addLabel(QStringLiteral("ac"), {0, y, 12, kText}, QStringLiteral("A/C:"));
    b.addLabel(QStringLiteral("gerente"), {12, y, 90, kText}, QStringLiteral("Gerente Pessoa Jurídica"));

    y += 3 * kLine;
    Element& heading = b.addLabel(QStringLiteral("titulo_ted"), {0, y, kWidth, 8}, QStringLiteral("DESCRIMINAÇÃO  DO  TED"))
                           .alignCenter()
                           .setBold()
                           .setPointSize(14);
    heading.font.underline = true;

    y += 3 * kLine;
    b.addLabel(QStringLiteral("solicitamos"), {0, y, 100, kText},
               QStringLiteral("Solicitamos  efetuarem  TED  no  valor  de  R$"));
    b.addLabel(QStringLiteral("v1"), {100, y, 40, kText}, QString()).alignRight().setBold();
    y += kLine + 1;
    // Three text lines high (15), since the amount in words may wrap; the next step down skips the
    // whole block.
    b.addMemo(QStringLiteral("v2"), {0, y, kWidth, 3 * kText}, QString());
    y += 3 * kText + 1;
    b.addLabel(QStringLiteral("para_conta"), {0, y, kWidth, kText}, QStringLiteral("para a conta abaixo descriminada."));

    y += 2 * kLine;
    for (const char* name : {"d1", "d2", "d3", "d4", "d5"}) {
        b.addLabel(QString::fromLatin1(name), {0, y, kWidth, kText}, QString());
        y += kLine;
    }

    y += 3 * kLine;
    b.addLabel(QStringLiteral("atenciosamente"), {0, y, 60, kText}, QStringLiteral("Atenciosamente,")).setBold();
    y += 6 * kLine;
    b.addShape({kWidth / 2 - 50, y, 100, 1}, ShapeKind::HorizontalLine, QStringLiteral("assinatura"));
    b.addLabel(QStringLiteral("nome2"), {0, y + 2, kWidth, kText}, QString()).alignCenter();
}

QString tedPlaceAndDate(const QString& city, const QDate& day) {
    // Without a date the text stops after the comma, as in "Recife, ", leaving room to write one
    // in by hand.
    if (!day.isValid()) return city + QStringLiteral(", ");
    return city + QStringLiteral(", ") + day.toString(QStringLiteral("dd")) + QStringLiteral(" de ") +
           Nome_Mes(day.toString(QStringLiteral("MM"))) + QStringLiteral(" de ") + day.toString(QStringLiteral("yyyy"));
}

void Tqr_ted::fill(const TedLetter& l, int copies) {
    auto set = [this](const char* name, const QString& text) { Relat.element(QString::fromLatin1(name)).setText(text); };
    Relat.element(QStringLiteral("logomarca")).image = l.logo;
    set("local_data", tedPlaceAndDate(l.city.trimmed(), l.issued));
    // Fills the five lines of one side, prefix plus 1 to 5: "d" with i = 2 gives "d3", the CNPJ
    // line. The captions stay even when the agency or account is empty.
    const auto side = [&set](const char* prefix, const TedLetter::Side& s) {
        const QString p = QString::fromLatin1(prefix);
        const QString lines[] = {s.bankName.trimmed(), QStringLiteral("AGÊNCIA:  ") + s.agency.trimmed(),
                                 QStringLiteral("CONTA CORRENTE:  ") + s.account.trimmed(),
                                 QStringLiteral("CNPJ Nº ") + s.cnpj, s.holder.trimmed()};
        for (int i = 0; i < 5; ++i) set(QString(p + QString::number(i + 1)).toLatin1().constData(), lines[i]);
    };
    side("s", l.from);
    side("d", l.to);
    Relat.element(QStringLiteral("v1")).setMoney(l.value);
    set("v2", l.words);
    set("nome2", l.companyName.trimmed());
    // Zero or a negative count still prints one copy.
    Relat.copies = std::max(copies, 1);
}
