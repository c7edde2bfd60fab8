#pragma once

#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <initializer_list>
#include <utility>

namespace vkd::report::test {

inline Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

inline Row row(std::initializer_list<std::pair<const char*, QVariant>> values) {
    Row r;
    for (const auto& [k, v] : values) r.insert(QString::fromLatin1(k), v);
    return r;
}

// A sheet whose body is 280 mm high: A4 portrait, top margin 10, bottom 7.
inline void tallBody(Report& r) {
    r.page.topMargin = 10;
    r.page.bottomMargin = 7;
}

inline LayoutOptions fixedClock() {
    LayoutOptions o;
    o.printedAt = QDateTime(QDate(2024, 5, 31), QTime(14, 30, 5));
    return o;
}

// Texts of the named box in every band of that name through the document.
inline QStringList textsOf(const Document& doc, const QString& band, const QString& box) {
    QStringList out;
    for (const auto& p : doc.pages)
        for (const auto* b : p.bandsNamed(band)) out << b->text(box);
    return out;
}

// Widgets, fonts and PDF writing need an application object.
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "report-test";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// Where the tests leave files for people to look at.
inline QString outputDir() {
    QString dir = qEnvironmentVariable("VKD_TEST_OUTPUT");
    if (dir.isEmpty()) dir = QDir::temp().filePath(QStringLiteral("vkd-test-output"));
    QDir().mkpath(dir);
    return dir;
}

}  // namespace vkd::report::test
