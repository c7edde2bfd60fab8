#include "platform/print/RawPrinter.h"

#include "platform/core/TextFile.h"
#include "platform/print/PrintRoute.h"

namespace vkd::print {

void printRaw(const QString& sourcePath, const QString& route, const QString& title, const CupsSpooler& spooler) {
    const PrintRoute target = PrintRoute::parse(route);
    // The source is opened first, so a missing report leaves the route alone.
    TextFileReader in(sourcePath);
    if (target.kind == PrintRoute::Kind::Path) {
        TextFileWriter out(target.target, TextFileWriter::Mode::Append);
        while (auto line = in.readLine()) out.writeLine(*line);
        out.close();
        return;
    }
    QByteArray data;
    while (auto line = in.readLine()) data += encodeTextLine(*line);
    spooler.submit(data, target.target, title);
}

}  // namespace vkd::print
