// The log-in on the main window against the demo database, per log-in: the
// company step, the user step, the password step and "&Seguir", as a user
// leaves each field (the log-off between two log-ins is not timed).
// Baseline: the statements those steps run, on SQLite's own library with
// each statement prepared once.
#include "bench/Benchmarks.h"
#include "bench/support/BenchEnv.h"
#include "bench/support/Figures.h"
#include "bench/support/QuietMessages.h"
#include "bench/support/SqliteStatements.h"
#include "platform/db/Connection.h"
#include "platform/db/Placeholders.h"
#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "shell/Vkd.h"

#include <QLabel>
#include <QTemporaryDir>
#include <memory>

namespace vkd::bench {

namespace {

const QString kCompany = QStringLiteral("001");
const QString kUser = QStringLiteral("GERENTE");
const QString kPassword = QStringLiteral("GER123");

// The demo database, written as the demo tool writes it, once per run.
struct DemoDatabase {
    QTemporaryDir dir;
    QString file;
};
std::unique_ptr<DemoDatabase>& demoSlot() {
    static std::unique_ptr<DemoDatabase> demo;
    return demo;
}

// On the demo file; demoFile() must have made it.
db::ConnectionSettings demoSettings(bool create) {
    db::ConnectionSettings s;
    s.provider = QStringLiteral("SQLite");
    s.database = demoSlot()->file;
    s.createDatabase = create;
    return s;
}

const QString& demoFile() {
    auto& demo = demoSlot();
    if (!demo) {
        demo = std::make_unique<DemoDatabase>();
        if (!demo->dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
        demo->file = demo->dir.filePath(QStringLiteral("VKD.db"));
        db::Connection c(demoSettings(true));
        c.connect();
        schema::createAll(c);
        schema::insertDemoRows(c);
    }
    return demo->file;
}

// What the company step, the user step and the confirmation read.
const QStringList& loginStatements() {
    static const QStringList list{
        QStringLiteral("SELECT E.E_NO, E.E_PCO, P.MASK_FOR, P.MASK_VKD_CONT1, P.MASK_CT_CONT1 "
                       "FROM CTBEMPR2 E, CTBPARA2 P WHERE E.E_CO = :EMP AND P.C_COD = :PAR"),
        QStringLiteral("SELECT E_CO, E_NO FROM CTBEMPR2 ORDER BY E_CO"),
        QStringLiteral("SELECT A_CO, A_NO FROM ESTALMOX ORDER BY A_CO"),
        QStringLiteral("SELECT L_IMA FROM LOGOMAR WHERE L_COD = :EMP"),
        QStringLiteral("SELECT * FROM USUARIOS WHERE U_COD = :COD"),
        QStringLiteral("SELECT U_LIB, U_EMP1, U_EMP2, U_EMP3, U_EMP4, U_EMP5, U_EMP6, U_EMP7, U_EMP8, U_EMP9, "
                       "U_EMP10 FROM USUARIOS WHERE U_COD = :COD"),
    };
    return list;
}

void loginBaseline(benchmark::State& state) {
    try {
        SqliteStatements st(demoFile());
        std::vector<int> ids;
        for (const QString& sql : loginStatements()) ids.push_back(st.prepare(sql));
        const QMap<QString, db::Value> values{{QStringLiteral("EMP"), kCompany},
                                              {QStringLiteral("PAR"), QStringLiteral("001")},
                                              {QStringLiteral("COD"), kUser}};
        for (auto _ : state)
            for (int id : ids) st.run(id, values);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    reportPerIteration(state);
}

// The same statements through the program's query layer, no window: the
// database layer's share of a log-in.
void loginQueries(benchmark::State& state) {
    db::Connection& main = db::mainConnection();
    try {
        demoFile();
        main.disconnect();
        main.configure(demoSettings(false));
        main.connect();
        for (auto _ : state)
            for (const QString& sql : loginStatements()) {
                db::Query q(main);
                q.setSql(sql);
                for (const db::Placeholder& p : db::findPlaceholders(sql))
                    q.bind(p.name, p.name == QLatin1String("COD") ? kUser : kCompany);
                q.open();
            }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    main.disconnect();
    reportPerIteration(state);
}

void login(benchmark::State& state) {
    QuietMessages& messages = QuietMessages::install();
    messages.take();
    db::Connection& main = db::mainConnection();
    try {
        demoFile();
        main.disconnect();
        main.configure(demoSettings(false));
        main.connect();
        TMenuPrinc window;
        for (auto _ : state) {
            window.cod_emp->setText(kCompany);
            window.cod_empExit();
            window.cod_usu->setText(kUser);
            window.cod_usuExit();
            window.senha2->setText(kPassword);
            window.senha2Exit();
            window.SeguirClick();
            state.PauseTiming();
            const bool in = window.loggedIn();
            window.LimparClick();
            state.ResumeTiming();
            if (!in) {
                const QStringList shown = messages.take();
                state.SkipWithError(("log-in refused: " + shown.join(QStringLiteral(" | "))).toStdString().c_str());
                break;
            }
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    main.disconnect();
    reportPerIteration(state);
}

}  // namespace

void registerLoginBenchmarks() {
    for (auto [name, fn] : {std::pair{"Login/demo/baseline", &loginBaseline}, std::pair{"Login/demo/program", &login},
                            std::pair{"Login/demo/queries", &loginQueries}}) {
        auto* b = benchmark::RegisterBenchmark(name, fn)->UseRealTime()->Unit(benchmark::kMicrosecond);
        if (smoke()) b->MinTime(0.01);
    }
}

void releaseLoginData() { demoSlot().reset(); }

}  // namespace vkd::bench
