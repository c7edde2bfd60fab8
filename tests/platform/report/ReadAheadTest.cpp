#include "platform/report/ReadAhead.h"

#include <gtest/gtest.h>
#include <memory>

using namespace vkd::report;

namespace {

// Rows numbered from 0 up to `count`, then `fault` if there is one.
RowSource numbered(int count, const char* fault = nullptr) {
    return [count, fault, n = 0]() mutable -> std::optional<Row> {
        if (n == count) {
            if (fault) throw ReportError(QString::fromUtf8(fault));
            return std::nullopt;
        }
        return Row{{QStringLiteral("N"), n++}};
    };
}

// Every row of the source, in order, and the end for as long as it is asked.
TEST(ReadAhead, GivesTheSourcesRowsInOrder) {
    for (const int count : {0, 1, 255, 256, 257, 5000}) {
        RowSource rows = readAhead(numbered(count));
        int n = 0;
        for (std::optional<Row> row = rows(); row; row = rows()) {
            ASSERT_EQ(row->value(QStringLiteral("N")).toInt(), n) << count;
            ++n;
        }
        EXPECT_EQ(n, count);
        EXPECT_FALSE(rows()) << count;
    }
}

// The rows made before a fault are read first, then the fault itself.
TEST(ReadAhead, AFaultComesAfterTheRowsBeforeIt) {
    for (const int count : {0, 300, 2048}) {
        RowSource rows = readAhead(numbered(count, "O campo \"X\" não existe"));
        int n = 0;
        try {
            while (rows()) ++n;
            ADD_FAILURE() << "no fault after " << n << " rows";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("O campo \"X\" não existe"));
        }
        EXPECT_EQ(n, count);
    }
}

// A reader that stops (a layout that failed) neither waits for a source
// that has no end nor keeps what that source holds.
TEST(ReadAhead, AReaderThatStopsLetsTheSourceGo) {
    auto held = std::make_shared<int>(0);
    {
        RowSource rows = readAhead([held]() -> std::optional<Row> { return Row{{QStringLiteral("N"), ++*held}}; });
        for (int i = 1; i <= 10; ++i) ASSERT_EQ(rows()->value(QStringLiteral("N")).toInt(), i);
    }
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
