// Every form of the program and a page of every graphic report, on the demo
// rows with the manager logged in: no caption, heading or title may be wider
// than the box it is drawn in, nor run into the next one.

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
#include "support/TextsFit.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>

namespace {

using vkd::shell::FormRegistry;

class TextsFit : public vkd::test::MainWindowTest {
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

    QTemporaryDir reports_;

    // A fixed day: the demo rows dated by the clock fall in March 2024.
    vkd::test::FixedNow now{QDateTime(QDate(2024, 3, 15), QTime(10, 0))};
};

// One run of a report: its dialog, and what is typed or ticked there
// before "&Visualizar".
struct ReportRun {
    const char* dialog;
    const char* variant;
    std::function<void(vkd::test::MainWindowTest&, QWidget&)> fill = [](vkd::test::MainWindowTest&, QWidget&) {};
};

template <class Dialog>
std::function<void(vkd::test::MainWindowTest&, QWidget&)> with(std::function<void(vkd::test::MainWindowTest&, Dialog&)> fill) {
    return [fill](vkd::test::MainWindowTest& t, QWidget& w) { fill(t, *qobject_cast<Dialog*>(&w)); };
}

class ReportTexts : public TextsFit {
public:
    using MainWindowTest::typeInto;
    static void tick(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }
};

// Every date of the demo, whatever month its rows were written in.
void wholePeriod(vkd::test::MainWindowTest& t, TDataEdit* from, TDataEdit* to) {
    static_cast<ReportTexts&>(t).typeInto(from, QStringLiteral("01012000"));
    static_cast<ReportTexts&>(t).typeInto(to, QStringLiteral("31122099"));
}

std::vector<ReportRun> reportRuns() {
    using T = vkd::test::MainWindowTest;
    auto type = [](T& t, QWidget* field, const char* text) { static_cast<ReportTexts&>(t).typeInto(field, QString::fromLatin1(text)); };
    std::vector<ReportRun> runs = {
        {"vkd_ban", ""},
        {"vkd_con", "por código"},
        {"vkd_con", "por grupo", with<Tvkd_con>([](T&, Tvkd_con& d) { ReportTexts::tick(d.ordem2); })},
        {"vkd_forn", "simples"},
        {"vkd_forn", "completo", with<Tvkd_forn>([](T&, Tvkd_forn& d) { ReportTexts::tick(d.tipo2); })},
        {"vkd_transferencias", "", with<Tvkd_transferencias>([](T& t, Tvkd_transferencias& d) { wholePeriod(t, d.dat1, d.dat2); })},
        {"vkd_resumo_por_venc", "detalhado",
         with<Tvkd_resumo_por_venc>([](T& t, Tvkd_resumo_por_venc& d) { wholePeriod(t, d.dat1, d.dat2); })},
        {"vkd_resumo_por_venc", "resumido", with<Tvkd_resumo_por_venc>([](T& t, Tvkd_resumo_por_venc& d) {
             wholePeriod(t, d.dat1, d.dat2);
             ReportTexts::tick(d.tipo2);
         })},
        {"vkd_cheque", "analítico", with<Tvkd_cheque>([type](T& t, Tvkd_cheque& d) {
             type(t, d.banco, "001");
             wholePeriod(t, d.dat1, d.dat2);
         })},
        {"vkd_cheque", "sintético", with<Tvkd_cheque>([type](T& t, Tvkd_cheque& d) {
             type(t, d.banco, "001");
             wholePeriod(t, d.dat1, d.dat2);
             ReportTexts::tick(d.rel2);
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
             ReportTexts::tick(d.tipo2);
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
                            if (auto* b = d.findChild<QRadioButton*>(QString::fromLatin1(fonte))) ReportTexts::tick(b);
                        })});
    }
    // The document reports, in every order they offer.
    for (const char* dialog : {"vkd_docum", "vkd_doc_detalhes", "vkd_doc_substituidos"}) {
        for (int order = 0; order < 7; ++order) {
            runs.push_back({dialog, "", with<DocumentsDialog>([order](T& t, DocumentsDialog& d) {
                                if (order >= int(d.ordens.size())) return;
                                ReportTexts::tick(d.ordens[size_t(order)]);
                                wholePeriod(t, d.dat1, d.dat2);
                            })});
        }
    }
    return runs;
}

TEST_F(ReportTexts, EveryReportShowsItsCaptionsHeadingsAndTitlesWhole) {
    QStringList cut;
    FormRegistry& registry = FormRegistry::instance();
    for (const ReportRun& run : reportRuns()) {
        const QString name = QString::fromLatin1(run.dialog) + QLatin1Char(' ') + QString::fromUtf8(run.variant);
        auto* dialog = qobject_cast<vkd::reports::ReportDialog*>(registry.get(QString::fromLatin1(run.dialog)));
        ASSERT_NE(dialog, nullptr) << run.dialog;
        dialog->show();
        ASSERT_TRUE(vkd::test::activate(dialog)) << run.dialog;
        run.fill(*this, *dialog);
        if (!dialog->visualizar->isEnabled()) {
            cut << name + QStringLiteral(": \"&Visualizar\" stays off");
        } else {
            const bool shown = vkd::reports::test::whilePreview(
                [&] { QTest::mouseClick(dialog->visualizar, Qt::LeftButton); },
                [&](vkd::report::PreviewWindow& preview) {
                    for (const QString& c : vkd::test::cutTexts(preview.document())) cut << name + QStringLiteral(": ") + c;
                });
            if (!shown) cut << name + QStringLiteral(": no preview (") + messages->texts().join(QStringLiteral(" / ")) + u')';
        }
        dialog->close();
        if (registry.lifetime(QString::fromLatin1(run.dialog)) == FormRegistry::Lifetime::OnDemand) delete dialog;
        messages->clear();
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(TextsFit, EveryFormShowsItsCaptionsHeadingsAndTitlesWhole) {
    QStringList cut;
    for (const QString& c : vkd::test::cutTexts(*window)) cut << QStringLiteral("main window: ") + c;
    FormRegistry& registry = FormRegistry::instance();
    for (const QString& name : registry.names()) {
        QWidget* form = registry.get(name);
        if (!form) continue;
        form->show();
        vkd::test::activate(form);
        QApplication::processEvents();
        for (const QString& c : vkd::test::cutTexts(*form)) cut << name + QStringLiteral(": ") + c;
        form->close();
        if (registry.lifetime(name) == FormRegistry::Lifetime::OnDemand) delete form;
    }
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

}  // namespace
