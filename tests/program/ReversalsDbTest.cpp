// Every reversal of the book, after what it rests on was changed between its
// write and itself: a write, then a registry field, a parameter or a field
// of the paid instalment changed through its own form (or refused there),
// then the reversal. Every day column is then what it was before the write,
// the movements too, and a recalculation of every month row changes nothing.

#include "ProgramRuns.h"
#include "platform/ui/ModalWatch.h"
#include "ledger/DocumentRows.h"
#include "ledger/LedgerTexts.h"
#include "ledger/MonthRow.h"
#include "masterdata/Bancos.h"
#include "masterdata/Contas.h"
#include "masterdata/LookupForm.h"
#include "masterdata/LookupGrid.h"
#include "payables/D_Disponibilidade.h"
#include "payables/Docum.h"
#include "payables/ListGrid.h"
#include "payables/Reclass.h"
#include "platform/db/Query.h"
#include "platform/ui/MaskedEdit.h"
#include "revenues/imp_bilheteria.h"
#include "revenues/recebiveis.h"
#include "shell/CurrencyEdit.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "shell/Param.h"
#include "shell/UpperCaseEdit.h"
#include "treasury/Caixa.h"
#include "treasury/Cheque.h"
#include "treasury/Mes.h"
#include "treasury/Recalculation.h"
#include "treasury/Transf.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <functional>

// GoogleTest finds PrintTo through the argument's namespace, so both overloads stand in the global
// one, where QString lives, and not in the unnamed one below.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// One entry to a line, so that two differing snapshots of the books can be read side by side in a
// failure.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "\n  " << l.join("\n  ").toStdString(); }

namespace {

using namespace vkd;
using namespace vkd::test;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;

// Takes a point as the decimal sign, as in "100.00", and throws on text that is no amount.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// The %1 is filled with the account in the test. The texts are compared whole, so a change of
// wording in a form must be made here too.
const char* const kTypeRefused = "A conta %1 não pode mudar de tipo: ainda há movimentos do caixa que a usam.";
const char* const kBalanceRefused =
    "A conta %1 não pode deixar de atualizar o saldo bancário: ainda há movimentos do caixa que a usam.";
// Company 002 is fixed in the text because associate() types that one.
const char* const kTieRefused =
    "O banco %1 não pode ser associado à Empresa 002: ainda há movimentos do caixa de outra empresa que o usam.";
// Has no placeholder: the cases that correct a paid instalment's bank and the one that corrects
// its value expect the same words.
const QString kPaidKeeps = QStringLiteral(
    "Atenção !  Documento encontra-se pago: banco, conta, valor e antecipações não podem ser alterados. "
    "Reabra o pagamento antes de corrigi-los. Nada foi alterado.");

// The helpers fall into two groups: some set or read rows directly, the others work the forms as a
// clerk would. They are public because the case tables hold lambdas that receive the fixture by
// reference. An ASSERT in a helper returns from that helper alone, so the tests check afterwards
// that each write took place.
class Reversals : public LoggedInProgram {
protected:
    void SetUp() override {
        LoggedInProgram::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function; the
        // statements below need its database.
        if (IsSkipped() || HasFatalFailure()) return;
        imprimir_cheque = "N";
        // Payments settle what they pay.
        exec("UPDATE CTBPARA2 SET BAIXA1 = 'S', BAIXA2 = 'S' WHERE C_COD = '001'");
        // Kept before a case runs, since one receivables case changes this bank and freshRows has
        // to write the first value back.
        receiptBank = readText("SELECT F_BANCO FROM PROFATUR WHERE F_EMP = '001' AND F_NUM = 1201");
    }
    void TearDown() override {
        // Destroyed before the base fixture is taken down; as a plain member the form would live
        // on until after TearDown.
        contas.reset();
        LoggedInProgram::TearDown();
    }

public:
    void sql(const char* text) { exec(QString::fromLatin1(text)); }

    // --- the case's rows ---------------------------------------------------
    // Open instalments of A-0002 on bank 341, account 0301: NF 800/1 and /2
    // (100.00, 60.00) and NF 700/1 (100.00); the accounts' types as the demo
    // has them; the parameters as SetUp leaves them.
    void freshRows() {
        // Runs at the start of a case, so what the case before left in these tables does not
        // matter. The movements in VKDCAIXA and the month rows in VKDSALDO are left alone: putting
        // those back is the reversal's work, and the test measures just that.
        exec("DELETE FROM VKDDOCUM WHERE D_FOR = 'A-0002' AND D_DOC IN ('NF 800', 'NF 700')");
        exec("UPDATE VKDCONTA SET C_TIPO = '3' WHERE C_CO IN ('0301', '0304')");
        exec("UPDATE VKDCONTA SET C_TIPO = '1' WHERE C_CO = '0101'");
        // Needed again for each case, because two of them untick a box in the parameters form.
        exec("UPDATE CTBPARA2 SET BAIXA1 = 'S', BAIXA2 = 'S' WHERE C_COD = '001'");
        // The cheque cases all issue number 000100 of bank 341, so the row must be gone before the
        // next one does.
        exec("DELETE FROM VKDCHEQU WHERE C_EM = '001' AND C_BA = '341' AND C_NU = '000100'");
        exec("DELETE FROM BILAGENT WHERE A_COD = '000077'");
        exec("DELETE FROM BILDETALHES WHERE D_BIL = '000077'");
        exec("UPDATE VKDBANCO SET B_CTB2 = '' WHERE B_EM = '001'");
        exec("UPDATE VKDCONTA SET C_SN = '0' WHERE C_CO IN ('0301', '0101')");
        // Undoes the case that moves invoice 1201 to bank 341.
        exec("UPDATE PROFATUR SET F_BANCO = :B WHERE F_EMP = '001' AND F_NUM = 1201", {{"B", receiptBank}});
        // Inserted after the delete at the top, which clears the same documents from the case
        // before.
        insert("NF 800", 1, "100.00");
        insert("NF 800", 2, "60.00");
        insert("NF 700", 1, "100.00");
    }
    // The supplier is stored as A-0002, while the forms are typed without the hyphen, as A0002. No
    // status is set here; the tests want D_STA to read "0" after the reversal.
    void insert(const char* document, int par, const char* value) {
        DocumentRow r;
        r.company = "001";
        r.supplier = "A-0002";
        r.document = QString::fromLatin1(document);
        r.instalment = par;
        r.type = "01";
        r.emitted = r.typed = QDate(2024, 3, 1);
        r.due = QDate(2024, 3, 10);
        r.value = m(value);
        r.account = "0301";
        r.bank = "341";
        r.description = "COMPRA";
        r.user = "GERENTE";
        DocumentRows(db()).insert(r);
    }
    QString status(const char* document, int par) const {
        return readText("SELECT D_STA FROM VKDDOCUM WHERE D_FOR = 'A-0002' AND D_DOC = :D AND D_PAR = :P",
                        {{"D", document}, {"P", par}});
    }

    // The movement book and the month rows: every movement, and each month
    // row's opening and the day columns that hold anything.
    QStringList books() const {
        // Two snapshots taken at different moments are compared as plain lists, so each line must
        // come out the same for the same contents.
        QStringList out;
        db::Query q(db());
        q.add("SELECT M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_PAR, M_FOR, M_VKD, M_CHE, M_VAL FROM VKDCAIXA");
        // A fixed order keeps rows from changing places between two snapshots.
        q.add("ORDER BY M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_PAR");
        for (q.open(); !q.eof(); q.next()) {
            QStringList f;
            // Columns 0 to 8 go in as trimmed text and column 9, M_VAL, as money with two
            // decimals, so padding or the number of stored decimals makes no difference.
            for (int c = 0; c < 9; ++c) f << q.cell(c).asString().trimmed();
            out << f.join('|') + '|' + q.cell(9).asMoney().format(u"0.00");
        }
        db::Query s(db());
        s.add("SELECT * FROM VKDSALDO ORDER BY S_EMP, S_BAN, S_ANO, S_MES");
        for (s.open(); !s.eof(); s.next()) {
            const ledger::MonthRow r = ledger::readMonthRow(s);
            QStringList f{r.key.company, r.key.bank, QString::number(r.key.year), QString::number(r.key.month),
                          r.opening.format(u"0.00")};
            // Only columns that hold something are listed, as name=value, so a column brought back
            // to zero reads the same as one never used.
            for (const QString& c : ledger::dayColumns())
                if (!ledger::columnValue(r, c).isZero()) f << c + '=' + ledger::columnValue(r, c).format(u"0.00");
            // Five parts are the four of the key and the opening; a sixth means some day column is
            // not zero. A row with a zero opening and five parts is dropped, so a month row that a
            // write added and its reversal emptied does not count as a difference.
            if (f.size() > 5 || !r.opening.isZero()) out << f.join('|');
        }
        return out;
    }
    void recalculateEveryMonthRow() {
        db::Query q(db());
        q.add("SELECT S_EMP, S_BAN, S_ANO, S_MES FROM VKDSALDO");
        // The keys are read to the end before any row is recalculated, so the query is not walking
        // the table while its rows are rewritten.
        std::vector<ledger::MonthKey> keys;
        for (q.open(); !q.eof(); q.next())
            keys.push_back({q.cell(0).asString(), q.cell(1).asString(), q.cell(2).asInt(), q.cell(3).asInt()});
        for (const ledger::MonthKey& k : keys) treasury::recalculateMonthRow(db(), k);
    }

    // --- the clerk ---------------------------------------------------------
    // Types over what `field` holds and leaves it.
    void typeOver(QWidget* field, const QString& text) {
        // Each form helper fills its fields through this, because leaving a field by Tab is what
        // gives the form its chance to react, such as loading a record or offering a button.
        ui::returnFocus(field);
        // Selecting all makes the first key replace the old contents; a widget that is no
        // QLineEdit gets the keys as it stands.
        if (auto* line = qobject_cast<QLineEdit*>(field)) line->selectAll();
        QTest::keyClicks(field, text);
        // Tab goes to whatever holds the focus now, as a field may have passed it on while it was
        // typed into.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Types digits only: 5 March 2024 goes in as 05032024.
    void typeDate(QWidget* field, const QDate& d) { typeOver(field, d.toString("ddMMyyyy")); }
    static void click(QAbstractButton* button) {
        // Clicks near the left edge, where a check box or radio button has its mark, and not in
        // the blank part of a wide one. A button 100 wide is hit at 8, one 10 wide at 5, so the
        // point stays inside.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(std::min(8, button->width() / 2), button->height() / 2));
    }
    // A write's or a reversal's button: offered, unless the month is closed
    // (its form may refuse the date before offering it).
    void press(QAbstractButton* button) {
        // The click follows in either case. With the month closed a disabled button simply ignores
        // it, and the test then looks at the books and the messages.
        if (!monthClosed) EXPECT_TRUE(button->isEnabled()) << button->text().toStdString() << " not offered";
        click(button);
    }

    // "Abertura e Fechamento de Mês": March closed, April opened.
    void closeMarch() {
        // A form of its own on the stack, gone when the helper returns, so no state of it reaches
        // the next case.
        TT_mes f;
        f.show();
        ASSERT_TRUE(activate(&f));
        typeOver(f.ano, "2024");
        typeOver(f.mes, "3");
        ASSERT_TRUE(f.Fechar->isEnabled());
        click(f.Fechar);
    }
    // March open again, as before it was closed.
    void reopenMarch() {
        // Reverses by statement what closeMarch did through the form. April's state row must go as
        // well, or the next closing would start from another state than the test asserts at its
        // top.
        exec("UPDATE VKDCOMPE SET C_SIT = 'AB' WHERE C_EMP = '001' AND C_ANO = 2024 AND C_MES = 3");
        exec("DELETE FROM VKDCOMPE WHERE C_EMP = '001' AND C_ANO = 2024 AND C_MES = 4");
        // April's month rows would otherwise stay in books() and make it differ from the snapshot
        // taken before the write.
        exec("DELETE FROM VKDSALDO WHERE S_EMP = '001' AND S_ANO = 2024 AND S_MES = 4");
    }
    QString monthState(int month) const {
        // Without a row for the month the text is empty, which is what the closed-month test
        // expects of April at its start.
        return readText("SELECT C_SIT FROM VKDCOMPE WHERE C_EMP = '001' AND C_ANO = 2024 AND C_MES = :M",
                        {{"M", month}});
    }
    // Set only around the reversal that must be refused; it relaxes the check in press().
    bool monthClosed = false;

    // "Disponibilidade Diária": the movement of `document` on 05/03.
    TT_caixa* availability(const char* bank, const char* account, const char* document) {
        auto* f = openForm<TT_caixa>("T_caixa");
        // The registry can hand back a form used by an earlier case, so its fields are cleared
        // before typing.
        click(f->Limpar);
        click(f->Limpar);
        typeDate(f->ddig, QDate(2024, 3, 5));
        typeOver(f->banco, bank);
        typeOver(f->conta, account);
        // The number comes last, after day, bank and account. With these four typed, enter()
        // expects "Incluir" to be offered for a new movement, and removeEntry() expects "Excluir"
        // for one already there.
        typeOver(f->ndocum, document);
        return f;
    }
    void enter(const char* bank, const char* account, const char* document, const char* amount) {
        TT_caixa* f = availability(bank, account, document);
        ASSERT_TRUE(f->Incluir->isEnabled());
        typeOver(f->desc, "TARIFA");
        typeOver(f->val, amount);
        click(f->Incluir);
    }
    // Takes the account the movement stands on now: after TAR1 was reclassified from 0301 to 0304,
    // the case passes 0304.
    void removeEntry(const char* bank, const char* account, const char* document) {
        TT_caixa* f = availability(bank, account, document);
        press(f->Excluir);
    }
    // The same, the movement chosen in "Consulta Documentos de Caixa".
    void removeChosenEntry(const char* document) {
        auto* f = openForm<TT_caixa>("T_caixa");
        click(f->Limpar);
        click(f->Limpar);
        typeDate(f->ddig, QDate(2024, 3, 5));
        const QString wanted = QString::fromLatin1(document);
        // Registered before the button is clicked, because the look-up may hold that click until
        // it is closed. The wanted number is captured by value.
        lookups.whenOpens<masterdata::LookupForm>(
            [wanted](masterdata::LookupForm& lookup) {
                // Column 2 of the look-up is compared with the document number, trimmed, and the
                // matching row is selected before the choice is confirmed.
                for (int r = 0; r < lookup.model().rows(); ++r)
                    if (lookup.model().cellText(r, 2).trimmed() == wanted) lookup.DBGrid1->selectRow(r);
                click(lookup.BitBtn1);
            },
            "the movement look-up");
        click(f->BitBtn3);
        lookups.finish();
        // The look-up took the activation, so the form must have it back before its button is
        // pressed.
        ASSERT_TRUE(activate(f));
        press(f->Excluir);
    }

    // "Disponibilidade Diária (Documentos provisionados)": NF 800/par on `day`.
    TT_Disponibilidade* provisioned(int par, int day) {
        // Day, supplier, document and instalment together pick the record. Instalment 1 of NF 800
        // is worth 100.00 and instalment 2 is worth 60.00.
        auto* f = openForm<TT_Disponibilidade>("T_Disponibilidade");
        click(f->Limpar);
        click(f->Limpar);
        typeDate(f->ddig, QDate(2024, 3, day));
        typeOver(f->forn, "A0002");
        typeOver(f->doc_vkd, "NF 800");
        typeOver(f->par, QString::number(par));
        return f;
    }
    // The amount, bank and account are not typed; they come from the instalment. The cases reopen
    // with the same instalment and day as they paid.
    void payProvisioned(int par, int day) {
        TT_Disponibilidade* f = provisioned(par, day);
        ASSERT_TRUE(f->Incluir->isEnabled());
        click(f->Incluir);
    }
    void reopenProvisioned(int par, int day) {
        TT_Disponibilidade* f = provisioned(par, day);
        press(f->Excluir);
    }

    // "Cadastro de Cheque Pagamentos": cheque 000100 of bank 341.
    TT_cheque* chequeForm() {
        // Bank and number are enough for both uses: issueCheque expects the number to be free,
        // cancelCheque expects the form to find the cheque.
        auto* f = openForm<TT_cheque>("T_cheque");
        click(f->Limpar);
        typeOver(f->Ecodi, "341");
        typeOver(f->ncheque, "000100");
        return f;
    }
    void issueCheque() {
        TT_cheque* f = chequeForm();
        ASSERT_TRUE(f->Incluir->isEnabled());
        typeOver(f->forne, "A0002");
        typeOver(f->docum, "NF 700");
        typeOver(f->par, "1");
        // Exactly one instalment, NF 700/1, must be on the cheque before it is issued; otherwise
        // the helper stops and the test reports that nothing was written.
        ASSERT_EQ(f->instalments().size(), 1u);
        typeOver(f->fav, "FORNECEDOR");
        // The cheque's movement is looked for under this day when a case reclassifies it, so
        // reclassify(12, ...) depends on the date typed here.
        typeDate(f->emi, QDate(2024, 3, 12));
        click(f->Incluir);
    }
    void cancelCheque() {
        TT_cheque* f = chequeForm();
        press(f->Excluir);
    }

    // "Importação da Bilheteria": office 000077 depositing into 341, its day 05/03.
    void ticketDay() {
        schema::Row office{{"A_COD", "000077"}, {"P_BANCO", "341"}};
        for (int i = 1; i <= 12; ++i) office.push_back({QStringLiteral("P_SN%1").arg(i), "S"});
        schema::insertRow(db(), "BILAGENT", office);
        int seq = 0;
        // One line on the revenue account 0101 for 500.00 and one on the expense account 0301 for
        // 80.00. The counter numbers them 1 and 2, so the day tests both directions at once.
        for (const auto& [account, kind, value] :
             {std::tuple{"0101", 1, "500.00"}, std::tuple{"0301", 10, "80.00"}})
            schema::insertRow(db(), "BILDETALHES", {{"D_EMP", "001"}, {"D_DAT", QDate(2024, 3, 5)}, {"D_BIL", "000077"},
                                {"D_CON", account}, {"D_SEQ", ++seq}, {"D_TIP", kind}, {"D_OBS", ""},
                                {"D_DES", "LINHA"}, {"D_VLR", m(value)}});
    }
    // Writing and reversing take the same steps up to the last button: the day, then 000077 as
    // both ends of the office range, then processing.
    void ticketOffice(bool reverse) {
        Timp_bilheteria f;
        f.show();
        ASSERT_TRUE(activate(&f));
        typeDate(f.dat, QDate(2024, 3, 5));
        typeOver(f.bil1, "000077");
        typeOver(f.bil2, "000077");
        click(f.processar);
        press(reverse ? f.Excluir : f.gravar);
    }

    // "Transferencias entre Bancos": TR1 on 05/03, 300.00 from 001 into 341.
    TT_transf* transferForm() {
        // Only the day and the number TR1 are typed here. removeTransfer adds nothing more, so
        // banks and amount must come from the stored record.
        auto* f = openForm<TT_transf>("T_transf");
        click(f->Limpar);
        typeDate(f->ddig, QDate(2024, 3, 5));
        typeOver(f->ndocum, "TR1");
        return f;
    }
    void transfer() {
        TT_transf* f = transferForm();
        ASSERT_TRUE(f->Incluir->isEnabled());
        // The first bank, 341, receives and the second, 001, pays.
        typeOver(f->banco1, "341");
        typeOver(f->banco2, "001");
        typeOver(f->desc, "REFORCO");
        typeOver(f->valor, "300");
        click(f->Incluir);
    }
    void removeTransfer() {
        TT_transf* f = transferForm();
        press(f->Excluir);
    }

    // "Integração de Recebíveis": the invoices paid from 01/03 to 05/03, posted on 10/03.
    void receivables(bool remove) {
        // Posting day and receipt period are separate: the period picks the invoices, while ddig
        // is the day of the posting. The list is built before either button is pressed, for the
        // reversal too.
        auto* f = openForm<TT_recebives>("T_recebives");
        typeDate(f->ddig, QDate(2024, 3, 10));
        typeDate(f->rec1, QDate(2024, 3, 1));
        typeDate(f->rec2, QDate(2024, 3, 5));
        click(f->Montar);
        press(remove ? f->Excluir : f->Incluir);
    }

    // "Cadastro de Bancos": the bank associated with company 002, "Alterar".
    void associate(const char* bank) {
        // Says nothing of whether the change was taken; the test learns that from the messages.
        TT_bancos f;
        f.show();
        ASSERT_TRUE(activate(&f));
        typeOver(f.Ecodi, bank);
        ASSERT_TRUE(f.Alterar->isEnabled());
        typeOver(f.empresa, "002");
        click(f.Alterar);
    }

    // "Cadastro de Contas": one of the account's choices ticked and "Alterar".
    void changeAccount(const char* account, QRadioButton* TT_contas::*type) {
        // Kept in a member, so the form outlives this call until the next change of an account or
        // TearDown. The choice is a pointer to member: &TT_contas::tip1 names a radio button
        // before any form exists.
        contas = std::make_unique<TT_contas>();
        contas->show();
        ASSERT_TRUE(activate(contas.get()));
        typeOver(contas->Ecodi, account);
        ASSERT_TRUE(contas->Alterar->isEnabled());
        click((*contas).*type);
        click(contas->Alterar);
    }

    // "Reclassificação de Lançamentos": the movement of `document` on `day` to `account`.
    void reclassify(int day, const char* document, const char* account) {
        auto* f = openForm<TT_reclass>("T_reclass");
        click(f->Limpar);
        typeDate(f->dat, QDate(2024, 3, day));
        click(f->Processar);
        // The account is typed first, so the rows selected below are still the selection when
        // "Incluir" is clicked.
        typeOver(f->con, account);
        // Starts from no selection, so that only movements of the wanted document are moved.
        f->DBGrid1->clearSelection();
        // Selects every row of that document on the day. NF 800/1 and /2 share the number, so the
        // case that moves just one of them pays them on different days.
        for (int r = 0; r < f->DBGrid1->rows(); ++r)
            if (f->DBGrid1->row(r).text("M_DOC").trimmed() == QLatin1String(document))
                f->DBGrid1->selectionModel()->select(f->DBGrid1->model()->index(r, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // With nothing selected the form would answer something else than the case is about.
        ASSERT_FALSE(f->DBGrid1->selectedRows().empty());
        click(f->Incluir);
    }

    // The document register: NF 800/1 or NF 700/1 loaded, `field` typed over, "Alterar".
    void changeInRegister(const char* document, const std::function<QWidget*(TT_docum&)>& field, const char* text) {
        // The field is given as a function, because it can only be named once the form is open. It
        // is typed over after the instalment has been loaded, or the loading would overwrite the
        // new text.
        auto* f = openForm<TT_docum>("T_docum");
        click(f->Limpar);
        typeOver(f->forn, "A0002");
        typeOver(f->ndocum, document);
        typeOver(f->par, "1");
        ASSERT_TRUE(f->Alterar->isEnabled());
        typeOver(field(*f), text);
        click(f->Alterar);
    }

    // The parameters form: the box of `column` unticked, "Alterar".
    void untickParameter(QCheckBox* TT_Para::*box) {
        TT_Para f;
        f.show();
        ASSERT_TRUE(activate(&f));
        // The click toggles the box, so one that was already off would be turned on; freshRows
        // sets both parameters to 'S' beforehand.
        ASSERT_TRUE(((f).*box)->isChecked());
        click((f).*box);
        click(f.Alterar);
    }

    std::unique_ptr<TT_contas> contas;
    QString receiptBank;
    ModalWatch lookups;
};

// What a case does: its write, the change between, its reversal, and what
// the change's form told (nothing when it took the change).
struct Case {
    const char* name;
    std::function<void(Reversals&)> write, change, reverse;
    QString told;
};

// Lets a row of the case table choose a field of a register that is not yet open.
QWidget* bankOf(TT_docum& f) { return f.banco; }
QWidget* valueOf(TT_docum& f) { return f.val; }

TEST_F(Reversals, EveryReversalPutsBackEveryDayColumnWhateverChangedSinceItsWrite) {
    // Filling %1 with 0301 gives "A conta 0301 não pode mudar de tipo: ..."; the other texts are
    // made the same way with their account or bank.
    const QString refused0301 = QString(kTypeRefused).arg("0301");
    const QString refused0101 = QString(kTypeRefused).arg("0101");
    const QString keeps0301 = QString(kBalanceRefused).arg("0301");
    const QString keeps0101 = QString(kBalanceRefused).arg("0101");
    const QString tie001 = QString(kTieRefused).arg("001");
    const QString tie237 = QString(kTieRefused).arg("237");
    const QString tie341 = QString(kTieRefused).arg("341");
    // Account 0301 is an expense and 0101 a revenue, so these two writes move the bank balance in
    // opposite directions on 5 March.
    const auto withdrawal = [](Reversals& t) { t.enter("341", "0301", "TAR1", "150.00"); };
    const auto deposit = [](Reversals& t) { t.enter("341", "0101", "DEP1", "200.00"); };
    const auto payNf800 = [](Reversals& t) { t.payProvisioned(1, 5); };
    const auto reopenNf800 = [](Reversals& t) { t.reopenProvisioned(1, 5); };
    const Case cases[] = {
        // "&Excluir" of the availability: the column of the account's type.
        {"withdrawal; its account made revenue", withdrawal,
         [](Reversals& t) { t.changeAccount("0301", &TT_contas::tip1); },
         [](Reversals& t) { t.removeEntry("341", "0301", "TAR1"); }, refused0301},
        {"withdrawal; moved to a revenue account", withdrawal, [](Reversals& t) { t.reclassify(5, "TAR1", "0101"); },
         [](Reversals& t) { t.removeEntry("341", "0301", "TAR1"); },
         "Atenção !  O lançamento TAR1 está na conta 0301, de despesa, e a conta 0101 é de receita: nada foi "
         "reclassificado."},
        {"withdrawal; moved to another expense account", withdrawal,
         [](Reversals& t) { t.reclassify(5, "TAR1", "0304"); },
         [](Reversals& t) { t.removeEntry("341", "0304", "TAR1"); }, {}},
        {"withdrawal; its bank associated with another company", withdrawal,
         [](Reversals& t) { t.associate("341"); }, [](Reversals& t) { t.removeEntry("341", "0301", "TAR1"); }, tie341},
        {"withdrawal; its account no longer moves the bank balance", withdrawal,
         [](Reversals& t) { t.changeAccount("0301", &TT_contas::s_nao); },
         [](Reversals& t) { t.removeChosenEntry("TAR1"); }, keeps0301},
        {"deposit; its account made an expense", deposit, [](Reversals& t) { t.changeAccount("0101", &TT_contas::tip3); },
         [](Reversals& t) { t.removeEntry("341", "0101", "DEP1"); }, refused0101},
        {"deposit; its account made the other revenue", deposit,
         [](Reversals& t) { t.changeAccount("0101", &TT_contas::tip2); },
         [](Reversals& t) { t.removeEntry("341", "0101", "DEP1"); }, {}},
        // "&Reabrir Doc": the instalment's bank, account, value, and the account's type.
        {"provisioned payment; its bank associated with another company", payNf800,
         [](Reversals& t) { t.associate("341"); }, reopenNf800, tie341},
        {"provisioned payment; its account no longer moves the bank balance", payNf800,
         [](Reversals& t) { t.changeAccount("0301", &TT_contas::s_nao); }, reopenNf800, keeps0301},
        {"provisioned payment; its account made revenue", payNf800,
         [](Reversals& t) { t.changeAccount("0301", &TT_contas::tip1); }, reopenNf800, refused0301},
        {"provisioned payment; moved to a revenue account", payNf800,
         [](Reversals& t) { t.reclassify(5, "NF 800", "0101"); }, reopenNf800,
         "Atenção !  O lançamento NF 800 está na conta 0301, de despesa, e a conta 0101 é de receita: nada foi "
         "reclassificado."},
        {"provisioned payment; moved to another expense account", payNf800,
         [](Reversals& t) { t.reclassify(5, "NF 800", "0304"); }, reopenNf800, {}},
        {"provisioned payments of two days; the other's moved", [](Reversals& t) {
             // Two instalments of one document, 100.00 on the 5th and 60.00 on the 6th. Only the
             // second is moved to 0304, so each reopening has to find its own movement by
             // instalment and not by document or account alone.
             t.payProvisioned(1, 5);
             t.payProvisioned(2, 6);
         },
         [](Reversals& t) { t.reclassify(6, "NF 800", "0304"); },
         [](Reversals& t) {
             t.reopenProvisioned(1, 5);
             t.reopenProvisioned(2, 6);
         },
         {}},
        {"provisioned payment; the instalment's bank corrected", payNf800,
         [](Reversals& t) { t.changeInRegister("NF 800", bankOf, "237"); }, reopenNf800, kPaidKeeps},
        {"provisioned payment; the instalment's value corrected", payNf800,
         [](Reversals& t) { t.changeInRegister("NF 800", valueOf, "120"); }, reopenNf800, kPaidKeeps},
        {"provisioned payment; payments no longer settle", payNf800,
         [](Reversals& t) { t.untickParameter(&TT_Para::bx1); }, reopenNf800, {}},
        // The cheque's "&Cancelamento": what the cheque wrote, as the book has it.
        {"cheque; the instalment's bank corrected", [](Reversals& t) { t.issueCheque(); },
         [](Reversals& t) { t.changeInRegister("NF 700", bankOf, "237"); },
         [](Reversals& t) { t.cancelCheque(); }, kPaidKeeps},
        {"cheque; its movement moved to another expense account", [](Reversals& t) { t.issueCheque(); },
         [](Reversals& t) { t.reclassify(12, "NF 700", "0304"); }, [](Reversals& t) { t.cancelCheque(); }, {}},
        {"cheque; its account made revenue", [](Reversals& t) { t.issueCheque(); },
         [](Reversals& t) { t.changeAccount("0301", &TT_contas::tip1); }, [](Reversals& t) { t.cancelCheque(); },
         refused0301},
        {"cheque; its bank associated with another company", [](Reversals& t) { t.issueCheque(); },
         [](Reversals& t) { t.associate("341"); }, [](Reversals& t) { t.cancelCheque(); }, tie341},
        {"cheque; cheques no longer settle", [](Reversals& t) { t.issueCheque(); },
         [](Reversals& t) { t.untickParameter(&TT_Para::bx2); }, [](Reversals& t) { t.cancelCheque(); }, {}},
        // The ticket-office import's "Excluir": where its records say it posted.
        {"ticket-office day; the office moved to another bank, an account made revenue",
         [](Reversals& t) {
             t.ticketDay();
             t.ticketOffice(false);
         },
         [](Reversals& t) {
             // Changes the office's bank directly in the table, where nothing refuses it, so the
             // one message expected is that of the account. The reversal must still take the
             // amounts out of 341, where they were posted, and not out of 237.
             t.sql("UPDATE BILAGENT SET P_BANCO = '237' WHERE A_COD = '000077'");
             t.changeAccount("0301", &TT_contas::tip1);
         },
         [](Reversals& t) { t.ticketOffice(true); }, refused0301},
        {"ticket-office day; its bank associated with another company",
         [](Reversals& t) {
             t.ticketDay();
             t.ticketOffice(false);
         },
         [](Reversals& t) { t.associate("341"); }, [](Reversals& t) { t.ticketOffice(true); }, tie341},
        // The transfer's "&Excluir": both sides as its record has them.
        {"transfer; its paying bank associated with another company", [](Reversals& t) { t.transfer(); },
         [](Reversals& t) { t.associate("001"); }, [](Reversals& t) { t.removeTransfer(); }, tie001},
        // The receivables' "&Excluir": where its records say each receipt went.
        {"receivables; a receipt's bank corrected in the billing, its account made an expense",
         [](Reversals& t) { t.receivables(false); },
         [](Reversals& t) {
             // The invoice now names 341, but the receipt was posted under the bank it had before;
             // a reversal that read the invoice again would correct the wrong month row.
             t.sql("UPDATE PROFATUR SET F_BANCO = '341' WHERE F_EMP = '001' AND F_NUM = 1201");
             t.changeAccount("0101", &TT_contas::tip3);
         },
         [](Reversals& t) { t.receivables(true); }, refused0101},
        {"receivables; the receiving bank associated with another company", [](Reversals& t) { t.receivables(false); },
         [](Reversals& t) { t.associate("237"); }, [](Reversals& t) { t.receivables(true); }, tie237},
        {"receivables; the account no longer moves the bank balance", [](Reversals& t) { t.receivables(false); },
         [](Reversals& t) { t.changeAccount("0101", &TT_contas::s_nao); }, [](Reversals& t) { t.receivables(true); },
         keeps0101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRows();
        // Taken after freshRows and before the write; both later comparisons go back to this one.
        const QStringList before = books();
        c.write(*this);
        // Without this a write that stopped in a helper would pass unseen, since books that never
        // changed also equal the first snapshot.
        ASSERT_NE(books(), before) << "nothing was written";
        // Drops what the write told, so that `told` holds the messages of the change alone.
        messages->clear();
        c.change(*this);
        const QStringList told = messages->texts();
        // Compares the whole list: no message when the change is taken, exactly one when it is
        // refused.
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        messages->clear();
        c.reverse(*this);
        EXPECT_EQ(books(), before);
        // The three instalments are checked in every case, so a reversal that touched one it had
        // no part in is noticed too.
        EXPECT_EQ(status("NF 800", 1), "0");
        EXPECT_EQ(status("NF 800", 2), "0");
        EXPECT_EQ(status("NF 700", 1), "0");
        recalculateEveryMonthRow();
        // The day columns rebuilt from the movements must equal the stored ones; a reversal that
        // left the two apart would show up here.
        EXPECT_EQ(books(), before);
    }
}

// A closed month: every reversal of a write of March refused once March was
// closed, nothing changed; and taken back whole once March is open again.
TEST_F(Reversals, EveryReversalRefusesAMonthClosedSinceItsWrite) {
    // Each of these writes posts in March, on the 5th, 10th or 12th, so closing that month
    // concerns them all.
    const struct {
        const char* name;
        std::function<void(Reversals&)> write, reverse;
    } cases[] = {
        {"withdrawal", [](Reversals& t) { t.enter("341", "0301", "TAR1", "150.00"); },
         [](Reversals& t) { t.removeEntry("341", "0301", "TAR1"); }},
        {"provisioned payment", [](Reversals& t) { t.payProvisioned(1, 5); },
         [](Reversals& t) { t.reopenProvisioned(1, 5); }},
        {"cheque", [](Reversals& t) { t.issueCheque(); }, [](Reversals& t) { t.cancelCheque(); }},
        {"ticket-office day",
         [](Reversals& t) {
             t.ticketDay();
             t.ticketOffice(false);
         },
         [](Reversals& t) { t.ticketOffice(true); }},
        {"transfer", [](Reversals& t) { t.transfer(); }, [](Reversals& t) { t.removeTransfer(); }},
        {"receivables", [](Reversals& t) { t.receivables(false); }, [](Reversals& t) { t.receivables(true); }},
    };
    // The state that reopenMarch returns to after each case: March open and no row for April.
    ASSERT_EQ(monthState(3), "AB");
    ASSERT_EQ(monthState(4), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshRows();
        const QStringList before = books();
        c.write(*this);
        ASSERT_NE(books(), before) << "nothing was written";
        closeMarch();
        // closeMarch can stop early at one of its own checks, so the closing is confirmed here
        // before the refusal is tested.
        ASSERT_EQ(monthState(3), "FE");
        // A second snapshot, because opening April may add month rows that `before` does not have;
        // the refused reversal is held against this one.
        const QStringList closed = books();
        messages->clear();
        monthClosed = true;
        c.reverse(*this);
        monthClosed = false;
        EXPECT_EQ(books(), closed);
        // Looks for the refusal among the messages and does not ask that it be the only one.
        EXPECT_TRUE(messages->texts().contains(vkd::ledger::texts::mesNaoAberto)) << messages->texts().join(" | ").toStdString();
        reopenMarch();
        messages->clear();
        // The same reversal again, now with press() checking that its button is offered, which
        // shows that the refused attempt left the write whole and still reversible.
        c.reverse(*this);
        // Compared with the snapshot from before the write, which works because reopenMarch has
        // removed April's rows.
        EXPECT_EQ(books(), before);
        EXPECT_EQ(status("NF 800", 1), "0");
        EXPECT_EQ(status("NF 700", 1), "0");
    }
}

}  // namespace
