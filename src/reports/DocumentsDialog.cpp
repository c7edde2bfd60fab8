/*
 * Builds the filter dialog that document reports share and turns its widgets into a
 * DocumentFilter. orders_ and ordens are read by the same position: order() finds the ticked
 * button, and ordem1Click() and filter() use that index for the date labels and the date column.
 * addFilterRow() remembers each field's cell so that addBeside() can later put a button next to
 * it. Closing goes through done(), which resets the choices before the base class finishes, so
 * filter() has to be read earlier.
 */
#include "reports/DocumentsDialog.h"

#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

using namespace vkd::reports;

// The position is the meaning: the constructor and filter() cast between this index and
// DocumentSituation. A fourth text would also need the clamp in filter() widened.
const QStringList DocumentsDialog::kSituations{QStringLiteral("Documentos em Aberto"),
                                               QStringLiteral("Documentos Pagos"),
                                               QStringLiteral("Documentos em Aberto e Pagos")};

namespace {

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

DocumentsDialog::DocumentsDialog(const QString& caption, Paths paths, const QStringList& names,
                                 std::vector<Order> orders, DocumentSituation situation, QWidget* parent)
    : ReportDialog(caption, paths, parent), orders_(std::move(orders)) {
    addCompanyList();
    auto* row = new QHBoxLayout;
    body()->addLayout(row);
    // Read from orders_, because the parameter `orders` was already moved from in the initializer
    // list.
    QStringList captions;
    for (const Order& o : orders_) captions << o.caption;
    ordens = radioGroup(QStringLiteral(" Ordem de Emissão "), names, captions, row);
    // toggled also fires for the button that loses its tick and for setChecked() in code, so the
    // handler asks order() again and a reset refreshes the labels too.
    for (QRadioButton* r : ordens) on(r, &QRadioButton::toggled, [this] { ordem1Click(); });

    filtro = named(new QGroupBox(QStringLiteral(" Filtro "), this), "filtro");
    grid_ = new QGridLayout(filtro);
    row->addWidget(filtro);

    fornec1 = named(supplierEdit(), "fornec1");
    fornec2 = named(supplierEdit(), "fornec2");
    ban1 = named(codeEdit(3), "ban1");
    ban2 = named(codeEdit(3), "ban2");
    con1 = named(accountEdit(), "con1");
    con2 = named(accountEdit(), "con2");
    dat1 = named(new TDataEdit(this), "dat1");
    dat2 = named(new TDataEdit(this), "dat2");
    p1 = named(new QLabel(filtro), "p1");
    p2 = named(new QLabel(filtro), "p2");
    for (QWidget* e : {static_cast<QWidget*>(fornec1), static_cast<QWidget*>(fornec2)}) e->setFixedWidth(80);
    for (QWidget* e : {static_cast<QWidget*>(ban1), static_cast<QWidget*>(ban2), static_cast<QWidget*>(con1),
                       static_cast<QWidget*>(con2)})
        e->setFixedWidth(60);
    for (QWidget* e : {static_cast<QWidget*>(dat1), static_cast<QWidget*>(dat2)}) e->setFixedWidth(90);
    addFilterRow(QStringLiteral("Fornecedor Inicial:"), fornec1);
    addFilterRow(QStringLiteral("Fornecedor Final:"), fornec2);
    addFilterRow(QStringLiteral("Banco Inicial:"), ban1);
    addFilterRow(QStringLiteral("Banco Final:"), ban2);
    addFilterRow(QStringLiteral("Conta Inicial:"), con1);
    addFilterRow(QStringLiteral("Conta Final:"), con2);
    // The date rows bring their own labels; the caption stays empty because ordem1Click() sets the
    // text.
    addFilterRow(QString(), dat1, p1);
    addFilterRow(QString(), dat2, p2);

    auto* situation_box = new QGroupBox(QStringLiteral(" Situação "), this);
    auto* box = new QVBoxLayout(situation_box);
    situacao = named(new QComboBox(situation_box), "situacao");
    situacao->addItems(kSituations);
    situacao->setCurrentIndex(int(situation));
    box->addWidget(situacao);
    body()->addWidget(situation_box);
    // Gives p1 and p2 their first text, as neither existed when the buttons were connected. It
    // needs at least one entry in orders_.
    ordem1Click();
}

void DocumentsDialog::addFilterRow(const QString& caption, QWidget* field, QLabel* label) {
    // An empty QGridLayout already counts one row, so the first field lands in row 1, the next in
    // row 2.
    const int row = grid_->rowCount();
    if (!label) label = new QLabel(caption, filtro);
    grid_->addWidget(label, row, 0);
    auto* cell = new QHBoxLayout;
    cell->addWidget(field);
    cell->addStretch();
    grid_->addLayout(cell, row, 1);
    cells_.insert(field, cell);
}

void DocumentsDialog::addBeside(QWidget* field, QWidget* button) {
    // Index 1 lies between the field and the stretch. A field without a cell gives null, and the
    // button is then not placed.
    if (auto* cell = qobject_cast<QHBoxLayout*>(cells_.value(field))) cell->insertWidget(1, button);
}

void DocumentsDialog::FormActivate() {
    ReportDialog::FormActivate();
    if (!ordens.empty()) ordens.front()->setFocus();
}

// With no button ticked the result is 0, the first order.
int DocumentsDialog::order() const {
    for (size_t i = 0; i < ordens.size(); ++i)
        if (ordens[i]->isChecked()) return int(i);
    return 0;
}

void DocumentsDialog::ordem1Click() {
    const Order& o = orders_[size_t(order())];
    p1->setText(o.fromLabel);
    p2->setText(o.toLabel);
}

DocumentFilter DocumentsDialog::filter() const {
    DocumentFilter f;
    f.dateColumn = orders_[size_t(order())].dateColumn;
    f.dateFrom = dat1->text();
    f.dateTo = dat2->text();
    f.supplierFrom = fornec1->text();
    f.supplierTo = fornec2->text();
    f.bankFrom = ban1->text();
    f.bankTo = ban2->text();
    f.accountFrom = con1->text();
    f.accountTo = con2->text();
    // A combo box with no selection reports -1, which becomes 0, the first situation.
    f.situation = DocumentSituation(std::clamp(situacao->currentIndex(), 0, 2));
    return f;
}

// The bank and account ranges and the situation keep their values.
void DocumentsDialog::forgetPeriodAndSupplier() {
    if (!ordens.empty()) ordens.front()->setChecked(true);
    dat1->setText(QString());
    dat2->setText(QString());
    fornec1->setText(QString());
    fornec2->setText(QString());
}

void DocumentsDialog::forgetRanges() {
    forgetPeriodAndSupplier();
    for (TTextEdit* e : {ban1, ban2, con1, con2}) e->clear();
}

void DocumentsDialog::done(int result) {
    vkd::ui::guard([this] { forgetRanges(); });
    ReportDialog::done(result);
}
