/*
 * Builds the file name, page header and padded columns of text reports, writes them page by page,
 * and keeps group subtotals. A TextReportWriter needs start or startWithoutPage before anything is
 * written; checkPage before each record then breaks pages, and finish commits the file.
 */
#include "reports/TextReport.h"

#include "shell/Generic.h"

#include <QDir>
#include <algorithm>

namespace vkd::reports {

namespace {

// `left`, blanks, and `right` ending in column `width`; `left` is cut where
// it would run into `right`.
QString spread(const QString& left, const QString& right, int width) {
    // At width 80, "Pag 0001" takes 8 columns, so `left` is cut or filled to 72.
    return Completa_Espacos(left, width - int(right.size())) + right;
}

}  // namespace

bool isSafeFileNamePart(const QString& part) {
    if (part.isEmpty()) return false;
    for (const QChar c : part)
        if (!(c.isLetter() || c.isDigit() || c == u'_' || c == u'-')) return false;
    return true;
}

QString textReportPath(const QString& extension) {
    const QString user = usuario_atual.trimmed();
    // Checked before the path is built, since the code becomes part of the file name.
    if (!isSafeFileNamePart(user))
        throw FileNameError(QStringLiteral("O código de usuário \"%1\" não pode formar o nome do arquivo do "
                                           "relatório: use apenas letras, dígitos, \"_\" e \"-\".")
                                .arg(user));
    if (!isSafeFileNamePart(extension))
        throw FileNameError(QStringLiteral("Extensão de relatório inválida: \"%1\".").arg(extension));
    return QDir(pasta_sistema).filePath(QStringLiteral("VKD_") + user + u'.' + extension);
}

// Page 12 gives "0012"; a number above 9999 keeps all its digits and widens the text.
QString pageNumberText(int page) { return QStringLiteral("%1").arg(page, 4, 10, QLatin1Char('0')); }

QString controlString(bool condensed) { return condensed ? impressao_condensado.str() : impressao_normal.str(); }

QStringList standardPageHeader(int width, const QString& control, const QString& title, int page,
                               const QString& columnHeads, const QDate& today) {
    return {
        control,
        spread(Completa_Espacos(nome_empresa, 40), QStringLiteral("TRALVIN SOFTWARE"), width),
        spread(QStringLiteral("QUOVANTILA"), today.toString(QStringLiteral("dd/MM/yyyy")), width),
        spread(title, QStringLiteral("Pag ") + pageNumberText(page), width),
        columnHeads,
        QString(width, u'-'),
    };
}

void appendPadded(QString& line, QStringView text, int width) {
    const qsizetype start = line.size();
    line += text.left(width);
    padFrom(line, start, width);
}

void padFrom(QString& line, qsizetype start, int width) {
    // With start 10 and width 5 the line ends at 15 characters; a negative width counts as 0 and
    // drops what followed start.
    const qsizetype end = start + std::max(width, 0);
    if (line.size() > end) line.truncate(end);
    else line.resize(end, u' ');
}

TextReportWriter::Options TextReportWriter::usual(const QString& extension) {
    Options o;
    o.path = textReportPath(extension);
    o.pageBreak = salto_de_pagina;
    return o;
}

TextReportWriter::TextReportWriter(Options options, Header header, PageStarted pageStarted)
    : options_(std::move(options)), header_(std::move(header)), pageStarted_(std::move(pageStarted)) {}

TextReportWriter::~TextReportWriter() = default;

void TextReportWriter::start() {
    file_ = std::make_unique<PrivateTextFileWriter>(options_.path);
    page_ = 1;
    writeHeader();
}

void TextReportWriter::startWithoutPage() {
    file_ = std::make_unique<PrivateTextFileWriter>(options_.path);
    // Page 0 marks that no page is open, which makes the first checkPage call newPage.
    page_ = 0;
    count_ = 0;
}

void TextReportWriter::checkPage() {
    // The limit itself still passes: with a first count of 5 and a limit of 60, a page takes 56
    // lines, and the check at 61 breaks.
    if (page_ > 0 && count_ <= linhas_por_pagina) return;
    newPage();
}

void TextReportWriter::newPage() {
    // Raised first, because writeHeader passes page_ to the header and the callback.
    ++page_;
    file_->writeLine(options_.pageBreak);
    writeHeader();
}

void TextReportWriter::line(const QString& text) {
    file_->writeLine(text);
    ++count_;
}

void TextReportWriter::finish() {
    // neverEndWithBreak wins over both other conditions.
    if (!options_.neverEndWithBreak && (options_.alwaysEndWithBreak || tipo_impressora == "1"))
        file_->writeLine(options_.pageBreak);
    file_->commit();
}

const TextFileContent& TextReportWriter::written() const {
    static const TextFileContent none;
    return file_ ? file_->content() : none;
}

void TextReportWriter::writeHeader() {
    if (pageStarted_) pageStarted_(page_);
    for (const QString& l : header_(page_)) file_->writeLine(l);
    // Header lines are not counted one by one; firstLine stands for them, whatever their number.
    count_ = options_.firstLine;
}

std::optional<Money> GroupSubtotal::next(const QString& key) {
    if (key == key_) return std::nullopt;
    // The new key is stored even when close() returns nothing, so a zero group still ends here.
    key_ = key;
    return close();
}

std::optional<Money> GroupSubtotal::finish() { return close(); }

std::optional<Money> GroupSubtotal::close() {
    const Money s = subtotal_;
    // Cleared before the zero test, so the next group starts from zero in either case.
    subtotal_ = Money();
    if (s.isZero()) return std::nullopt;
    return s;
}

}  // namespace vkd::reports
