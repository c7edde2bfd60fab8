// Every path that pays a payable instalment, or takes its payment back, over
// an instalment in each state it may be in when a clerk lists it: open, on a
// cheque (live or cancelled), on a bordereau, replaced by a bill, covered by
// its advances, reopened by a cancelled settling cheque, or deleted by
// another clerk between the listing and the write. After the path, every
// paying path is tried on it again. Each debt is paid at most once (one
// movement, the instalment paid), what may not be paid is never paid, no
// movement of zero or less is written, every day column is its movements and
// a recalculation changes nothing.

#include "support/AnotherUser.h"
#include "PaymentFeedsFixture.h"
#include "ledger/PostingRefused.h"
#include "ledger/WriteRefused.h"
#include "payables/Bordereau.h"
#include "payables/DocumentIntegration.h"
#include "treasury/ChequeBook.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace vkd::test {
namespace {

enum class State { Open, OnLiveCheque, OnCancelledCheque, OnBordereau, Replaced, CoveredByAdvances, Reopened, Deleted };
enum class Path { Settlement, SettlingCheque, PlainCheque, Bordereau, Provisioned, Integration, ChequeCancellation };

const char* nameOf(State s) {
    switch (s) {
    case State::Open: return "em aberto";
    case State::OnLiveCheque: return "num cheque";
    case State::OnCancelledCheque: return "num cheque cancelado";
    case State::OnBordereau: return "num borderô";
    case State::Replaced: return "substituído por boleto";
    case State::CoveredByAdvances: return "coberto pelos adiantamentos";
    case State::Reopened: return "reaberto";
    case State::Deleted: return "excluído por outro usuário";
    }
    return "";
}
const char* nameOf(Path p) {
    switch (p) {
    case Path::Settlement: return "Baixa de Documentos";
    case Path::SettlingCheque: return "cheque que baixa";
    case Path::PlainCheque: return "cheque sem baixa";
    case Path::Bordereau: return "Borderô";
    case Path::Provisioned: return "Documentos provisionados";
    case Path::Integration: return "Integração";
    case Path::ChequeCancellation: return "cancelamento de cheque";
    }
    return "";
}
// Whether anything may pay an instalment in the state.
bool payable(State s) { return s != State::Replaced && s != State::CoveredByAdvances && s != State::Deleted; }

constexpr Path kPayingPaths[] = {Path::Settlement, Path::SettlingCheque, Path::PlainCheque,
                                 Path::Bordereau,  Path::Provisioned,    Path::Integration};

// One instalment of the table: 100.00 of A-0001 in company 001, due on
// 12/03/2020 on bank 341 and account 0301.
struct Case {
    ledger::DocumentKey key;
    QString document;
    QString cheque;     // the cheque its state put it on
    QString bordereau;  // the bordereau its state put it on
};

class PaymentPaths : public PaymentFeedsTest {
protected:
    using Act = std::function<QString()>;

    void SetUp() override {
        PaymentFeedsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("UPDATE CTBPARA2 SET BAIXA1 = 'S' WHERE C_COD = '001'");
    }

    std::optional<ledger::DocumentRow> load(const ledger::DocumentKey& key) const {
        return ledger::DocumentRows(db()).load(key);
    }
    QString nextNumber() { return QStringLiteral("%1").arg(++numbers_, 6, 10, QLatin1Char('0')); }

    treasury::Cheque chequeOf(const QString& number) const {
        treasury::Cheque c;
        c.company = "001";
        c.bank = kBank;
        c.number = number;
        c.value = m("100.00");
        c.payee = "FORNECEDOR A-0001";
        c.issued = kPaid;
        return c;
    }
    // A cheque of the instalment as the grid takes it now.
    void issue(const ledger::DocumentKey& key, const QString& number, bool settles) {
        treasury::ChequeBook book(db());
        book.issue(chequeOf(number), {*book.instalment(key)}, settles);
    }
    void cancelCheque(const QString& number) {
        treasury::ChequeBook book(db());
        book.cancel(*book.load("001", kBank, number), false);
    }

    Case make(State state, int n) {
        Case c;
        c.document = QStringLiteral("NF %1").arg(6000 + n);
        ledger::DocumentRow r = instalmentOf("001", "X", "100.00");
        r.document = c.document;
        insert(r);
        c.key = r.key();
        switch (state) {
        case State::Open:
        case State::Deleted: break;
        case State::OnLiveCheque:
        case State::OnCancelledCheque:
            c.cheque = nextNumber();
            issue(c.key, c.cheque, false);
            if (state == State::OnCancelledCheque) cancelCheque(c.cheque);
            break;
        case State::Reopened:
            c.cheque = nextNumber();
            issue(c.key, c.cheque, true);
            cancelCheque(c.cheque);
            break;
        case State::OnBordereau:
            c.bordereau = nextNumber();
            payables::attachToBordereau(c.key, c.bordereau, kBank, db());
            break;
        case State::Replaced: {
            ledger::DocumentRow bill = instalmentOf("001", "X", "100.00");
            bill.document = QStringLiteral("BOL %1").arg(6000 + n);
            bill.type = "03";
            insert(bill);
            ledger::DocumentRows(db()).markSubstituted(*load(c.key), bill.document);
            break;
        }
        case State::CoveredByAdvances:
            exec("UPDATE VKDDOCUM SET D_MUL = :M WHERE D_EMP = '001' AND D_FOR = :F AND D_DOC = :D",
                 {{"M", m("150.00")}, {"F", kSupplier}, {"D", c.document}});
            break;
        }
        return c;
    }

    // What the user is told when the write is refused; empty when it went
    // through. Anything but a refusal fails the test.
    static QString told(const std::function<void()>& write) {
        try {
            write();
            return QString();
        } catch (const ledger::WriteRefused& e) {
            return QString::fromStdString(e.what());
        } catch (const ledger::PostingRefused& e) {
            return e.text();
        }
    }

    // The path's listing of the instalment, as its clerk sees it now; what
    // it returns is the write of what was listed.
    Act list(Path path, const Case& c) {
        switch (path) {
        case Path::Settlement: {
            const auto listed = load(c.key);
            if (!listed) return [] { return QStringLiteral("não listado"); };
            return [this, listed = *listed] {
                payables::SettlementRequest s;
                s.listed = listed;
                s.date = kPaid;
                s.amount = listed.net();
                s.account = kAccount;
                s.bank = kBank;
                s.type = "01";
                s.user = "GERENTE";
                s.auditUser = "GERENTE   ";
                return told([&] { payables::settle(s, db()); });
            };
        }
        case Path::SettlingCheque:
        case Path::PlainCheque: {
            const auto listed = treasury::ChequeBook(db()).instalment(c.key);
            if (!listed) return [] { return QStringLiteral("não listado"); };
            const bool settles = path == Path::SettlingCheque;
            return [this, listed = *listed, settles, number = nextNumber()] {
                return told([&] { treasury::ChequeBook(db()).issue(chequeOf(number), {listed}, settles); });
            };
        }
        case Path::Bordereau: {
            const auto listed = load(c.key);
            if (!listed) return [] { return QStringLiteral("não listado"); };
            // "Quitar Todos" of the bordereau that holds it, or of a new one
            // it is attached to first.
            if (listed->bordereau == QLatin1String("S")) {
                const QString number = listed->cheque.trimmed();
                return [this, number, shown = payables::bordereauRows("001", number, db())] {
                    return payables::settleBordereau("001", number, shown, QDate(), "GERENTE   ", db()).summary();
                };
            }
            return [this, listed = *listed, number = nextNumber()] {
                const QString refused = told([&] { payables::attachToBordereau(listed, number, kBank, db()); });
                if (!refused.isEmpty()) return refused;
                const auto shown = payables::bordereauRows("001", number, db());
                return payables::settleBordereau("001", number, shown, QDate(), "GERENTE   ", db()).summary();
            };
        }
        case Path::Provisioned: {
            TT_Disponibilidade* form = provisioned("001", c.document.toLatin1().constData());
            if (!form || !form->Incluir->isEnabled()) return [] { return QStringLiteral("não oferecido"); };
            return [this, form] {
                messages->clear();
                click(form->Incluir);
                return messages->texts().join(QLatin1Char('\n'));
            };
        }
        case Path::Integration: {
            // Paid as typed into the register, if it is not paid yet: the
            // list holds the paid instalments of 12/03.
            exec("UPDATE VKDDOCUM SET D_STA = '1', D_PAG = :P WHERE D_EMP = '001' AND D_FOR = :F AND D_DOC = :D "
                 "AND D_STA = '0'",
                 {{"P", kPaid}, {"F", kSupplier}, {"D", c.document}});
            return integrationOf(c);
        }
        case Path::ChequeCancellation: {
            // The cheque the instalment is on, or a settling cheque that
            // pays it now.
            QString number = c.cheque;
            if (number.isEmpty()) {
                number = nextNumber();
                if (!told([&] { issue(c.key, number, true); }).isEmpty())
                    return [] { return QStringLiteral("sem cheque"); };
            }
            return [this, loaded = *treasury::ChequeBook(db()).load("001", kBank, number)] {
                return told([&] { treasury::ChequeBook(db()).cancel(loaded, false); });
            };
        }
        }
        return [] { return QString(); };
    }
    // The integration of the instalment as its list shows it: paid on 12/03.
    Act integrationOf(const Case& c) {
        const auto listed = load(c.key);
        if (!listed || listed->status != QLatin1String("1") || listed->paid != kPaid)
            return [] { return QStringLiteral("não listado"); };
        return [this, listed = *listed] {
            QString out;
            const QString refused = told([&] { out = payables::integrateDocuments({listed}, db()).summary(); });
            return refused.isEmpty() ? out : refused;
        };
    }
    // The same listing for a path tried after another one paid or refused:
    // the integration lists only what is paid.
    Act listAgain(Path path, const Case& c) { return path == Path::Integration ? integrationOf(c) : list(path, c); }

    void deletedByAnotherUser(const ledger::DocumentKey& key) {
        anotherUserCommits(database().settings(), [key](db::Connection& other) {
            ASSERT_EQ(ledger::DocumentRows(other).remove(key).rows, 1);
        });
    }

    // What pays the instalment: at most one movement, of its whole net value.
    void expectPaidAtMostOnce(const Case& c, State state) {
        const qint64 movements = movementsPaying("001", c.document.toLatin1().constData());
        EXPECT_LE(movements, 1);
        if (!payable(state)) {
            EXPECT_EQ(movements, 0);
        }
        const auto now = load(c.key);
        if (state == State::Deleted) {
            EXPECT_FALSE(now);
        }
        if (movements == 1) {
            ASSERT_TRUE(now);
            EXPECT_EQ(now->status, "1");
            EXPECT_EQ(readMoney("SELECT M_VAL FROM VKDCAIXA WHERE M_EMP = '001' AND M_FOR = :F AND M_VKD = :D AND M_PAR = 1",
                                {{"F", kSupplier}, {"D", c.document}}),
                      m("100.00"));
        }
    }

private:
    int numbers_ = 500000;
};

TEST_F(PaymentPaths, EachDebtIsPaidOnceWhateverPathMeetsItInWhateverState) {
    const State states[] = {State::Open,     State::OnLiveCheque,      State::OnCancelledCheque, State::OnBordereau,
                            State::Replaced, State::CoveredByAdvances, State::Reopened,          State::Deleted};
    const Path paths[] = {Path::Settlement,  Path::SettlingCheque, Path::PlainCheque,       Path::Bordereau,
                          Path::Provisioned, Path::Integration,    Path::ChequeCancellation};
    int n = 0;
    for (const State state : states) {
        for (const Path path : paths) {
            ++n;
            const Case c = make(state, n);
            if (HasFatalFailure()) return;
            SCOPED_TRACE((c.document + QStringLiteral(", ") + QString::fromUtf8(nameOf(state)) + QStringLiteral(", ") +
                          QString::fromUtf8(nameOf(path)))
                             .toStdString());
            const Act act = list(path, c);
            if (state == State::Deleted) deletedByAnotherUser(c.key);
            const QString first = act();
            SCOPED_TRACE(first.toStdString());
            expectPaidAtMostOnce(c, state);
            if (!payable(state) && path != Path::ChequeCancellation) {
                EXPECT_FALSE(first.isEmpty());
            }
            // A cancelled cheque takes back what it paid, and leaves it open.
            if (path == Path::ChequeCancellation && first.isEmpty()) {
                EXPECT_EQ(movementsPaying("001", c.document.toLatin1().constData()), 0);
                const auto reopened = load(c.key);
                EXPECT_TRUE(!reopened || reopened->status == QLatin1String("0"));
            }

            // Every paying path again, in turn from the one after this.
            const auto from = std::find(std::begin(kPayingPaths), std::end(kPayingPaths), path);
            const std::size_t start = from == std::end(kPayingPaths) ? 0 : from - std::begin(kPayingPaths) + 1;
            for (std::size_t i = 0; i < std::size(kPayingPaths); ++i) {
                const Path again = kPayingPaths[(start + i) % std::size(kPayingPaths)];
                SCOPED_TRACE(std::string("e depois ") + nameOf(again));
                const QString then = listAgain(again, c)();
                SCOPED_TRACE(then.toStdString());
                expectPaidAtMostOnce(c, state);
            }
            const auto now = load(c.key);
            if (payable(state)) {
                // Something paid it, once.
                EXPECT_EQ(movementsPaying("001", c.document.toLatin1().constData()), 1);
                ASSERT_TRUE(now);
                EXPECT_EQ(now->status, "1");
            }
            // A cheque that still holds it keeps it off every bordereau.
            if (state == State::OnLiveCheque && path != Path::ChequeCancellation) {
                ASSERT_TRUE(now);
                EXPECT_EQ(now->cheque.trimmed(), c.cheque);
                EXPECT_NE(now->bordereau, "S");
            }
        }
    }
    EXPECT_EQ(countRows("VKDCAIXA", "M_EMP = '001' AND M_BAN = :B AND M_DAT = :D AND M_VAL <= 0",
                        {{"B", kBank}, {"D", kPaid}}),
              0);
    expectEveryDayColumnIsItsMovements();
    const QString before = balances();
    recalculate();
    EXPECT_EQ(balances(), before);
}

}  // namespace
}  // namespace vkd::test
