/*
 * Cuts a script, given as a list of lines, into statements and gives each one its kind.
 * splitScript gathers lines in a buffer until one holds ";", then flush drops the text from there
 * on and asks kindOf about the first line left.
 */
#include "shell/UpgradeStatements.h"

namespace vkd::shell::upgrade {

StatementKind kindOf(const QString& firstLine) {
    // The words must be parted by exactly one blank and follow each other directly: "create index
    // x" gives CreateIndex, "CREATE UNIQUE INDEX x" gives Other.
    const QString head = firstLine.trimmed().toUpper();
    if (head.startsWith(QLatin1String("CREATE TABLE"))) return StatementKind::CreateTable;
    if (head.startsWith(QLatin1String("CREATE INDEX"))) return StatementKind::CreateIndex;
    if (head.startsWith(QLatin1String("ALTER TABLE"))) return StatementKind::AlterTable;
    if (head.startsWith(QLatin1String("UPDATE"))) return StatementKind::Update;
    return StatementKind::Other;
}

std::vector<Statement> splitScript(const QStringList& lines) {
    std::vector<Statement> out;
    QStringList buffer;
    const auto flush = [&] {
        if (buffer.isEmpty()) return;
        Statement s;
        for (const QString& line : buffer) {
            const qsizetype end = line.indexOf(QLatin1Char(';'));
            const QString kept = (end < 0 ? line : line.left(end)).trimmed();
            if (!kept.isEmpty()) s.lines << kept;
        }
        buffer.clear();
        // A line that is just ";" leaves nothing after the cut, so it makes no statement.
        if (s.lines.isEmpty()) return;
        s.kind = kindOf(s.firstLine());
        out.push_back(std::move(s));
    };
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1String("//"))) continue;
        buffer << line;
        if (line.contains(QLatin1Char(';'))) flush();
    }
    flush();
    return out;
}

}  // namespace vkd::shell::upgrade
