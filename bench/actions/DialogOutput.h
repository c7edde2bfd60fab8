#pragma once

#include "platform/core/Money.h"
#include "platform/core/TextFile.h"
#include "platform/report/Document.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace vkd::bench {

// What a report dialog gave for one press of its button: the laid-out
// documents and the written text reports, kept instead of shown.
struct DialogOutput {
    std::vector<report::Document> documents;
    std::vector<TextFileContent> texts;

    static DialogOutput of(const std::function<void()>& press);

    // The lines of every text report.
    QStringList textLines() const;
    // Every band of that name on every sheet, not the repeated ones.
    std::vector<const report::PlacedBand*> bands(const QString& name) const;
};

struct ActionDatabase;

// A set-back for a text report's action: the report file of the run before
// removed, as the clerk's next report finds it gone, so no run pays for
// another's file (0.5 to 5 ms where freed blocks are discarded).
std::function<void(ActionDatabase&)> removesTextReport(const QString& extension);

// An amount as the reports show it ("1.234,56" or "1,234.56"); 0 for a blank.
Money shownAmount(const QString& text);
// The amount that ends a text line: the line's last word, as wide as the
// figure is (a text report prints a figure wider than its column whole).
Money endingAmount(const QString& line);

}  // namespace vkd::bench
