#pragma once

#include "platform/core/Money.h"
#include "platform/core/TextFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace vkd::reports {

// A name that may not become part of a file name (a user code with a
// separator or "..").
class FileNameError : public std::runtime_error {
public:
    explicit FileNameError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Letters, digits, "_" and "-" only, and not empty: nothing that can leave
// the folder it is put in.
bool isSafeFileNamePart(const QString& part);

// "VKD_" + the logged user's code + "." + extension, in pasta_sistema.
// FileNameError when the user code or the extension holds anything but
// letters, digits, "_" and "-".
QString textReportPath(const QString& extension);

// The page number as the headers print it: "000#".
QString pageNumberText(int page);

// The six lines of the usual page header of a report W columns wide:
// the printer control string, the company and the maker's name, the product
// and the date, the title and "Pag 000#", the column heads, W dashes.
QStringList standardPageHeader(int width, const QString& controlString, const QString& title, int page,
                               const QString& columnHeads, const QDate& today);

// The printer control string of line 1: condensed or normal.
QString controlString(bool condensed);

// Completa_Espacos(text, width) appended in place: the text cut or filled
// with blanks to `width` characters, without a string of its own per cell.
void appendPadded(QString& line, QStringView text, int width);
// What was appended to `line` after `start`, cut or filled to `width`.
void padFrom(QString& line, qsizetype start, int width);

// Writes one text report: the file in the program folder, a page header at
// the top of every page, the line count and the page breaks. The program
// folder may be shared: the file is written as PrivateTextFileWriter writes
// (a new file for its owner only, renamed into place when finished, never
// through a link planted at its name), and the viewer and the printer take
// the bytes written (written()), not the file again.
//
//   TextReportWriter w(options, header);
//   w.start();                            // page 1 and its header; count = 5
//   for (each record) { w.checkPage(); w.line(...); }
//   ... closing lines ...
//   w.finish();                           // final break, file closed
class TextReportWriter {
public:
    // The header lines of a page, given its number.
    using Header = std::function<QStringList(int page)>;
    // Told when a page starts (pagi shows it).
    using PageStarted = std::function<void(int page)>;

    struct Options {
        QString path;
        QString pageBreak;          // the line that separates pages
        bool alwaysEndWithBreak = false;  // else only when tipo_impressora is "1"
        bool neverEndWithBreak = false;   // for reports that end without one
        int firstLine = 5;          // the count after a header
    };
    // The usual options: the file textReportPath(extension), salto_de_pagina
    // as the break, the final break for raw printing only.
    static Options usual(const QString& extension);

    TextReportWriter(Options options, Header header, PageStarted pageStarted = {});
    ~TextReportWriter();
    TextReportWriter(const TextReportWriter&) = delete;
    TextReportWriter& operator=(const TextReportWriter&) = delete;

    // Starts the new file and writes the header of page 1.
    void start();
    // Starts the new file with no page open: the first checkPage() opens
    // page 1 with its break line, whatever linhas_por_pagina is.
    void startWithoutPage();
    // A new page when none is open yet or the count is past
    // linhas_por_pagina: the break line, the next page's header, the count
    // back to its first value.
    void checkPage();
    // The break line and the next page's header, whatever the count.
    void newPage();
    // One line; the count grows by one.
    void line(const QString& text);
    // The last break when it is due, then the file is closed and put in
    // place of the one of that name.
    void finish();

    const QString& path() const { return options_.path; }
    // The report as finish() wrote it.
    const TextFileContent& written() const;
    int page() const { return page_; }
    int lineCount() const { return count_; }

private:
    void writeHeader();

    Options options_;
    Header header_;
    PageStarted pageStarted_;
    std::unique_ptr<PrivateTextFileWriter> file_;
    int page_ = 0;
    int count_ = 0;
};

// The subtotal of the group rule of text reports. A group's subtotal starts
// again at every change of the group key; a group whose subtotal is zero
// prints no subtotal line, any other (a negative one too) prints it.
//
//   GroupSubtotal g(firstKey);
//   for (each record) {
//       if (auto s = g.next(key)) writeSubtotal(*s);
//       ...detail...; g.add(amount);
//   }
//   if (auto s = g.finish()) writeSubtotal(*s);
class GroupSubtotal {
public:
    explicit GroupSubtotal(QString firstKey) : key_(std::move(firstKey)) {}

    // The subtotal of the group that ends before a record with this key,
    // when it is to be printed.
    std::optional<Money> next(const QString& key);
    void add(Money amount) { subtotal_ += amount; }
    // The subtotal of the last group, when it is to be printed.
    std::optional<Money> finish();
    Money subtotal() const { return subtotal_; }

private:
    std::optional<Money> close();

    QString key_;
    Money subtotal_;
};

}  // namespace vkd::reports
