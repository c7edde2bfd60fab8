/*
 * Produces the one-page term of a register book in two steps. buildTermPage lays out the fixed
 * wording and empty named labels; fillTermLabels then finds those labels by name and writes the
 * values into them, so the page must be built first. The opening and the closing term share both
 * steps and differ in the TermWording passed in. The names a1 to a17 and livros tie the two
 * functions together: one renamed in a single place is no longer matched in the other.
 */
#include "revenues/BookTerm.h"

#include "shell/Generic.h"

using namespace vkd::report;

namespace vkd::revenues {

// The members are set by position: title, heading, serves, spreadLine. The runs of spaces in the
// last one stretch the line to the text width, so they must not be collapsed.
const TermWording kOpeningTerm{
    QStringLiteral("Termo de Abertura"), QStringLiteral("TERMO  DE  ABERTURA"), QStringLiteral("e que servirá de"),
    QStringLiteral("Nacional   do   Registro   do   Comércio,    que   autoriza   a   escrituração   mercantil   pelo"
                   "   Sistema    de")};
const TermWording kClosingTerm{
    QStringLiteral("Termo de Encerramento"), QStringLiteral("TERMO  DE  ENCERRAMENTO"), QStringLiteral("e que serviu de"),
    QStringLiteral("Nacional   do   Registro   do   Comércio,   que   autoriza   a   escrituração   mercantil   pelo"
                   "   Sistema   de")};

namespace {

constexpr double kWidth = 190;  // the portrait body
constexpr double kLine = 7;      // between the lines of a paragraph
constexpr double kText = 5;      // a line's height

// One line of running text: fixed words and the labels between them, left
// to right from `x`, each as wide as given.
struct Piece {
    const char* name;  // null: fixed text
    QString text;
    double width;
};

// Nothing is measured: each piece starts where the given width of the one before ends. In the
// term's first line a2 starts at 15 + 32 = 47 and the next words at 61. The widths there add up to
// 167, so the line ends at 182, inside the 190 of the body.
void line(Band& b, double y, std::initializer_list<Piece> pieces, double x = 15) {
    // Numbers the fixed texts of one line to keep their names apart: at y = 60 they are txt_600_0,
    // txt_600_1 and so on. Two calls with the same y would repeat names.
    int fixed = 0;
    for (const Piece& p : pieces) {
        const QRectF r{x, y, p.width, kText};
        if (p.name)
            b.addLabel(QString::fromLatin1(p.name), r, QString()).setBold();
        else
            b.addLabel(QStringLiteral("txt_%1_%2").arg(int(y * 10)).arg(fixed++), r, p.text);
        x += p.width;
    }
}

// The wording holds letters outside ASCII, such as º, hence UTF-8 here; a null name marks the
// piece as fixed text for line().
Piece text(const char* t, double width) { return {nullptr, QString::fromUtf8(t), width}; }
Piece text(const QString& t, double width) { return {nullptr, t, width}; }
Piece label(const char* name, double width) { return {name, QString(), width}; }

}  // namespace

void buildTermPage(Report& report, const TermWording& w) {
    report.title = w.title;
    report.page.orientation = Orientation::Portrait;
    // The page is a title band with labels and no detail rows, so it has to print for an empty
    // report too.
    report.printIfEmpty = true;
    report.font = {kSansFamily, 10};
    Band& b = report.addBand(BandKind::Title, 250, QStringLiteral("titulo"));

    b.addLabel(QStringLiteral("heading"), {0, 20, kWidth, 9}, w.heading).alignCenter().setBold().setPointSize(16);
    b.addLabel(QStringLiteral("a1"), {0, 40, kWidth, 6}, QString()).alignCenter().setBold().setPointSize(12);

    double y = 60;
    line(b, y, {text("Contem este livro", 32), label("a2", 14), text("folhas, numeradas seguidamente do Nº", 64),
                label("a3", 8), text("a", 5), label("a4", 14), text(w.serves, 30)});
    y += kLine;
    line(b, y, {label("livros", 80), label("a5", 20)});
    y += kLine;
    line(b, y, {text("da empresa", 22)});
    // Placed apart from line() because it is right-aligned: it starts where the words before it
    // end, 15 + 22 = 37, and runs to 180. a7 below does the same from 45.
    b.addLabel(QStringLiteral("a6"), {37, y, 143, kText}, QString()).alignRight().setBold();
    y += kLine;
    line(b, y, {text("estabelecida na ", 30)});
    b.addLabel(QStringLiteral("a7"), {45, y, 135, kText}, QString()).alignRight().setBold();
    y += kLine;
    line(b, y, {text("registrada sob o Nº", 36), label("a8", 40), text("em", 7), label("a9", 24),
                text("na JUNTA COMERCIAL DO", 48)});
    y += kLine;
    line(b, y, {text("ESTADO DO RIO DE JANEIRO,  CNPJ:", 64), label("a10", 50)});

    y += 2 * kLine;
    line(b, y, {text("Declaramos, sob pena de responsabilidade que foram escrituradas as", 175)});
    y += kLine;
    line(b, y, {text("folhas Nº", 18), label("a11", 8), text("a", 5), label("a12", 14),
                text("de acordo com a Portaria Nº 14 de 13/12/1972, baixada pelo Diretor", 130)});
    y += kLine;
    b.addLabel(QStringLiteral("spread"), {15, y, 175, kText}, w.spreadLine);
    y += kLine;
    line(b, y, {text("Processamento por Computador.", 80)});

    y += 3 * kLine;
    b.addLabel(QStringLiteral("a13"), {0, y, kWidth, kText}, QString()).alignCenter();

    // By now y is 193. The signatures take two columns, 10 to 90 and 100 to 180, with two labels
    // under each rule at 195 and 202, well within the band's 250.
    y += 6 * kLine;
    b.addShape({10, y, 80, 1}, ShapeKind::HorizontalLine);
    b.addShape({100, y, 80, 1}, ShapeKind::HorizontalLine);
    b.addLabel(QStringLiteral("a14"), {10, y + 2, 80, kText}, QString()).alignCenter().setBold();
    b.addLabel(QStringLiteral("a15"), {10, y + 2 + kLine, 80, kText}, QString()).alignCenter().setBold();
    b.addLabel(QStringLiteral("a16"), {100, y + 2, 80, kText}, QString()).alignCenter().setBold();
    b.addLabel(QStringLiteral("a17"), {100, y + 2 + kLine, 80, kText}, QString()).alignCenter().setBold();
}

// Nome_Mes is given the month as two digits, "03" for March; the day keeps its leading zero as
// well.
QString placeAndDate(const QString& city, const QDate& day) {
    return city + QStringLiteral(", ") + day.toString(QStringLiteral("dd")) + QStringLiteral(" de ") +
           Nome_Mes(day.toString(QStringLiteral("MM"))) + QStringLiteral(" de ") + day.toString(QStringLiteral("yyyy"));
}

// The sheet count fills three labels because the sheets run from 1: with 50 typed, the page speaks
// of 50 sheets, numbered 1 to 50, and of entries on sheets 1 to 50. Each name set here must exist
// in the report.
void fillTermLabels(Report& report, const TermValues& v) {
    auto set = [&](const char* name, const QString& text) { report.element(QString::fromLatin1(name)).setText(text); };
    set("livros", QStringLiteral("de  LIVRO  DE  REGISTRO  DE  SAÍDA  Nº"));
    set("a1", QStringLiteral("LIVRO NÚMERO ") + v.book);
    set("a2", v.sheets);
    set("a4", v.sheets);
    set("a12", v.sheets);
    set("a3", QStringLiteral("1"));
    set("a11", QStringLiteral("1"));
    set("a5", v.book);
    set("a6", v.company.name);
    set("a7", v.company.address);
    set("a8", v.company.registration);
    set("a9", v.company.registeredOn);
    set("a10", v.company.cnpj);
    set("a13", placeAndDate(v.company.city, v.issued));
    set("a14", v.company.accountant);
    set("a15", QStringLiteral("CRC: ") + v.company.accountantCrc);
    set("a16", v.company.responsible);
    set("a17", QStringLiteral("CPF: ") + v.company.responsibleCpf);
}

}  // namespace vkd::revenues
