/*
 * Lists instalments with their net values in one of seven orders, with a subtotal per group and a
 * grand total. The chosen order picks an entry of orderings(), whose key, titles and sorts serve
 * both paths, and selection() adds the type range, the user and the sort to the filter of the base
 * dialog. The text path walks the open query once: TextLineColumns finds the column positions and
 * builds each line, while GroupSubtotal watches the key. The graphic path presents the member form
 * qr_docum.
 */
#include "reports/R_docum.h"

#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/MaskedEdit.h"
#include "reports/QueryRows.h"
#include "reports/TextReport.h"
#include "shell/CharEdit.h"
#include "shell/Generic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>
#include <QRadioButton>

using namespace vkd::reports;
using vkd::Money;
using vkd::report::Row;

const QString Tvkd_docum::kCaption = QStringLiteral("Emissão de Documentos (Compromissos)");
const QString Tvkd_docum::kExtension = QStringLiteral("006");
const QString Tvkd_docum::kColumnHeads = QStringLiteral(
    "FORNEC DESCRICAO                          DOCUMENTO            DESCRICAO            EMISSAO    VENCIMEN   "
    "PAGAMENT            VALOR CONT A");
const QString Tvkd_docum::kAllUsers = QStringLiteral("<todos>");

namespace {

QString text(const Row& r, const char* column) { return r.value(QString::fromLatin1(column)).toString(); }
QString date(const Row& r, const char* column) { return documentDate(r, QString::fromLatin1(column)); }

// Matched by position with orderings() and with the radio names ordem1 to ordem7, so an order is
// added or moved in all three places. Supplier, account and bank have no date of their own here
// and carry D_VEN with the due date labels.
std::vector<DocumentsDialog::Order> dialogOrders() {
    const QString venc1 = QStringLiteral("Vencimento Inicial:"), venc2 = QStringLiteral("Vencimento Final:");
    return {{QStringLiteral("Fornecedor"), QStringLiteral("D_VEN"), venc1, venc2},
            {QStringLiteral("Digitação"), QStringLiteral("D_DIG"), QStringLiteral("Digitação Inicial:"),
             QStringLiteral("Digitação Final:")},
            {QStringLiteral("Emissão"), QStringLiteral("D_EMI"), QStringLiteral("Emissão Inicial:"),
             QStringLiteral("Emissão Final:")},
            {QStringLiteral("Vencimento"), QStringLiteral("D_VEN"), venc1, venc2},
            {QStringLiteral("Pagamento"), QStringLiteral("D_PAG"), QStringLiteral("Pagamento Inicial:"),
             QStringLiteral("Pagamento Final:")},
            {QStringLiteral("Por Conta"), QStringLiteral("D_VEN"), venc1, venc2},
            {QStringLiteral("Por Banco"), QStringLiteral("D_VEN"), venc1, venc2}};
}

// Returns the pointer with its own type, so a widget can be created, named and assigned to its
// member in one expression.
template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

const std::vector<Tvkd_docum::Ordering>& Tvkd_docum::orderings() {
    // Built on the first call and kept for the rest of the run, so the references handed out stay
    // valid. In every entry both sorts put keyColumn right after D_EMP, which keeps the rows of a
    // group together. The account and bank orders differ between the paths: only their text sort
    // goes on to D_DOC within a supplier.
    static const std::vector<Ordering> table = [] {
        const QString sub = QStringLiteral("DOCUMENTOS (COMPROMISSOS) - ");
        auto sort = [](std::initializer_list<const char*> columns) {
            QStringList out;
            for (const char* c : columns) out << QString::fromLatin1(c);
            return out;
        };
        return std::vector<Ordering>{
            {QStringLiteral("D_FOR"), QStringLiteral("DOCUMENTOS POR FORNECEDOR"), sort({"D_EMP", "D_FOR", "D_DOC"}),
             sub + QStringLiteral("POR FORNECEDOR"), sort({"D_EMP", "D_FOR", "D_DOC"}),
             [](const Row& r) {
                 return QStringLiteral("TOTAL DO FORNECEDOR ") + text(r, "D_FOR") + QStringLiteral(" - ") +
                        text(r, "F_NO");
             }},
            {QStringLiteral("D_DIG"), QStringLiteral("DOCUMENTOS POR DATA DE DIGITACAO"),
             sort({"D_EMP", "D_DIG", "D_FOR", "D_DOC"}), sub + QStringLiteral("POR DIGITAÇÃO"),
             sort({"D_EMP", "D_DIG", "D_FOR", "D_DOC"}),
             [](const Row& r) { return QStringLiteral("TOTAL DAS DIGITAÇÕES EM ") + date(r, "D_DIG"); }},
            {QStringLiteral("D_EMI"), QStringLiteral("DOCUMENTOS POR DATA DE EMISSAO"),
             sort({"D_EMP", "D_EMI", "D_FOR", "D_DOC"}), sub + QStringLiteral("POR EMISSÃO"),
             sort({"D_EMP", "D_EMI", "D_FOR", "D_DOC"}),
             [](const Row& r) { return QStringLiteral("TOTAL DAS EMISSÕES EM ") + date(r, "D_EMI"); }},
            {QStringLiteral("D_VEN"), QStringLiteral("DOCUMENTOS POR DATA DE VENCIMENTO"),
             sort({"D_EMP", "D_VEN", "D_FOR"}), sub + QStringLiteral("POR VENCIMENTO"),
             sort({"D_EMP", "D_VEN", "D_FOR"}),
             [](const Row& r) { return QStringLiteral("TOTAL DOS VENCIMENTOS EM ") + date(r, "D_VEN"); }},
            {QStringLiteral("D_PAG"), QStringLiteral("DOCUMENTOS POR DATA DE PAGAMENTO"),
             sort({"D_EMP", "D_PAG", "D_FOR", "D_DOC"}), sub + QStringLiteral("POR PAGAMENTO"),
             sort({"D_EMP", "D_PAG", "D_FOR", "D_DOC"}),
             [](const Row& r) { return QStringLiteral("TOTAL DOS PAGAMENTOS EM ") + date(r, "D_PAG"); }},
            {QStringLiteral("D_CON"), QStringLiteral("DOCUMENTOS POR CONTA"), sort({"D_EMP", "D_CON", "D_FOR", "D_DOC"}),
             sub + QStringLiteral("POR CONTA"), sort({"D_EMP", "D_CON", "D_FOR"}),
             [](const Row& r) {
                 // C_DE, like B_DE in the bank caption, is not among the columns
                 // TextLineColumns::read asks for: a footer needs a row from a wider selection,
                 // and textOutput does not call it.
                 return QStringLiteral("TOTAL DA CONTA ") + text(r, "D_CON") + QStringLiteral("  ") + text(r, "C_DE");
             }},
            {QStringLiteral("D_BAN"), sub + QStringLiteral("POR BANCO"), sort({"D_EMP", "D_BAN", "D_FOR", "D_DOC"}),
             sub + QStringLiteral("POR BANCO"), sort({"D_EMP", "D_BAN", "D_FOR"}),
             [](const Row& r) {
                 return QStringLiteral("TOTAL DO BANCO ") + text(r, "D_BAN") + QStringLiteral("  ") + text(r, "B_DE");
             }},
        };
    }();
    return table;
}

Tvkd_docum::Tvkd_docum(QWidget* parent)
    : DocumentsDialog(kCaption, Paths::GraphicAndText,
                      {QStringLiteral("ordem1"), QStringLiteral("ordem2"), QStringLiteral("ordem3"),
                       QStringLiteral("ordem4"), QStringLiteral("ordem5"), QStringLiteral("ordem6"),
                       QStringLiteral("ordem7")},
                      dialogOrders(), DocumentSituation::Open, parent),
      qr_docum(*this) {
    // At this point qr_docum has already been constructed with this dialog, while the widgets
    // created below did not exist yet, so its constructor must not use them.
    setObjectName(QStringLiteral("vkd_docum"));
    const auto tipos = radioGroup(QStringLiteral(" Tipo de Documento "),
                                  {QStringLiteral("tipo1"), QStringLiteral("tipo2"), QStringLiteral("tipo3")},
                                  {QStringLiteral("Títulos"), QStringLiteral("Doc. Substituídos"),
                                   QStringLiteral("Doc. à Substituir")});
    tipo1 = tipos[0];
    tipo2 = tipos[1];
    tipo3 = tipos[2];
    tipo2->setEnabled(false);
    tipo3->setEnabled(false);

    // Created before the lookup buttons, because SpeedButton6 is given his1 and would otherwise
    // receive a pointer not yet set.
    his1 = named(codeEdit(2), "his1");
    his2 = named(codeEdit(2), "his2");
    for (TTextEdit* e : {his1, his2}) e->setFixedWidth(60);
    addFilterRow(QStringLiteral("Tipo de Documento Inicial:"), his1);
    addFilterRow(QStringLiteral("Tipo de Documento Final:"), his2);
    // Stays empty here; FormActivate takes a count of zero as the sign that the users have yet to
    // be read.
    usu = named(new QComboBox(filtro), "usu");
    usu->setMinimumWidth(120);
    addFilterRow(QStringLiteral("Usuário:"), usu);

    const QString supplier = QStringLiteral("T_fornec2"), bank = QStringLiteral("T_banco2"),
                  account = QStringLiteral("T_contas2");
    // Each button gets the field it serves first and the next field last, forming the chain
    // fornec1, fornec2, ban1, ban2, con1, con2, his1. A field inserted in the row has to be linked
    // into this chain on both sides.
    SpeedButton1 = named(lookupButton(fornec1, supplier, u'G', QStringLiteral("Consulta Fornecedor"), fornec2),
                         "SpeedButton1");
    SpeedButton2 = named(lookupButton(fornec2, supplier, u'H', QStringLiteral("Consulta Fornecedor"), ban1),
                         "SpeedButton2");
    SpeedButton3 = named(lookupButton(ban1, bank, u'S', QStringLiteral("Consulta Bancos"), ban2), "SpeedButton3");
    SpeedButton4 = named(lookupButton(ban2, bank, u'T', QStringLiteral("Consulta Bancos"), con1), "SpeedButton4");
    SpeedButton5 = named(lookupButton(con1, account, u'P', QStringLiteral("Consulta Contas"), con2), "SpeedButton5");
    SpeedButton6 = named(lookupButton(con2, account, u'Q', QStringLiteral("Consulta Contas"), his1), "SpeedButton6");
    addBeside(fornec1, SpeedButton1);
    addBeside(fornec2, SpeedButton2);
    addBeside(ban1, SpeedButton3);
    addBeside(ban2, SpeedButton4);
    addBeside(con1, SpeedButton5);
    addBeside(con2, SpeedButton6);
}

void Tvkd_docum::FormActivate() {
    DocumentsDialog::FormActivate();
    if (usu->count() == 0) loadUsers();
}

void Tvkd_docum::loadUsers() {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT U_COD FROM USUARIOS WHERE U_SI03 LIKE :ONE ORDER BY U_COD"));
    // The percent signs are SQL wildcards, not a place for QString::arg: a user is listed when
    // U_SI03 has a "1" at any position, as in "012", and left out when it is null.
    q.bind(QStringLiteral("ONE"), QStringLiteral("%1%"));
    q.open();
    QStringList users{kAllUsers};
    for (; !q.eof(); q.next()) users << q.fieldByName(QStringLiteral("U_COD")).asString().trimmed();
    // The combo is filled only after the whole result was read, so an exception on the way leaves
    // it empty and the next activation tries again.
    usu->addItems(users);
    usu->setCurrentIndex(0);
}

// Goes by position and not by text, relying on loadUsers to put kAllUsers first. Before the list
// is loaded the index is -1, which also means no restriction.
QString Tvkd_docum::chosenUser() const { return usu->currentIndex() > 0 ? usu->currentText().trimmed() : QString(); }

DocumentFilter Tvkd_docum::selection(bool graphic) const {
    DocumentFilter f = filter();
    f.typeFrom = his1->text();
    f.typeTo = his2->text();
    f.user = chosenUser();
    // The text path passes false and so keeps the substituted instalments; its total can differ
    // from the graphic one for a company that leaves them out.
    f.withoutSubstituted = graphic && leavesOutSubstituted(nome_empresa.str());
    f.sort = graphic ? ordering().graphicSort : ordering().textSort;
    return f;
}

void Tvkd_docum::graphicOutput(Destination destination) { present(qr_docum.Relat, destination); }

namespace {

// What a line of the text listing prints, read from the selection by
// position: the listing builds no row of its own.
class TextLineColumns {
public:
    // The columns the text path asks for. F_NO, D_DES and the amounts have no position of their
    // own in this class, whose label and net value come through selection_.
    static QStringList read(const QString& keyColumn) {
        QStringList columns{QStringLiteral("D_FOR"), QStringLiteral("F_NO"),  QStringLiteral("D_DES"),
                            QStringLiteral("D_DOC"), QStringLiteral("H_DE"),  QStringLiteral("D_EMI"),
                            QStringLiteral("D_VEN"), QStringLiteral("D_PAG"), QStringLiteral("D_CON"),
                            QStringLiteral("D_VAL"), QStringLiteral("D_JUR"), QStringLiteral("D_DSC"),
                            QStringLiteral("D_MUL")};
        // Only D_DIG and D_BAN are missing from the list, so those two orders select fourteen
        // columns and the others thirteen, with no column twice.
        if (!columns.contains(keyColumn)) columns << keyColumn;
        return columns;
    }

    // Takes positions from the result, so the query must already be open with the columns of
    // read() for the same key. The positions hold for that result only; another selection needs a
    // new object.
    TextLineColumns(const vkd::db::Query& q, const QString& keyColumn)
        : selection_(q),
          supplier_(columnPosition(q, QStringLiteral("D_FOR"))),
          document_(columnPosition(q, QStringLiteral("D_DOC"))),
          type_(columnPosition(q, QStringLiteral("H_DE"))),
          emission_(columnPosition(q, QStringLiteral("D_EMI"))),
          due_(columnPosition(q, QStringLiteral("D_VEN"))),
          payment_(columnPosition(q, QStringLiteral("D_PAG"))),
          account_(columnPosition(q, QStringLiteral("D_CON"))),
          key_(columnPosition(q, keyColumn)) {}

    // The group key as groupKeyText gives it for the row: a field reads a
    // date as "dd/mm/yyyy".
    QString key(const vkd::db::Query& q) const { return q.cell(key_).asString(); }
    Money net(const vkd::db::Query& q) const { return selection_.amounts(q).net(); }

    // The line is built in place, every cell cut or filled to its width.
    const QString& line(const vkd::db::Query& q, Money net) {
        line_.truncate(0);  // keeps its room for the next line
        appendPadded(line_, q.cell(supplier_).asString(), 6);
        line_ += u' ';
        appendPadded(line_, selection_.label(q), 34);
        line_ += u' ';
        appendPadded(line_, q.cell(document_).asString(), 20);
        line_ += u' ';
        appendPadded(line_, q.cell(type_).asString(), 20);
        line_ += u' ';
        // The dates are padded as one block: three of 10 characters and two spaces make 32. If the
        // payment is empty text, the 22 characters written are filled with 10 spaces, and the
        // value still starts after column 117.
        const qsizetype dates = line_.size();
        line_ += q.cell(emission_).asString();
        line_ += u' ';
        line_ += q.cell(due_).asString();
        line_ += u' ';
        line_ += q.cell(payment_).asString();
        padFrom(line_, dates, 32);
        line_ += u' ';
        line_ += Formata_Valor(net, 14);
        line_ += u' ';
        appendPadded(line_, q.cell(account_).asString(), 4);
        return line_;
    }

private:
    DocumentColumns selection_;
    int supplier_, document_, type_, emission_, due_, payment_, account_, key_;
    QString line_;
};

}  // namespace

void Tvkd_docum::textOutput(Destination destination) {
    const QString keyColumn = ordering().keyColumn;
    vkd::db::Query q;
    openDocuments(q, selection(false), TextLineColumns::read(keyColumn));
    TextLineColumns columns(q, keyColumn);

    // Read once, so a report that runs past midnight has the same date on all its pages.
    const QDate today = vkd::now().date();
    TextReportWriter w(TextReportWriter::usual(kExtension), [this, today](int page) { return Cabecalho(page, today); },
                       [this](int page) { showPage(page); });
    // An empty result has no row to take a key from, hence the test before the first cell is read.
    GroupSubtotal group(q.eof() ? QString() : columns.key(q));
    Money total;
    w.start();
    for (; !q.eof(); q.next()) {
        w.checkPage();
        // Worked out once per row, so the printed value, the subtotal and the grand total add up
        // from the same amount.
        const Money net = columns.net(q);
        // Asked before this row's net is added: if the key changed, what comes back is the sum of
        // the previous group, and the row then counts in the new one.
        if (auto s = group.next(columns.key(q)))
            w.line(QStringLiteral("       SubTotal") + QString(92, u' ') + Formata_Valor(*s, 14));
        w.line(columns.line(q, net));
        group.add(net);
        total += net;
    }
    // The last group is closed here, since no later key does it.
    if (auto s = group.finish()) w.line(QStringLiteral("       SubTotal") + QString(102, u' ') + Formata_Valor(*s, 14));
    // The label has 18 characters, and with 99 spaces the total starts after column 117, under the
    // values of the lines. It is written even when nothing was selected.
    w.line(QStringLiteral("       TOTALIZACAO") + QString(99, u' ') + Formata_Valor(total, 14));
    w.line(QStringLiteral(" "));
    w.finish();
    condensado = impressao->isChecked();
    deliverText(w.written(), destination, 1);
}

QStringList Tvkd_docum::Cabecalho(int page, const QDate& today) const {
    return standardPageHeader(kWidth, controlString(impressao->isChecked()), ordering().textTitle, page, kColumnHeads,
                              today);
}
