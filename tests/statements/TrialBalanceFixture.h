#pragma once

// The monthly trial balance on a fresh database: chart rows with their
// budgets, movements, banks and month rows, the dialog as the menu opens it
// with a competence date typed, and readers of the laid-out pages.

#include "StatementFixture.h"

#include "ledger/DayColumn.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "statements/r_rec_e_desp.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace vkd::statements::test {

class TrialBalanceTest : public StatementTest {
protected:
    // A chart row with the same budget in each of the twelve months.
    // `group` is the trial-balance group C_BALANCO (none when null).
    void chart(const QString& code, const QString& name, const char* type, const char* inventory,
               const char* budget = "0", const char* cashSummary = "0", const char* group = nullptr) {
        vkd::schema::Row row{{"C_EM", "001"}, {"C_CO", code},     {"C_DE", name},          {"C_TIPO", type},
                             {"C_RE", cashSummary}, {"C_INV", inventory}, {"C_SN", "0"}, {"C_PR", money(budget)}};
        for (int m = 2; m <= 12; ++m) row.emplace_back(QStringLiteral("C_PR%1").arg(m), money(budget));
        if (group) row.emplace_back(QStringLiteral("C_BALANCO"), QString::fromLatin1(group));
        vkd::schema::insertRow(db(), "VKDCONTA", row);
    }
    void move(const char* date, const QString& account, const char* amount, const char* company = "001") {
        movement({date, "001", account, "DOC", "MOVIMENTO", amount, QString(), company});
    }
    void bank(const char* company, const char* code, const QString& name, const char* grouper = "001") {
        vkd::schema::insertRow(db(), "VKDBANCO", {{"B_EM", company}, {"B_CO", code}, {"B_DE", name}, {"B_AGR", grouper}});
    }
    // A month row: opening balance and the day columns given, every other 0.
    void monthRow(const char* company, const char* bank, int year, int month, const char* opening,
                  const std::map<QString, const char*>& days = {}) {
        vkd::schema::Row row{{"S_EMP", company}, {"S_BAN", bank}, {"S_ANO", year}, {"S_MES", month},
                             {"S_STA", "0"},     {"S_SAL", money(opening)}};
        for (const QString& c : vkd::ledger::dayColumns()) {
            const auto it = days.find(c);
            row.emplace_back(c, it == days.end() ? Money() : money(it->second));
        }
        vkd::schema::insertRow(db(), "VKDSALDO", row);
    }

    // The revenue and expense books of May 2024 (see the expected figures
    // in the tests).
    void booksOfMay() {
        chart("0101", "PASSAGENS", "1", "", "1000");
        chart("0102", "FRETAMENTO", "1", "");
        chart("0103", "RECEITA FORA DO RESUMO", "1", "", "0", "1");
        chart("0201", "ALUGUEIS", "2", "", "100");
        move("10/05/2024", "0101", "3000");
        move("10/03/2024", "0101", "2000");
        move("05/05/2024", "0102", "500");  // moves in the month, nets 0 in the period
        move("05/02/2024", "0102", "-500");
        move("20/05/2024", "0103", "50");
        move("15/04/2024", "0201", "400");
        move("20/05/2024", "0201", "100");
        move("20/05/2024", "0101", "9999", "002");  // another company

        chart("5100", "PESSOAL", "3", "N", "200");
        chart("5110", "SALARIOS", "3", "N", "999");
        chart("5200", "MANUTENCAO", "3", "N", "200");
        chart("7300", "IMPOSTOS", "3", "S", "50");
        chart("8500", "INVESTIMENTOS", "3", "T");
        move("12/05/2024", "5110", "800");
        move("12/01/2024", "5110", "200");
        move("13/05/2024", "5200", "400");
        move("15/05/2024", "7300", "70");
        move("15/05/2024", "8500", "30");
    }

    // May 2024 on the chart as the program ships it, the transfer pair with
    // a revenue and an expense type: 0101 = 1,000, 000T = 500, 999T = 500,
    // 5100 = 300.
    void booksWithTransfers() {
        chart("0101", "PASSAGENS", "1", "N", "0", "0", "1");
        chart("000T", "TRANSF RECEBEDOR", "1", "N", "0", "0", "0");
        chart("999T", "TRANSF PAGADOR", "3", "N", "0", "0", "0");
        chart("5100", "PESSOAL", "3", "N");
        move("10/05/2024", "0101", "1000");
        move("11/05/2024", "000T", "500");
        move("11/05/2024", "999T", "500");
        move("12/05/2024", "5100", "300");
    }

    std::unique_ptr<Trec_e_desp> dialog(const char* date = "31/05/2024") {
        auto d = open<Trec_e_desp>("rec_e_desp");
        if (!d) return d;
        d->lay->setCurrentIndex(0);
        typeInto(d->dat, QString::fromLatin1(date));
        return d;
    }

    // The texts of `box` in every band `band` of the job's report `report`
    // (band names repeat from page to page), joined by "|".
    static std::string texts(const vkd::report::Document& doc, int report, const char* band, const char* box) {
        QStringList out;
        for (const auto& p : doc.pages)
            for (const auto* b : p.bandsNamed(QString::fromLatin1(band)))
                if (b->report == report) out << b->text(QString::fromLatin1(box));
        return out.join(u'|').toStdString();
    }
    static std::string join(const QStringList& l) { return l.join(u'|').toStdString(); }
    static std::set<int> reports(const vkd::report::Document& doc) {
        std::set<int> out;
        for (const auto& p : doc.pages)
            for (const auto& b : p.bands) out.insert(b.report);
        return out;
    }
    static QString m(const char* amount) { return money(amount).format(u"#,##0.00"); }
    static Figures figures(const char* a, const char* b, const char* c, const char* d) {
        return {money(a), money(b), money(c), money(d)};
    }
};

}  // namespace vkd::statements::test
