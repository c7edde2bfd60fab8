/*
 * Holds what a report is made of: its rows or row source, its bands and its groups. Rows and
 * source exclude each other, and openRows gives the reader one interface to both. Bands and groups
 * are kept behind unique_ptr, so the references handed out stay valid as more are added. Lookups
 * by name throw ReportError when nothing matches, while band returns null.
 */
#include "platform/report/Report.h"

namespace vkd::report {

QSizeF PageSetup::sizeMm() const {
    const QSizeF portrait = paper == Paper::A4 ? QSizeF(210, 297) : QSizeF(215.9, 279.4);
    return orientation == Orientation::Portrait ? portrait : portrait.transposed();
}

Report::Report(QString t) : title(std::move(t)) {}

void Report::setRows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    source_ = nullptr;
}

void Report::setSource(RowSource source) {
    rows_.clear();
    source_ = std::move(source);
}

// A source is handed over and can be read only once; a second call finds rows_, which setSource
// emptied. Stored rows are copied out one by one and can be opened again. That reader points into
// this report, which must outlive it.
RowSource Report::openRows() {
    if (source_) return std::exchange(source_, nullptr);
    return [this, i = size_t(0)]() mutable -> std::optional<Row> {
        if (i >= rows_.size()) return std::nullopt;
        return rows_[i++];
    };
}

Band& Report::addBand(BandKind kind, double heightMm, const QString& name) {
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter)
        throw ReportError(QStringLiteral("Bandas de grupo são criadas com o grupo."));
    // One band per kind, which lets band(kind) stop at its first match.
    if (band(kind))
        throw ReportError(QStringLiteral("O relatório \"%1\" já tem uma banda deste tipo.").arg(title));
    bands_.push_back(std::make_unique<Band>(kind, name, heightMm));
    return *bands_.back();
}

Band* Report::band(BandKind kind) const {
    for (const auto& b : bands_)
        if (b->kind == kind) return b.get();
    return nullptr;
}

Group& Report::addGroup(const QString& name, GroupKey key) {
    groups_.push_back(std::make_unique<Group>(name, std::move(key)));
    return *groups_.back();
}

Group& Report::addGroup(const QString& name, const QString& field) {
    return addGroup(name, [field](const Row& row) { return row.value(field); });
}

// The report's own bands are searched before the groups, and a group's header before its footer;
// with equal names the first found wins.
Band& Report::bandNamed(const QString& name) const {
    for (const auto& b : bands_)
        if (b->name == name) return *b;
    for (const auto& g : groups_) {
        if (g->header().name == name) return g->header();
        if (g->footer().name == name) return g->footer();
    }
    throw ReportError(QStringLiteral("O relatório \"%1\" não tem a banda \"%2\".").arg(title, name));
}

Element& Report::element(const QString& name) const {
    auto search = [&](const Band& b) { return b.find(name); };
    for (const auto& b : bands_)
        if (auto* e = search(*b)) return *e;
    for (const auto& g : groups_) {
        if (auto* e = search(g->header())) return *e;
        if (auto* e = search(g->footer())) return *e;
    }
    throw ReportError(QStringLiteral("O relatório \"%1\" não tem o elemento \"%2\".").arg(title, name));
}

}  // namespace vkd::report
