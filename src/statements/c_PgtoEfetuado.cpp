/*
 * Shows the payments of one filter and date range in a read-only grid. The constructor stores the
 * criteria and builds an empty table; activation runs the query and copies its rows into the
 * model, and the return button closes query and form. One column table drives headings, widths,
 * field names and alignment, so grid and query stay matched.
 */
#include "statements/c_PgtoEfetuado.h"

#include "platform/db/Field.h"
#include "platform/grid/ColumnFit.h"
#include "statements/StatementTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <iterator>

using namespace vkd::statements;

namespace {

using vkd::grid::ColumnKind;

struct Column {
    const char* title;
    const char* field;
    int width;
    Qt::Alignment align;
    ColumnKind kind = ColumnKind::Text;
};
// The order here is the order on screen. FormActivate formats column 0 as a date and kValueColumn
// as an amount, so moving an entry means adjusting those indexes too.
const Column kColumns[] = {
    {"DATA", "M_DAT", 78, Qt::AlignCenter, ColumnKind::Date},
    {"BANCO", "M_BAN", 41, Qt::AlignCenter},
    {"CONTA", "M_CON", 48, Qt::AlignCenter},
    {"DOCUMENTO", "M_DOC", 72, Qt::AlignCenter},
    {"DESCRIÇÃO", "M_DES", 282, Qt::AlignLeft},
    {"VALOR", "M_VAL", 89, Qt::AlignRight, ColumnKind::Amount},
};
// Zero-based position of M_VAL in kColumns.
constexpr int kValueColumn = 5;

}  // namespace

TQvl_c_PgtoEfetuado::TQvl_c_PgtoEfetuado(PaymentFilter filter, QDate first, QDate last, QWidget* parent)
    : Form(parent), filter_(std::move(filter)), first_(first), last_(last), model_(new QStandardItemModel(this)) {
    setWindowTitle(texts::ConsultaPagamentosCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The columns must exist before the headings are set, since the model refuses header data for
    // a section it does not have.
    model_->setColumnCount(int(std::size(kColumns)));
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        model_->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kColumns[c].title));
    DBGrid1->setModel(model_);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(19);
    DBGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    auto* fit = new vkd::grid::ColumnFit(DBGrid1);
    for (int c = 0; c < int(std::size(kColumns)); ++c) fit->setColumn(c, kColumns[c].width, kColumns[c].kind);

    BitBtn2 = new QPushButton(QStringLiteral("&Retorna"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    onClick(BitBtn2, [this] { BitBtn2Click(); });
    resize(sizeHint().width(), 420);
}

void TQvl_c_PgtoEfetuado::FormActivate() {
    openPayments(Query1, filter_, first_, last_);
    // Removes the rows of an earlier activation, which would otherwise appear twice, while keeping
    // the headings that clear() would drop.
    model_->setRowCount(0);
    for (; !Query1.eof(); Query1.next()) {
        QList<QStandardItem*> row;
        for (int c = 0; c < int(std::size(kColumns)); ++c) {
            const vkd::db::Field f = Query1.fieldByName(QString::fromLatin1(kColumns[c].field));
            // Amounts and dates get their own format; the other fields show their plain text.
            const QString text = c == kValueColumn ? DBGrid1DrawColumnCell(f)
                                 : c == 0           ? f.asDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                    : f.asString();
            auto* item = new QStandardItem(text);
            item->setTextAlignment(kColumns[c].align | Qt::AlignVCenter);
            row << item;
        }
        // The model takes ownership of the items, so nothing here deletes them.
        model_->appendRow(row);
    }
    // The loop leaves the cursor past the last row; this puts it back on the first.
    Query1.first();
}

QString TQvl_c_PgtoEfetuado::DBGrid1DrawColumnCell(const vkd::db::Field& M_VAL) {
    // A null value gives an empty cell, which keeps it distinct from an amount of zero.
    return M_VAL.isNull() ? QString() : M_VAL.asMoney().format(u"#,##0.00");
}

void TQvl_c_PgtoEfetuado::BitBtn2Click() {
    // Ends the query opened by FormActivate; the rows on screen are copies in the model and do not
    // depend on it.
    Query1.close();
    close();
}
