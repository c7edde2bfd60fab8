#pragma once

#include "masterdata/LookupGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QHBoxLayout;

namespace vkd::masterdata {

// Base of every look-up form ("Consulta de ..."): a read-only grid over a
// query, "&Ok" and "&Retorna", and the caller-code protocol of
// LookupCallers.h.
//
// - Activation behaves as a click on the title of the initial column.
// - A title click re-runs the query with the ORDER BY of that column (the
//   server's collation orders; the grid never sorts), the key added where
//   the order lacks it, paints every title light grey and the clicked one
//   light blue, and enables "&Ok" exactly when the first row's key is not
//   empty. The grid reads the rows a page at a time as it scrolls
//   (LookupModel::loadPaged), so the key must be unique among the rows.
// - "&Ok" or a double click hands the current row to the answer registered
//   for origem_consulta and closes; "&Retorna" closes writing nothing.
//
// A look-up states its columns (each with its fixed ORDER BY), its key and
// its query (buildQuery: SELECT, FROM and WHERE with bound values).
class LookupForm : public ui::Form {
    Q_OBJECT
public:
    QTableView* DBGrid1;
    QPushButton* BitBtn1;  // "&Ok"
    QPushButton* BitBtn2;  // "&Retorna"
    db::Query Query1;

    // The name callers register their letters under ("T_banco2").
    const QString& instanceName() const { return instanceName_; }

    void FormActivate() override;
    virtual void DBGrid1TitleClick(int column);
    virtual void BitBtn1Click();
    virtual void BitBtn2Click();

    LookupModel& model() { return model_; }
    int currentRow() const;
    // The rows selected, in the grid's order; the current row when none is.
    std::vector<int> selectedRows() const;
    // The colour a column title is painted with.
    QColor titleColour(int column) const;

    // How long typing in a filter pauses before the list is read again.
    static constexpr int kTypingPauseMs = 300;

    // "`column` begins with" a typed text: the condition, with the pattern
    // to bind under `param` (the text's own "%", "_" and "\\" match only
    // themselves).
    static QString beginsWith(const QString& column, const QString& param);
    static QString prefixPattern(const QString& text);

protected:
    LookupForm(const QString& instanceName, const QString& caption, QWidget* parent = nullptr);

    // The grid's columns, the field whose text is the key, and the column
    // whose title activation clicks.
    void setColumns(std::vector<LookupColumn> columns, const QString& keyField, int initialColumn = 0);
    // The columns added to every ORDER BY that lacks them, for a look-up
    // whose key alone is not unique among its rows (default: the key).
    void setOrderKey(const QStringList& columns);
    // The form's own layout: filters above the grid, panels below it.
    QVBoxLayout* formLayout() { return layout_; }
    // SELECT ... FROM ... WHERE ..., values bound; the base adds the ORDER BY.
    virtual void buildQuery(db::Query& q) = 0;
    // The sender the caller's exit handler sees: the "&Ok" button, unless a
    // look-up's letter table says the form.
    virtual QObject* exitSender(QChar letter);

    // A row above the grid for filters (created on first use).
    QHBoxLayout* filterRow();
    // Typing in `edit` clicks `column` once the typing pauses.
    void requeryAfterTyping(QLineEdit* edit, int column);
    // Escape works as "&Retorna" (the look-ups whose cancel button it is).
    void setEscapeReturns(bool on) { escapeReturns_ = on; }

    void keyPressEvent(QKeyEvent* event) override;

private:
    QString instanceName_;
    QString keyField_;
    QStringList orderKey_;
    int initialColumn_ = 0;
    bool escapeReturns_ = false;
    LookupModel model_;
    QVBoxLayout* layout_;
    QHBoxLayout* filters_ = nullptr;
};

}  // namespace vkd::masterdata
