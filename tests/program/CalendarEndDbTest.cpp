// A date near the calendar's end (31/12/9999), typed where the form's work
// on it would leave the calendar (its next working day, its instalments and
// due dates, a run of days), is refused as the date field refuses an
// impossible date: "Data informada, incoerente...", the field emptied and
// keeping the focus. No statement runs, so none fails in a server's words.

#include "payables/Docum.h"
#include "payables/vencimentos.h"
#include "program/ProgramRuns.h"
#include "revenues/u_Vodrik.h"
#include "shell/CurrencyEdit.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "treasury/Cheque.h"
#include "treasury/chequeT.h"

namespace vkd::test {
namespace {

class CalendarEnd : public LoggedInProgram {
public:
    using MainWindowTest::typeInto;
    using MainWindowTest::window;
    void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
};

// Typing into the document register up to its instalment panel, open.
void instalmentPanel(CalendarEnd& t, TT_docum& f, const char* emission, int count, int days) {
    t.typeInto(f.forn, "A0002");
    t.typeInto(f.ndocum, "NF 9999");
    t.typeInto(f.par, "1");
    t.typeInto(f.demi, QString::fromLatin1(emission));
    t.typeInto(f.val, "100.00");
    t.click(f.parcelar);
    if (count) t.typeInto(f.par_num, QString::number(count));
    if (days) t.typeInto(f.par_dias, QString::number(days));
}

// The due-date calculator as the register's F2 leaves it: the emission in.
void calculator(TT_vencimentos& f, const char* emission) { f.data0->setText(QString::fromLatin1(emission)); }

bool emptied(const QWidget* field) {
    if (auto* date = qobject_cast<const TDataEdit*>(field)) return date->text() == TDataEdit::kEmptyText;
    if (auto* number = qobject_cast<const TIntEdit*>(field)) return number->Value() == 0 && number->text() == "0";
    return false;
}

struct Case {
    const char* name;
    const char* form;
    // What the clerk types first, with nothing at the calendar's end yet.
    std::function<void(CalendarEnd&, QWidget&)> prepare;
    // The typing or click that would leave the calendar; the field refused.
    std::function<QWidget*(CalendarEnd&, QWidget&)> act;
    std::function<void(CalendarEnd&)> before = [](CalendarEnd&) {};
};

template <class Form>
std::function<void(CalendarEnd&, QWidget&)> on(std::function<void(CalendarEnd&, Form&)> f) {
    return [f](CalendarEnd& t, QWidget& w) { f(t, *qobject_cast<Form*>(&w)); };
}
template <class Form>
std::function<QWidget*(CalendarEnd&, QWidget&)> refusing(std::function<QWidget*(CalendarEnd&, Form&)> f) {
    return [f](CalendarEnd& t, QWidget& w) { return f(t, *qobject_cast<Form*>(&w)); };
}

// Types `text` into the date field and leaves it; the field is the one refused.
template <class Form>
std::function<QWidget*(CalendarEnd&, QWidget&)> typing(TDataEdit* Form::*field, const char* text) {
    return refusing<Form>([field, text](CalendarEnd& t, Form& f) {
        t.typeInto(f.*field, QString::fromLatin1(text));
        return f.*field;
    });
}

const auto nothing = [](CalendarEnd&, QWidget&) {};

TEST_F(CalendarEnd, ADateWhoseWorkWouldLeaveTheCalendarIsRefusedInItsField) {
    const Case cases[] = {
        // The next working day is looked for within a month: none of it
        // may lie past the calendar, whatever day of the week is typed.
        {"bordereau, first date", "vkd_bordero", nothing, typing(&Tvkd_bordero::dat1, "31129999")},
        {"bordereau, last date", "vkd_bordero", nothing, typing(&Tvkd_bordero::dat2, "31129999")},
        {"bordereau, 30 days left", "vkd_bordero", nothing, typing(&Tvkd_bordero::dat1, "01129999")},
        {"cheque, issue date", "T_cheque", nothing, typing(&TT_cheque::emi, "31129999")},
        {"transfer cheque, issue date", "T_chequeT", nothing, typing(&TT_chequeT::emi, "31129999")},
        // Due dates past the calendar: the number that reaches them is refused.
        {"instalments, days", "T_docum",
         on<TT_docum>([](CalendarEnd& t, TT_docum& f) { instalmentPanel(t, f, "25129999", 1, 0); }),
         refusing<TT_docum>([](CalendarEnd& t, TT_docum& f) {
             t.typeInto(f.par_dias, "30");
             return f.par_dias;
         })},
        {"instalments, count", "T_docum",
         on<TT_docum>([](CalendarEnd& t, TT_docum& f) { instalmentPanel(t, f, "01129999", 2, 15); }),
         refusing<TT_docum>([](CalendarEnd& t, TT_docum& f) {
             t.typeInto(f.par_num, "3");
             return f.par_num;
         })},
        {"instalments, fixed day", "T_docum",
         on<TT_docum>([](CalendarEnd& t, TT_docum& f) { instalmentPanel(t, f, "01129999", 1, 1); }),
         refusing<TT_docum>([](CalendarEnd& t, TT_docum& f) {
             t.click(f.par_2);
             return f.par_num;
         })},
        {"due-date calculator, days", "T_vencimentos",
         on<TT_vencimentos>([](CalendarEnd&, TT_vencimentos& f) { calculator(f, "25/12/9999"); }),
         refusing<TT_vencimentos>([](CalendarEnd& t, TT_vencimentos& f) {
             t.typeInto(f.dias1, "30");
             return f.dias1;
         })},
        {"due-date calculator, next month", "T_vencimentos",
         on<TT_vencimentos>([](CalendarEnd& t, TT_vencimentos& f) {
             calculator(f, "01/12/9999");
             t.typeInto(f.dias1, "10");
         }),
         refusing<TT_vencimentos>([](CalendarEnd& t, TT_vencimentos& f) {
             t.click(f.exc2);
             return f.dias1;
         })},
        // A run of days from 25/12/9999 would end in January of year 10000.
        {"daily summary, run of days", "T_Vodrik",
         on<TT_Vodrik>([](CalendarEnd& t, TT_Vodrik& f) { t.typeInto(f.data1, "25129999"); }),
         refusing<TT_Vodrik>([](CalendarEnd& t, TT_Vodrik& f) {
             t.click(f.malvre);
             return f.data1;
         }),
         [](CalendarEnd& t) { t.window->cod_usu->setText("MALVRE"); }},
    };
    shell::FormRegistry& registry = shell::FormRegistry::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(*this);
        QWidget* form = openForm(c.form);
        ASSERT_TRUE(form);
        c.prepare(*this, *form);
        EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" / ").toStdString();
        messages->clear();
        const quint64 statements = db().statementsRun();
        QWidget* field = c.act(*this, *form);
        EXPECT_EQ(messages->texts().join(" / ").toStdString(), TDataEdit::kIncoherentMessage.toStdString());
        EXPECT_TRUE(emptied(field));
        EXPECT_EQ(QApplication::focusWidget(), field)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        EXPECT_EQ(db().statementsRun(), statements);
        messages->clear();
        form->close();
        if (registry.lifetime(c.form) == shell::FormRegistry::Lifetime::OnDemand) delete form;
    }

    // The last date with a month of working days left in the calendar is a
    // date like any other: kept, its holidays read on either server.
    auto* bordero = openForm<Tvkd_bordero>("vkd_bordero");
    ASSERT_TRUE(bordero);
    typeInto(bordero->dat1, "30119999");
    EXPECT_EQ(bordero->dat1->text(), "30/11/9999");
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" / ").toStdString();
    bordero->close();
    delete bordero;
}

}  // namespace
}  // namespace vkd::test
