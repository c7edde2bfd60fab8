// Stock-invoice import: the text file's checks, counters and rejected list;
// the stock tables with their instalments; each invoice written whole or not
// at all, and claimed so that it is imported once.

#include "NotasFixture.h"
#include "payables/D_importacaoNF.h"
#include "platform/grid/StringGrid.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace vkd::test;
using vkd::Money;

// A malformed literal throws here, so a typo in an expected amount stops the test instead of
// comparing a wrong value.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Each test gets a fresh form from the registry, shown and active, on the data the base fixture
// prepares. Tests drive it as a user would, by typing and clicking, then check its grid, its
// counters, the messages and the tables.
class Importacao : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the database or the form is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // The first test expects this same '01' in D_HIS of an imported document.
        exec("UPDATE CTBPARA2 SET C_TIP_DOC = '01' WHERE C_COD = '001'");
        form.reset(vkd::shell::FormRegistry::instance().get<TT_importacaoNF>("T_importacaoNF"));
        ASSERT_TRUE(form);
        showActive(*form);
        // Many tests compare the whole list of messages, so whatever came up while the form opened
        // must not count.
        messages->clear();
    }
    void TearDown() override {
        // The form goes first, while everything the base fixture set up still stands.
        form.reset();
        NotasTest::TearDown();
    }

    void period(const QDate& from, const QDate& to) {
        typeDate(form->dat1, from);
        typeDate(form->dat2, to);
    }
    // Gives one column of the listed invoices from top to bottom. Row 0 is passed over, and so are
    // rows without a supplier, so a cleared grid yields an empty list even if it keeps a blank
    // row.
    QStringList column(int col) const {
        QStringList out;
        for (int r = 1; r < form->Lanca->rowCount(); ++r)
            if (!form->Lanca->cell(TT_importacaoNF::L_FORNEC, r).isEmpty()) out << form->Lanca->cell(col, r);
        return out;
    }
    // Counts by number alone, whatever the company or supplier, so a test needs numbers that no
    // other document in its data uses.
    qint64 documents(const QString& number) const { return countRows("VKDDOCUM", "D_DOC = :D", {{"D", number}}); }
    QString situation(const QString& number) const {
        return readText("SELECT D_SIT FROM ESTENTRA WHERE D_DOC = :D", {{"D", number}});
    }
    // The supplier is fixed, so this fits only invoices of A-0002. Due dates run monthly from
    // 10/04/2026: seq 1 falls on that day, seq 3 on 10/06/2026.
    void instalment(const QString& number, int seq, const char* value) {
        exec("INSERT INTO EST_NF_VENCIMENTOS (V_EMP, V_FOR, V_DOC, V_SEQ, V_VEN, V_TIP, V_DIAS, V_VLR)"
             " VALUES ('001', 'A-0002', :DOC, :SEQ, :VEN, 0, 0, :VLR)",
             {{"DOC", number}, {"SEQ", seq}, {"VEN", QDate(2026, 4, 10).addMonths(seq - 1)}, {"VLR", m(value)}});
    }
    // Stock source, account 0301 and bank 001, March 2026.
    void stockSearch() {
        // Account and bank have to be filled before the click, because the stock search refuses to
        // run without them. The dates bound the search to March.
        typeInto(form->con, "0301");
        typeInto(form->ban, "001");
        period(QDate(2026, 3, 1), QDate(2026, 3, 31));
        click(form->Procurar);
    }

    std::unique_ptr<TT_importacaoNF> form;
};

// A line laid out as the stock module writes it.
QString line(const char* company, const char* supplier, const char* number, const char* emitted, const char* entered,
             const char* whole, const char* cents, const char* due) {
    // Starts from blanks, so a field given as "" stays blank in its place. Dates are written
    // month, day, year: "031026" is 10 March 2026.
    QString l(64, u' ');
    // Positions count from 1, as in a layout table. Each text replaces as many characters as it
    // has, so the fields after it never shift.
    const auto put = [&l](int first, const QString& text) { l.replace(first - 1, text.size(), text); };
    put(1, company);
    put(6, QString::fromLatin1(supplier));
    put(14, QString::fromLatin1(number).leftJustified(10));
    put(28, emitted);
    put(37, entered);
    put(45, whole);
    put(52, ",");
    put(53, cents);
    put(57, due);
    return l;
}

TEST_F(Importacao, TheTextFileIsCheckedLineByLineAndItsInvoicesImported) {
    // The document that makes the line for 5001 a duplicate. The file writes the supplier as A001,
    // the tables as A-0001.
    exec("INSERT INTO VKDDOCUM (D_EMP, D_FOR, D_DOC, D_PAR, D_STA) VALUES ('001', 'A-0001', '5001', 1, '0')");
    // Invoice 6001 also waits in the stock tables, which lets the test see that an import from the
    // text file marks it there too.
    stockInvoice("A-0001", "6001", QDate(2026, 3, 12), "1234.56");
    // Each line has a single fault, so its reason cannot depend on the order of the checks.
    // "023126" is 31 February, "033226" is 32 March, and "00001x0" has a letter among the digits.
    const QStringList rejected = {
        line("001", "A001", "5101", "031026", "023126", "0000100", "00", "041026"),
        line("001", "Z999", "5102", "031026", "031226", "0000100", "00", "041026"),
        line("001", "A001", "5001", "031026", "031226", "0000100", "00", "041026"),
        line("001", "A001", "5103", "033226", "031226", "0000100", "00", "041026"),
        line("001", "A001", "5104", "031026", "031226", "0000100", "00", "000000"),
        line("001", "A001", "5105", "031026", "031226", "00001x0", "00", "041026"),
        line("001", "A001", "5106", "031026", "031226", "0000000", "00", "041026"),
        line("001", "A001", "", "031026", "031226", "0000100", "00", "041026"),
    };
    // Matched to the rejected lines by index, so both lists must keep the same order and length.
    const QStringList reasons = {" (Data de digitação inválida)",  " (Fornecedor não cadastrado)",
                                 " (Documento já existe)",         " (Data de emissão inválida)",
                                 " (Data de vencimento inválida)", " (Valor do documento inválido)",
                                 " (Valor do documento igual a zero)", " (Número do documento inválido)"};
    // Three special lines: another company's, one entered on 1 April and so outside the period,
    // and a good one for invoice 6001.
    QStringList lines = {line("002", "A001", "5200", "031026", "031226", "0000100", "00", "041026"),
                         line("001", "A001", "5201", "031026", "040126", "0000100", "00", "041026"),
                         line("001", "A001", "6001", "031026", "031226", "0001234", "56", "041026")};
    lines += rejected;
    lines << line("001", "A002", "6002", "030926", "031526", "0000010", "00", "041526");
    QTemporaryDir dir;
    const QString path = dir.filePath("NOTAS.TXT");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Lines end in CR LF and the bytes are Latin-1, one byte per character, so positions in
        // the file equal positions in the string.
        f.write((lines.join("\r\n") + "\r\n").toLatin1());
    }

    click(form->tipo1);
    EXPECT_TRUE(form->registros->isVisible());
    typeInto(form->arquivo, path);
    // The dates are still empty, so this click brings only the message and reads nothing; the
    // counters below come from the second click alone.
    click(form->Procurar);
    EXPECT_EQ(messages->texts(), QStringList{"Informe o período de Integração !"});
    period(QDate(2026, 3, 1), QDate(2026, 3, 31));
    click(form->Procurar);

    // Twelve lines were written but the one of company 002 is not counted. The 11 are 2 accepted,
    // 8 rejected and 1 outside the period, which appears in neither of the other counters.
    EXPECT_EQ(form->op1->text(), "11");
    EXPECT_EQ(form->op2->text(), "2");
    EXPECT_EQ(form->op3->text(), "8");
    QStringList listed;
    // A rejected line is shown whole, trailing blanks included, with its reason appended.
    for (int i = 0; i < rejected.size(); ++i) listed << rejected[i] + reasons[i];
    EXPECT_EQ(form->rejeitados->toPlainText().split('\n'), listed);
    EXPECT_EQ(column(TT_importacaoNF::L_FORNEC), (QStringList{"A-0001", "A-0002"}));
    EXPECT_EQ(column(TT_importacaoNF::L_VALOR), (QStringList{"1234.56", "10.00"}));
    EXPECT_EQ(column(TT_importacaoNF::L_DIGITACAO), (QStringList{"12/03/2026", "15/03/2026"}));
    ASSERT_TRUE(form->Processar->isEnabled());

    const qint64 audits = countRows("AUDITORI");
    messages->clear();
    click(form->Processar);
    EXPECT_EQ(messages->texts(), QStringList{"Fim do Processo.\nImportação realizada com sucesso !\n"
                                             "NFs importadas: 2\nNFs não importadas: 0"});
    EXPECT_EQ(money("SELECT D_VAL FROM VKDDOCUM WHERE D_DOC = '6001'"), m("1234.56"));
    EXPECT_EQ(readText("SELECT D_HIS FROM VKDDOCUM WHERE D_DOC = '6002'"), "01");
    EXPECT_EQ(readText("SELECT D_DIG FROM VKDDOCUM WHERE D_DOC = '6002'"), "15/03/2026");
    EXPECT_EQ(readText("SELECT D_VEN FROM VKDDOCUM WHERE D_DOC = '6002'"), "15/04/2026");
    // One audit row for each document written.
    EXPECT_EQ(countRows("AUDITORI"), audits + 2);
    EXPECT_EQ(situation("6001"), "1");
    EXPECT_FALSE(form->Processar->isEnabled());  // until the next reading
    // A second reading adds to the counters.
    click(form->Procurar);
    // The same 11 lines are counted again: 11 + 11 = 22. The accepted counter stays at 2 because
    // this reading accepts none.
    EXPECT_EQ(form->op1->text(), "22");
    EXPECT_EQ(form->op2->text(), "2");  // both are documents now
}

TEST_F(Importacao, AStockInvoiceWithThreeInstalmentsBecomesThreeDocuments) {
    stockInvoice("A-0002", "7001", QDate(2026, 3, 5), "300.00");
    for (int seq = 1; seq <= 3; ++seq) instalment("7001", seq, "100.00");
    // The empty last argument leaves this invoice without an account of its own, so the one typed
    // on the form, 0301, has to step in.
    stockInvoice("A-0002", "7003", QDate(2026, 3, 6), "100.00", "001", "");
    stockInvoice("A-0002", "7004", QDate(2026, 3, 6), "100.00", "002");  // another warehouse
    stockSearch();
    // The total counts grid rows, not invoices: three instalments of 7001 and one row for 7003.
    // Invoice 7004 is left out because of its warehouse.
    EXPECT_EQ(messages->texts(), QStringList{"Total de NFs Encontradas: 4"});
    EXPECT_EQ(column(TT_importacaoNF::L_DOCUMENTO), (QStringList{"7001", "7001", "7001", "7003"}));
    EXPECT_EQ(column(TT_importacaoNF::L_PARC), (QStringList{"1", "2", "3", "1"}));
    // Without instalments: the whole invoice, with its charges, on the account typed.
    EXPECT_EQ(column(TT_importacaoNF::L_VALOR), (QStringList{"100.00", "100.00", "100.00", "107.00"}));
    EXPECT_EQ(column(TT_importacaoNF::L_CONTA), (QStringList{"0302", "0302", "0302", "0301"}));

    const qint64 audits = countRows("AUDITORI");
    messages->clear();
    click(form->Processar);
    EXPECT_EQ(documents("7001"), 3);
    EXPECT_EQ(readText("SELECT D_VEN FROM VKDDOCUM WHERE D_DOC = '7001' AND D_PAR = 3"), "10/06/2026");
    EXPECT_EQ(readText("SELECT D_BAN FROM VKDDOCUM WHERE D_DOC = '7001' AND D_PAR = 2"), "001");
    // Audit rows go by document, so 3 + 1 = 4, while the closing message counts invoices and says
    // 2.
    EXPECT_EQ(countRows("AUDITORI"), audits + 4);
    EXPECT_EQ(situation("7001"), "1");
    EXPECT_EQ(situation("7003"), "1");
    EXPECT_EQ(messages->last(), "Fim do Processo.\nImportação realizada com sucesso !\n"
                                "NFs importadas: 2\nNFs não importadas: 0");
}

// Invoice 7001 of A-0002 waits while its document 7001/1 exists already, as
// the invoice entry of a company that writes the document at once leaves
// it: no second document, and the invoice no longer waits, so no later
// import fails on it again.
TEST_F(Importacao, AnInvoiceWhoseDocumentExistsIsMarkedWithoutASecondDocument) {
    stockInvoice("A-0002", "7001", QDate(2026, 3, 5), "300.00");
    stockInvoice("A-0002", "7003", QDate(2026, 3, 6), "100.00");
    // Takes the key that the single document of 7001 would need, since an invoice without
    // instalments is written as number 1.
    exec("INSERT INTO VKDDOCUM (D_EMP, D_FOR, D_DOC, D_HIS, D_VAL, D_PAR, D_STA) "
         "VALUES ('001', 'A-0002', '7001', '01', 300, 1, '0')");
    stockSearch();
    // The reading still lists 7001; the clash with the existing document only shows when the
    // import is processed.
    EXPECT_EQ(column(TT_importacaoNF::L_DOCUMENTO), (QStringList{"7001", "7003"}));
    const qint64 audits = countRows("AUDITORI");
    messages->clear();
    click(form->Processar);
    EXPECT_EQ(documents("7001"), 1);
    EXPECT_EQ(situation("7001"), "1");
    EXPECT_EQ(documents("7003"), 1);
    // Only 7003 leaves an audit row. Marking 7001 as imported writes none.
    EXPECT_EQ(countRows("AUDITORI"), audits + 1);
    EXPECT_EQ(messages->texts(), QStringList{"Fim do Processo.\nNFs importadas: 1\nNFs não importadas: 1\n"
                                             "Erro de gravação Documento 7001 (Documento já existe)"});
    // Read again: nothing left to import.
    messages->clear();
    stockSearch();
    EXPECT_TRUE(column(TT_importacaoNF::L_DOCUMENTO).isEmpty());
}

// Two changes happen between reading and processing, so the grid is out of date when the import
// starts. The import has to judge by the tables as they are then.
TEST_F(Importacao, AnInvoiceAnotherUserWroteInPartOrClaimedGetsNoDocumentOfOurs) {
    stockInvoice("A-0002", "7002", QDate(2026, 3, 5), "300.00");
    for (int seq = 1; seq <= 3; ++seq) instalment("7002", seq, "100.00");
    stockInvoice("A-0002", "7003", QDate(2026, 3, 6), "100.00");
    stockInvoice("A-0002", "7005", QDate(2026, 3, 7), "100.00");
    stockSearch();
    // The second instalment's key is taken meanwhile; another user imports 7005 first.
    exec("INSERT INTO VKDDOCUM (D_EMP, D_FOR, D_DOC, D_PAR, D_STA) VALUES ('001', 'A-0002', '7002', 2, '0')");
    // Marked as imported but without a document, so only the mark itself can stop the import of
    // 7005.
    exec("UPDATE ESTENTRA SET D_SIT = '1' WHERE D_DOC = '7005'");
    const qint64 audits = countRows("AUDITORI");
    messages->clear();
    click(form->Processar);
    EXPECT_EQ(documents("7002"), 1);  // only the other user's
    EXPECT_EQ(situation("7002"), "1");  // its document exists
    EXPECT_EQ(documents("7003"), 1);
    EXPECT_EQ(situation("7003"), "1");
    EXPECT_EQ(documents("7005"), 0);
    // Just 7003 is audited; the two refused invoices leave no trace.
    EXPECT_EQ(countRows("AUDITORI"), audits + 1);
    EXPECT_EQ(messages->texts(), QStringList{"Fim do Processo.\nNFs importadas: 1\nNFs não importadas: 2\n"
                                             "Erro de gravação Documento 7002 (Documento já existe)\n"
                                             "Erro de gravação Documento 7005 (já importada por outro usuário)"});
}

TEST_F(Importacao, TheUsersAccountListBindsTheImportAsItBindsTheRegister) {
    // With these rows the user may write to 0301 and 0302 only; 0303 is the account that must be
    // refused.
    for (const char* account : {"0301", "0302"}) row("VKDUSU_CONTAS", {{"UC_USU", "GERENTE"}, {"UC_CON", account}});
    const QString refused = "Erro de gravação Documento %1: Você não está autorizado a Incluir Documento nesta conta de Despesa";
    // The stock source, each invoice on its own account.
    stockInvoice("A-0002", "7101", QDate(2026, 3, 5), "100.00", "001", "0303");
    stockInvoice("A-0002", "7102", QDate(2026, 3, 6), "100.00", "001", "0302");
    // The search types account 0301, which is allowed. The refusal of 7101 therefore comes from
    // the invoice's own account 0303.
    stockSearch();
    messages->clear();
    click(form->Processar);
    EXPECT_EQ(messages->texts(),
              QStringList{"Fim do Processo.\nNFs importadas: 1\nNFs não importadas: 1\n" + refused.arg("7101")});
    EXPECT_EQ(documents("7101"), 0);
    // Unlike an invoice whose document already exists, one refused for its account keeps '0', so a
    // user entitled to that account can still import it.
    EXPECT_EQ(situation("7101"), "0");  // still waiting
    EXPECT_EQ(documents("7102"), 1);

    // The text file, on the account typed.
    QTemporaryDir dir;
    const QString path = dir.filePath("NOTAS.TXT");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((line("001", "A001", "7103", "031026", "031226", "0000100", "00", "041026") + "\r\n").toLatin1());
    }
    click(form->tipo1);
    typeInto(form->arquivo, path);
    typeInto(form->con, "0303");
    period(QDate(2026, 3, 1), QDate(2026, 3, 31));
    click(form->Procurar);
    // Reading accepts the line although the account typed is not on the list; the refusal comes at
    // processing.
    ASSERT_TRUE(form->Processar->isEnabled());
    messages->clear();
    click(form->Processar);
    EXPECT_EQ(messages->texts(),
              QStringList{"Fim do Processo.\nNFs importadas: 0\nNFs não importadas: 1\n" + refused.arg("7103")});
    EXPECT_EQ(documents("7103"), 0);
}

// A folder, a named pipe or a device named as the file is refused before it
// is opened: a pipe would hold the program until something wrote to it.
TEST_F(Importacao, ANameThatIsNoPlainFileIsRefusedWithoutOpeningIt) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath("PIPE.TXT");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Should the pipe be opened, a writer comes after a while and the reading
    // ends: the test fails instead of hanging.
    std::atomic<bool> done{false};
    // The name is copied into the thread, while the flag is shared and therefore atomic. Only
    // EXPECT checks stand between here and the join: an ASSERT that returned early would destroy a
    // running thread, which ends the program.
    std::thread writer([&done, name = QFile::encodeName(pipe)] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done && std::chrono::steady_clock::now() < until) {
            // With O_NONBLOCK, opening the write end fails as long as nobody has the read end
            // open, so the thread keeps trying. The first success is closed at once, which gives
            // the reader an end of file.
            if (const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    click(form->tipo1);
    period(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // The pipe comes first, while the writer is still within its three seconds.
    for (const QString& path : {pipe, QString("/dev/null"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        typeInto(form->arquivo, path);
        messages->clear();
        click(form->Procurar);
        EXPECT_EQ(messages->texts(), QStringList{"Atenção !  O nome indicado não é um arquivo texto comum (é uma pasta, "
                                                 "um pipe ou um dispositivo)."});
        EXPECT_EQ(form->op1->text(), "0");
    }
    // Set before the join, which would otherwise wait until the writer's time runs out.
    done = true;
    writer.join();
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature, which can be used
// only where it exists. Hence the order of the branches.
constexpr bool kPeakMemoryIsTheProgramsOwn = false;
#elif defined(__has_feature)
constexpr bool kPeakMemoryIsTheProgramsOwn = !__has_feature(address_sanitizer);
#else
constexpr bool kPeakMemoryIsTheProgramsOwn = true;
#endif

// Of a line only the first 100 characters are read; the rest is skipped,
// not held: a line of 96 MiB costs no more memory than a short one.
TEST_F(Importacao, ALongLineIsReadOnlyAsFarAsTheLayoutReads) {
    QTemporaryDir dir;
    const QString path = dir.filePath("NOTAS.TXT");
    constexpr qint64 kHole = 96LL * 1024 * 1024;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line's tail is a hole of zeros (sparse: nothing on disk).
        f.write(line("001", "A001", "7201", "031026", "031226", "0000100", "00", "041026").leftJustified(100).toLatin1());
        // The first line was padded to 100 characters, so the hole begins right after the part
        // that is read. Seeking past the end and then writing makes the gap read as zeros.
        ASSERT_TRUE(f.seek(f.pos() + kHole));
        f.write(("\r\n" + line("001", "A002", "7202", "031026", "031226", "0000200", "00", "041026") + "\r\n").toLatin1());
    }
    const auto peakKiB = [] {
        // ru_maxrss is the highest resident size so far, in KiB on Linux. It never falls, so it is
        // taken just before and just after the reading, and the difference is what the reading
        // added to the peak.
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    click(form->tipo1);
    typeInto(form->arquivo, path);
    period(QDate(2026, 3, 1), QDate(2026, 3, 31));
    const long before = peakKiB();
    click(form->Procurar);
    const long grown = peakKiB() - before;
    EXPECT_EQ(form->op1->text(), "2");
    EXPECT_EQ(form->op2->text(), "2");
    // Finding 7202 shows that the tail of the first line was passed over up to its line break and
    // not taken for further lines.
    EXPECT_EQ(column(TT_importacaoNF::L_DOCUMENTO), (QStringList{"7201", "7202"}));
    // Placed after the other checks, so that they still run under the sanitizer and only the
    // memory limit is left out.
    if (!kPeakMemoryIsTheProgramsOwn) GTEST_SKIP() << "freed blocks wait in the sanitizer's quarantine";
    // Holding the long line would take at least 98304 KiB, three times this limit, which leaves
    // ample room for ordinary growth.
    EXPECT_LT(grown, 32L * 1024) << "KiB";
}

// Each click comes with one more field filled, so each message shows which field is asked for
// next.
TEST_F(Importacao, TheStockSourceAsksForPeriodTypeAccountAndBankInOrder) {
    click(form->Procurar);
    EXPECT_EQ(messages->last(), "Informe o período de Integração !");
    period(QDate(2026, 3, 1), QDate(2026, 3, 31));
    click(form->Procurar);
    EXPECT_EQ(messages->last(), "Informe o Código da Conta de Despesa !");
    typeInto(form->con, "0301");
    click(form->Procurar);
    EXPECT_EQ(messages->last(), "Informe o Banco !");
    // A warehouse switch drops what was read.
    typeInto(form->ban, "001");
    // Added before the first complete search, so that there is something in the grid for the
    // warehouse switch to drop.
    stockInvoice("A-0002", "7006", QDate(2026, 3, 5), "50.00");
    click(form->Procurar);
    ASSERT_TRUE(form->Processar->isEnabled());
    choose(form->todos_os_almox, 1);
    EXPECT_TRUE(column(TT_importacaoNF::L_FORNEC).isEmpty());
    // With the grid emptied there is nothing to process until the next search.
    EXPECT_FALSE(form->Processar->isEnabled());
}

}  // namespace
