#include "platform/print/RawPrinter.h"

#include "platform/core/TextFile.h"
#include "platform/print/CupsSpooler.h"
#include "platform/print/PrintRoute.h"

namespace vkd::print {

void printRaw(const QString& sourcePath, const QString& route, const QString& title) {
    PrintRoute::parse(route);  // a route that cannot be is refused first
    // The source is read before the route is opened, so a missing report
    // leaves the route alone.
    printRawLines(TextFileReader(sourcePath).readAll(), route, title);
}

void printRawLines(const QStringList& lines, const QString& route, const QString& title) {
    const PrintRoute target = PrintRoute::parse(route);
    if (target.kind == PrintRoute::Kind::Path) {
        TextFileWriter out(target.target, TextFileWriter::Mode::Append);
        for (const QString& line : lines) out.writeLine(line);
        out.close();
        return;
    }
    QByteArray data;
    for (const QString& line : lines) data += encodeTextLine(line);
    spoolRaw(data, target.target, title);
}

}  // namespace vkd::print
