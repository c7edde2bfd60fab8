#include "treasury/Cheque.h"

#include "masterdata/LetterCode.h"
#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/CompanyChoice.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormOpening.h"
#include "shell/FormRights.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/LookupCallers.h"
#include "shell/UpperCaseEdit.h"
#include "shell/Vkd.h"
#include "treasury/ChequeDate.h"
#include "treasury/ChequeCopiesPanel.h"
#include "treasury/ChequeFace.h"
#include "treasury/ChequePrint.h"
#include "treasury/ChequeSetup.h"
#include "treasury/ChequeTexts.h"
#include "treasury/ChequeWords.h"
#include "treasury/FormParts.h"
#include "treasury/TreasuryTexts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::grid::GridColumn;

using vkd::masterdata::named;
using vkd::shell::CallerAnswer;
using vkd::shell::LookupCallers;
using vkd::shell::LookupChoice;
using namespace vkd::treasury;

namespace {

const QString kBankLookup = QStringLiteral("T_banco2");
const QString kDocumentRegister = QStringLiteral("T_docum");
const QString kChequeLookup = QStringLiteral("T_cheque2");
const QString kSupplierLookup = QStringLiteral("T_fornec2");
const QString kDocumentLookup = QStringLiteral("T_docum2");
constexpr int kGridRows = 5;
enum Col { C_FORNEC, C_DOCUMENTO, C_PAR, C_VENCIMENTO, C_VALOR, C_CONTA, C_HSU };

// The supplier code as the masks store it.
QString storedSupplier(const QString& typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("-")) return typed;
    if (mascara_fornecedor.str() == vkd::masterdata::letter_code::kMask)
        return vkd::masterdata::letter_code::normalised(typed);
    if (mascara_fornecedor.str() == QLatin1String("999999;1; ")) return Zeros_Esquerda(trimmed, 6);
    return typed;
}

bool supplierFilled(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t != QLatin1String("-");
}

}  // namespace

TT_cheque::TT_cheque(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_cheque"));
    setWindowTitle(texts::tituloCheque);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);

    QGroupBox* head = vkd::masterdata::group(QStringLiteral(" Cheque "), this);
    Ecodi = named(new TTextEdit(head), "Ecodi");
    Ecodi->setMaxLength(3);
    Ecodi->setMaximumWidth(50);
    b_banco = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Banco"), head), "b_banco");
    des_ban = named(vkd::masterdata::descriptionPanel(head, 260), "des_ban");
    ncheque = named(new TTextEdit(head), "ncheque");
    ncheque->setMaxLength(6);
    ncheque->setMaximumWidth(80);
    b_cheque = named(vkd::masterdata::speedButton(QStringLiteral("Consulta Cheques"), head), "b_cheque");
    auto* headGrid = new QGridLayout(head);
    headGrid->addWidget(new QLabel(QStringLiteral("Banco:"), head), 0, 0);
    headGrid->addLayout(vkd::masterdata::inRow({Ecodi, b_banco, des_ban}), 0, 1);
    headGrid->addWidget(new QLabel(QStringLiteral("Cheque:"), head), 1, 0);
    headGrid->addLayout(vkd::masterdata::inRow({ncheque, b_cheque}), 1, 1);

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

    QGroupBox* body = vkd::masterdata::group(QStringLiteral(" Dados do Cheque "), this);
    valor = named(new TCurrencyEdit(body), "valor");
    valor->setMaximumWidth(130);
    ext1 = named(new QLineEdit(body), "ext1");
    ext2 = named(new QLineEdit(body), "ext2");
    ext1->setEnabled(false);
    ext2->setEnabled(false);
    fav = named(new QLineEdit(body), "fav");
    fav->setMaxLength(50);
    emi = named(new TDataEdit(body), "emi");
    desc = named(new QLineEdit(body), "desc");
    desc->setMaxLength(70);
    auto* bodyGrid = new QGridLayout(body);
    const std::pair<const char*, QWidget*> lines[] = {
        {"Valor:", valor}, {"Extenso:", ext1}, {"", ext2}, {"Favorecido:", fav}, {"Emissão:", emi}, {"Descrição:", desc}};
    int line = 0;
    for (const auto& [label, w] : lines) {
        bodyGrid->addWidget(new QLabel(QString::fromUtf8(label), body), line, 0);
        if (w == valor || w == emi)
            bodyGrid->addLayout(vkd::masterdata::inRow({w}), line, 1);
        else
            bodyGrid->addWidget(w, line, 1);
        ++line;
    }

    Incluir = formButton(QStringLiteral("&Incluir"), "Incluir", this);
    Excluir = formButton(QStringLiteral("&Cancelamento"), "Excluir", this);
    Limpar = formButton(QStringLiteral("&Limpar"), "Limpar", this);
    Sair = formButton(QStringLiteral("&Sair"), "Sair", this);
    copia = formButton(QStringLiteral("&Cópia Cheque"), "copia", this);
    copia->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copia);
    buttons->addStretch(1);
    for (QPushButton* b : {Incluir, Excluir, Limpar, Sair}) buttons->addWidget(b);
    copias = new ChequeCopiesPanel(this);
    copias->onPrint = [this](const ChequeCopyRange& range) { printCopies(range); };

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(head);
    layout->addWidget(docs, 1);
    layout->addWidget(body);
    layout->addLayout(buttons);

    QWidget* order[] = {Ecodi, ncheque, forne, docum, par, valor, fav, emi, desc, Incluir, Excluir, Limpar, Sair};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    onExit(Ecodi, [this] { EcodiExit(); });
    onExit(ncheque, [this] { nchequeExit(); });
    onExit(forne, [this] { forneExit(); });
    onExit(docum, [this] { documExit(false); });
    onExit(par, [this] { documExit(true); });
    onExit(valor, [this] { valorExit(); });
    onExit(emi, [this] { emiExit(); });
    onExit(desc, [this] {
        if (Incluir->isEnabled()) vkd::ui::returnFocus(Incluir);
        else if (Excluir->isEnabled()) vkd::ui::returnFocus(Excluir);
    });
    const auto bankLookup = [this] { vkd::shell::openLookup(kBankLookup, u'B', this); };
    const auto chequeLookup = [this] {
        if (b_cheque->isEnabled()) vkd::shell::openLookup(kChequeLookup, u'A', this);
    };
    const auto supplierLookup = [this] { vkd::shell::openLookup(kSupplierLookup, u'C', this); };
    const auto documentLookup = [this] { vkd::shell::openLookup(kDocumentLookup, u'B', this); };
    setLookup(Ecodi, bankLookup);
    setLookup(forne, supplierLookup);
    setLookup(docum, documentLookup);
    setLookup(ncheque, chequeLookup);
    setLookupButton(b_banco, bankLookup);
    setLookupButton(b_cheque, chequeLookup);
    setLookupButton(BitBtn1, supplierLookup);
    setLookupButton(SpeedButton1, documentLookup);
    setLookupButton(SpeedButton2, [this] { SpeedButton2Click(); });
    Lanca->setOnDoubleClick([this](int, int row) { vkd::ui::guard([this, row] { LancaDblClick(row); }); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    onClick(copia, [this] { copiaClick(); });
    on(todas_as_empresas, &QComboBox::activated, [this] {
        if (switchToChosenCompany(todas_as_empresas)) LimparClick();
    });

    LookupCallers::registerCaller(kBankLookup, u'B', Ecodi, [this] { EcodiExit(); }, ncheque);
    LookupCallers::registerCaller(kSupplierLookup, u'C', forne, [this] { forneExit(); }, docum);
    LookupCallers::registerAnswer(kChequeLookup, u'A', ncheque,
                                  CallerAnswer{[this](const LookupChoice& c) {
                                                   ncheque->setText(c.text(QStringLiteral("C_NU")));
                                                   nchequeExit();
                                                   return true;
                                               },
                                               [this] { return forne; }});
    // Every instalment chosen in the consultation goes on the cheque.
    LookupCallers::registerAnswer(kDocumentLookup, u'B', docum,
                                  CallerAnswer{[this](const LookupChoice& c) {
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
    vkd::shell::onCompanySwitched(this, [this] {
        fillCompanyList(todas_as_empresas);
        LimparClick();
    });
    LimparClick();
}

void TT_cheque::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) newShowing_ = true;
    vkd::ui::Form::showEvent(event);
}

bool TT_cheque::companyIsQuendara() const { return nome_empresa.str().contains(QLatin1String("QUENDARA")); }

bool TT_cheque::settles() const { return baixa_ == QLatin1String("S") || companyIsQuendara(); }

void TT_cheque::readParameters() {
    baixa_ = QStringLiteral("N");
    vkd::db::Query q;
    chequePrinter_ = false;
    q.add(QStringLiteral("SELECT G_MOS, G_MOP, BAIXA2, C_NOR, C_CON FROM CTBPARA2 WHERE C_COD = :COD"));
    q.bind(QStringLiteral("COD"), empresa_atual.str());
    q.open();
    if (!q.eof()) {
        moedaSingular_ = q.fieldByName(QStringLiteral("G_MOS")).asString().trimmed();
        moedaPlural_ = q.fieldByName(QStringLiteral("G_MOP")).asString().trimmed();
        baixa_ = q.fieldByName(QStringLiteral("BAIXA2")).asString();
        chequePrinter_ = q.fieldByName(QStringLiteral("C_NOR")).asString() == QLatin1String("B");
        port_ = q.fieldByName(QStringLiteral("C_CON")).asString();
    }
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
    if (!newShowing_) return;
    newShowing_ = false;
    ult_for_.clear();
    vkd::ui::returnFocus(Ecodi);
}

void TT_cheque::EcodiExit() {
    b_cheque->setEnabled(false);
    des_ban->clear();
    copia->setEnabled(false);
    bank_ = DrawnBank{};
    const QString code = Ecodi->text().trimmed();
    if (code.isEmpty()) return;
    const auto bank = readChequeBank(code);
    const QString refusal = drawnBankRefusal(bank);
    if (!refusal.isEmpty()) {
        vkd::ui::showWarning(refusal);
        Ecodi->clear();
        vkd::ui::returnFocus(Ecodi);
        return;
    }
    bank_ = *bank;
    des_ban->setText(bank->name);
    b_cheque->setEnabled(true);
    copia->setEnabled(true);
}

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
        vkd::masterdata::setMoney(valor, loaded_->value);
        fav->setText(loaded_->payee);
        emi->setText(loaded_->issued.toString(QStringLiteral("dd/MM/yyyy")));
        desc->setText(loaded_->description);
        Excluir->setEnabled(true);
    } else {
        vkd::masterdata::setMoney(valor, vkd::Money());
        Incluir->setEnabled(true);
    }
    rows_ = book.instalments(empresa_atual.str(), bank, number);
    showRows();
    vkd::Money sum;
    for (const ChequeInstalment& i : rows_) sum += i.net;
    if (valor->Value().isZero()) vkd::masterdata::setMoney(valor, sum);
    valorExit();
    // Recalling an issued cheque offers to print it again.
    if (loaded_) Imprime_Cheque();
}

void TT_cheque::forneExit() {
    if (!supplierFilled(forne->text())) return;
    forne->setText(storedSupplier(forne->text()));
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
    ult_for_ = q.fieldByName(QStringLiteral("F_NO")).asString();
}

void TT_cheque::documExit(bool fromPar) {
    docum->setText(docum->text().trimmed());
    const QString supplier = forne->text().trimmed();
    const auto clearFields = [this] {
        forne->clear();
        docum->clear();
        par->setValue(0);
        vkd::ui::returnFocus(forne);
    };
    if (supplierFilled(forne->text()) && !docum->text().isEmpty() && par->Value() > 0) {
        const vkd::ledger::DocumentKey key{empresa_atual.str(), supplier, docum->text(), par->Value()};
        for (const ChequeInstalment& i : rows_) {
            if (i.key.supplier.trimmed() == supplier && i.key.document.trimmed() == key.document &&
                i.key.instalment == key.instalment) {
                vkd::ui::showMessage(texts::documentoJaAnexado);
                clearFields();
                return;
            }
        }
        const ChequeBook book;
        const auto found = book.instalment(key);
        switch (book.refusalFor(found, Ecodi->text().trimmed(), ncheque->text())) {
        case Refusal::None:
            addRow(*found);
            vkd::masterdata::setMoney(valor, valor->Value() + found->net);
            valorExit();
            clearFields();
            return;
        case Refusal::NotFound:
            vkd::ui::showMessage(texts::documentoNaoEncontrado);
            docum->clear();
            par->setValue(0);
            vkd::ui::returnFocus(docum);
            return;
        case Refusal::OtherCheque:
            vkd::ui::showMessage(texts::documentoNoutroCheque(found->cheque.trimmed()));
            clearFields();
            return;
        case Refusal::Bordereau:
            vkd::ui::showMessage(texts::documentoEmBordero);
            clearFields();
            return;
        case Refusal::Paid:
            vkd::ui::showMessage(texts::documentoJaPago);
            clearFields();
            return;
        }
    }
    if (fromPar && fav->text().isEmpty()) {
        bool oneSupplier = true;
        for (const ChequeInstalment& i : rows_) oneSupplier = oneSupplier && i.key.supplier == rows_.front().key.supplier;
        if (oneSupplier) fav->setText(ult_for_);
    }
    if (!docum->text().isEmpty() && par->Value() == 0) par->setValue(1);
}

void TT_cheque::LancaDblClick(int row) {
    const int index = row - 1;
    if (index < 0 || index >= int(rows_.size())) return;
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

void TT_cheque::valorExit() {
    const ChequeWords words = chequeWords(valor->Value(), moedaSingular_, moedaPlural_);
    ext1->setText(words.line1);
    ext2->setText(words.line2);
}

void TT_cheque::emiExit() { checkIssueDateField(emi); }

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
        Cheque c;
        c.company = empresa_atual.str();
        c.bank = Ecodi->text().trimmed();
        c.number = ncheque->text();
        c.value = valor->Value();
        c.payee = fav->text();
        c.issued = dateOf(emi);
        c.supplierText = forne->text();
        c.documentText = docum->text();
        c.description = desc->text();
        ChequeBook().issue(c, rows_, settles());
        Imprime_Cheque();
        proposeNextChequeNumber(ncheque, c.number);
    }
    LimparClick();
}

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
    copias->close();
    b_cheque->setEnabled(!Ecodi->text().trimmed().isEmpty());
    vkd::masterdata::setMoney(valor, vkd::Money());
    for (QLineEdit* e : {ext1, ext2, fav, desc}) e->clear();
    emi->setText(QString());
    forne->clear();
    docum->clear();
    par->setValue(0);
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    loaded_.reset();
    rows_.clear();
    showRows();
    if (isVisible()) vkd::ui::returnFocus(ncheque);
}

void TT_cheque::SairClick() { close(); }

void TT_cheque::SpeedButton2Click() {
    vkd::shell::openFormFrom(kDocumentRegister, this, [](QWidget&) { origem_documento = "A"; });
}

void TT_cheque::Imprime_Cheque() { vkd::treasury::Imprime_Cheque(printed(), this); }

PrintedCheque TT_cheque::printed() const {
    PrintedCheque p;
    p.caller = ChequeCaller::Payment;
    p.caption = windowTitle();
    p.face.value = valor->Value();
    p.face.words1 = ext1->text();
    p.face.words2 = ext2->text();
    p.face.payee = fav->text();
    p.face.city = bank_.city;
    p.face.issued = emi->text();
    p.bank = {Ecodi->text().trimmed(), des_ban->text(), bank_.number, bank_.agency, bank_.account};
    p.number = ncheque->text();
    p.description = desc->text();
    p.layout = bank_.layout;
    p.chequePrinter = chequePrinter_;
    p.port = port_;
    for (const ChequeInstalment& i : rows_)
        p.rows.push_back({i.key.supplier, i.key.document, i.due.toString(QStringLiteral("dd/MM/yyyy")), i.net, i.account});
    return p;
}

void TT_cheque::copiaClick() {
    if (copia->isEnabled()) copias->open();
}

void TT_cheque::printCopies(const ChequeCopyRange& range) {
    const QString bank = Ecodi->text().trimmed();
    printChequeCopies(chequesForCopies(empresa_atual.str(), bank, range),
                      {bank, des_ban->text(), bank_.number, bank_.agency, bank_.account}, windowTitle());
    copias->close();
    vkd::ui::returnFocus(ncheque);
}

void TT_cheque::receiveDocument(const vkd::ledger::DocumentKey& key) {
    forne->setText(key.supplier);
    docum->setText(key.document);
    par->setValue(key.instalment);
    documExit(false);
}

void TT_cheque::closeEvent(QCloseEvent* event) {
    vkd::ui::guard([this] { LimparClick(); });
    vkd::ui::Form::closeEvent(event);
}
