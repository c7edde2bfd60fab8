/*
 * Builds the SQL of one posting and turns that same list into a pgbench script, so both ways of
 * running it execute the same statements. statements() gives the text with named parameters,
 * fixed() the values that stay the same, and typeOf() the cast each parameter needs. The script
 * and the -D arguments must agree: both lower the names, and a value the script writes as a
 * literal is left out of the arguments.
 */
#include "bench/support/HotPosting.h"

#include "platform/db/Dialect.h"
#include "platform/db/Placeholders.h"

namespace vkd::bench {

// The day is padded to two digits, so the 5th gives S_DEP05.
QString HotPosting::dayColumn() const { return QStringLiteral("S_DEP%1").arg(day.day(), 2, 10, QLatin1Char('0')); }

// The order is that of the transaction: both checks, then the insert, then the two updates. The
// day column is put into the text because a column name cannot be a bound parameter, so the fourth
// statement differs from day to day.
QStringList HotPosting::statements(const db::Dialect& dialect) const {
    const QString col = dayColumn();
    return {
        QStringLiteral("SELECT G_ALR, G_TOL, G_COM FROM CTBPARA2 WHERE C_COD = :EMP"),
        dialect.selectLocked(QStringLiteral("C_SIT"), QStringLiteral("VKDCOMPE"),
                             QStringLiteral("C_EMP = :EMP AND C_ANO = :ANO AND C_MES = :MES")),
        QStringLiteral("INSERT INTO VKDCAIXA (M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_FOR, M_STA, "
                       "M_VKD, M_CHE, M_DAT2, M_PAR, M_INTEG) VALUES (:EMP, :DAT, :BAN, :CON, :DOC, :DES, :VAL, "
                       ":FOR, :STA, :VKD, :CHE, :DAT2, :PAR, :INTEG)"),
        QStringLiteral("UPDATE VKDSALDO SET %1 = %1 + :VAL WHERE S_EMP = :EMP AND S_BAN = :BAN AND S_ANO = :ANO "
                       "AND S_MES = :MES")
            .arg(col),
        QStringLiteral("UPDATE CTBPARA2 SET G_COM = :DAT WHERE C_COD = :EMP"),
    };
}

// DOC and VAL are absent because they change with every posting; a caller has to bind them itself.
// The empty texts use QString(""), which is empty but not null, unlike a default QString.
QMap<QString, db::Value> HotPosting::fixed() const {
    // Texts as the service binds them: no trailing blanks (six blanks of
    // "no supplier" arrive as "").
    return {{QStringLiteral("EMP"), company},
            {QStringLiteral("ANO"), day.year()},
            {QStringLiteral("MES"), day.month()},
            {QStringLiteral("DAT"), day},
            {QStringLiteral("BAN"), bank},
            {QStringLiteral("CON"), account},
            {QStringLiteral("DES"), description},
            {QStringLiteral("FOR"), QString("")},
            {QStringLiteral("STA"), QStringLiteral("0")},
            {QStringLiteral("VKD"), QString("")},
            {QStringLiteral("CHE"), QString("")},
            {QStringLiteral("DAT2"), db::Value::null(db::SqlType::Date)},
            {QStringLiteral("PAR"), 0},
            {QStringLiteral("INTEG"), QStringLiteral("N")}};
}

// Covers DOC and VAL too, which have no entry in fixed(). A name not listed here is taken as text,
// so a new parameter of another kind must be added.
db::SqlType HotPosting::typeOf(const QString& name) {
    if (name == QLatin1String("DAT") || name == QLatin1String("DAT2")) return db::SqlType::Date;
    if (name == QLatin1String("VAL")) return db::SqlType::Money;
    if (name == QLatin1String("ANO") || name == QLatin1String("MES") || name == QLatin1String("PAR"))
        return db::SqlType::Integer;
    return db::SqlType::Text;
}

// The two \set lines run anew for each transaction, giving every posting its own document number
// and value. The value is a whole number: 2500 is posted as 2500.0000.
QString HotPosting::pgbenchScript() const {
    // Casts as the PostgreSQL dialect writes its placeholders.
    QString script = QStringLiteral("\\set doc random(1, 9223372036854775806)\n"
                                    "\\set val random(100, 10000000)\n"
                                    "BEGIN;\n");
    for (const QString& sql : statements(db::Dialect::of(db::Provider::PostgreSql))) {
        QString out;
        qsizetype pos = 0;
        for (const db::Placeholder& p : db::findPlaceholders(sql)) {
            // Copies the text between the last placeholder and this one. A placeholder's start and
            // length include its colon, so the variable written in its place brings its own: :EMP
            // becomes :emp.
            out += sql.mid(pos, p.start - pos);
            const QString var = QLatin1Char(':') + p.name.toLower();
            const db::Value value = fixed().value(p.name);
            // pgbench takes no empty variable: the NULL date and the empty
            // texts are written as literals.
            if (p.name == QLatin1String("DAT2")) out += QStringLiteral("CAST(NULL AS DATE)");
            else if (value.type() == db::SqlType::Text && !value.isNull() && value.text().isEmpty()) out += QStringLiteral("''");
            else if (typeOf(p.name) == db::SqlType::Date) out += QStringLiteral("CAST(%1 AS DATE)").arg(var);
            else if (typeOf(p.name) == db::SqlType::Money) out += QStringLiteral("CAST(%1 AS NUMERIC(18,4))").arg(var);
            else out += var;
            pos = p.start + p.length;
        }
        // Adds what follows the last placeholder, or the whole statement if it has none.
        script += out + sql.mid(pos) + QStringLiteral(";\n");
    }
    // In PostgreSQL, END is another way to write COMMIT.
    return script + QStringLiteral("END;\n");
}

QStringList HotPosting::pgbenchDefines() const {
    QStringList args;
    const auto values = fixed();
    for (auto it = values.begin(); it != values.end(); ++it) {
        const db::Value& v = it.value();
        // Skips exactly the values that pgbenchScript() writes as literals, so no variable is
        // defined empty.
        if (v.isNull() || (v.type() == db::SqlType::Text && v.text().isEmpty())) continue;
        QString text;
        switch (v.type()) {
        case db::SqlType::Date: text = v.date().toString(Qt::ISODate); break;
        case db::SqlType::Integer: text = QString::number(v.integer()); break;
        default: text = v.text(); break;
        }
        // Each pair is passed as two separate arguments, such as -D and emp=001. No shell splits
        // them, so the blanks in the description need no quotes.
        args << QStringLiteral("-D") << it.key().toLower() + QLatin1Char('=') + text;
    }
    return args;
}

}  // namespace vkd::bench
