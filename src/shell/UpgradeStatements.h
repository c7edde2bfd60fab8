#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vkd::shell::upgrade {

// The four kinds the schema-upgrade form counts; Other is not run.
enum class StatementKind { CreateTable, CreateIndex, AlterTable, Update, Other };

// One statement of the script: its lines, trimmed, without the ";".
struct Statement {
    QStringList lines;
    StatementKind kind = StatementKind::Other;

    QString firstLine() const { return lines.isEmpty() ? QString() : lines.first(); }
    // The lines joined by blanks, as one line.
    QString text() const { return lines.join(QLatin1Char(' ')); }
};

// By the start of the first line, in upper case.
StatementKind kindOf(const QString& firstLine);

// The script cut into statements: lines trimmed, blank lines and "//" lines
// skipped, a statement ends at the line that holds ";" and each of its lines
// loses the text from its first ";" on; text after the last ";" is one more
// statement.
std::vector<Statement> splitScript(const QStringList& lines);

}  // namespace vkd::shell::upgrade
