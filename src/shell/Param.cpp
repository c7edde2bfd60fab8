/*
 * Edits one company's row of CTBPARA2, plus the MULTI_EMPRESA flag, which a save writes to every
 * row. The constructor builds the controls and wires their handlers, FormActivate fills the
 * controls from the database, and columns() turns them back into column values. FormActivate ends
 * by keeping the result of columns() as a snapshot; AlterarClick calls columns() again and updates
 * only what differs. FormActivate therefore has to run before a save, because against an empty
 * snapshot every column would count as changed.
 */
#include "shell/Param.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/ShellMessages.h"
#include "shell/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Used both to register the tip field as a caller and to open the look-up, so the two always name
// the same one.
const QString kDocumentTypes = QStringLiteral("T_histo2");

// Returns the widget with its own type, so that creating and naming it fit in one member
// initialiser.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox* checkBox(const QString& caption, const char* name, QWidget* parent) {
    return named(new QCheckBox(caption, parent), name);
}

// The spin box's arrows change the value; its text cannot be typed.
class ArrowsOnlySpinBox : public QSpinBox {
public:
    explicit ArrowsOnlySpinBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

// The table holds two conventions for a check box: G_ALR and G_AUT use "1" and "0", the other
// flags "S" and "N" through sn().
QString flag(const QCheckBox* box, const char* on, const char* off) {
    return QString::fromLatin1(box->isChecked() ? on : off);
}

QString sn(const QCheckBox* box) { return flag(box, "S", "N"); }

// Two values are the same stored value when their literals are.
bool same(const vkd::db::Value& a, const vkd::db::Value& b) {
    // The types are compared too, so values of different types differ even where their literals
    // look alike.
    return a.type() == b.type() && a.toLiteral() == b.toLiteral();
}

// The trailing stretch takes the spare width and keeps the widgets together on the left. The row
// comes back without a parent: the caller must add it to another layout, which then owns it.
QHBoxLayout* inRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets) row->addWidget(w);
    row->addStretch(1);
    return row;
}

}  // namespace

// The controls start as children of the form and move to their tab page or group box when the
// layouts holding them are installed there. The handlers are connected last, when every control
// they touch exists.
TT_Para::TT_Para(QWidget* parent)
    : vkd::ui::Form(parent),
      PageControl1(named(new QTabWidget(this), "PageControl1")),
      comp(named(new TDataEdit(this), "comp")),
      bordero(named(new vkd::shell::UpperCaseEdit(8, this), "bordero")),
      tip(named(new TTextEdit(this), "tip")),
      bot_tip(named(new QToolButton(this), "bot_tip")),
      des1(named(new QLineEdit(this), "des1")),
      des2(named(new QLineEdit(this), "des2")),
      des3(named(new QLineEdit(this), "des3")),
      bx1(checkBox(QStringLiteral("Na digitação do Disponibilidade Diária (Caixa)"), "bx1", this)),
      bx2(checkBox(QStringLiteral("Na Emissão de cheque"), "bx2", this)),
      bx3(checkBox(QStringLiteral("Na Emissão do borderô"), "bx3", this)),
      cheque1(named(new QRadioButton(QStringLiteral("Através de Impressora Matricial Comum"), this), "cheque1")),
      cheque2(named(new QRadioButton(
                        QStringLiteral("Impressora de Cheque Bematech (BEMADP32.DLL) através da porta Serial:"), this),
                    "cheque2")),
      portas(named(new QComboBox(this), "portas")),
      alr(checkBox(QStringLiteral("Aceita Lançamentos retroativos"), "alr", this)),
      tol(named(new ArrowsOnlySpinBox(this), "tol")),
      autor(checkBox(QStringLiteral("Obrigatória a Autorizaçao para pagamentos"), "autor", this)),
      moe_s(named(new vkd::shell::UpperCaseEdit(10, this), "moe_s")),
      moe_p(named(new vkd::shell::UpperCaseEdit(10, this), "moe_p")),
      class_bordero(checkBox(QStringLiteral("Classificar documentos para Borderô"), "class_bordero", this)),
      ted(checkBox(QStringLiteral("Na rotina de Cheque Transferências, emite Carta ao Banco"), "ted", this)),
      aut(checkBox(QStringLiteral("Em Disponibilidade Diária, número do documento automático/Sequencial"), "aut",
                   this)),
      nf_altera(checkBox(QStringLiteral("Corrigir valores da NF (Estoque), quando alterar documento no Quovantila"),
                         "nf_altera", this)),
      vkd_cont1(named(new QComboBox(this), "vkd_cont1")),
      multi(checkBox(QStringLiteral("Cadastros Multi-Empresa"), "multi", this)),
      Alterar(named(new QPushButton(QStringLiteral("&Alterar"), this), "Alterar")),
      Sair(named(new QPushButton(QStringLiteral("&Sair"), this), "Sair")) {
    setObjectName(QStringLiteral("T_Para"));
    setWindowTitle(QStringLiteral("Cadastro de Parâmetros"));
    setWindowFlag(Qt::WindowStaysOnTopHint);

    tip->setMaxLength(2);
    bot_tip->setText(QStringLiteral("..."));
    bot_tip->setToolTip(QStringLiteral("Consulta Histórico"));
    for (QLineEdit* d : {des1, des2, des3}) {
        d->setMaxLength(110);
        d->setMinimumWidth(520);
    }
    for (int n = 1; n <= 9; ++n) portas->addItem(QStringLiteral("COM%1").arg(n));
    // Adding the first item to an empty combo box selects it, so the index goes back to -1 and the
    // box stays blank until FormActivate finds the stored port.
    portas->setCurrentIndex(-1);
    tol->setRange(0, 30);
    vkd_cont1->addItems({QStringLiteral("9999"), QStringLiteral("99999")});
    vkd_cont1->setCurrentIndex(-1);
    // In a dialog, an auto-default button can be pressed by Enter typed in another field; without
    // this, Enter could save or close the form by accident.
    for (QPushButton* b : {Alterar, Sair}) b->setAutoDefault(false);

    // Page 1.
    auto* page1 = new QWidget;
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Competência:"), comp);
    top->addRow(QStringLiteral("Nº Borderô:"), bordero);
    top->addRow(QStringLiteral("Tipo de Documento na Integração de NFs do Estoque:"), inRow({tip, bot_tip}));
    auto* descriptions = new QGroupBox(QStringLiteral(" Descrição no Borderô "), page1);
    auto* descriptionLines = new QVBoxLayout(descriptions);
    for (QLineEdit* d : {des1, des2, des3}) descriptionLines->addWidget(d);
    auto* settle = new QGroupBox(QStringLiteral(" Baixa de Documentos... "), page1);
    auto* settleLines = new QVBoxLayout(settle);
    for (QCheckBox* b : {bx1, bx2, bx3}) settleLines->addWidget(b);
    auto* cheques = new QGroupBox(QStringLiteral(" Quanto a emissão de cheque... "), page1);
    auto* chequeLines = new QVBoxLayout(cheques);
    chequeLines->addWidget(cheque1);
    // Both radio buttons end up as children of the same group box, which makes them exclusive.
    // FormActivate relies on this: it checks one and never has to uncheck the other.
    chequeLines->addLayout(inRow({cheque2, portas}));
    auto* layout1 = new QVBoxLayout(page1);
    layout1->addLayout(top);
    layout1->addWidget(descriptions);
    layout1->addWidget(settle);
    layout1->addWidget(cheques);
    layout1->addStretch(1);

    // Page 2.
    auto* page2 = new QWidget;
    auto* layout2 = new QVBoxLayout(page2);
    layout2->addWidget(alr);
    layout2->addLayout(inRow({new QLabel(QStringLiteral("Tolerância:"), page2), tol,
                              new QLabel(QStringLiteral("dias"), page2)}));
    layout2->addWidget(autor);
    auto* currency = new QFormLayout;
    currency->addRow(QStringLiteral("Singular:"), moe_s);
    currency->addRow(QStringLiteral("Plural:"), moe_p);
    layout2->addLayout(currency);
    for (QCheckBox* b : {class_bordero, ted, aut, nf_altera}) layout2->addWidget(b);
    layout2->addLayout(inRow({new QLabel(QStringLiteral("Máscara para Código do Cadastro de Contas:"), page2),
                              vkd_cont1}));
    layout2->addWidget(multi);
    layout2->addStretch(1);

    // The pages were created without a parent; the tab widget takes ownership of them here.
    PageControl1->addTab(page1, QStringLiteral("Configurações 1/2"));
    PageControl1->addTab(page2, QStringLiteral("Configurações 2/2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Alterar);
    buttons->addWidget(Sair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    onClick(alr, [this] { alrClick(); });
    onClick(autor, [this] { alrClick(); });
    onExit(tip, [this] { tipExit(); });
    setLookup(tip, [this] { bot_tipClick(); });
    setLookupButton(bot_tip, [this] { bot_tipClick(); });
    // The letter and the key must be the same as those bot_tipClick passes to openLookup. The
    // callback is tipExit, the same check that runs when the user leaves the field.
    vkd::shell::LookupCallers::registerCaller(kDocumentTypes, u'D', tip, [this] { tipExit(); });
    onClick(Alterar, [this] { AlterarClick(); });
    onClick(Sair, [this] { SairClick(); });
}

// Centres the form on the first show only, so one that is hidden and shown again stays where the
// user put it. On a 1920 x 1080 area starting at (0, 0), a 600 x 400 form moves to (959, 539) -
// (299, 199) = (660, 340).
void TT_Para::showEvent(QShowEvent* event) {
    vkd::ui::Form::showEvent(event);
    if (centred_) return;
    centred_ = true;
    if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

// Reads the company's row into the controls and then takes the snapshot a save compares against.
// Running it again rereads the row and drops edits not yet saved. When there is no row, the form
// closes and no new snapshot is taken.
void TT_Para::FormActivate() {
    alr->setChecked(false);
    autor->setChecked(false);
    tol->setValue(0);

    vkd::db::Query q;
    q.add(QStringLiteral("SELECT G_COM, G_ALR, G_TOL, G_AUT, G_MOS, G_MOP, C_BORDERO, C_TIP_DOC, C_DES1, C_DES2,"));
    q.add(QStringLiteral("  C_DES3, BAIXA1, BAIXA2, BAIXA3, CLASS_BORDERO, C_NOR, C_CON, C_TED, C_AUT, C_NF_ALTERA,"));
    q.add(QStringLiteral("  MASK_VKD_CONT1, MULTI_EMPRESA FROM CTBPARA2 WHERE C_COD = :COD"));
    q.bind(QStringLiteral("COD"), empresa_atual.str());
    q.open();
    if (q.eof()) {
        // The query is closed before closeMissing puts up its message.
        q.close();
        closeMissing();
        return;
    }
    // Both helpers read through the open query by reference, so they can only be used before
    // q.close() below.
    const auto text = [&q](const char* column) { return q.fieldByName(QString::fromLatin1(column)).asString(); };
    // Any text other than `on` clears the box, so an unexpected value reads as off.
    const auto check = [&text](QCheckBox* box, const char* column, const char* on) {
        box->setChecked(text(column) == QLatin1String(on));
    };

    // An invalid date shows as empty text. columns() turns that text back into an invalid date
    // both now and at the save, so a competence left blank is not written.
    const QDate competence = q.fieldByName(QStringLiteral("G_COM")).asDate();
    comp->setText(competence.isValid() ? competence.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    check(alr, "G_ALR", "1");
    // The spin box limits the value to its range of 0 to 30: a stored 45 shows as 30. As the
    // snapshot is taken from the control, that adjustment alone does not count as a change, and
    // the 45 stays in the table.
    tol->setValue(q.fieldByName(QStringLiteral("G_TOL")).asInt());
    check(autor, "G_AUT", "1");
    moe_s->setText(text("G_MOS"));
    moe_p->setText(text("G_MOP"));
    bordero->setText(text("C_BORDERO"));
    tip->setText(text("C_TIP_DOC"));
    des1->setText(text("C_DES1"));
    des2->setText(text("C_DES2"));
    des3->setText(text("C_DES3"));
    check(bx1, "BAIXA1", "S");
    check(bx2, "BAIXA2", "S");
    check(bx3, "BAIXA3", "S");
    check(class_bordero, "CLASS_BORDERO", "S");
    (text("C_NOR") == QLatin1String("B") ? cheque2 : cheque1)->setChecked(true);
    // findText gives -1 for a text not in the list, which leaves the box blank. A stored "COM12"
    // thus reads as empty in the snapshot and again at the save, so it is kept unless the user
    // picks a port. The mask in vkd_cont1 works the same way.
    portas->setCurrentIndex(portas->findText(text("C_CON")));
    check(ted, "C_TED", "S");
    check(aut, "C_AUT", "S");
    check(nf_altera, "C_NF_ALTERA", "S");
    vkd_cont1->setCurrentIndex(vkd_cont1->findText(text("MASK_VKD_CONT1")));
    check(multi, "MULTI_EMPRESA", "S");
    q.close();

    alrClick();
    // Taken from the controls rather than from the query, and only after all of them are filled,
    // so that whatever a control does to a stored value is not mistaken for an edit by the user.
    shown_ = columns();
    // Kept apart from shown_ because this flag goes to every row, not just to the company's own.
    shownMulti_ = multi->isChecked();
}

// The order of the pairs must be the same on each call, since AlterarClick compares them with the
// snapshot by position. Each name serves as both the column and the bind parameter in the UPDATE,
// so it must be spelled as in the table.
TT_Para::Columns TT_Para::columns() const {
    // Text that is not a full dd/MM/yyyy date gives an invalid QDate rather than an error.
    const QDate competence = QDate::fromString(comp->text(), QStringLiteral("dd/MM/yyyy"));
    return {
        {QStringLiteral("G_COM"), competence},
        {QStringLiteral("G_ALR"), flag(alr, "1", "0")},
        {QStringLiteral("G_TOL"), tol->value()},
        {QStringLiteral("G_AUT"), flag(autor, "1", "0")},
        {QStringLiteral("G_MOS"), moe_s->text()},
        {QStringLiteral("G_MOP"), moe_p->text()},
        {QStringLiteral("C_BORDERO"), bordero->text()},
        {QStringLiteral("C_TIP_DOC"), tip->text()},
        {QStringLiteral("C_DES1"), des1->text()},
        {QStringLiteral("C_DES2"), des2->text()},
        {QStringLiteral("C_DES3"), des3->text()},
        {QStringLiteral("BAIXA1"), sn(bx1)},
        {QStringLiteral("BAIXA2"), sn(bx2)},
        {QStringLiteral("BAIXA3"), sn(bx3)},
        {QStringLiteral("CLASS_BORDERO"), sn(class_bordero)},
        {QStringLiteral("C_NOR"), QString::fromLatin1(cheque2->isChecked() ? "B" : "C")},
        {QStringLiteral("C_CON"), portas->currentText()},
        {QStringLiteral("C_TED"), sn(ted)},
        {QStringLiteral("C_AUT"), sn(aut)},
        {QStringLiteral("C_NF_ALTERA"), sn(nf_altera)},
        {QStringLiteral("MASK_VKD_CONT1"), vkd_cont1->currentText()},
    };
}

// A disabled tolerance keeps its value and is still part of columns(). Only alr matters here, so a
// click on autor just applies the same state again.
void TT_Para::alrClick() { tol->setEnabled(!alr->isChecked()); }

// Accepts an empty code without asking the database. A code not found in VKDHISTO is reported and
// cleared, and the focus returns to the field; as it is then empty, the user can leave it.
void TT_Para::tipExit() {
    if (tip->text().trimmed().isEmpty()) return;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT H_CO FROM VKDHISTO WHERE H_CO = :COD"));
    q.bind(QStringLiteral("COD"), tip->text());
    q.open();
    if (!q.eof()) return;
    vkd::ui::showMessage(ShellMessages::TipoDocumentoNaoEncontrado);
    tip->clear();
    tip->setFocus();
}

void TT_Para::bot_tipClick() { vkd::shell::openLookup(kDocumentTypes, u'D', this); }

// Builds an UPDATE from the differences between the controls and the snapshot. If only the
// tolerance goes from 5 to 7, the statement sets just G_TOL = :G_TOL for this company. With no
// difference no transaction is opened, but the form still closes.
void TT_Para::AlterarClick() {
    const Columns now = columns();
    QStringList assignments;
    // Points into `now`, which is const and lives to the end of the method, so the pointers stay
    // valid until the values are bound.
    std::vector<const std::pair<QString, vkd::db::Value>*> changed;
    for (size_t i = 0; i < now.size(); ++i)
        if (i >= shown_.size() || !same(now[i].second, shown_[i].second)) {
            // arg() replaces both markers with the same name: G_TOL gives "G_TOL = :G_TOL".
            assignments << QStringLiteral("%1 = :%1").arg(now[i].first);
            changed.push_back(&now[i]);
        }
    const bool multiChanged = multi->isChecked() != shownMulti_;
    // Also part of the company's own UPDATE, so that the list is not empty when only this flag
    // changed and that row is still written and checked.
    if (multiChanged) assignments << QStringLiteral("MULTI_EMPRESA = :MULTI");
    bool rowMissing = false;
    if (!assignments.isEmpty()) {
        vkd::db::Transaction tx;
        // Every row first, then the company's own: one lock order for every
        // save. The company's row is always written when anything is, so a
        // row deleted meanwhile is seen whatever changed.
        if (multiChanged) {
            vkd::db::Query q;
            q.add(QStringLiteral("UPDATE CTBPARA2 SET MULTI_EMPRESA = :MULTI"));
            q.bind(QStringLiteral("MULTI"), sn(multi));
            q.execute();
        }
        // The parameters bound must match the assignments exactly: one for each changed column,
        // MULTI only when it was added above, and COD for the row.
        vkd::db::Query q;
        q.add(QStringLiteral("UPDATE CTBPARA2 SET ") + assignments.join(QStringLiteral(", ")));
        q.add(QStringLiteral("WHERE C_COD = :COD"));
        for (const auto* column : changed) q.bind(column->first, column->second);
        if (multiChanged) q.bind(QStringLiteral("MULTI"), sn(multi));
        q.bind(QStringLiteral("COD"), empresa_atual.str());
        // A count of 0 means no row has this C_COD any more. The commit is then skipped, which
        // also drops the update of every row made just before.
        rowMissing = q.execute() == 0;
        if (!rowMissing) tx.commit();
    }
    // Deleted by another user since the form was filled: nothing is written.
    if (rowMissing) {
        // Reached after the transaction's block has ended, so no transaction is held while the
        // message is on screen.
        closeMissing();
        return;
    }
    // Set only once the save has succeeded or had nothing to write: the current company's code
    // with the box checked, otherwise "001".
    empresa_cadastros = multi->isChecked() ? empresa_atual.str() : QStringLiteral("001");
    close();
}

void TT_Para::SairClick() { close(); }

// Only asks the form to close; control comes back to the caller, so FormActivate and AlterarClick
// both return right after it.
void TT_Para::closeMissing() {
    vkd::ui::showError(ShellMessages::ParametrosNaoEncontrados);
    close();
}

void registerParamForm() {
    using vkd::shell::FormRegistry;
    FormRegistry::instance().add(QStringLiteral("T_Para"), FormRegistry::Lifetime::OnDemand,
                                 [] { return new TT_Para; });
}
