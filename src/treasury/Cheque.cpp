/*
 * Issues and cancels cheques that pay instalments of supplier documents. The bank and cheque
 * number come first: nchequeExit either loads an existing cheque or opens a new one, and fills
 * rows_ with the instalments attached to it. Further instalments, whether typed, chosen in the
 * look-up or handed over through receiveDocument, pass the checks in documExit. The grid is a mere
 * picture of rows_, and each row added or removed moves the cheque's value by its net amount.
 * IncluirClick gives the cheque and rows_ to ChequeBook and prints, so the form is cleared only
 * after that.
 */
#include "treasury/Cheque.h"

#include "ledger/ChangedMeanwhile.h"
#include "masterdata/RegistryHold.h"
#include "masterdata/SupplierCode.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormOpening.h"
#include "shell/FormRights.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/LookupCallers.h"
#include "shell/UpperCaseEdit.h"
#include "shell/Vkd.h"
#include "treasury/ChequePrint.h"
#include "treasury/ChequeTexts.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::masterdata::named;
using vkd::masterdata::normalisedSupplier;
using vkd::masterdata::supplierTyped;
using vkd::shell::CallerAnswer;
using vkd::shell::LookupCallers;
using vkd::shell::LookupChoice;
using namespace vkd::treasury;

namespace {

const QString kDocumentRegister = QStringLiteral("T_docum");
const QString kSupplierLookup = QStringLiteral("T_fornec2");
const QString kDocumentLookup = QStringLiteral("T_docum2");
constexpr int kGridRows = 5;
// The order must match the columns set on Lanca in the constructor, because showRows addresses
// cells by these values. The last one has no title and a width of -1.
enum Col { C_FORNEC, C_DOCUMENTO, C_PAR, C_VENCIMENTO, C_VALOR, C_CONTA, C_HSU };

}  // namespace

TT_cheque::TT_cheque(QWidget* parent) : BookedChequeForm(parent) {
    setObjectName(QStringLiteral("T_cheque"));
    setWindowTitle(texts::tituloCheque);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    addCompanyList(this);

    QGroupBox* head = vkd::masterdata::group(QStringLiteral(" Cheque "), this);
    addBankAndNumber(head, 80);

    QGroupBox* docs = vkd::masterdata::group(QStringLiteral(" Documentos "), this);
    forne = named(new vkd::ui::MaskedEdit(docs), "forne");
    forne->setMaximumWidth(90);
    BitBtn1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Fornecedor"), docs), "BitBtn1");
    docum = named(new vkd::shell::UpperCaseEdit(20, docs), "docum");
    docum->setMaximumWidth(170);
    par = named(new TIntEdit(docs), "par");
    par->setMaxLength(2);
    par->setMaximumWidth(40);
    SpeedButton1 = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Documentos"), docs), "SpeedButton1");
    SpeedButton2 = named(vkd::masterdata::speedButton(QStringLiteral("Inserir Documento"), docs), "SpeedButton2");
    Lanca = named(new vkd::grid::StringGrid(docs), "Lanca");
    Lanca->setColumns({{QStringLiteral("FORNEC"), 70},
                       {QStringLiteral("DOCUMENTO"), 150},
                       {QStringLiteral("PAR"), 40},
                       GridColumn::date(QStringLiteral("VENCIMENTO"), 90),
                       GridColumn::amount(QStringLiteral("VALOR"), 100),
                       {QStringLiteral("CONTA"), 60},
                       {QString(), -1}});
    // One row more than the data rows, because row 0 holds the titles: five instalments need six
    // rows.
    Lanca->setRowCount(kGridRows + 1);
    Lanca->setRowSelect(true);
    Lanca->setFocusPolicy(Qt::ClickFocus);
    Lanca->setMinimumHeight(Lanca->defaultRowHeight() * (kGridRows + 2) + 6);
    auto* docsGrid = new QGridLayout(docs);
    docsGrid->addWidget(new QLabel(QStringLiteral("Fornecedor:"), docs), 0, 0);
    docsGrid->addWidget(new QLabel(QStringLiteral("Documento:"), docs), 0, 1);
    docsGrid->addWidget(new QLabel(QStringLiteral("Par:"), docs), 0, 2);
    docsGrid->addLayout(vkd::masterdata::inRow({forne, BitBtn1}), 1, 0);
    docsGrid->addLayout(vkd::masterdata::inRow({docum, SpeedButton1, SpeedButton2}), 1, 1);
    docsGrid->addWidget(par, 1, 2);
    docsGrid->addWidget(Lanca, 2, 0, 1, 3);

    QGroupBox* body = addBody(QStringLiteral(" Dados do Cheque "), 70, this);

    QHBoxLayout* buttons = addButtons(this, QStringLiteral("&Incluir"), QStringLiteral("&Cancelamento"));
    addCopies(this);
    buttons->insertWidget(0, copia);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(head);
    layout->addWidget(docs, 1);
    layout->addWidget(body);
    layout->addLayout(buttons);

    QWidget* order[] = {Ecodi, ncheque, forne, docum, par, valor, fav, emi, desc, Incluir, Excluir, Limpar, Sair};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    wireBankAndCheque(u'B', u'A', forne);
    onExit(forne, [this] { forneExit(); });
    onExit(docum, [this] { documExit(false); });
    // Only leaving par passes true, which lets documExit propose a payee once the user goes on
    // without another document.
    onExit(par, [this] { documExit(true); });
    onExit(valor, [this] { valorExit(); });
    const auto supplierLookup = [this] { vkd::shell::openLookup(kSupplierLookup, u'C', this); };
    const auto documentLookup = [this] { vkd::shell::openLookup(kDocumentLookup, u'B', this); };
    setLookup(forne, supplierLookup);
    setLookup(docum, documentLookup);
    setLookupButton(BitBtn1, supplierLookup);
    setLookupButton(SpeedButton1, documentLookup);
    setLookupButton(SpeedButton2, [this] { SpeedButton2Click(); });
    Lanca->setOnDoubleClick([this](int, int row) { vkd::ui::guard([this, row] { LancaDblClick(row); }); });

    LookupCallers::registerCaller(kSupplierLookup, u'C', forne, [this] { forneExit(); }, docum);
    // Every instalment chosen in the consultation goes on the cheque.
    LookupCallers::registerAnswer(kDocumentLookup, u'B', docum,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   // Each selected instalment goes through the fields
                                                   // as if typed, so duplicates and refusals are
                                                   // handled one by one. A refused row does not stop
                                                   // those after it.
                                                   for (const auto& row : c.selected) {
                                                       forne->setText(row(QStringLiteral("D_FOR")));
                                                       docum->setText(row(QStringLiteral("D_DOC")));
                                                       par->setValue(row(QStringLiteral("D_PAR")).toInt());
                                                       forneExit();
                                                       documExit(false);
                                                   }
                                                   return true;
                                               },
                                               [this] { return forne; }});
    LimparClick();
}

bool TT_cheque::companyIsQuendara() const { return nome_empresa.str().contains(QLatin1String("QUENDARA")); }

// Decides two things that must agree: whether valor can be typed and whether issuing settles the
// instalments. The named company settles even without the S flag, yet still types its value.
bool TT_cheque::settles() const { return baixa_ == QLatin1String("S") || companyIsQuendara(); }

void TT_cheque::readParameters() {
    readChequeSetup();
    // With settlement the value is the instalments' sum, unless the company
    // is one that types it anyway.
    valor->setEnabled(!settles() || companyIsQuendara());
}

void TT_cheque::FormActivate() {
    if (forne->editMask() != mascara_fornecedor.str()) forne->setEditMask(mascara_fornecedor);
    fillCompanyList(todas_as_empresas);
    readParameters();
    // The register opens from here only for a user the menu lets in.
    SpeedButton2->setEnabled(vkd::shell::mayOpenForm(kDocumentRegister));
    // Coming back from a look-up ends here, so the focus and the last supplier name are left as
    // the answer set them.
    if (!beginsShowing()) return;
    ult_for_.clear();
    vkd::ui::returnFocus(Ecodi);
}

void TT_cheque::EcodiExit() { takeIssuingBank(); }

// Redraws the whole grid from rows_, so rows_ must be changed first. Clearing the cells keeps a
// removed row's text from staying behind. Two instalments still show five data rows, and eight
// make the grid nine rows high with the title.
void TT_cheque::showRows() {
    Lanca->clearCells();
    Lanca->setRowCount(std::max<int>(kGridRows, int(rows_.size())) + 1);
    int r = 1;
    for (const ChequeInstalment& i : rows_) {
        Lanca->setCell(C_FORNEC, r, i.key.supplier);
        Lanca->setCell(C_DOCUMENTO, r, i.key.document);
        Lanca->setCell(C_PAR, r, QString::number(i.key.instalment));
        Lanca->setCell(C_VENCIMENTO, r, i.due.toString(QStringLiteral("dd/MM/yyyy")));
        Lanca->setCell(C_VALOR, r, i.net.format(u"#,##0.00"));
        Lanca->setCell(C_CONTA, r, i.account);
        Lanca->setCell(C_HSU, r, i.typeSum);
        ++r;
    }
}

void TT_cheque::addRow(const ChequeInstalment& row) {
    rows_.push_back(row);
    showRows();
}

// Serves as the reload step when issuing meets data changed meanwhile. Take rows of 100 and 50
// with a value of 150: if the first now nets 90 and the second is refused, the value goes 150 -
// 100 + 90 - 50 = 90. A difference the user typed on top of the sum is carried along.
void TT_cheque::listRowsAgain() {
    // A row that may no longer go on the cheque leaves the grid; the value
    // follows the rows' net values, as adding or removing a row moves it.
    const ChequeBook book;
    vkd::Money value = valor->Value();
    std::vector<ChequeInstalment> now;
    for (const ChequeInstalment& shown : rows_) {
        value -= shown.net;
        const auto again = book.instalment(shown.key);
        // The instalment may have disappeared, so refusalFor gets the optional itself. Only the
        // result None allows the access to its net value below.
        if (book.refusalFor(again, Ecodi->text().trimmed(), ncheque->text()) != Refusal::None) continue;
        value += again->net;
        now.push_back(*again);
    }
    rows_ = std::move(now);
    showRows();
    vkd::masterdata::setMoney(valor, value);
    valorExit();
}

// Starts from an empty state, so that an empty number or a cancelled cheque leaves no rows and
// both buttons off. A cheque found enables Excluir, an unknown number Incluir.
void TT_cheque::nchequeExit() {
    rows_.clear();
    showRows();
    loaded_.reset();
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    const QString typed = ncheque->text().trimmed();
    if (typed.isEmpty()) return;
    ncheque->setText(Zeros_Esquerda(typed, 6));
    const QString number = ncheque->text();
    const QString bank = Ecodi->text().trimmed();
    ChequeBook book;
    loaded_ = book.load(empresa_atual.str(), bank, number);
    if (loaded_ && loaded_->isCancelled()) {
        vkd::ui::showMessage(texts::chequeCancelado);
        return;
    }
    if (loaded_) {
        showCheque(*loaded_);
        Excluir->setEnabled(true);
    } else {
        // The value left by the previous cheque has to go, or the zero test further down would
        // keep it instead of taking the new sum.
        vkd::masterdata::setMoney(valor, vkd::Money());
        Incluir->setEnabled(true);
    }
    rows_ = book.instalments(empresa_atual.str(), bank, number);
    showRows();
    vkd::Money sum;
    for (const ChequeInstalment& i : rows_) sum += i.net;
    // A loaded cheque keeps its own value. Only a zero value is replaced by the sum of the
    // instalments, for example 100 + 50 = 150.
    if (valor->Value().isZero()) vkd::masterdata::setMoney(valor, sum);
    valorExit();
    // Recalling an issued cheque offers to print it again.
    if (loaded_) Imprime_Cheque();
}

void TT_cheque::forneExit() {
    if (!supplierTyped(forne->text())) return;
    forne->setText(normalisedSupplier(forne->text()));
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT F_NO FROM ESTFORNE WHERE F_CO = :COD"));
    q.bind(QStringLiteral("COD"), forne->text().trimmed());
    q.open();
    if (q.eof()) {
        vkd::ui::showWarning(texts::fornecedorNaoEncontrado);
        forne->clear();
        vkd::ui::returnFocus(forne);
        return;
    }
    // Kept apart from the fields because documExit clears forne after adding a row, while the name
    // is still needed to propose the payee.
    ult_for_ = q.fieldByName(QStringLiteral("F_NO")).asString();
}

// With supplier, document and instalment all present it tries to attach the instalment. With any
// of them missing it only proposes values: a payee when the user leaves par, and instalment 1 for
// a document without one.
void TT_cheque::documExit(bool fromPar) {
    docum->setText(docum->text().trimmed());
    const QString supplier = forne->text().trimmed();
    const auto clearFields = [this] {
        forne->clear();
        docum->clear();
        par->setValue(0);
        vkd::ui::returnFocus(forne);
    };
    if (supplierTyped(forne->text()) && !docum->text().isEmpty() && par->Value() > 0) {
        const vkd::ledger::DocumentKey key{empresa_atual.str(), supplier, docum->text(), par->Value()};
        for (const ChequeInstalment& i : rows_) {
            // Supplier and document are compared trimmed, since the keys held in rows_ may carry
            // padding that the typed text lacks.
            if (i.key.supplier.trimmed() == supplier && i.key.document.trimmed() == key.document &&
                i.key.instalment == key.instalment) {
                vkd::ui::showMessage(texts::documentoJaAnexado);
                clearFields();
                return;
            }
        }
        const ChequeBook book;
        const auto found = book.instalment(key);
        switch (const Refusal refusal = book.refusalFor(found, Ecodi->text().trimmed(), ncheque->text())) {
        case Refusal::None:
            // None means the instalment was found, so it can be read. Row and value change
            // together, which LancaDblClick and listRowsAgain count on when they subtract net
            // again.
            addRow(*found);
            vkd::masterdata::setMoney(valor, valor->Value() + found->net);
            valorExit();
            clearFields();
            return;
        case Refusal::NotFound:
            vkd::ui::showMessage(texts::documentoNaoEncontrado);
            // An unknown document keeps the supplier for another try, whereas the other refusals
            // clear all three fields.
            docum->clear();
            par->setValue(0);
            vkd::ui::returnFocus(docum);
            return;
        default:
            vkd::ui::showMessage(refusalText(refusal, found));
            clearFields();
            return;
        }
    }
    if (fromPar && fav->text().isEmpty()) {
        bool oneSupplier = true;
        // The payee is proposed only while all rows share one supplier. Without rows the loop does
        // not run, front() is not touched, and the last supplier's name is used.
        for (const ChequeInstalment& i : rows_) oneSupplier = oneSupplier && i.key.supplier == rows_.front().key.supplier;
        if (oneSupplier) fav->setText(ult_for_);
    }
    // The user then finds 1 in par, and leaving that field searches for the complete key.
    if (!docum->text().isEmpty() && par->Value() == 0) par->setValue(1);
}

// Takes an instalment off the cheque and puts its key back into the fields, so that leaving them
// attaches it again.
void TT_cheque::LancaDblClick(int row) {
    const int index = row - 1;
    // The title row gives index -1, and blank filler rows lie beyond the end of rows_. With two
    // instalments only grid rows 1 and 2 pass.
    if (index < 0 || index >= int(rows_.size())) return;
    // A copy, because the erase below destroys the element while its key and net value are still
    // needed.
    const ChequeInstalment removed = rows_[size_t(index)];
    rows_.erase(rows_.begin() + index);
    showRows();
    forne->setText(removed.key.supplier);
    docum->setText(removed.key.document);
    par->setValue(removed.key.instalment);
    vkd::masterdata::setMoney(valor, valor->Value() - removed.net);
    valorExit();
    vkd::ui::returnFocus(forne);
}

void TT_cheque::valorExit() { showWords(); }

// Checks value and date, then issues, prints and proposes the next number. Declining the
// confirmation clears the form as well, since LimparClick stands outside that branch.
void TT_cheque::IncluirClick() {
    if (!Incluir->isEnabled()) return;
    if (valor->Value().isZero()) {
        vkd::ui::showMessage(texts::informeValorCheque);
        vkd::ui::returnFocus(forne);
        return;
    }
    if (!dateOf(emi).isValid()) {
        vkd::ui::showMessage(texts::informeDataCheque);
        vkd::ui::returnFocus(emi);
        return;
    }
    if (Confirma_Operacao(op_inclusao)) {
        Cheque c = typedCheque();
        c.supplierText = forne->text();
        c.documentText = docum->text();
        // A bank another user deleted since it was checked is told as its field tells it.
        const auto issue = [&] {
            vkd::masterdata::tellingGone({{vkd::masterdata::Registry::bank(c.bank), vkd::treasury::texts::bancoNaoEncontrado}},
                                         [&] { ChequeBook().issue(c, rows_, settles()); });
        };
        // When the write did not go through, the form stays filled with the rows listed again, so
        // the user can look at them and repeat.
        if (!vkd::ledger::writeOrReload(issue, [this] { listRowsAgain(); })) return;
        // Printing reads the fields and rows_, so it has to come before LimparClick empties them.
        Imprime_Cheque();
        proposeNextChequeNumber(ncheque, c.number);
    }
    LimparClick();
}

// Cancels the cheque as it was loaded, not as the fields now read. Here too the form is cleared
// even if the user declines.
void TT_cheque::ExcluirClick() {
    if (!Excluir->isEnabled() || !loaded_) return;
    if (Confirma_Operacao(op_exclusao)) {
        ChequeBook().cancel(*loaded_, companyIsQuendara());
        ncheque->clear();
    }
    LimparClick();
}

void TT_cheque::LimparClick() {
    ult_for_.clear();
    clearCheque();
    forne->clear();
    docum->clear();
    par->setValue(0);
    rows_.clear();
    // Must follow the clearing of rows_, otherwise the old instalments would be drawn again.
    showRows();
    if (isVisible()) vkd::ui::returnFocus(ncheque);
}

void TT_cheque::SpeedButton2Click() {
    vkd::shell::openFormFrom(kDocumentRegister, this, [](QWidget&) { origem_documento = "A"; });
}

// The qualified name is needed, because inside the class the plain one means this member, which
// takes no arguments.
void TT_cheque::Imprime_Cheque() { vkd::treasury::Imprime_Cheque(printed(), this); }

// Adds one line per attached instalment to what the base form fills in, in the order the grid
// shows them.
PrintedCheque TT_cheque::printed() const {
    PrintedCheque p = printedCheque(ChequeCaller::Payment);
    for (const ChequeInstalment& i : rows_)
        p.rows.push_back({i.key.supplier, i.key.document, i.due.toString(QStringLiteral("dd/MM/yyyy")), i.net, i.account});
    return p;
}

// A document handed over from outside takes the same route as a typed one, including the duplicate
// check. Passing false means no payee is proposed.
void TT_cheque::receiveDocument(const vkd::ledger::DocumentKey& key) {
    forne->setText(key.supplier);
    docum->setText(key.document);
    par->setValue(key.instalment);
    documExit(false);
}

