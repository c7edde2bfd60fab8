/*
 * Runs failing handlers through the forms' guard against a test database and checks what the user
 * is told and what stays in the tables. Each test passes a lambda to the fixture, the guard
 * catches what it throws, and a recording message service stores the text together with the
 * transaction state at that moment. Database errors are matched against codes kept in MENINTEG,
 * while other exceptions show their own message. The recorder has to be installed before a handler
 * runs and replaced before the main window fixture is torn down.
 */
#include "MainWindowFixture.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Guard.h"

namespace {

using vkd::test::MainWindowTest;

// Compared in full, so these tests also depend on the MENINTEG rows for the duplicate-key codes
// carrying exactly this wording.
const QString kDuplicate = QStringLiteral("Registro já cadastrado. Verifique o código informado.");

// Records each text with whether a transaction was open while it was shown.
class WatchingMessages : public vkd::ui::MessageService {
public:
    struct Shown {
        QString text;
        bool inTransaction;
    };
    std::vector<Shown> shown;
    vkd::ui::Answer ask(vkd::ui::MessageKind, const QString& text, vkd::ui::Buttons, const QString&) override {
        // The connection is asked during the call, before the answer goes back, so a rollback made
        // only after the message would be recorded as true.
        shown.push_back({text, vkd::db::mainConnection().inTransaction()});
        return vkd::ui::Answer::Ok;
    }
    void beep() override {}
};

class ErrorHandler : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // After a skip or fatal failure in the base, watched stays null, and TearDown uses that to
        // know nothing was installed.
        if (IsSkipped() || HasFatalFailure()) return;
        auto service = std::make_unique<WatchingMessages>();
        // Ownership moves to the message service on the next line, so this plain pointer is valid
        // only until TearDown puts the previous service back.
        watched = service.get();
        previous = vkd::ui::MessageService::install(std::move(service));
    }
    void TearDown() override {
        // Without the check, a skipped test would install a null service, since previous was never
        // filled.
        if (watched) vkd::ui::MessageService::install(std::move(previous));
        MainWindowTest::TearDown();
    }
    // A handler as a form runs it.
    void handle(const vkd::ui::Handler& h) { EXPECT_FALSE(vkd::ui::guard(h)); }
    // The tests count on code 001 being in the table already and 009 being absent: the first
    // insert fails on the key, the second succeeds.
    void insertWarehouse(const QString& code) {
        vkd::db::Query q;
        q.add("INSERT INTO ESTALMOX (A_CO, A_NO) VALUES (:CO, 'NOVO')");
        q.bind("CO", code);
        q.execute();
    }

    WatchingMessages* watched = nullptr;
    std::unique_ptr<vkd::ui::MessageService> previous;
};

TEST_F(ErrorHandler, ListedCodeShowsTheCodeAnEmptyLineAndTheTextAfterTheRollback) {
    // A transaction left open by the handler itself: the handler's guard rolls it back.
    handle([this] {
        db().startTransaction();
        insertWarehouse("009");
        insertWarehouse("001");  // duplicate key
    });
    ASSERT_EQ(watched->shown.size(), 1u);
    const QString text = watched->shown[0].text;
    const QString code = text.section('\n', 0, 0);
    // The first line of the text depends on the database in use: an SQLSTATE from PostgreSQL, or
    // the wording SQLite gives.
    EXPECT_TRUE(code == "23505" || code == "UNIQUE constraint failed") << text.toStdString();
    EXPECT_EQ(text, code + "\n\n" + kDuplicate);
    EXPECT_FALSE(watched->shown[0].inTransaction) << "rolled back before the message";
    EXPECT_FALSE(db().inTransaction());
    // The insert of 009 had succeeded before 001 failed, so a count of 0 shows the whole
    // transaction was undone and not just the failing statement.
    EXPECT_EQ(countRows("ESTALMOX", "A_CO = '009'"), 0) << "the failed write left nothing";
}

TEST_F(ErrorHandler, UnlistedCodeShowsTheMessageItself) {
    handle([] { throw vkd::db::DbError("deadlock detected [40P01]"); });
    ASSERT_EQ(watched->shown.size(), 1u);
    EXPECT_EQ(watched->shown[0].text, "deadlock detected [40P01]");
}

// Codes are looked for inside the message. Both ORA-0 and ORA-00001 occur in this one, and so does
// a single blank, so a stored blank code would match nearly any message if it were not passed
// over.
TEST_F(ErrorHandler, LongestCodeWinsAndBlankCodesNeverMatch) {
    exec("INSERT INTO MENINTEG (I_COD, I_DES) VALUES (' ', 'vazio')");
    exec("INSERT INTO MENINTEG (I_COD, I_DES) VALUES ('ORA-0', 'curto')");
    handle([] { throw vkd::db::DbError("ORA-00001: unique constraint (SUITE.PK) violated"); });
    ASSERT_EQ(watched->shown.size(), 1u);
    EXPECT_EQ(watched->shown[0].text, "ORA-00001\n\n" + kDuplicate);
}

// A value beyond a column that still reaches the server (a sum the server
// works out itself) is told in Portuguese, whichever server says it.
TEST_F(ErrorHandler, AValueBeyondAColumnIsToldInPortuguese) {
    const QString beyond = QStringLiteral("Valor acima do limite que o banco de dados pode gravar. Nada foi gravado.");
    const std::pair<const char*, const char*> said[] = {
        {"numeric field overflow [22003]", "22003"},
        {"ORA-01438: value larger than specified precision allowed for this column", "ORA-01438"},
        {"Arithmetic overflow error converting expression to data type money. [8115]", "8115"},
    };
    for (const auto& [message, code] : said) {
        // The init capture is needed because C++17 does not let a lambda capture a structured
        // binding by name.
        handle([m = message] { throw vkd::db::DbError(QString::fromLatin1(m)); });
        ASSERT_FALSE(watched->shown.empty());
        // The recorder is not cleared between rounds, hence back(). A round that showed nothing
        // would leave the previous text there and fail on the differing code.
        EXPECT_EQ(watched->shown.back().text, QString::fromLatin1(code) + "\n\n" + beyond);
    }
    // As PostgreSQL itself says it: a day column past the money columns' limit.
    if (db().provider() != vkd::db::Provider::PostgreSql) return;
    // An UPDATE that touches no row cannot overflow, so an empty table would make the rest of the
    // test meaningless.
    ASSERT_GT(countRows("VKDSALDO"), 0);
    watched->shown.clear();
    handle([this] {
        db().startTransaction();
        exec("UPDATE VKDSALDO SET S_SAQ01 = 99999999999999");
        // The server does the addition itself, so the program never holds the value that is too
        // large and cannot stop it beforehand.
        exec("UPDATE VKDSALDO SET S_SAQ01 = S_SAQ01 + 1");
    });
    ASSERT_EQ(watched->shown.size(), 1u);
    EXPECT_EQ(watched->shown[0].text, "22003\n\n" + beyond);
    EXPECT_EQ(countRows("VKDSALDO", "S_SAQ01 = 99999999999999"), 0);
}

// The lookup of the code fails here as well, and that second error must not replace the first or
// escape the guard.
TEST_F(ErrorHandler, WithoutTheTextTableTheMessageIsShown) {
    exec("DROP TABLE MENINTEG");
    handle([] { throw vkd::db::DbError("duplicate key value [23505]"); });
    ASSERT_EQ(watched->shown.size(), 1u);
    EXPECT_EQ(watched->shown[0].text, "duplicate key value [23505]");
}

TEST_F(ErrorHandler, OtherErrorsShowTheirMessageAndNothingElse) {
    handle([] { throw std::runtime_error("Valor inválido"); });
    ASSERT_EQ(watched->shown.size(), 1u);
    EXPECT_EQ(watched->shown[0].text, QStringLiteral("Valor inválido"));
    EXPECT_FALSE(db().inTransaction());
}

// The Transaction leaves scope uncommitted when the insert throws. The second one shows that the
// same connection can begin, write and commit again afterwards.
TEST_F(ErrorHandler, TheFormStaysUsableAfterTheError) {
    handle([this] {
        vkd::db::Transaction tx;
        insertWarehouse("001");
    });
    ASSERT_EQ(watched->shown.size(), 1u);
    {
        vkd::db::Transaction tx;
        insertWarehouse("009");
        tx.commit();
    }
    EXPECT_EQ(countRows("ESTALMOX", "A_CO = '009'"), 1);
}

}  // namespace
