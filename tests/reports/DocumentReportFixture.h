/*
 * Seeds the master data the document report tests share and gives them two ways to read a report.
 * add() writes instalments; run() then lays the graphic report out in memory, where texts() and
 * heights() pick values out by band, while textReport() prints through the dialog and returns the
 * file's bytes. columns() and amount() build the lines a text file is compared with.
 * whilePreview() stands apart from the fixture and works on a preview window that a callback
 * opens.
 */
#pragma once

// The document reports on a small register: three suppliers (one of them the
// described supplier "F-0003"), two document types, two accounts (one of
// five characters), one registered bank, three users; each test adds its
// instalments.

#include "ListingFixture.h"

#include "platform/report/Layout.h"
#include "platform/report/PreviewWindow.h"
#include "schema/DemoRows.h"

#include <QComboBox>
#include <QTimer>

namespace vkd::reports::test {

inline Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// An aggregate whose defaults make a complete open instalment, so a test names only what matters
// to it. Designated initializers must follow the declaration order, so moving a field here breaks
// the calls that name it.
struct Instalment {
    QString supplier{}, document{};
    int part = 1;
    QString type = "01", account = "2101", bank = "001";
    // `paid` stays an invalid date unless given; add() derives D_STA from it, "1" with a date and
    // "0" without.
    QDate emitted{2024, 2, 1}, typed{2024, 2, 2}, due{2024, 3, 10}, paid{};
    const char* value = "100.00";
    const char* additions = "0";
    const char* discounts = "0";
    const char* advances = "0";
    QString description{};
    vkd::db::Value substitutedBy{};  // NULL unless given
    QString user = "ANA";
    QString cheque = "      ";
    vkd::db::Value bordereau{};  // D_BORDERO; NULL unless given
    QString company = "001";
};

class DocumentReportTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        mascara_fornecedor = ">c-9999;1; ";
        mascara_conta = "99999";
        for (auto [code, name] : {std::pair{"A-0001", "AUTO PECAS SUL"}, std::pair{"B-0002", "BRASIL COMBUSTIVEIS"},
                                  std::pair{"F-0003", "DIVERSOS"}})
            vkd::schema::insertRow(db(), "ESTFORNE", {{"F_CO", code}, {"F_NO", name}, {"F_CG", "12345678000195"}});
        vkd::schema::insertRow(db(), "VKDHISTO", {{"H_CO", "01"}, {"H_DE", "NOTA FISCAL"}});
        vkd::schema::insertRow(db(), "VKDHISTO", {{"H_CO", "02"}, {"H_DE", "BOLETO BANCARIO"}});
        vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", "2101"}, {"C_DE", "COMBUSTIVEL"}});
        // 21015 begins with the four characters of 2101, so a column cut to four shows both
        // accounts alike.
        vkd::schema::insertRow(db(), "VKDCONTA", {{"C_EM", "001"}, {"C_CO", "21015"}, {"C_DE", "PECAS E ACESSORIOS"}});
        vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", "001"}, {"B_CO", "001"}, {"B_DE", "BANCO DO BRASIL"}});
        // The codes are inserted out of alphabetical order and with differing rights, so that a
        // list of users shows both its sorting and its selection: BETO, with "0000", is the one
        // the dialog leaves out.
        for (auto [code, rights] : {std::pair{"CARLA", "0001"}, std::pair{"BETO", "0000"}, std::pair{"ANA", "1"}})
            vkd::schema::insertRow(db(), "USUARIOS", {{"U_COD", code}, {"U_NOM", code}, {"U_SI03", rights}});
    }

    void add(const Instalment& i) {
        vkd::schema::insertRow(db(), "VKDDOCUM",
                               {{"D_EMP", i.company},
                                {"D_FOR", i.supplier},
                                {"D_DOC", i.document},
                                {"D_PAR", i.part},
                                {"D_HIS", i.type},
                                {"D_CON", i.account},
                                {"D_BAN", i.bank},
                                {"D_EMI", i.emitted},
                                {"D_DIG", i.typed},
                                {"D_VEN", i.due},
                                {"D_PAG", i.paid},
                                {"D_VAL", money(i.value)},
                                {"D_JUR", money(i.additions)},
                                {"D_DSC", money(i.discounts)},
                                {"D_MUL", money(i.advances)},
                                {"D_DES", i.description},
                                {"D_SUB", i.substitutedBy},
                                {"D_USU", i.user},
                                {"D_CHE", i.cheque},
                                {"D_BORDERO", i.bordereau},
                                {"D_IND", "07"},
                                {"D_STA", i.paid.isValid() ? "1" : "0"}});
    }

    vkd::report::Document run(vkd::report::Report& report) const {
        vkd::report::LayoutOptions o;
        // A fixed print time keeps the printed date the same from run to run.
        o.printedAt = now;
        return vkd::report::layout(report, o);
    }
    // Gives one entry for each printed band of that name, in page order: a band printed three
    // times yields three entries, one that was not printed yields an empty list.
    static QStringList texts(const vkd::report::Document& doc, const char* band, const char* box) {
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band))) out << b->text(QString::fromLatin1(box));
        return out;
    }
    static std::vector<double> heights(const vkd::report::Document& doc, const char* band) {
        std::vector<double> out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band))) out.push_back(b->rect.height());
        return out;
    }

    // The text report a dialog writes through "&Imprimir".
    template <class Dialog>
    QByteArray textReport(Dialog& d, const char* extension = "006") {
        // Index 1 is the text file. The choice stays on the dialog after the call.
        d.tipo_imp->setCurrentIndex(1);
        d.ButtonClick(d.imprimir);
        return reportFile(extension);
    }

    // A line built column by column: `fields` put at their first column
    // (counted from 1) on a line of `width` blanks.
    static QString columns(int width, std::initializer_list<std::pair<int, QString>> fields) {
        QString line(width, u' ');
        // Replacing as many characters as the text has keeps the line's width: "SubTotal" at
        // column 8 overwrites indexes 7 to 14. A field that runs past the end would lengthen the
        // line, and a later field overwrites an earlier one it overlaps.
        for (const auto& [column, text] : fields) line.replace(column - 1, text.size(), text);
        return line;
    }
    static QString amount(const char* value, int width) {
        // "100.00" at width 14 gets eight blanks in front; a longer amount is not cut.
        return money(value).format(u"#,##0.00").rightJustified(width);
    }
};

// Runs `inside` on the preview window that `open` brings up (modal or not),
// then closes it. False when none came up.
inline bool whilePreview(const std::function<void()>& open,
                         const std::function<void(vkd::report::PreviewWindow&)>& inside) {
    bool seen = false;
    auto look = [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* preview = qobject_cast<vkd::report::PreviewWindow*>(w);
            if (!preview || !preview->isVisible() || seen) continue;
            // Set before `inside` runs, because `inside` may process events and let the timer call
            // this again; the flag also keeps the last look() from handling a second window.
            seen = true;
            inside(*preview);
            preview->close();
            return;
        }
    };
    // A modal preview keeps open() from returning, but its own event loop still fires timers, so
    // the poll can find the window, and closing it lets open() go on.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, look);
    poll.start();
    open();
    look();  // a preview that is not modal is up once `open` returns
    return seen;
}

}  // namespace vkd::reports::test
