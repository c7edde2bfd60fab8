#include "DocumentReportFixture.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "reports/DocumentSelection.h"
#include "reports/R_docum.h"

#include <gtest/gtest.h>
#include <map>

using namespace vkd::reports;
using namespace vkd::reports::test;

namespace {

class DocumentSelectionDbTest : public DocumentReportTest {
protected:
    // One document number under two suppliers, two instalments of one
    // document, a described supplier, an unregistered bank, and the same
    // document under another company.
    void addRegister() {
        add({.supplier = "A-0001", .document = "NF100", .paid = QDate(2024, 3, 10), .value = "100.00"});
        add({.supplier = "B-0002", .document = "NF100", .type = "02", .account = "21015", .bank = "002",
             .due = QDate(2024, 3, 5), .value = "250.50", .additions = "10.00", .discounts = "5.00",
             .advances = "0.50"});
        add({.supplier = "B-0002", .document = "NF100", .part = 2, .type = "02", .due = QDate(2024, 4, 5),
             .value = "250.50"});
        add({.supplier = "F-0003", .document = "GUIA1", .due = QDate(2024, 3, 20), .value = "40.00",
             .description = "PREFEITURA DE SANTOS"});
        add({.supplier = "A-0001", .document = "NF100", .value = "999.00", .company = "002"});
    }

    static std::vector<vkd::report::Row> rows(const DocumentFilter& f, const QStringList& columns) {
        vkd::db::Query q;
        openDocuments(q, f, columns);
        return documentRows(q);
    }
};

// A listing that reads a few columns gets the same instalments in the same
// order, each column as the whole selection gives it, with its net value and
// name column.
TEST_F(DocumentSelectionDbTest, AFewColumnsReadAsTheWholeSelection) {
    addRegister();
    const QStringList few{"D_FOR", "D_DOC", "D_PAR", "D_VEN", "D_PAG", "D_VAL", "D_JUR", "D_DSC", "D_MUL",
                          "D_DES", "F_NO",  "H_DE",  "B_DE"};
    QStringList keys = few + QStringList{"FORNEC", "NET"};
    keys.sort();
    // Instalments of one document may come in either order.
    auto byInstalment = [](const std::vector<vkd::report::Row>& rows) {
        std::map<QString, vkd::report::Row> out;
        for (const auto& r : rows) out[r.value("D_FOR").toString() + r.value("D_DOC").toString() + r.value("D_PAR").toString()] = r;
        return out;
    };
    auto documents = [](const std::vector<vkd::report::Row>& rows) {
        QStringList out;
        for (const auto& r : rows) out << r.value("D_FOR").toString() + " " + r.value("D_DOC").toString();
        return out;
    };
    for (const Tvkd_docum::Ordering& o : Tvkd_docum::orderings()) {
        SCOPED_TRACE(o.subtitle.toStdString());
        DocumentFilter f;
        f.sort = o.graphicSort;
        const auto whole = rows(f, {});
        const auto some = rows(f, few);
        ASSERT_EQ(whole.size(), 4u);
        EXPECT_EQ(documents(some), documents(whole));
        const auto wholeBy = byInstalment(whole), someBy = byInstalment(some);
        ASSERT_EQ(someBy.size(), 4u);
        for (const auto& [instalment, row] : someBy) {
            EXPECT_EQ(row.keys(), keys);
            for (const QString& column : keys)
                EXPECT_EQ(row.value(column), wholeBy.at(instalment).value(column))
                    << instalment.toStdString() << " " << column.toStdString();
        }
    }
}

// A column no listing of the documents reads is refused, not written into
// the statement.
TEST_F(DocumentSelectionDbTest, AnUnknownColumnIsRefused) {
    vkd::db::Query q;
    EXPECT_THROW(openDocuments(q, {}, {"D_FOR", "1; DROP TABLE VKDDOCUM"}), vkd::db::DbError);
}

}  // namespace
