#include "ReportFixtures.h"

#include "platform/report/Layout.h"
#include "platform/report/TextFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

using namespace vkd::report;
using namespace vkd::report::test;

namespace {

// A character Liberation Sans has no glyph for: shaped in a fallback type.
const QString kSnowman = QString(QChar(0x2603));

Box textBox(double widthMm, bool bold = false) {
    BoxLook look;
    look.family = kSansFamily;
    look.pointSize = 8;
    look.bold = bold;
    Box box(std::make_shared<const BoxLook>(look));
    box.rect = QRectF(0, 0, widthMm, 4);
    return box;
}

QFontMetricsF freshMetrics(const Box& box) {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(1200 / 25.4 * 1000 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return QFontMetricsF(boxFont(box, box.look().pointSize), &device);
}

double widthMm(const QString& text, const Box& box) { return freshMetrics(box).horizontalAdvance(text) / 1200 * 25.4; }

// Each line's starts measured one after the other by a type made for this
// call: the longest that fits, as the box must print it however often the
// same text was measured before.
QString measuredAnew(const QString& text, const Box& box) {
    const QFontMetricsF metrics = freshMetrics(box);
    const double room = box.rect.width() / 25.4 * 1200 + 1e-6;
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        qsizetype fits = 0;
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
        for (qsizetype end = characters.toNextBoundary(); end > 0; end = characters.toNextBoundary()) {
            if (metrics.horizontalAdvance(line.left(end)) > room) break;
            fits = end;
        }
        line = line.left(fits);
    }
    return lines.join(u'\n');
}

class TextFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }
};

}  // namespace

// Texts measured again and again, in the same type, another type and other
// widths, print as a type made anew cuts them: a width kept from before is
// never another text's, another look's or another box's.
TEST_F(TextFit, AKeptWidthCutsAsMeasuringAnew) {
    ASSERT_FALSE(QRawFont::fromFont(boxFont(textBox(10), 8)).supportsCharacter(kSnowman.at(0)));
    const QString supplier = QStringLiteral("DISTRIBUIDORA CENTENÁRIO");
    // Between the regular and the bold width: whole in one, cut in the other.
    const double between = (widthMm(supplier, textBox(1)) + widthMm(supplier, textBox(1, true))) / 2;
    struct Case {
        QString text;
        Box box;
        bool cut;
    };
    const Case cases[] = {
        {QStringLiteral("PEÇAS LTDA"), textBox(40), false},
        {QStringLiteral("COMPANHIA DISTRIBUIDORA DE ENERGIA ELÉTRICA"), textBox(30), true},
        {supplier, textBox(between), false},
        {supplier, textBox(between, true), true},
        {supplier, textBox(between / 2), true},
        {QStringLiteral("CAFÉ ") + kSnowman + QStringLiteral(" BAR"), textBox(40), false},
        {QStringLiteral("CAFÉ ") + kSnowman + kSnowman + kSnowman + kSnowman + QStringLiteral(" BAR DO PONTO FINAL"),
         textBox(14), true},
        {QStringLiteral("LINHA UM\nSEGUNDA LINHA BEM MAIS LONGA QUE A CAIXA"), textBox(20), true},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.box.rect.width()) + " mm" +
                         (c.box.look().bold ? " bold" : "") + (round ? ", measured before" : ""));
            const QString fitted = fitToWidth(c.text, c.box);
            EXPECT_EQ(fitted, measuredAnew(c.text, c.box));
            EXPECT_EQ(fitted != c.text, c.cut);
        }
}

// In a page the labels and fields of fixed width are cut as measured anew,
// the memo with the same text and type wraps whole.
TEST_F(TextFit, TheLayoutCutsLabelsAndFieldsNotMemos) {
    const QString remark = QStringLiteral("ENTREGA ") + kSnowman + QStringLiteral(" NA GARAGEM DA RODOVIÁRIA NOVA");
    Report r(QStringLiteral("Observações"));
    r.font.family = kSansFamily;
    r.font.pointSize = 8;
    r.page.leftMargin = r.page.topMargin = 0;
    Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    d.addField(QStringLiteral("campo"), {0, 0.5, 25, 4}, QStringLiteral("OBS"));
    d.addLabel(QStringLiteral("rotulo"), {30, 0.5, 25, 4}, remark);
    d.addMemo(QStringLiteral("memo"), {60, 0.5, 25, 4}, remark);
    r.setRows({row({{"OBS", remark}}), row({{"OBS", remark}})});
    const Document doc = layout(r, fixedClock());
    const QString cut = measuredAnew(remark, textBox(25));
    ASSERT_LT(cut.size(), remark.size());
    EXPECT_EQ(textsOf(doc, QStringLiteral("det"), QStringLiteral("campo")), QStringList({cut, cut}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("det"), QStringLiteral("rotulo")), QStringList({cut, cut}));
    EXPECT_EQ(textsOf(doc, QStringLiteral("det"), QStringLiteral("memo")), QStringList({remark, remark}));
}

// A column's text that comes back row after row is cut for the look its
// box has on that row: a width or type its before-print changes is
// measured, not taken from the row before.
TEST_F(TextFit, ARepeatedTextIsCutForEachRowsLook) {
    const QString name = QStringLiteral("DISTRIBUIDORA CENTENÁRIO");
    const double between = (widthMm(name, textBox(1)) + widthMm(name, textBox(1, true))) / 2;
    struct Look {
        double width;
        bool bold;
    };
    const Look looks[] = {{between, false}, {between, false}, {between, true}, {between, true},
                          {between / 2, true}, {between, false}, {40, false}};
    Report r(QStringLiteral("Fornecedores"));
    r.font.family = kSansFamily;
    r.font.pointSize = 8;
    r.page.leftMargin = r.page.topMargin = 0;
    Band& d = r.addBand(BandKind::Detail, 5, QStringLiteral("det"));
    Element& field = d.addField(QStringLiteral("campo"), {0, 0.5, between, 4}, QStringLiteral("NOME"));
    size_t at = 0;
    d.beforePrint = [&](BandEvent&) {
        field.rect.setWidth(looks[at].width);
        field.setBold(looks[at].bold);
        ++at;
    };
    std::vector<Row> rows(std::size(looks), row({{"NOME", name}}));
    r.setRows(rows);
    const Document doc = layout(r, fixedClock());
    const auto bands = doc.pages.at(0).bandsNamed(QStringLiteral("det"));
    ASSERT_EQ(bands.size(), std::size(looks));
    for (size_t i = 0; i < bands.size(); ++i) {
        SCOPED_TRACE(std::to_string(i));
        const QString cut = measuredAnew(name, textBox(looks[i].width, looks[i].bold));
        const Box* box = bands[i]->box(QStringLiteral("campo"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, cut);
        EXPECT_EQ(box->cut, cut != name);
    }
    EXPECT_EQ(bands[0]->box(QStringLiteral("campo"))->text, name);
    EXPECT_NE(bands[2]->box(QStringLiteral("campo"))->text, name);
}

// When the fonts change the kept measures go, the look last asked for with
// them: the same texts in the same looks then cut as measured anew.
TEST_F(TextFit, AFontChangeStartsTheMeasuresOver) {
    const QString name = QStringLiteral("COMPANHIA DISTRIBUIDORA DE ENERGIA ELÉTRICA");
    const Box looks[] = {textBox(30), textBox(30, true), textBox(45)};
    for (int round = 0; round < 3; ++round) {
        for (const Box& box : looks) {
            SCOPED_TRACE(std::to_string(box.rect.width()) + " mm" + (box.look().bold ? " bold" : "") + ", round " +
                         std::to_string(round));
            EXPECT_EQ(fitToWidth(name, box), measuredAnew(name, box));
        }
        emit qGuiApp->fontDatabaseChanged();
    }
}
