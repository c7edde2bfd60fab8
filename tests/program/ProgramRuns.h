#pragma once

// Every registered form and every graphic report as a clerk opens them, for
// the tests that look at all of them: on the demo rows with the manager
// logged in, each report dialog with what is typed or ticked there before
// "&Visualizar".

#include "program/ProgramForms.h"
#include "reports/DocumentReportFixture.h"
#include "reports/DocumentsDialog.h"
#include "reports/R_border.h"
#include "reports/R_cheque.h"
#include "reports/R_conta.h"
#include "reports/R_ext.h"
#include "reports/R_forne.h"
#include "reports/R_resumo_por_venc.h"
#include "reports/R_transferencias.h"
#include "reports/ReportDialog.h"
#include "reports/u_comprovante.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/MainWindowFixture.h"
#include "statements/R_analit.h"
#include "statements/R_caixa.h"
#include "statements/R_compara.h"
#include "statements/R_fluxo.h"
#include "statements/r_rec_e_desp.h"
#include "support/FixedNow.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

namespace vkd::test {

// The program with the manager logged in on the demo rows, on a fixed day.
class LoggedInProgram : public MainWindowTest {
protected:
    void registerForms() override { registerProgramForms(); }
    void SetUp() override {
        MainWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        logIn("1", "gerente", "ger123");
        ASSERT_TRUE(window->loggedIn());
        messages->clear();
        // The text reports these dialogs write go to a folder of the test's own.
        ASSERT_TRUE(reports_.isValid());
        pasta_sistema = reports_.path();
    }

    // The registered form `name`, shown and active as the menu leaves it.
    template <class Form = QWidget>
    Form* openForm(const char* name) {
        auto* form = qobject_cast<Form*>(shell::FormRegistry::instance().get(QString::fromLatin1(name)));
        if (!form) return nullptr;
        form->show();
        activate(form);
        return form;
    }

    QTemporaryDir reports_;

    // A fixed day: the demo rows dated by the clock fall in March 2024.
    vkd::test::FixedNow now{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
};

// One run of a report: its dialog, and what is typed or ticked there
// before "&Visualizar".
struct ReportRun {
    const char* dialog;
    const char* variant;
    std::function<void(MainWindowTest&, QWidget&)> fill = [](MainWindowTest&, QWidget&) {};
};

template <class Dialog>
std::function<void(MainWindowTest&, QWidget&)> with(std::function<void(MainWindowTest&, Dialog&)> fill) {
    return [fill](MainWindowTest& t, QWidget& w) { fill(t, *qobject_cast<Dialog*>(&w)); };
}

class ReportRunner : public LoggedInProgram {
public:
    using MainWindowTest::typeInto;
    static void tick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
};

// Every date of the demo, whatever month its rows were written in.
inline void wholePeriod(MainWindowTest& t, TDataEdit* from, TDataEdit* to) {
    static_cast<ReportRunner&>(t).typeInto(from, QStringLiteral("01012000"));
    static_cast<ReportRunner&>(t).typeInto(to, QStringLiteral("31122099"));
}

inline std::vector<ReportRun> reportRuns() {
    using T = MainWindowTest;
    auto type = [](T& t, QWidget* field, const char* text) {
        static_cast<ReportRunner&>(t).typeInto(field, QString::fromLatin1(text));
    };
    std::vector<ReportRun> runs = {
        {"vkd_ban", ""},
        {"vkd_con", "por código"},
        {"vkd_con", "por grupo", with<Tvkd_con>([](T&, Tvkd_con& d) { ReportRunner::tick(d.ordem2); })},
        {"vkd_forn", "simples"},
        {"vkd_forn", "completo", with<Tvkd_forn>([](T&, Tvkd_forn& d) { ReportRunner::tick(d.tipo2); })},
        {"vkd_transferencias", "",
         with<Tvkd_transferencias>([](T& t, Tvkd_transferencias& d) { wholePeriod(t, d.dat1, d.dat2); })},
        {"vkd_resumo_por_venc", "detalhado",
         with<Tvkd_resumo_por_venc>([](T& t, Tvkd_resumo_por_venc& d) { wholePeriod(t, d.dat1, d.dat2); })},
        {"vkd_resumo_por_venc", "resumido", with<Tvkd_resumo_por_venc>([](T& t, Tvkd_resumo_por_venc& d) {
             wholePeriod(t, d.dat1, d.dat2);
             ReportRunner::tick(d.tipo2);
         })},
        {"vkd_cheque", "analítico", with<Tvkd_cheque>([type](T& t, Tvkd_cheque& d) {
             type(t, d.banco, "001");
             wholePeriod(t, d.dat1, d.dat2);
         })},
        {"vkd_cheque", "sintético", with<Tvkd_cheque>([type](T& t, Tvkd_cheque& d) {
             type(t, d.banco, "001");
             wholePeriod(t, d.dat1, d.dat2);
             ReportRunner::tick(d.rel2);
         })},
        {"vkd_ext", "layout 1", with<Tvkd_ext>([type](T& t, Tvkd_ext& d) {
             type(t, d.banco, "001");
             type(t, d.dat1, "01032024");
             type(t, d.dat2, "31032024");
         })},
        {"vkd_ext", "layout 2", with<Tvkd_ext>([type](T& t, Tvkd_ext& d) {
             type(t, d.banco, "001");
             type(t, d.dat1, "01032024");
             type(t, d.dat2, "31032024");
             d.lay->setCurrentIndex(1);
         })},
        {"vkd_bordero", "", with<Tvkd_bordero>([type](T& t, Tvkd_bordero& d) {
             type(t, d.emissao, "15032024");
             type(t, d.banco, "001");
             type(t, d.dat1, "01032024");
             type(t, d.dat2, "28032024");
         })},
        {"cpd_comprovante", "", with<Tcpd_comprovante>([type](T& t, Tcpd_comprovante& d) {
             type(t, d.banco, "001");
             wholePeriod(t, d.dat1, d.dat2);
         })},
        {"vkd_analit", "", with<Tvkd_analit>([](T& t, Tvkd_analit& d) { wholePeriod(t, d.dat1, d.dat2); })},
        {"vkd_caixa", "", with<Tvkd_caixa>([type](T& t, Tvkd_caixa& d) { type(t, d.dat1, "01032024"); })},
        {"vkd_fluxo", "detalhado", with<Tvkd_fluxo>([type](T& t, Tvkd_fluxo& d) {
             type(t, d.dat1, "01032024");
             type(t, d.dat2, "31032024");
         })},
        {"vkd_fluxo", "resumido", with<Tvkd_fluxo>([type](T& t, Tvkd_fluxo& d) {
             type(t, d.dat1, "01032024");
             type(t, d.dat2, "31032024");
             ReportRunner::tick(d.tipo2);
         })},
        {"rec_e_desp", "layout 1", with<Trec_e_desp>([type](T& t, Trec_e_desp& d) { type(t, d.dat, "31032024"); })},
        {"rec_e_desp", "layout 2", with<Trec_e_desp>([type](T& t, Trec_e_desp& d) {
             type(t, d.dat, "31032024");
             d.lay->setCurrentIndex(1);
         })},
    };
    for (const char* fonte : {"fonte1", "fonte2", "fonte3"}) {
        runs.push_back({"vkd_compara", fonte, with<Tvkd_compara>([type, fonte](T& t, Tvkd_compara& d) {
                            type(t, d.datai, "15032024");
                            if (auto* b = d.findChild<QRadioButton*>(QString::fromLatin1(fonte))) ReportRunner::tick(b);
                        })});
    }
    // The document reports, in every order they offer.
    for (const char* dialog : {"vkd_docum", "vkd_doc_detalhes", "vkd_doc_substituidos"}) {
        for (int order = 0; order < 7; ++order) {
            runs.push_back({dialog, "", with<DocumentsDialog>([order](T& t, DocumentsDialog& d) {
                                if (order >= int(d.ordens.size())) return;
                                ReportRunner::tick(d.ordens[size_t(order)]);
                                wholePeriod(t, d.dat1, d.dat2);
                            })});
        }
    }
    return runs;
}

// Shows every registered form in turn, as the menu does, and hands it to
// `look`; the form is closed after (and freed when it lives for one use).
inline void forEveryForm(const std::function<void(const QString& name, QWidget& form)>& look) {
    shell::FormRegistry& registry = shell::FormRegistry::instance();
    for (const QString& name : registry.names()) {
        QWidget* form = registry.get(name);
        if (!form) continue;
        form->show();
        activate(form);
        QApplication::processEvents();
        look(name, *form);
        form->close();
        if (registry.lifetime(name) == shell::FormRegistry::Lifetime::OnDemand) delete form;
    }
}

// Runs every report as `reportRuns` lists them and hands each previewed
// document to `look` with the run's name; what kept a report from its
// preview is added to `failures`.
inline void forEveryReport(MainWindowTest& test, ScriptedMessages& messages,
                           const std::function<void(const QString& run, const report::Document& doc)>& look,
                           QStringList& failures) {
    shell::FormRegistry& registry = shell::FormRegistry::instance();
    for (const ReportRun& run : reportRuns()) {
        const QString name = QString::fromLatin1(run.dialog) + QLatin1Char(' ') + QString::fromUtf8(run.variant);
        auto* dialog = qobject_cast<reports::ReportDialog*>(registry.get(QString::fromLatin1(run.dialog)));
        if (!dialog) {
            failures << name + QStringLiteral(": not registered");
            continue;
        }
        dialog->show();
        activate(dialog);
        run.fill(test, *dialog);
        if (!dialog->visualizar->isEnabled()) {
            failures << name + QStringLiteral(": \"&Visualizar\" stays off");
        } else {
            const bool shown =
                reports::test::whilePreview([&] { QTest::mouseClick(dialog->visualizar, Qt::LeftButton); },
                                            [&](report::PreviewWindow& preview) { look(name, preview.document()); });
            if (!shown)
                failures << name + QStringLiteral(": no preview (") + messages.texts().join(QStringLiteral(" / ")) +
                                u')';
        }
        dialog->close();
        if (registry.lifetime(QString::fromLatin1(run.dialog)) == shell::FormRegistry::Lifetime::OnDemand)
            delete dialog;
        messages.clear();
    }
}

}  // namespace vkd::test
