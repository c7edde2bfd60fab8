/*
 * Checks how a route typed as text is sorted into a path, a named queue or the default queue, and
 * which texts are refused with a PrintError.
 */
#include "platform/print/PrintError.h"
#include "platform/print/PrintRoute.h"

#include <gtest/gtest.h>

using vkd::print::PrintError;
using vkd::print::PrintRoute;
using Kind = PrintRoute::Kind;

TEST(PrintRoute, PathsQueuesAndTheDefaultPrinter) {
    struct Case { const char* route; Kind kind; const char* target; };
    // A slash makes a path even when it is relative. Otherwise outer blanks are dropped, and PRN
    // in either case means the default queue, whose target stays empty.
    const Case cases[] = {
        {"/dev/usb/lp0", Kind::Path, "/dev/usb/lp0"},
        {"/tmp/saida.prn", Kind::Path, "/tmp/saida.prn"},
        {"relatorios/saida.prn", Kind::Path, "relatorios/saida.prn"},
        {"PRN", Kind::DefaultQueue, ""},
        {" prn  ", Kind::DefaultQueue, ""},
        {"EPSON_LX300", Kind::Queue, "EPSON_LX300"},
        {"matricial-2 ", Kind::Queue, "matricial-2"},
    };
    for (const auto& c : cases) {
        const PrintRoute r = PrintRoute::parse(QString::fromLatin1(c.route));
        EXPECT_EQ(r.kind, c.kind) << c.route;
        EXPECT_EQ(r.target, QString::fromLatin1(c.target)) << c.route;
    }
}

TEST(PrintRoute, RefusesWhatCupsCouldNotTakeAsAQueue) {
    // The blank routes show that trimming comes before the check for an empty name.
    for (const char* bad : {"", "   ", "\\\\servidor\\epson", "-oraw", "lp 1", "fila#1", "a'b", "a?b"})
        EXPECT_THROW(PrintRoute::parse(QString::fromLatin1(bad)), PrintError) << bad;
}
