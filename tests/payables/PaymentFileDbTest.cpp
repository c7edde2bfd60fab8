// The bank payment file, read back byte by byte: the records of an empty
// range, of a fixture of titles, the form that writes it, and a run that
// fails half-way.

#include "ListFormsFixture.h"
#include "payables/PaymentFile.h"
#include "payables/WriteRefused.h"
#include "payables/g_pagtos.h"
#include "platform/core/Clock.h"
#include "platform/core/TextFile.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "support/FixedNow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace vkd::test {
namespace {

namespace pf = payables::payment_file;

QByteArray blanks(int n) { return QByteArray(n, ' '); }
// Cuts text longer than n and fills shorter text with blanks. The width is counted in characters
// before encoding, so it equals the bytes only while each character encodes to one byte.
QByteArray pad(const QString& text, int n) { return encodeText(text.leftJustified(n, u' ', true)); }

// Passed in or set as the clock, so the first header can be compared exactly: 09052020 and then
// 143005.
const QDateTime kGenerated(QDate(2020, 5, 9), QTime(14, 30, 5));
// The last ten digits, 0000098750, are 987.50, the net value of the title "EX 1" below. Other
// titles carry the same line whatever their value.
const QString kBar = QStringLiteral("34191.09008 76543.210010 12345.678901 1 81230000098750");

class PaymentFile : public ListFormsTest {
protected:
    void SetUp() override {
        ListFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Stops before a test could write to a path without a folder.
        ASSERT_TRUE(folder.isValid());
    }

    // A complete request that generate accepts; tests alter single members of a copy. The titles
    // they insert must match its company, bank and date range to be written.
    pf::Request request() const {
        pf::Request r;
        r.company = "001";
        r.companyName = nome_empresa.str();
        r.bank = "341";
        r.bankName = "BANCO TRIUNFO";
        r.agency = "07720";
        r.account = "0000000099154";
        r.from = d("10/05/2020");
        r.to = d("31/05/2020");
        r.folder = folder.path();
        r.fileName = "TITULOS.001";
        return r;
    }
    QString path() const { return folder.filePath("TITULOS.001"); }
    QByteArray bytes() const {
        QFile f(path());
        // A file that cannot be opened reads as empty, so comparing with the expected bytes also
        // fails when it is missing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QList<QByteArray> records() const {
        // Splitting after the final line end leaves one empty piece, which is taken off here. A
        // missing file gives only that piece and so an empty list, which is why callers check the
        // number of records before indexing.
        QList<QByteArray> out = bytes().split('\n');
        EXPECT_TRUE(out.takeLast().isEmpty());  // the last record ends with its line end too
        for (QByteArray& r : out) {
            EXPECT_TRUE(r.endsWith('\r'));
            r.chop(1);
            // The 240 bytes exclude the CR and LF, so a record takes 242 bytes in the file.
            EXPECT_EQ(r.size(), 240) << r.constData();
        }
        return out;
    }
    // The account columns both headers carry.
    static QByteArray payer() {
        // The 13 digits of the requested account are split: 0000000099154 becomes 000000009915, a
        // blank and the last digit 4. The whole block is 84 bytes.
        return "12345678000195" + blanks(20) + "07720" + " " + "000000009915" + " " + "4" +
               pad(QStringLiteral("VIAÇÃO ALTO JACARANDÁ LTDA"), 30);
    }
    ledger::DocumentRow title(const char* supplier, const char* document, const char* type, const char* value,
                              const char* due) const {
        ledger::DocumentRow r = instalment(supplier, document, 1, "0301", value, due);
        r.type = type;
        r.bank = "341";
        r.barLine = kBar;
        return r;
    }
    // Text of the whole table in key order; taken before and after a run, it shows whether
    // generating changed a title.
    QString documents() const {
        db::Query q(db());
        q.add("SELECT * FROM VKDDOCUM ORDER BY D_EMP, D_FOR, D_DOC, D_PAR");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            for (const QString& f : q.fieldNames()) out << q.fieldByName(f).asString();
        return out.join('|');
    }

    // Google Test builds a new fixture object per test, so each one starts with its own empty
    // folder, deleted with the object.
    QTemporaryDir folder;
};

TEST_F(PaymentFile, AnEmptyRangeGivesTheHeadersAndTrailersOnly) {
    // The comma and the hyphen must come out as blanks with the length unchanged: "Rua A, 10 -
    // Centro" is expected as "Rua A  10   Centro".
    exec("UPDATE CTBEMPR2 SET E_LOG = 'Rua A, 10 - Centro' WHERE E_CO = '001'");
    const pf::Result result = pf::generate(request(), kGenerated);
    EXPECT_EQ(result.segments, 0);
    EXPECT_EQ(result.totalCents, 0);
    // Four records: file header, batch header, batch trailer, file trailer. The batch trailer
    // counts its own header and itself (000002), the file trailer counts one batch and all records
    // (000004). With n segments these become n + 2 and n + 4.
    const QByteArray expected =
        "34100000      0402" + payer() + pad("BANCO TRIUNFO", 30) + blanks(10) + "1" + "09052020" + "143005" +
        "000000000" + "00000" + blanks(69) + "\r\n" +
        "34100011C2031030 2" + payer() + blanks(40) + pad("Rua A  10   Centro", 30) + "00000" + blanks(15) +
        pad("PORTO ALEGRE", 20) + "90010000" + "RJ" + blanks(18) + "\r\n" +
        "34100015         " + "000002" + QByteArray(36, '0') + blanks(181) + "\r\n" +
        "34199999         000001" + "000004" + blanks(211) + "\r\n";
    EXPECT_EQ(bytes(), expected);
    EXPECT_EQ(records().size(), 4);
}

TEST_F(PaymentFile, WritesOneSegmentPerTitleInDueDateAndPayeeOrder) {
    // The name is longer than the 30 bytes of its field and holds a character the file's encoding
    // lacks; it must come out as a question mark and still take one position, or the later columns
    // would shift.
    exec("UPDATE ESTFORNE SET F_NO = 'AÇOUGUE SÃO JOÃO € DISTRIBUIÇÃO CARNES' WHERE F_CO = 'A-0002'");
    ledger::DocumentRow example = title("B-0001", "EX 1", "01", "1000.00", "10/05/2020");
    // Net value: 1000.00 - 10.00 - 5.00 + 2.50 = 987.50.
    example.discounts = m("10.00");
    example.advances = m("5.00");
    example.additions = m("2.50");
    insert(example);
    insert(title("A-0001", "X 2", "02", "100.00", "10/05/2020"));   // same day, name first
    insert(title("A-0002", "X 3", "03", "50.00", "31/05/2020"));    // the range's last day
    insert(title("P-0001", "X 4", "04", "70.00", "15/05/2020"));    // another class
    ledger::DocumentRow paid = title("A-0001", "X 5", "01", "80.00", "15/05/2020");
    paid.status = "1";
    paid.paid = d("15/05/2020");
    insert(paid);
    ledger::DocumentRow otherBank = title("A-0001", "X 6", "01", "90.00", "15/05/2020");
    otherBank.bank = "237";
    insert(otherBank);
    insert(title("A-0001", "X 7", "01", "60.00", "09/05/2020"));   // before the range
    const QString before = documents();

    const pf::Result result = pf::generate(request(), kGenerated);
    const QList<QByteArray> r = records();
    ASSERT_EQ(r.size(), 7);
    EXPECT_EQ(result.segments, 3);
    // 100.00 + 987.50 + 50.00 = 1137.50; the paid title, the other bank, the other class and the
    // earlier due date add nothing.
    EXPECT_EQ(result.totalCents, 113750);
    EXPECT_TRUE(result.skipped.isEmpty());
    // Segments follow the two headers, hence i + 2, and are numbered from 1 within the batch.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r[i + 2].left(14), "34100013" + QByteArray::number(i + 1).rightJustified(5, '0') + "J");
    EXPECT_EQ(r[2].mid(182, 20), pad("X 2", 20));
    EXPECT_EQ(r[4].mid(182, 20), pad("X 3", 20));
    EXPECT_EQ(r[4].mid(61, 30), pad(QStringLiteral("AÇOUGUE SÃO JOÃO ? DISTRIBUIÇÃ"), 30));

    // The 44 digits after J000 are the bar code rebuilt from the typed line: 34191 (bank,
    // currency, general digit), 8123 (due factor), 0000098750 (value), then the free field 10900
    // 7654321001 1234567890, which is fields 1 to 3 without their check digits. Discounts and
    // advances share one amount, 10.00 + 5.00 = 15.00, and additions have their own.
    const QByteArray segment = "3410001300002J000" + QByteArray("341918123") + "0000098750" +
                               "1090076543210011234567890" + pad("BRASILUZ DISTRIBUIDORA DE ENER", 30) + "10052020" +
                               "000000000100000" + "000000000001500" + "000000000000250" + "10052020" +
                               "000000000098750" + QByteArray(15, '0') + pad("EX 1", 20) + blanks(38);
    EXPECT_EQ(r[3], segment);
    // mid counts from 0 and the column numbers at the right from 1, so offset 99 is column 100.
    EXPECT_EQ(r[3].mid(99, 15), "000000000100000");   // 100-114
    EXPECT_EQ(r[3].mid(114, 15), "000000000001500");  // 115-129
    EXPECT_EQ(r[3].mid(129, 15), "000000000000250");  // 130-144
    EXPECT_EQ(r[3].mid(152, 15), "000000000098750");  // 153-167
    EXPECT_EQ(r[5], "34100015         000005" + QByteArray("000000000000113750") + QByteArray(18, '0') + blanks(181));
    EXPECT_EQ(r[6], "34199999         000001000007" + blanks(211));
    EXPECT_EQ(documents(), before);
}

TEST_F(PaymentFile, LeavesOutTitlesThatCannotBePaidAndSaysWhich) {
    ledger::DocumentRow noLine = title("A-0001", "S 1", "01", "10.00", "10/05/2020");
    noLine.barLine = "";
    insert(noLine);
    ledger::DocumentRow shortLine = title("A-0001", "S 2", "01", "10.00", "10/05/2020");
    // Forty characters end just before the fifth field, so the due factor and the value are
    // missing.
    shortLine.barLine = kBar.left(40);
    insert(shortLine);
    ledger::DocumentRow negative = title("A-0001", "S 3", "01", "10.00", "10/05/2020");
    // 10.00 - 20.00 leaves -10.00, which the unsigned amount columns cannot show.
    negative.discounts = m("20.00");
    insert(negative);
    insert(title("A-0002", "OK 1", "01", "30.00", "11/05/2020"));
    // A missing type counts as class 3: one deleted outside the module.
    row("VKDHISTO", {{"H_CO", "99"}, {"H_DE", "APAGADO"}});
    insert(title("A-0002", "SEM TIPO", "99", "30.00", "11/05/2020"));
    exec("DELETE FROM VKDHISTO WHERE H_CO = '99'");

    const pf::Result result = pf::generate(request(), kGenerated);
    const QList<QByteArray> r = records();
    // One segment besides the four fixed records. The title without a type has a good line and a
    // date in range, yet it is neither written nor listed as skipped: the class filter drops it
    // silently, and only titles that passed it are reported.
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[2].left(14), "3410001300001J");
    EXPECT_EQ(r[2].mid(182, 20), pad("OK 1", 20));
    EXPECT_EQ(r[3].mid(17, 6), "000003");
    EXPECT_EQ(result.skipped,
              QStringList({"A-0001 S 1 parcela 1: sem linha digitável", "A-0001 S 2 parcela 1: linha digitável incompleta",
                           "A-0001 S 3 parcela 1: valor negativo"}));
}

// Two limits are met separately. G 1 is 1,000,000,000,000,000 cents, 16 digits, and fails alone.
// The M titles fit one by one: 92 of them add up to 91,999,999,999,999,908 cents, and a 93rd would
// give 92,999,999,999,999,907, above the batch limit. The two-digit numbering keeps text order
// equal to number order, so M 93 is the one left over.
TEST_F(PaymentFile, AmountsBeyondTheFileLimitsAreLeftOutAndListed) {
    // One cent beyond the 15 digits of a segment's amount.
    insert(title("A-0001", "G 1", "01", "10000000000000.00", "10/05/2020"));
    // The largest amount a segment holds, until the batch total would pass
    // what an amount holds (92,233,720,368,547,758 cents).
    for (int i = 1; i <= 93; ++i)
        insert(title("A-0002", QString("M %1").arg(i, 2, 10, QChar('0')).toLatin1().constData(), "01",
                     "9999999999999.99", "11/05/2020"));

    const pf::Result result = pf::generate(request(), kGenerated);
    EXPECT_EQ(result.segments, 92);
    // The factor is 64 bits wide, so the product is not computed in int.
    EXPECT_EQ(result.totalCents, 92 * int64_t(999999999999999));
    EXPECT_EQ(result.skipped, QStringList({"A-0001 G 1 parcela 1: valor acima do limite do arquivo (9,999,999,999,999.99)",
                                           "A-0002 M 93 parcela 1: total do arquivo acima do limite"}));
    const QList<QByteArray> r = records();
    ASSERT_EQ(r.size(), 96);
    EXPECT_EQ(r[2].mid(182, 20), pad("M 01", 20));
    EXPECT_EQ(r[2].mid(99, 15), "999999999999999");
    EXPECT_EQ(r[2].mid(152, 15), "999999999999999");
    // Index 94 is the batch trailer, after two headers and 92 segments; its total has 18 digits
    // against the 15 of a segment.
    EXPECT_EQ(r[94].mid(23, 18), "091999999999999908");
}

TEST_F(PaymentFile, RefusesBeforeAnyFileExists) {
    struct Case {
        const char* name;
        std::function<void(pf::Request&)> spoil;
    };
    // Each case spoils one member of a fresh valid request, so the refusal can only come from that
    // member.
    const Case cases[] = {
        {"no company row", [](pf::Request& r) { r.company = "009"; }},
        {"no first date", [](pf::Request& r) { r.from = QDate(); }},
        {"short agency", [](pf::Request& r) { r.agency = "772"; }},
        {"account with a letter", [](pf::Request& r) { r.account = "000000009915X"; }},
        {"a path for a name", [](pf::Request& r) { r.fileName = "../TITULOS.001"; }},
        {"a missing folder", [this](pf::Request& r) { r.folder = folder.filePath("nada"); }},
    };
    for (const Case& c : cases) {
        pf::Request r = request();
        c.spoil(r);
        EXPECT_THROW(pf::generate(r, kGenerated), payables::WriteRefused) << c.name;
        // The folder is shared by the cases, so a file left by one would also fail those after it.
        // A file written through "../" would lie outside it; there the expected exception is the
        // real check.
        EXPECT_TRUE(QDir(folder.path()).isEmpty()) << c.name;
    }
}

TEST_F(PaymentFile, AFailureAfterTheHeadersLeavesNoFileUnderTheName) {
    insert(title("A-0001", "X 2", "02", "100.00", "10/05/2020"));
    {
        // The inner block closes the file before generate runs, so the old content is on disk by
        // then.
        QFile old(path());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("ARQUIVO ANTERIOR\r\n");
    }
    // The callback stands for an error in the middle of the run; its exception must reach the
    // caller unchanged, not turned into WriteRefused.
    EXPECT_THROW(pf::generate(request(), kGenerated, [](int, int) { throw std::runtime_error("disco cheio"); }),
                 std::runtime_error);
    EXPECT_EQ(bytes(), "ARQUIVO ANTERIOR\r\n");
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be
    // noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"TITULOS.001"});
}

TEST_F(PaymentFile, TheFormFillsTheBankAndWritesTheFile) {
    // Fixes the time the form passes on, which the header is compared with further down.
    FixedNow clock(kGenerated);
    Tgerar_pagtos form;
    showActive(form);
    EXPECT_EQ(form.arquivo->text(), "TITULOS.001");
    EXPECT_FALSE(form.Processar->isEnabled());
    form.pasta->setText(folder.path());
    typeDate(form.com1, "10/05/2020");
    typeDate(form.com2, "31/05/2020");
    // An unknown code gives the message and empties the field, so the next bank is typed into a
    // clean one.
    typeInto(form.ban, "777");
    EXPECT_EQ(messages->last(), "Banco não encontrado");
    EXPECT_TRUE(form.ban->text().isEmpty());
    typeInto(form.ban, "341");
    EXPECT_EQ(form.des_ban->text(), "BANCO TRIUNFO");
    EXPECT_EQ(form.des_ban2->text(), "07720");
    EXPECT_EQ(form.des_ban3->text(), "0000000099154");
    EXPECT_FALSE(form.Processar->isEnabled());  // no layout yet

    form.lay->setCurrentIndex(1);
    // The index was set from code, so the exit handler is called directly to have the form
    // evaluate its fields again.
    form.com1Exit();
    EXPECT_TRUE(form.cont1->isVisibleTo(&form));
    ASSERT_TRUE(form.Processar->isEnabled());
    click(form.Processar);
    // The second layout enables the button but is refused on the click, before a file exists.
    EXPECT_EQ(messages->last(), "Rotina disponível somente para BANCO ITAÚ");
    EXPECT_FALSE(QFile::exists(path()));

    form.lay->setCurrentIndex(0);
    EXPECT_FALSE(form.cont1->isVisibleTo(&form));
    click(form.Processar);
    // No titles were inserted, so a total of 0.00 still counts as success and the file holds just
    // the four fixed records.
    EXPECT_EQ(messages->last(), "Fim do Processo. Arquivo Gerado com Sucesso!\n\nTotal a Pagar R$ 0.00");
    EXPECT_EQ(records().size(), 4);
    // The date starts at offset 143, after 18 leading bytes, the 84 of the payer block, the bank
    // name (30), 10 blanks and the "1".
    EXPECT_EQ(bytes().left(240).mid(143, 14), "09052020143005");
    EXPECT_FALSE(form.isVisible());

    // Opened again: empty, with the layout kept; Escape closes it.
    showActive(form);
    // The slashes are removed before the test because an empty date field may still show them.
    EXPECT_TRUE(form.com1->text().remove('/').trimmed().isEmpty());
    EXPECT_TRUE(form.ban->text().isEmpty());
    EXPECT_EQ(form.lay->currentIndex(), 0);
    EXPECT_FALSE(form.Processar->isEnabled());
    QTest::keyClick(form.com1, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace vkd::test
