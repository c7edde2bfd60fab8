#pragma once

// Treasury forms on a fresh database, driven as a user does it: the
// registry company "001" with its banks, March 2024 open, and readers for
// the day columns.

#include "ledger/DayColumn.h"
#include "masterdata/MasterdataFixture.h"
#include "platform/db/Query.h"
#include "treasury/TreasuryForms.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QTest>

namespace vkd::test {

inline const QString kConfirmInclude = QStringLiteral("Você Confirma a Inclusão ?");
inline const QString kConfirmDelete = QStringLiteral("Você Confirma a Exclusão ?");

class TreasuryFormTest : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerTreasuryForms();
        for (const char* bank : {"001", "002", "010", "011", "012", "100", "101", "102"})
            row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", bank}, {"B_DE", QStringLiteral("BANCO %1").arg(bank)}});
        row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", "237"}, {"B_DE", "BANCO DA OUTRA"}, {"B_CTB2", "002"}});
        row("CTBPARA2", {{"C_COD", "001"}, {"G_ALR", "1"}, {"G_TOL", 0}, {"G_COM", QDate(2024, 3, 20)},
                         {"MULTI_EMPRESA", "N"}});
        row("VKDCOMPE", {{"C_EMP", "001"}, {"C_ANO", 2024}, {"C_MES", 3}, {"C_SIT", "AB"}});
    }

    static void typeDate(QWidget* field, const QDate& d) { typeInto(field, d.toString("ddMMyyyy")); }
    // Pasted (the field's menu) into a field whose keys may take digits
    // only, and left.
    static void pasteInto(QLineEdit* field, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        ui::returnFocus(field);
        field->selectAll();
        field->paste();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // A day column of the registry company's month row; nothing when the row
    // is missing.
    std::optional<Money> dayValue(const QString& bank, ledger::ColumnFamily family, int day, int year = 2024,
                                  int month = 3) const {
        db::Query q(db());
        q.add(QStringLiteral("SELECT %1 AS V FROM VKDSALDO").arg(ledger::dayColumn(family, day)));
        q.add("WHERE S_EMP = '001' AND S_BAN = :B AND S_ANO = :A AND S_MES = :M");
        q.bind("B", bank).bind("A", year).bind("M", month);
        q.open();
        if (q.eof()) return std::nullopt;
        return q.fieldByName("V").asMoney();
    }
    static Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
};

}  // namespace vkd::test
