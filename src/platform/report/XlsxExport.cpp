/*
 * Flattens the laid-out pages into one worksheet in two passes over the same list of bands. The
 * first pass gathers the left edges of the texts and fixes the columns; the second turns each text
 * line into a row and writes its texts into those columns. The columns must be settled before a
 * cell is written, because a column's number is the rank of its edge among all the edges. A
 * workbook wrapper owns the libxlsxwriter handle and shares formats between cells that look alike,
 * and the export has succeeded once its explicit close returns without throwing.
 */
#include "platform/report/XlsxExport.h"

#include "platform/report/TextLines.h"
#include "platform/report/Value.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <xlsxwriter.h>

namespace vkd::report {

namespace {

constexpr double kMmPerCharacter = 1.9;  // width of one character of the sheet's default type

// -1 stands for "no colour", so that black, which is 0, stays distinct from a colour that was not
// set.
struct CellStyle {
    bool bold = false;
    bool italic = false;
    QString numberFormat;
    int color = -1;
    int background = -1;

    // Joins all five fields, so two styles share a format when they agree in each: bold with
    // nothing else set gives "1|0||-1|-1".
    QString key() const {
        return QStringLiteral("%1|%2|%3|%4|%5").arg(bold).arg(italic).arg(numberFormat).arg(color).arg(background);
    }
};

// Packs as 0xRRGGBB, the order libxlsxwriter expects: red 255, green 128, blue 0 gives 0xFF8000.
int rgb(const QColor& c) { return c.isValid() ? int((c.red() << 16) | (c.green() << 8) | c.blue()) : -1; }

// Owns the library's workbook. If an exception ends the export early, the destructor still closes
// the handle and ignores the result.
class Workbook {
public:
    explicit Workbook(const QString& path) : path_(path), book_(workbook_new(path.toUtf8().constData())) {
        if (!book_) throw ReportError(cannotWrite());
    }
    ~Workbook() {
        if (book_) workbook_close(book_);
    }

    lxw_worksheet* addSheet(const QString& title) {
        // Spreadsheets refuse these characters in a sheet name and allow 31 characters at most.
        // The cut comes after the removal, so removed characters do not use up the limit: "Vendas
        // 01/2024" becomes "Vendas 012024".
        QString name = title;
        name.remove(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")));
        name = name.trimmed().left(31);
        if (name.isEmpty()) name = QStringLiteral("Relatório");
        lxw_worksheet* sheet = workbook_add_worksheet(book_, name.toUtf8().constData());
        if (!sheet) throw ReportError(cannotWrite());
        return sheet;
    }

    // The formats belong to the workbook and live until it is closed, so the map keeps plain
    // pointers and frees nothing.
    lxw_format* format(const CellStyle& s) {
        const QString key = s.key();
        if (auto it = formats_.constFind(key); it != formats_.constEnd()) return *it;
        lxw_format* f = workbook_add_format(book_);
        if (s.bold) format_set_bold(f);
        if (s.italic) format_set_italic(f);
        if (!s.numberFormat.isEmpty()) format_set_num_format(f, s.numberFormat.toUtf8().constData());
        // Black is left to the default font colour.
        if (s.color >= 0 && s.color != 0) format_set_font_color(f, lxw_color_t(s.color));
        if (s.background >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(s.background));
        }
        formats_.insert(key, f);
        return f;
    }

    void close() {
        // The handle is given up before the call because workbook_close frees the workbook even
        // when it fails; the destructor then finds null and does not close it twice. No sheet or
        // format may be used after this.
        lxw_workbook* book = std::exchange(book_, nullptr);
        if (workbook_close(book) != LXW_NO_ERROR) throw ReportError(cannotWrite());
    }

private:
    QString cannotWrite() const { return QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path_); }

    QString path_;
    lxw_workbook* book_;
    QHash<QString, lxw_format*> formats_;
};

// A page's mask as the spreadsheet reads it: a "%" the page prints as it
// stands would make the sheet multiply the number by a hundred.
QString sheetFormat(const QString& mask) {
    // "0.00%" becomes "0.00\%", so 12.5 still shows as 12.50%.
    QString out;
    for (QChar c : mask) {
        if (c == u'%') out += u'\\';
        out += c;
    }
    return out;
}

bool isInteger(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isFloat(const QVariant& v) {
    return v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Float;
}

void writeCell(Workbook& book, lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Box& box,
               const QString& text, bool wholeBox) {
    // The value can stand for the cell only when the cell shows the whole text of its box. A part
    // of a wrapped text, or several texts joined in one cell, is written as a string even if the
    // box holds a number.
    const BoxLook& look = box.look();
    CellStyle style;
    style.bold = look.bold;
    style.italic = look.italic;
    style.color = rgb(look.color);
    style.background = rgb(look.background);
    const QVariant& v = box.value;
    if (wholeBox && (isMoney(v) || isFloat(v) || isInteger(v))) {
        style.numberFormat = !look.mask.isEmpty() ? sheetFormat(look.mask)
                             : isInteger(v)      ? QStringLiteral("0")
                                                 : QStringLiteral("#,##0.00");
        // A floating-point value goes through toMoney and so is rounded to the nearest 1/10,000:
        // 0.123456 is stored as 0.1235.
        const double number = isInteger(v) ? double(v.toLongLong()) : toMoney(v).toDouble();
        worksheet_write_number(sheet, row, col, number, book.format(style));
        return;
    }
    // An invalid date, or a value that carries a time as well, falls through to the string below.
    if (wholeBox && v.metaType().id() == QMetaType::QDate && v.toDate().isValid()) {
        const QDate d = v.toDate();
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
        style.numberFormat = look.mask.isEmpty() ? QStringLiteral("dd/mm/yyyy") : look.mask;
        worksheet_write_datetime(sheet, row, col, &dt, book.format(style));
        return;
    }
    worksheet_write_string(sheet, row, col, text.toUtf8().constData(), book.format(style));
}

}  // namespace

void saveXlsx(const Document& doc, const QString& path) {
    std::vector<const PlacedBand*> bands;
    for (const auto& page : doc.pages)
        for (const auto& band : page.bands)
            if (!band.repeat) bands.push_back(&band);

    // Columns: the distinct left edges of the texts, to the millimetre.
    std::map<long, double> widest;  // left edge -> widest text in characters
    for (const PlacedBand* band : bands)
        for (const Box& box : band->boxes)
            if (box.kind() == BoxKind::Text && !box.text.isEmpty()) {
                // Edges of 9.6 and 10.4 both round to 10 and share a column. A new entry starts at
                // zero, so the first text sets it.
                double& w = widest[std::lround(box.rect.left())];
                // The box or its text decides, whichever needs more: a box 38 mm wide asks for 20
                // characters, but a text of 24 in it asks for 25.
                w = std::max({w, box.rect.width() / kMmPerCharacter, double(box.text.size()) + 1});
            }
    std::map<long, lxw_col_t> columnOf;
    // The map runs from left to right, so edges 10, 55 and 120 become columns 0, 1 and 2.
    for (const auto& [left, width] : widest) columnOf.emplace(left, lxw_col_t(columnOf.size()));

    Workbook book(path);
    lxw_worksheet* sheet = book.addSheet(doc.title);
    for (const auto& [left, col] : columnOf)
        worksheet_set_column(sheet, col, col, std::min(widest[left], 60.0), nullptr);

    lxw_row_t row = 0;
    for (const PlacedBand* band : bands) {
        // Lines are gathered one band at a time, so texts of two bands cannot end up in the same
        // row.
        for (const TextLine& line : textLines({band})) {
            std::map<lxw_col_t, std::pair<const Box*, QString>> cells;
            for (size_t i = 0; i < line.boxes.size(); ++i) {
                // at() throws for an unknown edge, so the rounding here must stay the same as in
                // the first pass.
                const lxw_col_t col = columnOf.at(std::lround(line.boxes[i]->rect.left()));
                auto [it, fresh] = cells.try_emplace(col, line.boxes[i], line.texts[i]);
                // A second text in the same column is appended after a space, since a later write
                // to the cell would replace the first. The first box keeps deciding the look.
                if (!fresh) it->second.second += u' ' + line.texts[i];
            }
            for (const auto& [col, cell] : cells) {
                const Box& box = *cell.first;
                const bool wholeBox = cell.second == box.text;
                writeCell(book, sheet, row, col, box, cell.second, wholeBox);
            }
            ++row;
        }
    }
    // Closed here rather than by the destructor, so that a failure to write reaches the caller as
    // a ReportError.
    book.close();
}

}  // namespace vkd::report
