/*
 * Records the withholding data of one service invoice and saves it as a single row. FormActivate
 * looks the row up by company, warehouse, supplier and invoice number. A row that exists fills the
 * fields and turns acao from "I" to "A", and IncluirClick later reads acao to choose between
 * INSERT and UPDATE. In between, indClick derives vlr2 from the base and the indicator, and
 * tipClick decides whether the confirm button is enabled. The document panels have to be filled
 * before activation, because the lookup key is read from them.
 */
#include "payables/dig_nf_complemento.h"

#include "masterdata/Widgets.h"
#include "payables/FormHelpers.h"
#include "payables/PayablesTexts.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "shell/CurrencyEdit.h"
#include "shell/Generic.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vkd::Money;
using vkd::masterdata::caption;
using vkd::masterdata::descriptionPanel;
using vkd::masterdata::named;
using vkd::masterdata::setMoney;
namespace texts = vkd::payables::texts;

namespace {

// The withholding rates of the two provider indicators.
const Money kRate11 = Money::fromUnits(1100);  // 0.11
// Both rates are written in ten-thousandths: 350 / 10,000 = 0.035 and 1100 / 10,000 = 0.11.
const Money kRate35 = Money::fromUnits(350);   // 0.035

}  // namespace

// The list is built once, on the first call, and shared by every form after that. The combo shows
// these texts, while the table keeps just their first nine characters.
const QStringList& TT_dig_nf_complemento::serviceTypes() {
    static const QStringList types = [] {
        const char* descriptions[] = {
            "Limpeza, conservação ou zeladoria",
            "Vigilância ou segurança",
            "Construção civil",
            "Serviços de natureza rural",
            "Digitação",
            "Preparação de dados para processamento",
            "Acabamento",
            "Embalagem",
            "Acondicionamento",
            "Cobrança",
            "Coleta ou reciclagem de lixo ou de resíduos",
            "Copa",
            "Hotelaria",
            "Corte ou ligação de serviços públicos",
            "Distribuição",
            "Treinamento e ensino",
            "Entrega de contas e de documentos",
            "Ligação de medidores",
            "Leitura de medidores",
            "Manutenção de instalações, de máquinas ou de equipamentos",
            "Montagem",
            "Operação de máquinas, de equipamentos e de veículos",
            "Operação de pedágio ou de terminal de transporte",
            "Operação de transporte de passageiros",
            "Portaria, recepção ou ascensorista",
            "Recepção, triagem ou movimentação de materiais",
            "Promoção de vendas ou de eventos",
            "Secretaria e expediente",
            "Saúde",
            "Telefonia ou telemarketing",
            "Trabalho temporário na forma da Lei nº 6.019, de janeiro de 1974",
        };
        QStringList out;
        // The code comes from the position in the array: the first entry is 100000001 and the
        // fifth, "Digitação", is 100000005. New descriptions belong at the end, since an insertion
        // or a new order would give stored codes another meaning.
        int code = 100000001;
        for (const char* d : descriptions) out << QString::number(code++) + QLatin1Char(' ') + QString::fromUtf8(d);
        return out;
    }();
    return types;
}

TT_dig_nf_complemento::TT_dig_nf_complemento(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("T_dig_nf_complemento"));
    setWindowTitle(texts::tituloComplemento);
    auto* layout = new QVBoxLayout(this);

    QGroupBox* doc = vkd::masterdata::group(QStringLiteral(" Documento "), this);
    auto* top = new QGridLayout(doc);
    cfor = named(descriptionPanel(doc, 70), "cfor");
    dfor = named(descriptionPanel(doc, 280), "dfor");
    dnum = named(descriptionPanel(doc, 100), "dnum");
    demi = named(descriptionPanel(doc, 90), "demi");
    dser = named(descriptionPanel(doc, 40), "dser");
    acao = named(new QLabel(doc), "acao");
    acao->hide();
    top->addWidget(caption(QStringLiteral("Fornecedor:"), doc), 0, 0);
    top->addLayout(vkd::masterdata::inRow({cfor, dfor}), 0, 1);
    top->addLayout(vkd::masterdata::inRow({caption(QStringLiteral("Nº da NF:"), doc), dnum,
                                           caption(QStringLiteral("Emissão:"), doc), demi,
                                           caption(QStringLiteral("Série:"), doc), dser}),
                   1, 0, 1, 2);
    layout->addWidget(doc);

    auto* form = new QGridLayout;
    tip = named(new QComboBox(this), "tip");
    tip->addItems(serviceTypes());
    // Neither combo starts with a choice, so the user has to pick both before tipClick enables the
    // button.
    tip->setCurrentIndex(-1);
    ind = named(new QComboBox(this), "ind");
    ind->addItems({texts::indicador0, texts::indicador1});
    ind->setCurrentIndex(-1);
    form->addWidget(caption(QStringLiteral("Tipo de Serviço:"), this), 0, 0);
    form->addWidget(tip, 0, 1);
    form->addWidget(caption(QStringLiteral("Indicativo Prestador:"), this), 1, 0);
    form->addWidget(ind, 1, 1);
    const char* captions[] = {
        "Base de Cálculo da Retenção da Contribuição Previdenciária:",
        "Valor da Retenção da Contribuição Previdenciária:",
        "Retenção Destacada sobre serviços Subcontratados:",
        "Valor da Retenção depositado em Juízo",
        "Serviços Prestados por segurados com aposentadoria especial após 15 anos:",
        "Serviços Prestados por segurados com aposentadoria especial após 20 anos:",
        "Serviços Prestados por segurados com aposentadoria especial após 25 anos:",
        "Retenção Adicional depositado em Juízo",
    };
    // The members are reached through their addresses so that the loop can create them. Caption i
    // belongs to field i + 1, so both arrays must keep the same order. The grid row is i + 2
    // because the two combos take rows 0 and 1.
    TCurrencyEdit** fields[] = {&vlr1, &vlr2, &vlr3, &vlr4, &vlr5, &vlr6, &vlr7, &vlr8};
    for (int i = 0; i < 8; ++i) {
        *fields[i] = new TCurrencyEdit(this);
        (*fields[i])->setObjectName(QStringLiteral("vlr%1").arg(i + 1));
        form->addWidget(caption(QString::fromUtf8(captions[i]), this), i + 2, 0);
        form->addWidget(*fields[i], i + 2, 1);
    }
    // vlr2 is calculated by indClick, so it can't be typed into, and the tab order below leaves it
    // out.
    vlr2->setEnabled(false);
    layout->addLayout(form);

    Incluir = vkd::payables::pushButton("Incluir", QStringLiteral("&Confirmar"), this);
    Incluir->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Incluir);
    layout->addLayout(buttons);

    QWidget* order[] = {tip, ind, vlr1, vlr3, vlr4, vlr5, vlr6, vlr7, vlr8, Incluir};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    // activated fires for a choice by the user and not for setCurrentIndex. That is why
    // FormActivate calls tipClick itself after loading a row.
    on(ind, &QComboBox::activated, [this] { indClick(); });
    on(tip, &QComboBox::activated, [this] { tipClick(); });
    // The base is the one amount that the withholding depends on, so leaving it recalculates vlr2
    // just as a new indicator does.
    onExit(vlr1, [this] { indClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    // Insert is the starting state; FormActivate changes it when it finds a row.
    acao->setText(QStringLiteral("I"));
}

// n counts from 1, like the field names and the NFC_VLR columns, and must stay within 1 to 8:
// nothing checks it before the array is read.
TCurrencyEdit* TT_dig_nf_complemento::values(int n) const {
    TCurrencyEdit* all[] = {vlr1, vlr2, vlr3, vlr4, vlr5, vlr6, vlr7, vlr8};
    return all[n - 1];
}

// The lookup, the INSERT and the UPDATE all take the number from here, so they agree on the
// blanks. "1234" becomes "1234" and six blanks.
QString TT_dig_nf_complemento::invoiceNumber() const { return Completa_Espacos(dnum->text().trimmed(), 10); }

// Loads the saved row, if there is one, and then sets the button. Without a row the fields and
// acao stay as they are.
void TT_dig_nf_complemento::FormActivate() {
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT NFC_TIP, NFC_IND, NFC_VLR1, NFC_VLR2, NFC_VLR3, NFC_VLR4, NFC_VLR5, NFC_VLR6,"));
    q.add(QStringLiteral("NFC_VLR7, NFC_VLR8 FROM CTBREINF_NF_COMPL"));
    q.add(QStringLiteral("WHERE NFC_EMP = :EMP AND NFC_ALM = :ALM AND NFC_FOR = :FOR AND NFC_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), cfor->text().trimmed())
        .bind(QStringLiteral("DOC"), invoiceNumber());
    q.open();
    if (!q.eof()) {
        const QString type = q.fieldByName(QStringLiteral("NFC_TIP")).asString();
        // The comparison needs the full nine-digit code. A stored code that matches no entry
        // leaves the selection unchanged.
        for (int i = 0; i < tip->count(); ++i)
            if (tip->itemText(i).left(9) == type) tip->setCurrentIndex(i);
        const QString indicator = q.fieldByName(QStringLiteral("NFC_IND")).asString();
        for (int i = 0; i < ind->count(); ++i)
            if (ind->itemText(i).left(1) == indicator) ind->setCurrentIndex(i);
        // vlr2 is shown as stored here. It is calculated again when the user picks an indicator or
        // leaves the base.
        for (int n = 1; n <= 8; ++n) setMoney(values(n), q.fieldByName(QStringLiteral("NFC_VLR%1").arg(n)).asMoney());
        acao->setText(QStringLiteral("A"));
    }
    tipClick();
}

// A base of 1,000.00 gives 110.00 with the first indicator and 35.00 with the second. Without an
// indicator, or with a base of zero or less, withheld keeps its default and vlr2 goes to zero. The
// closing tipClick is needed because the base and the indicator also decide whether the button is
// enabled.
void TT_dig_nf_complemento::indClick() {
    Money withheld;
    if (vlr1->Value() > Money() && ind->currentIndex() >= 0)
        withheld = vlr1->Value().times(ind->currentIndex() == 0 ? kRate11 : kRate35).rounded(2);
    setMoney(vlr2, withheld);
    tipClick();
}

void TT_dig_nf_complemento::tipClick() {
    Incluir->setEnabled(tip->currentIndex() >= 0 && ind->currentIndex() >= 0 && vlr1->Value() > Money());
}

// Both statements share the key, type, indicator and amount parameters, which are bound after the
// branch. EMI and SER are bound in the INSERT branch alone because the UPDATE has no such
// parameters and leaves the issue date and series as first saved.
void TT_dig_nf_complemento::IncluirClick() {
    if (!Incluir->isEnabled()) return;
    vkd::db::Query q;
    if (acao->text() == QLatin1String("I")) {
        q.add(QStringLiteral("INSERT INTO CTBREINF_NF_COMPL (NFC_EMP, NFC_ALM, NFC_FOR, NFC_DOC, NFC_EMI, NFC_SER, NFC_TIP,"));
        q.add(QStringLiteral("NFC_IND, NFC_VLR1, NFC_VLR2, NFC_VLR3, NFC_VLR4, NFC_VLR5, NFC_VLR6, NFC_VLR7, NFC_VLR8, NFC_VLR9)"));
        // NFC_VLR9 has no field on the form, so a new row gets 0 and an update doesn't touch it.
        q.add(QStringLiteral("VALUES (:EMP, :ALM, :FOR, :DOC, :EMI, :SER, :TIP, :IND, :V1, :V2, :V3, :V4, :V5, :V6, :V7, :V8, 0)"));
        q.bind(QStringLiteral("EMI"), QDate::fromString(demi->text(), QStringLiteral("dd/MM/yyyy")))
            .bind(QStringLiteral("SER"), dser->text());
    } else {
        q.add(QStringLiteral("UPDATE CTBREINF_NF_COMPL SET NFC_TIP = :TIP, NFC_IND = :IND, NFC_VLR1 = :V1, NFC_VLR2 = :V2,"));
        q.add(QStringLiteral("NFC_VLR3 = :V3, NFC_VLR4 = :V4, NFC_VLR5 = :V5, NFC_VLR6 = :V6, NFC_VLR7 = :V7, NFC_VLR8 = :V8"));
        q.add(QStringLiteral("WHERE NFC_EMP = :EMP AND NFC_ALM = :ALM AND NFC_FOR = :FOR AND NFC_DOC = :DOC"));
    }
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("ALM"), almox_atual.str())
        .bind(QStringLiteral("FOR"), cfor->text().trimmed())
        .bind(QStringLiteral("DOC"), invoiceNumber())
        .bind(QStringLiteral("TIP"), tip->currentText().left(9))
        .bind(QStringLiteral("IND"), ind->currentText().left(1));
    // V1 to V8 follow the numbering of values(), so a new amount needs its parameter in both
    // statements.
    for (int n = 1; n <= 8; ++n) q.bind(QStringLiteral("V%1").arg(n), values(n)->Value());
    {
        // The block ends the transaction object's life before accept() closes the form, and
        // accept() is reached after commit() has returned.
        vkd::db::Transaction tx;
        q.execute();
        tx.commit();
    }
    accept();
}
