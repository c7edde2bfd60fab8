#include "platform/print/PrintRoute.h"

#include "platform/print/PrintError.h"

namespace vkd::print {

namespace {

// CUPS queue names are printable characters other than these; a leading "-"
// would read as an option.
bool isQueueName(const QString& name) {
    if (name.isEmpty() || name.size() > 127 || name.front() == u'-') return false;
    for (QChar c : name) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F) return false;
        if (QStringView(u"/\\#?'\",").contains(c)) return false;
    }
    return true;
}

}  // namespace

PrintRoute PrintRoute::parse(const QString& route) {
    const QString r = route.trimmed();
    if (r.isEmpty()) throw PrintError(QStringLiteral("Rota de impressão não informada."));
    if (r.contains(u'/')) return {Kind::Path, r};
    if (r.compare(u"PRN", Qt::CaseInsensitive) == 0) return {Kind::DefaultQueue, {}};
    if (!isQueueName(r)) throw PrintError(QStringLiteral("Rota de impressão inválida: \"%1\".").arg(r));
    return {Kind::Queue, r};
}

}  // namespace vkd::print
