/*
 * Shares a table view's visible width among its columns. fit starts from the widths asked for,
 * raises each to what keptWidth demands, takes the excess back through giveWay, then resizes the
 * header's sections and sets the view's minimum width. Text measurements are kept in titles_ and
 * type_, which model signals and the view's font and style events empty before the next fit. A
 * Hold turns calls to fit into one later call, and fitting_ stops a fit from starting inside
 * another.
 */
#include "platform/grid/ColumnFit.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <string>

namespace vkd::grid {

namespace {

// In a proportional type the digits may differ in width, so each one is measured; on a tie the
// lower digit stays.
QChar widestDigit(const QFontMetrics& metrics) {
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest)) widest = QChar(d);
    return widest;
}

// Narrows the `candidates` to a common width, never below their floors,
// until `excess` pixels are given back or every one stands at its floor.
void giveWay(std::vector<int>& widths, const std::vector<int>& floors, const std::vector<int>& candidates, int excess) {
    if (excess <= 0 || candidates.empty()) return;
    // What comes back if no candidate stays wider than `level`, save where its floor is higher.
    // Each width must start at or above its floor, as fit sees to, or it would count as a negative
    // gift. Widths 200, 120 and 80 with floors of 30 and an excess of 100 settle at level 110:
    // they give 90, 10 and 0.
    const auto givenAt = [&](int level) {
        int given = 0;
        for (int c : candidates)
            given += widths[size_t(c)] - std::max(floors[size_t(c)], std::min(widths[size_t(c)], level));
        return given;
    };
    int low = 0;
    int high = 0;
    for (int c : candidates) high = std::max(high, widths[size_t(c)]);
    // The widest level that gives back enough (or the floors).
    while (low < high) {
        // Rounded up, because `low = mid` must advance: with low 4 and high 5, rounding down would
        // give 4 again and the loop would not end.
        const int mid = (low + high + 1) / 2;
        if (givenAt(mid) >= excess)
            low = mid;
        else
            high = mid - 1;
    }
    // When no level gives enough, low ends at 0 and each candidate lands on its floor.
    for (int c : candidates) widths[size_t(c)] = std::max(floors[size_t(c)], std::min(widths[size_t(c)], low));
}

constexpr int kWindowFrame = 6;  // a window manager's border, each side

// The widths of the columns before `end`.
int sum(const std::vector<int>& widths, size_t end = std::string::npos) {
    int total = 0;
    for (size_t c = 0; c < std::min(end, widths.size()); ++c) total += widths[c];
    return total;
}

}  // namespace

QString widestValue(ColumnKind kind, const QFontMetrics& metrics) {
    QString pattern;
    switch (kind) {
    case ColumnKind::Text: return QString();
    case ColumnKind::Amount:
    case ColumnKind::LabelledAmount: pattern = QStringLiteral("-999,999,999.99"); break;
    case ColumnKind::Date: pattern = QStringLiteral("99/99/9999"); break;
    }
    // If 0 is the widest digit, the amount is measured as "-000,000,000.00"; sign and separators
    // keep their places.
    pattern.replace(u'9', widestDigit(metrics));
    return pattern;
}

ColumnFit::ColumnFit(QTableView* view) : QObject(view), view_(view) {
    view_->installEventFilter(this);
    // The viewport is watched as well as the view, since its width is the room to share and a
    // scroll bar that appears changes it while the view keeps its size.
    view_->viewport()->installEventFilter(this);
}

// Looks among direct children only, so a fit that belongs to a view nested deeper is not taken for
// this one's.
ColumnFit* ColumnFit::of(const QTableView* view) {
    return view ? view->findChild<ColumnFit*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ColumnFit::setColumnCount(int count) {
    columns_.resize(size_t(std::max(count, 0)));
    fit();
}

// A column past the end makes the list grow; the columns skipped over are texts of default width
// until they are set. Any negative width is stored as -1, hidden.
void ColumnFit::setColumn(int col, int width, ColumnKind kind) {
    if (col < 0) return;
    if (col >= columnCount()) columns_.resize(size_t(col) + 1);
    columns_[size_t(col)] = Column{width < 0 ? -1 : width, kind};
    fit();
}

void ColumnFit::setWidth(int col, int width) {
    if (col < 0 || col >= columnCount()) return;
    columns_[size_t(col)].width = width < 0 ? -1 : width;
    fit();
}

int ColumnFit::width(int col) const { return col >= 0 && col < columnCount() ? columns_[size_t(col)].width : 0; }

ColumnKind ColumnFit::kind(int col) const {
    return col >= 0 && col < columnCount() ? columns_[size_t(col)].kind : ColumnKind::Text;
}

int ColumnFit::titleWidth(int col) const {
    if (size_t(col) < titles_.size() && titles_[size_t(col)] >= 0) return titles_[size_t(col)];
    const QHeaderView* header = view_->horizontalHeader();
    // This 0 is not stored, so the title is measured once the header shows or the column exists. A
    // title already stored is returned before this test, so hiding the header later needs
    // measureAgain.
    if (header->isHidden() || !view_->model() || col >= view_->model()->columnCount()) return 0;
    int measured = 0;
    const QString title = view_->model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    if (!title.isEmpty()) {
        const QVariant font = view_->model()->headerData(col, Qt::Horizontal, Qt::FontRole);
        const QFontMetrics metrics(font.canConvert<QFont>() ? font.value<QFont>() : header->font());
        // A title of several lines needs only the room of its widest one.
        for (const QString& line : title.split(u'\n')) measured = std::max(measured, metrics.horizontalAdvance(line));
        measured += 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    }
    if (titles_.size() <= size_t(col)) titles_.resize(size_t(col) + 1, -1);
    titles_[size_t(col)] = measured;
    return measured;
}

const ColumnFit::TypeWidths& ColumnFit::typeWidths() const {
    // Shaped once for all columns; measureAgain empties type_ when the view's type may have
    // changed.
    if (!type_) {
        const QFont font = view_->font();
        const QFontMetrics metrics(font);
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics boldMetrics(bold);
        type_ = TypeWidths{metrics.horizontalAdvance(QStringLiteral("W…")), metrics.horizontalAdvance(u'…'),
                           metrics.horizontalAdvance(widestValue(ColumnKind::Amount, metrics)),
                           metrics.horizontalAdvance(widestValue(ColumnKind::Date, metrics)),
                           boldMetrics.horizontalAdvance(widestValue(ColumnKind::Amount, boldMetrics))};
    }
    return *type_;
}

int ColumnFit::keptWidth(int col) const {
    const QHeaderView* header = view_->horizontalHeader();
    const int title = titleWidth(col);
    const ColumnKind k = kind(col);
    const TypeWidths& type = typeWidths();
    // A cut text keeps at least its first letter and the mark (a column
    // asked narrower keeps that width).
    const int asked = width(col) > 0 ? width(col) : header->defaultSectionSize();
    // With a cut mark of 20 pixels the least is 20 + 2 * 4 = 28, but a column asked at 12 keeps
    // 12.
    int value = std::min(asked, type.cutMark + 2 * kCellTextMargin);
    if (k != ColumnKind::Text) {
        // A caption's amount is drawn in bold on its totals.
        value = (k == ColumnKind::Date ? type.date : k == ColumnKind::Amount ? type.amount : type.boldAmount) +
                2 * kCellTextMargin + 1;
        // The caption's mark and one more margin stand beside the amount: a bold amount of 100 and
        // an ellipsis of 10 keep 100 + 8 + 1 + 10 + 4 = 123.
        if (k == ColumnKind::LabelledAmount) value += type.ellipsis + kCellTextMargin;
    }
    return std::max(title, value);
}

void ColumnFit::forgetTitles(int first, int last) {
    // The model may name columns that were never measured, so the range is cut to what titles_
    // holds.
    for (int c = std::max(first, 0); c <= std::min(last, int(titles_.size()) - 1); ++c) titles_[size_t(c)] = -1;
}

void ColumnFit::measureAgain() {
    titles_.clear();
    type_.reset();
    fit();
}

void ColumnFit::watchModel() {
    QAbstractItemModel* model = view_->model();
    // The view sends no signal when it is given another model, so each fit that is not held
    // compares here. model_ becomes null by itself if its model is destroyed.
    if (model == model_) return;
    // Without this the former model, if still alive, would go on laying out a view that no longer
    // shows it.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    titles_.clear();  // another model's titles
    if (!model) return;
    connect(model, &QAbstractItemModel::modelReset, this, &ColumnFit::measureAgain);
    connect(model, &QAbstractItemModel::columnsInserted, this, &ColumnFit::measureAgain);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &ColumnFit::measureAgain);
    // A form writes its titles a cell at a time: only that column is
    // measured again.
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        if (o != Qt::Horizontal) return;
        forgetTitles(first, last);
        fit();
    });
}

// `fit` must not be null. The guarded pointer lets the view, and its fit with it, be destroyed
// while the hold still stands.
ColumnFit::Hold::Hold(ColumnFit* fit) : fit_(fit) { ++fit_->holds_; }

ColumnFit::Hold::~Hold() {
    // The count drops inside the test, so it drops for each hold that goes. Only the last one lays
    // out, and only if fit was called meanwhile.
    if (!fit_ || --fit_->holds_ > 0 || !fit_->held_) return;
    fit_->held_ = false;
    fit_->fit();
}

void ColumnFit::fit() {
    if (holds_ > 0) {
        held_ = true;
        return;
    }
    watchModel();
    // Resizing sections or raising the minimum width can resize the viewport, which calls fit
    // again through eventFilter; that inner call ends here.
    if (fitting_ || !view_->model()) return;
    fitting_ = true;
    QHeaderView* header = view_->horizontalHeader();
    // Columns set but absent from the model are skipped, and the model's columns beyond those set
    // are left as they are.
    const int n = std::min(columnCount(), view_->model()->columnCount());
    // Hidden columns stay at 0 in both lists, so they add nothing to the sums below.
    std::vector<int> widths(size_t(n), 0);
    std::vector<int> kept(size_t(n), 0);
    std::vector<int> texts;
    std::vector<int> figures;
    for (int c = 0; c < n; ++c) {
        const Column& column = columns_[size_t(c)];
        const bool hidden = column.width < 0;
        if (view_->isColumnHidden(c) != hidden) view_->setColumnHidden(c, hidden);
        if (hidden) continue;
        kept[size_t(c)] = keptWidth(c);
        widths[size_t(c)] = std::max(column.width > 0 ? column.width : header->defaultSectionSize(), kept[size_t(c)]);
        (column.kind == ColumnKind::Text ? texts : figures).push_back(c);
    }
    // The figures must be in sight; texts after the last one may lie past
    // the visible width when nothing else gives.
    const size_t inSight = figures.empty() ? std::min<size_t>(1, size_t(n)) : size_t(figures.back()) + 1;
    const int room = view_->viewport()->width();
    // The order matters: figures are narrowed only by what the texts could not give. In a room of
    // 200, a text asked at 200 and kept at 60 stands before an amount asked at 150 and kept at
    // 109. The text falls to 60, the sum is 210, and the amount gives the last 10 and ends at 140.
    giveWay(widths, kept, texts, sum(widths) - room);
    giveWay(widths, kept, figures, sum(widths, inSight) - room);
    for (int c = 0; c < n; ++c)
        if (columns_[size_t(c)].width >= 0 && header->sectionSize(c) != widths[size_t(c)])
            header->resizeSection(c, widths[size_t(c)]);
    keepMinimumWidth(sum(kept, inSight));
    fitting_ = false;
}

void ColumnFit::keepMinimumWidth(int kept) {
    // The frame and, unless its policy is always off, the vertical scroll bar take width from the
    // viewport, so they are added even while the bar is not showing.
    int needed = kept + 2 * view_->frameWidth();
    if (view_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        needed += view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_->verticalScrollBar());
    // Never wider than the screen leaves for it, beside its window's frame and
    // margins: past that the grid scrolls, rather than push its window off
    // the screen.
    if (const QScreen* screen = view_->screen()) {
        const QStyle* style = view_->style();
        const int beside = 2 * (style->pixelMetric(QStyle::PM_LayoutLeftMargin) +
                                style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) + kWindowFrame);
        needed = std::min(needed, screen->availableGeometry().width() - beside);
    }
    // A minimum the form set itself stays the floor.
    if (view_->minimumWidth() != ownMinimum_) floor_ = view_->minimumWidth();
    // A minimum that differs from the one set here last came from outside and becomes the floor.
    // If the form gives 200 and the columns need 260, the view gets 260; when they later need 180
    // it returns to 200, not 180.
    const int minimum = std::max(floor_, needed);
    if (view_->minimumWidth() != minimum) view_->setMinimumWidth(minimum);
    ownMinimum_ = minimum;
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == view_->viewport()) fit();
        break;
    // Measured again before the view first shows (its type and style are
    // set by then) and whenever they change.
    case QEvent::Polish:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        if (watched == view_) measureAgain();
        break;
    default: break;
    }
    // The events are only observed; the view and its viewport still handle them.
    return false;
}

}  // namespace vkd::grid
