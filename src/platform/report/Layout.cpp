#include "platform/report/Layout.h"

#include "platform/report/TextFit.h"

#include <unordered_map>

namespace vkd::report {

namespace {

// Amounts, other numbers and dates print whole: a figure cut to its box
// would read as another figure.
bool isFigure(const QVariant& v) {
    if (isMoney(v)) return true;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

// One run over a job. The order of a band's placement is the contract the
// reports rely on: before-print first, then the fit decision (a band that
// no longer fits closes the sheet with its page footer and opens the next
// with its page header, and is placed there without running its event
// again), then after-print.
class Engine {
public:
    Engine(const LayoutOptions& options, QString title, int copies) : options_(options) {
        doc_.title = std::move(title);
        doc_.copies = copies;
    }

    void run(Report& report, int index);
    Document take() { return std::move(doc_); }

private:
    bool hasSheet() const { return !doc_.pages.empty(); }
    int pageNumber() const { return int(doc_.pages.size()); }
    Page& sheet() { return doc_.pages.back(); }
    double limit() const;

    void place(Band* band);
    // Page header, column header and page footer: placed where they belong,
    // without a fit decision.
    void placeFixed(Band* band, const Band* moving, bool atBottom, bool repeat);
    void breakSheet(const Band* moving);
    void startSheet(const Band* moving);
    void closeReport();
    struct Kept;
    void put(Band& band, double y, bool repeat = false);
    void resolve(const Element& e, Kept& kept, double left, double top, Box& box);
    void fit(Kept& kept, Box& box);

    const LayoutOptions& options_;
    Document doc_;
    std::shared_ptr<BoxArena> arena_ = std::make_shared<BoxArena>();
    double cursor_ = 0;
    double floor_ = 0;
    bool hasBody_ = false;  // a band other than the page and column headers is on the sheet

    Report* report_ = nullptr;
    int reportIndex_ = 0;
    bool columnHeaderOn_ = false;  // repeat the column header on new sheets
    bool reportPlaced_ = false;    // the running report has placed a band
    bool reportOnSheet_ = false;   // ... on the current sheet
    const Row* current_ = nullptr;

    // What a box last printed and how it was cut: a column's text comes
    // back row after row (the group's supplier, a type, an account), and
    // comparing it costs less than finding its measure. Only the type
    // counts: a colour an event changes row after row measures nothing.
    struct LastFit {
        QString text, fitted;
        TextType type;
        double width = 0;
        bool cut = false;
        bool same(const Box& b) const {
            return width == b.rect.width() && type.isOf(b.look()) && sameText(text, b.text);
        }
    };
    // What the engine keeps of an element between its bands: its look, its
    // last fit, and where its field stood in the last row (rows of one
    // result share their names, so it stands there again: one comparison,
    // not a search).
    struct Kept {
        std::shared_ptr<const BoxLook> look;
        LastFit fit;
        qsizetype column = -1;
    };
    BoxLook lookOf(const Element& e) const;
    bool sameLook(const BoxLook& look, const Element& e) const;
    // A band's elements by their position: a band only ever gains elements.
    std::unordered_map<const Band*, std::vector<Kept>> kept_;
};

double Engine::limit() const {
    const Band* footer = report_->band(BandKind::PageFooter);
    return floor_ - (footer && footer->enabled ? footer->height : 0);
}

void Engine::run(Report& report, int index) {
    report_ = &report;
    reportIndex_ = index;
    columnHeaderOn_ = reportPlaced_ = reportOnSheet_ = false;
    current_ = nullptr;

    ReportEvent start{report};
    if (report.beforePrint) report.beforePrint(start);
    if (!start.print) return;

    RowSource next = report.openRows();
    std::optional<Row> row = next();
    if (!row && !report.printIfEmpty) {
        if (report.afterPrint) report.afterPrint(report);
        return;
    }
    // Until the details run, the first row is current, as a data set stands
    // on its first record when the report begins.
    current_ = row ? &*row : nullptr;
    if (!hasSheet()) startSheet(nullptr);

    place(report.band(BandKind::Title));
    place(report.band(BandKind::ColumnHeader));
    columnHeaderOn_ = true;

    const auto& groups = report.groups();
    const size_t n = groups.size();
    auto keyOf = [&](size_t g, const Row& r) { return groups[g]->key ? groups[g]->key(r) : QVariant(); };
    std::vector<QVariant> keys(n);
    Row last;
    bool any = false;
    while (row) {
        std::vector<QVariant> rowKeys(n);
        for (size_t g = 0; g < n; ++g) rowKeys[g] = keyOf(g, *row);
        size_t changed = 0;
        if (any) {
            changed = n;
            for (size_t g = 0; g < n; ++g)
                if (rowKeys[g] != keys[g]) { changed = g; break; }
            // Footers close while the group's last row is still current.
            for (size_t g = n; g-- > changed;) place(&groups[g]->footer());
        }
        last = std::move(*row);
        current_ = &last;
        for (size_t g = changed; g < n; ++g) place(&groups[g]->header());
        place(report.band(BandKind::Detail));
        keys = std::move(rowKeys);
        any = true;
        row = next();
    }
    if (any)
        for (size_t g = n; g-- > 0;) place(&groups[g]->footer());
    place(report.band(BandKind::Summary));
    closeReport();
    if (report.afterPrint) report.afterPrint(report);
}

void Engine::place(Band* band) {
    if (!band || !band->enabled) return;
    BandEvent before(*band, *report_, current_, pageNumber(), nullptr);
    if (band->beforePrint) band->beforePrint(before);
    bool printed = false;
    if (before.print) {
        if ((before.newPageRequested() || band->forceNewPage) && hasBody_) breakSheet(band);
        // A band taller than an empty sheet is placed all the same, cut at
        // the sheet's edge, rather than paging for ever.
        if (cursor_ + band->height > limit() + 1e-9 && hasBody_) breakSheet(band);
        put(*band, cursor_);
        cursor_ += band->height;
        // A column header alone does not make a sheet worth keeping when the
        // next band asks for a new one.
        if (band->height > 0 && band->kind != BandKind::ColumnHeader) hasBody_ = true;
        printed = true;
    }
    if (band->afterPrint) {
        BandEvent after(*band, *report_, current_, pageNumber(), nullptr);
        after.printed = printed;
        band->afterPrint(after);
    }
}

void Engine::placeFixed(Band* band, const Band* moving, bool atBottom, bool repeat) {
    if (!band || !band->enabled) return;
    BandEvent before(*band, *report_, current_, pageNumber(), moving);
    if (band->beforePrint) band->beforePrint(before);
    if (before.print) {
        if (atBottom) {
            put(*band, floor_ - band->height, repeat);
            floor_ -= band->height;
        } else {
            put(*band, cursor_, repeat);
            cursor_ += band->height;
        }
    }
    if (band->afterPrint) {
        BandEvent after(*band, *report_, current_, pageNumber(), moving);
        after.printed = before.print;
        band->afterPrint(after);
    }
}

void Engine::breakSheet(const Band* moving) {
    // A report that has placed nothing on this sheet yet leaves it to the
    // report before it, footer included.
    if (reportOnSheet_) placeFixed(report_->band(BandKind::PageFooter), moving, true, true);
    startSheet(moving);
}

void Engine::startSheet(const Band* moving) {
    Page page;
    page.number = pageNumber() + 1;
    page.sizeMm = report_->page.sizeMm();
    doc_.pages.push_back(std::move(page));
    if (options_.pageStarted) options_.pageStarted(doc_.pages.back().number);
    cursor_ = report_->page.topMargin;
    floor_ = sheet().sizeMm.height() - report_->page.bottomMargin;
    hasBody_ = false;
    reportOnSheet_ = false;

    Band* header = report_->band(BandKind::PageHeader);
    if (header && (reportPlaced_ || header->printOnFirstPage)) placeFixed(header, moving, false, reportPlaced_);
    if (columnHeaderOn_) placeFixed(report_->band(BandKind::ColumnHeader), moving, false, true);
}

void Engine::closeReport() {
    Band* footer = report_->band(BandKind::PageFooter);
    if (footer && footer->printOnLastPage && reportOnSheet_) placeFixed(footer, nullptr, true, false);
}

void Engine::put(Band& band, double y, bool repeat) {
    reportPlaced_ = reportOnSheet_ = true;
    if (band.height <= 0) return;
    const double left = report_->page.leftMargin;
    PlacedBand placed;
    placed.name = band.name;
    placed.kind = band.kind;
    placed.report = reportIndex_;
    placed.repeat = repeat;
    placed.rect = QRectF(left, y, report_->page.bodyWidth(), band.height);
    // One allocation per band, from the run's arena: growing box by box was
    // a fifth of a long listing's layout.
    placed.boxes = decltype(placed.boxes)(BoxAllocator<Box>(arena_));
    const auto& elements = band.elements();
    placed.boxes.reserve(elements.size());
    std::vector<Kept>& kept = kept_[&band];
    if (kept.size() < elements.size()) kept.resize(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        if (elements[i]->visible) resolve(*elements[i], kept[i], left, y, placed.boxes.emplace_back());
    sheet().bands.push_back(std::move(placed));
}

// The element's type, resolved against the report's.
struct ResolvedFont {
    const QString& family;
    double pointSize;
    bool bold, italic, underline;
};

ResolvedFont resolvedFont(const Element& e, const Font& report) {
    return {e.font.family.isEmpty() ? report.family : e.font.family,
            e.font.pointSize > 0 ? e.font.pointSize : report.pointSize, e.font.bold || report.bold,
            e.font.italic || report.italic, e.font.underline || report.underline};
}

QString maskOf(const Element& e) {
    if (e.kind == ElementKind::SystemData && e.system == SystemField::Date && e.mask.isEmpty())
        return QStringLiteral("dd/mm/yyyy");
    return e.mask;
}

BoxLook Engine::lookOf(const Element& e) const {
    const ResolvedFont font = resolvedFont(e, report_->font);
    BoxLook look;
    look.name = e.name;
    look.mask = maskOf(e);
    look.element = e.kind;
    look.family = font.family;
    look.pointSize = font.pointSize;
    look.bold = font.bold;
    look.italic = font.italic;
    look.underline = font.underline;
    look.align = e.align;
    look.color = e.color;
    look.background = e.background;
    look.penWidth = e.penWidth;
    if (e.kind == ElementKind::Shape) look.shape = e.shape;
    if (e.kind == ElementKind::Image) look.image = e.image;
    return look;
}

// Whether lookOf(e) would make this look again: asked for every box, and
// comparing costs less than copying names, type and colours into each.
bool Engine::sameLook(const BoxLook& look, const Element& e) const {
    const ResolvedFont font = resolvedFont(e, report_->font);
    return look.element == e.kind && sameText(look.name, e.name) && sameText(look.family, font.family) &&
           look.pointSize == font.pointSize && look.bold == font.bold && look.italic == font.italic &&
           look.underline == font.underline && look.align == e.align && look.color == e.color &&
           look.background == e.background && look.penWidth == e.penWidth && sameText(look.mask, maskOf(e)) &&
           (e.kind != ElementKind::Shape || look.shape == e.shape) &&
           (e.kind != ElementKind::Image || look.image.cacheKey() == e.image.cacheKey());
}

// Fills the box in place: a long listing makes one for every cell.
void Engine::resolve(const Element& e, Kept& kept, double left, double top, Box& box) {
    if (!kept.look || !sameLook(*kept.look, e)) kept.look = std::make_shared<const BoxLook>(lookOf(e));
    box.setLook(kept.look);
    const BoxLook& look = *kept.look;
    box.rect = e.rect.translated(left, top);
    switch (e.kind) {
    case ElementKind::Label:
        box.text = e.text();
        box.value = e.value();
        break;
    case ElementKind::Memo:
        box.text = e.text();
        break;
    case ElementKind::Field:
        if (current_) {
            const RowNames* names = current_->names();
            qsizetype& at = kept.column;
            if (!names || at < 0 || at >= names->size() || names->at(at) != e.field) at = current_->indexOf(e.field);
            if (at < 0)
                throw ReportError(QStringLiteral("O campo \"%1\" não existe nos dados do relatório \"%2\".")
                                      .arg(e.field, report_->title));
            box.value = current_->at(at);
            box.text = formatValue(box.value, e.mask);
        }
        break;
    case ElementKind::SystemData:
        switch (e.system) {
        case SystemField::Date:
            box.value = options_.printedAt.date();
            box.text = formatValue(box.value, look.mask);
            break;
        case SystemField::Time:
            box.text = formatValue(options_.printedAt.time(), e.mask);
            break;
        case SystemField::PageNumber:
            box.value = pageNumber();
            box.text = QString::number(pageNumber());
            break;
        case SystemField::ReportTitle:
            box.text = report_->title;
            break;
        }
        break;
    case ElementKind::Shape:
    case ElementKind::Image:
        break;
    }
    // Labels and fields have a fixed width, as in the report designer: a
    // longer text is cut there, here once for every renderer; only memos wrap.
    if (look.kind() == BoxKind::Text && !look.wraps() && !box.text.isEmpty() && !isFigure(box.value)) fit(kept, box);
}

void Engine::fit(Kept& kept, Box& box) {
    LastFit& last = kept.fit;
    if (!last.same(box)) {
        last.fitted = fitToWidth(box.text, box);
        // Fitting only shortens lines.
        last.cut = last.fitted.size() != box.text.size();
        last.text = box.text;
        last.type.take(box.look());
        last.width = box.rect.width();
    }
    box.cut = last.cut;
    // A text that fits is the box's own already.
    if (last.cut) box.text = last.fitted;
    box.fitted = true;
}

}  // namespace

Document layout(Report& report, const LayoutOptions& options) {
    Engine engine(options, report.title, report.copies);
    engine.run(report, 0);
    return engine.take();
}

Document layout(CompositeReport& job, const LayoutOptions& options) {
    const auto& reports = job.reports();
    Engine engine(options, job.title.isEmpty() && !reports.empty() ? reports.front()->title : job.title,
                  job.copies);
    for (size_t i = 0; i < reports.size(); ++i) engine.run(*reports[i], int(i));
    return engine.take();
}

}  // namespace vkd::report
