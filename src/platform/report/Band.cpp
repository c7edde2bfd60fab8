/*
 * Builds report bands out of elements and gives code that handles a band the values of the current
 * data row. A Band owns its elements: the typed add functions pass each new one through add and
 * return a reference for further setup. BandEvent and RowColumns both find fields by name and
 * throw ReportError for an unknown one, but RowColumns remembers positions from row to row.
 */
#include "platform/report/Band.h"

#include "platform/report/Report.h"

namespace vkd::report {

BandEvent::BandEvent(Band& b, Report& report, const Row* row, int pageNumber, const Band* moving)
    : band(b), report_(report), row_(row), pageNumber_(pageNumber), moving_(moving) {}

// Without a row this refers to one shared empty row, so the reference outlives the event.
const Row& BandEvent::row() const {
    static const Row empty;
    return row_ ? *row_ : empty;
}

// No row at all gives an invalid QVariant; a row that lacks the field throws.
QVariant BandEvent::value(const QString& field) const {
    if (!row_) return {};
    auto it = row_->constFind(field);
    if (it == row_->constEnd())
        throw ReportError(QStringLiteral("O campo \"%1\" não existe nos dados do relatório \"%2\".")
                              .arg(field, report_.title));
    return *it;
}

Band::Band(BandKind k, QString n, double heightMm) : kind(k), name(std::move(n)), height(heightMm) {}

Element& Band::add(std::unique_ptr<Element> e) {
    // The element itself stays put when the container grows, so references returned earlier remain
    // valid.
    elements_.push_back(std::move(e));
    return *elements_.back();
}

Element& Band::addLabel(const QString& name, QRectF rect, const QString& text) {
    auto& e = add(std::make_unique<Element>(ElementKind::Label, name, rect));
    e.setText(text);
    return e;
}

Element& Band::addField(const QString& name, QRectF rect, const QString& field, const QString& mask) {
    auto& e = add(std::make_unique<Element>(ElementKind::Field, name, rect));
    e.field = field;
    e.mask = mask;
    return e;
}

Element& Band::addSystemData(const QString& name, QRectF rect, SystemField what) {
    auto& e = add(std::make_unique<Element>(ElementKind::SystemData, name, rect));
    e.system = what;
    return e;
}

Element& Band::addMemo(const QString& name, QRectF rect, const QString& text) {
    auto& e = add(std::make_unique<Element>(ElementKind::Memo, name, rect));
    e.setText(text);
    return e;
}

Element& Band::addShape(QRectF rect, ShapeKind shape, const QString& name) {
    auto& e = add(std::make_unique<Element>(ElementKind::Shape, name, rect));
    e.shape = shape;
    return e;
}

Element& Band::addImage(const QString& name, QRectF rect, const QImage& image) {
    auto& e = add(std::make_unique<Element>(ElementKind::Image, name, rect));
    e.image = image;
    return e;
}

// Names are not checked for duplicates when added; the first one added wins.
Element* Band::find(const QString& name) const {
    for (const auto& e : elements_)
        if (e->name == name) return e.get();
    return nullptr;
}

// `n` is moved from first, so both bands read the member `name`, which has to be declared before
// them.
Group::Group(QString n, GroupKey k)
    : name(std::move(n)), key(std::move(k)),
      header_(BandKind::GroupHeader, name + QStringLiteral(".header"), 0),
      footer_(BandKind::GroupFooter, name + QStringLiteral(".footer"), 0) {}

RowColumns::RowColumns(std::initializer_list<const char*> names) {
    for (const char* n : names) names_.push_back(QString::fromLatin1(n));
    // -1 means not looked up yet, which makes the first value() call search by name.
    at_.assign(names_.size(), -1);
}

QVariant RowColumns::value(const Row& row, int i) {
    // Checked by name, not by the table's address: a table freed by one run
    // may be made again at the same place with other columns.
    const QString& name = names_[size_t(i)];
    qsizetype& at = at_[size_t(i)];
    const RowNames* names = row.names();
    // A remembered position is used only while the row's table has that name there. If a column
    // found at 2 sits at 0 in the next table, the name at 2 differs and indexOf stores 0.
    if (!names || at < 0 || at >= names->size() || names->at(at) != name) at = row.indexOf(name);
    if (at < 0)
        throw ReportError(QStringLiteral("O campo \"%1\" não existe nos dados do relatório.").arg(name));
    return row.at(at);
}

}  // namespace vkd::report
