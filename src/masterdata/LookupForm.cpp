/*
 * Runs a look-up from activation to answer. Activation and title clicks, as well as pauses in
 * typing, meet in DBGrid1TitleClick, which rebuilds Query1 from buildQuery, adds the order and has
 * the model read the first page. The model goes on reading from Query1 as the grid scrolls, so the
 * query must not be touched before the model has stopped reading. BitBtn1Click then looks up the
 * caller's answer by instance name and letter, and closes the form if the answer accepts the row.
 */
#include "masterdata/LookupForm.h"

#include "masterdata/LookupCallers.h"
#include "platform/db/Identifier.h"
#include "shell/Generic.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace vkd::masterdata {

LookupForm::LookupForm(const QString& instanceName, const QString& caption, QWidget* parent)
    : ui::Form(parent),
      DBGrid1(new QTableView(this)),
      BitBtn1(new QPushButton(QStringLiteral("&Ok"), this)),
      BitBtn2(new QPushButton(QStringLiteral("&Retorna"), this)),
      instanceName_(instanceName),
      layout_(new QVBoxLayout(this)) {
    setObjectName(instanceName);
    setWindowTitle(caption);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // In a dialog, Enter presses an auto-default button; with this off, Enter in a filter field
    // does not choose a row or close the form.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    BitBtn1->setEnabled(false);
    setUpGrid(DBGrid1, &model_, kGridColour);
    layout_->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout_->addLayout(buttons);
    resize(560, 380);

    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ui::guard([this, column] { DBGrid1TitleClick(column); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] {
        // The grid reports double clicks whatever the state of "&Ok", so the button's condition is
        // tested here too.
        if (BitBtn1->isEnabled()) ui::guard([this] { BitBtn1Click(); });
    });
    onClick(BitBtn1, [this] { BitBtn1Click(); });
    onClick(BitBtn2, [this] { BitBtn2Click(); });
}

// Column names end up as plain text in ORDER BY, where values cannot be bound, so they are checked
// here once. This also resets the order key: setOrderKey must be called after setColumns, or its
// columns are lost.
void LookupForm::setColumns(std::vector<LookupColumn> columns, const QString& keyField, int initialColumn) {
    for (const LookupColumn& c : columns)
        for (const QString& name : c.orderBy) db::requirePlainIdentifier(name);
    db::requirePlainIdentifier(keyField);
    model_.setColumns(std::move(columns));
    keyField_ = keyField;
    orderKey_.clear();
    initialColumn_ = initialColumn;
    applyColumnWidths(DBGrid1, model_);
}

void LookupForm::FormActivate() { DBGrid1TitleClick(initialColumn_); }

void LookupForm::DBGrid1TitleClick(int column) {
    if (column < 0 || column >= int(model_.columns().size())) return;
    // The mark is removed first and set again at the very end, so a query that throws leaves no
    // title shown as sorted.
    model_.setSortedColumn(-1);
    // The model may still hold Query1 for its next page; it has to let go before the text is
    // cleared and rebuilt.
    model_.stopReading();
    Query1.close();
    Query1.clear();
    buildQuery(Query1);
    // The grid reads a page at a time, so rows of equal order values keep
    // one order between pages: the key decides among them.
    QStringList order = model_.columns()[size_t(column)].orderBy;
    // With key H_CO, a click on a column ordered by H_DE gives "ORDER BY H_DE, H_CO", while the
    // H_CO column itself gives just "ORDER BY H_CO".
    for (const QString& k : orderKey_.isEmpty() ? QStringList{keyField_} : orderKey_)
        if (!order.contains(k)) order << k;
    Query1.add(QStringLiteral("ORDER BY ") + order.join(QStringLiteral(", ")));
    model_.loadPaged(Query1);
    BitBtn1->setEnabled(model_.rows() > 0 && !model_.row(0).text(keyField_).isEmpty());
    // Makes the first row current, so "&Ok" has a row to act on without a click in the grid.
    if (model_.rows() > 0) DBGrid1->selectRow(0);
    model_.setSortedColumn(column);
}

std::vector<int> LookupForm::selectedRows() const {
    std::vector<int> rows;
    if (const QItemSelectionModel* selection = DBGrid1->selectionModel())
        for (const QModelIndex& i : selection->selectedRows()) rows.push_back(i.row());
    // The selection model lists rows in the order they were selected, not from top to bottom.
    std::sort(rows.begin(), rows.end());
    const int current = currentRow();
    if (rows.empty() && current >= 0) rows.push_back(current);
    return rows;
}

// Without a current cell the first row stands in; -1 means the list is empty, and callers must
// test for it.
int LookupForm::currentRow() const {
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : (model_.rows() > 0 ? 0 : -1);
}

QColor LookupForm::titleColour(int column) const {
    return model_.headerData(column, Qt::Horizontal, Qt::BackgroundRole).value<QColor>();
}

void LookupForm::setOrderKey(const QStringList& columns) {
    for (const QString& name : columns) db::requirePlainIdentifier(name);
    orderKey_ = columns;
}

QObject* LookupForm::exitSender(QChar) { return BitBtn1; }

QString LookupForm::beginsWith(const QString& column, const QString& param) {
    return db::requirePlainIdentifier(column) + QStringLiteral(" LIKE :") + param + QStringLiteral(" ESCAPE '\\'");
}

// Puts a backslash before the characters LIKE treats specially, matching the ESCAPE clause of
// beginsWith: "A_1" becomes "A\_1%". An empty text gives "%", which filters out nothing but NULLs.
QString LookupForm::prefixPattern(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
        escaped += c;
    }
    return escaped + u'%';
}

void LookupForm::BitBtn1Click() {
    const int r = currentRow();
    if (r < 0) return;
    const QString code = origem_consulta;
    const QChar letter = code.isEmpty() ? QChar() : code[0];
    if (const auto answer = LookupCallers::find(instanceName_, letter)) {
        const LookupRow& row = model_.row(r);
        // The choice reads the current row through a reference to this block's `row`, so it must
        // not outlive the call to write; the selected rows are captured as copies.
        LookupChoice choice{row.text(keyField_), exitSender(letter),
                            [&row](const QString& column) { return row.text(column); }, {}};
        for (const int s : selectedRows())
            choice.selected.push_back([picked = model_.row(s)](const QString& column) { return picked.text(column); });
        // An answer that returns false keeps the look-up open with its query untouched, so the
        // user can choose again. With no answer registered the form simply closes.
        if (!answer->write(choice)) return;
        if (answer->next)
            if (QWidget* next = answer->next()) next->setFocus();
    }
    Query1.close();
    accept();
}

void LookupForm::BitBtn2Click() {
    Query1.close();
    reject();
}

QHBoxLayout* LookupForm::filterRow() {
    if (!filters_) {
        filters_ = new QHBoxLayout;
        layout_->insertLayout(0, filters_);
    }
    return filters_;
}

// Each keystroke restarts the single-shot timer: keys at 0, 200 and 400 ms cause one query, at
// about 700 ms. textEdited is not emitted by setText, so a filter filled by code does not
// re-query.
void LookupForm::requeryAfterTyping(QLineEdit* edit, int column) {
    auto* pause = new QTimer(this);
    pause->setSingleShot(true);
    pause->setInterval(kTypingPauseMs);
    connect(edit, &QLineEdit::textEdited, pause, qOverload<>(&QTimer::start));
    connect(pause, &QTimer::timeout, this, [this, column] { ui::guard([this, column] { DBGrid1TitleClick(column); }); });
}

void LookupForm::keyPressEvent(QKeyEvent* event) {
    // Handled before the base class, and through the virtual BitBtn2Click, so a look-up that
    // overrides the button gets the same behaviour from Escape.
    if (escapeReturns_ && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        ui::guard([this] { BitBtn2Click(); });
        return;
    }
    ui::Form::keyPressEvent(event);
}

}  // namespace vkd::masterdata
