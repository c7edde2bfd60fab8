/*
 * Lists documents beside the instalments they substituted, with as many of these inside one row as
 * the document has. RelatBeforePrint loads all substituted instalments of the current company and
 * then sets the documents as rows. For each row the detail handler looks up the matching
 * instalments, writes them as parallel lines in three memos, and resizes memos, frames and band to
 * fit.
 */
#include "reports/uqr_substituidos.h"

#include "platform/db/Query.h"
#include "reports/ListingPage.h"
#include "reports/u_doc_substituidos.h"
#include "shell/Generic.h"

using namespace vkd::report;
using namespace vkd::reports;

namespace {

const std::vector<ListingColumn> kColumns = {
    {QStringLiteral("D_FOR"), QStringLiteral("COD"), 0, 10},
    {QStringLiteral("fornec"), QStringLiteral("DESCRIÇÃO"), 11, 50},
    {QStringLiteral("D_DOC"), QStringLiteral("Nº"), 62, 20},
    {QStringLiteral("D_PAR"), QStringLiteral("P"), 83, 5},
    {QStringLiteral("D_VEN"), QStringLiteral("VENCIM"), 89, 15},
    {QStringLiteral("D_PAG"), QStringLiteral("PAGTO"), 105, 15},
    {QStringLiteral("D_VAL"), QStringLiteral("VALOR"), 121, 17},
    {QStringLiteral("sb1"), QStringLiteral("DOC"), 141, 23},
    {QStringLiteral("sb2"), QStringLiteral("P"), 165, 6},
    {QStringLiteral("sb3"), QStringLiteral("VALOR"), 172, 18},
};

// The column frames sh1 to sh5: supplier, document, dates, value, substitution.
const double kFrames[][2] = {{0, 62}, {62, 27}, {89, 32}, {121, 19}, {140, 50}};

}  // namespace

// Height in design units for n substituted instalments. None and one share the basic height; from
// two on it grows by kMemoLine for each, plus 4.
double Tqr_substituidos::bandHeight(int n) { return n < 2 ? kBandHeight : kMemoLine * n + 4; }

Tqr_substituidos::Tqr_substituidos(const Tvkd_doc_substituidos& dialog)
    : Relat(QStringLiteral("Documentos x Substituidos")), dialog_(dialog) {
    Relat.printIfEmpty = true;
    Relat.font.pointSize = 7;
    Band& head = addListingHeader(Relat, QStringLiteral("Documentos x Substituidos"), kColumns, 21);
    struct Over {
        const char* name;
        const char* caption;
        double x, width;
    } const over[] = {{"g_fornecedor", "FORNECEDOR", 0, 61},
                      {"g_documento", "DOCUMENTO", 62, 26},
                      {"g_datas", "DATAS", 89, 31},
                      {"g_substituicao", "SUBSTITUIÇÃO", 140, 50}};
    // The wider captions stand above the column heads they cover. They go through fromUtf8 because
    // "SUBSTITUIÇÃO" has letters beyond ASCII, which fromLatin1 would garble.
    for (const Over& o : over)
        head.addLabel(QString::fromLatin1(o.name), {o.x, 16, o.width, 4}, QString::fromUtf8(o.caption))
            .alignCenter()
            .setBold();
    for (const char* name : {"h_D_VAL", "h_sb3"}) Relat.element(QString::fromLatin1(name)).alignRight();

    Band& d = Relat.addBand(BandKind::Detail, designUnits(kBandHeight), QStringLiteral("detalhes"));
    // Names the frames sh1 to sh5 in the order of kFrames. The detail handler finds them by these
    // names and counts to 5, so another frame means changing that loop as well.
    int frame = 1;
    for (const auto& f : kFrames)
        d.addShape({f[0], 0, f[1], designUnits(kBandHeight)}, ShapeKind::LeftAndRight,
                   QStringLiteral("sh%1").arg(frame++));
    for (const ListingColumn& c : kColumns) {
        // Leaves 1 free on each side so the text keeps clear of the frames: the description, at 11
        // and 50 wide, gets a box at 12 that is 48 wide.
        const QRectF at{c.x + 1, 0.3, c.width - 2, designUnits(13)};
        // The description and the sb columns are not bound to a field because the detail handler
        // writes them. The sb ones are memos since they may hold several lines.
        if (c.field == u"fornec")
            d.addLabel(c.field, at, QString());
        else if (c.field.startsWith(QStringLiteral("sb")))
            d.addMemo(c.field, at, QString());
        else if (c.field == u"D_VEN" || c.field == u"D_PAG")
            d.addField(c.field, at, c.field, QStringLiteral("dd/mm/yyyy"));
        else if (c.field == u"D_VAL")
            d.addField(c.field, at, c.field, QStringLiteral("#,##0.00")).alignRight();
        else
            d.addField(c.field, at, c.field);
    }
    for (const char* name : {"sb2", "sb3"}) Relat.element(QString::fromLatin1(name)).alignRight();

    Relat.beforePrint = [this](ReportEvent& e) { RelatBeforePrint(e); };
    d.beforePrint = [this](BandEvent& e) { detalhesBeforePrint(e); };
}

void Tqr_substituidos::RelatBeforePrint(ReportEvent&) {
    fillListingHeader(Relat);
    // The substituted instalments are read once for the run, not once per
    // band.
    substituted_.read(empresa_atual.str());
    vkd::db::Query q;
    openDocuments(q, dialog_.selection());
    Relat.setRows(documentRows(q));
}

// Runs for every document and sets all texts and heights each time, so a short row after a tall
// one shrinks back.
void Tqr_substituidos::detalhesBeforePrint(BandEvent& e) {
    e.band.find(QStringLiteral("fornec"))->setText(e.value(QStringLiteral("FORNEC")).toString());
    const auto& list =
        substituted_.of(e.value(QStringLiteral("D_FOR")).toString(), e.value(QStringLiteral("D_DOC")).toString());
    // The three lists grow together, so line i of each memo belongs to the same instalment. With
    // none, the joined texts are empty and clear what the previous row left.
    QStringList docs, parts, values;
    for (const SubstitutedInstalment& s : list) {
        docs << s.document;
        parts << QString::number(s.instalment);
        values << Formata_Valor(s.value, 0);
    }
    e.band.find(QStringLiteral("sb1"))->setText(docs.join(u'\n'));
    e.band.find(QStringLiteral("sb2"))->setText(parts.join(u'\n'));
    e.band.find(QStringLiteral("sb3"))->setText(values.join(u'\n'));

    const int n = int(list.size());
    // From two instalments on the memo gets 2 units over its lines and the band 4, so the band
    // stays 2 units taller than the text. Below two, 13 is the height the boxes were built with.
    const double memo = designUnits(n < 2 ? 13 : kMemoLine * n + 2);
    const double band = designUnits(bandHeight(n));
    for (const char* name : {"sb1", "sb2", "sb3"}) e.band.find(QString::fromLatin1(name))->rect.setHeight(memo);
    // The frames take the band's full height, so that the column lines stay unbroken from one row
    // to the next.
    for (int i = 1; i <= 5; ++i) e.band.find(QStringLiteral("sh%1").arg(i))->rect.setHeight(band);
    e.band.height = band;
}
