/*
 * Collects the period, paying bank, layout and target file of a payment export, then has
 * payment_file::generate write it. FormActivate resets the entries for the current company.
 * Leaving a field leads to com1Exit, which enables the process button once the required entries
 * are filled; the bank code goes through banExit first, which fetches the bank's details.
 * ProcessarClick packs the entries into a request, shows progress while the file is generated,
 * reports the total and closes the form.
 */
#include "payables/g_pagtos.h"

#include "masterdata/Widgets.h"
#include "payables/CompanyList.h"
#include "payables/FormHelpers.h"
#include "payables/PaymentFile.h"
#include "platform/core/Clock.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageService.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

using vkd::masterdata::named;
using vkd::payables::pushButton;

namespace {

// The width grows with the permitted length: 3 characters give 56 pixels and 13 give 176.
TTextEdit* digitsField(const char* name, int length, QWidget* parent) {
    auto* e = named(new TTextEdit(parent), name);
    e->setMaxLength(length);
    e->setMaximumWidth(20 + 12 * length);
    return e;
}

// The digits of `text` in their order, zero-filled on the left to `width`.
QString digitsOf(const QString& text, int width) {
    // Separators are dropped, so "123-4" with width 5 becomes "01234". A text without digits
    // becomes all zeros, and one with more digits than the width keeps them all, since
    // rightJustified doesn't cut here.
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') digits += c;
    return digits.rightJustified(width, u'0');
}

// A date field holds something besides its separators.
bool filled(const TDataEdit* date) { return !date->text().remove(u'/').trimmed().isEmpty(); }

}  // namespace

Tgerar_pagtos::Tgerar_pagtos(QWidget* parent) : vkd::ui::Form(parent) {
    setObjectName(QStringLiteral("gerar_pagtos"));
    setWindowTitle(QStringLiteral("Exportação de Arquivo (SISPAG)"));

    todas_as_empresas = named(new QComboBox(this), "todas_as_empresas");
    // Click focus keeps this combo out of the Tab sequence, as it does for the file name and the
    // process button.
    todas_as_empresas->setFocusPolicy(Qt::ClickFocus);

    auto* vencimentos = new QGroupBox(QStringLiteral(" Vencimentos "), this);
    com1 = named(new TDataEdit(vencimentos), "com1");
    com2 = named(new TDataEdit(vencimentos), "com2");
    for (TDataEdit* d : {com1, com2}) d->setTag(1);
    auto* dates = new QHBoxLayout(vencimentos);
    dates->addWidget(com1);
    dates->addWidget(new QLabel(QStringLiteral("a"), vencimentos));
    dates->addWidget(com2);
    dates->addStretch(1);

    lay = named(new QComboBox(this), "lay");
    lay->addItems({QStringLiteral("BANCO ITAÚ - Versão 040"), QStringLiteral("HSCB BANK"), QStringLiteral("UNIBANCO"),
                   QStringLiteral("C.E.F.")});
    // No layout is preselected, and com1Exit keeps the process button disabled until one is
    // chosen.
    lay->setCurrentIndex(-1);
    cont0 = new QLabel(QStringLiteral("Nº Contrato:"), this);
    cont1 = digitsField("cont1", 6, this);
    cont0->hide();
    cont1->hide();

    arquivo = named(new QLineEdit(this), "arquivo");
    arquivo->setMaxLength(40);
    arquivo->setFocusPolicy(Qt::ClickFocus);
    // textEdited fires for typing and not for setText, so the handler doesn't call itself. setText
    // moves the cursor to the end, so its position is saved and put back; otherwise typing in the
    // middle of the name would jump.
    connect(arquivo, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = arquivo->cursorPosition();
        arquivo->setText(text.toUpper());
        arquivo->setCursorPosition(cursor);
    });

    auto* localizacao = new QGroupBox(QStringLiteral(" Localização "), this);
    pasta = named(new QLineEdit(localizacao), "pasta");
    // The folder can't be typed; it changes through the folder dialog, which opens at the one
    // shown here.
    pasta->setReadOnly(true);
    pasta->setText(QDir::homePath());
    escolher = named(new QToolButton(localizacao), "escolher");
    escolher->setText(QStringLiteral("..."));
    auto* where = new QHBoxLayout(localizacao);
    where->addWidget(pasta, 1);
    where->addWidget(escolher);

    auto* pagador = new QGroupBox(QStringLiteral(" Banco Pagador "), this);
    ban = digitsField("ban", 3, pagador);
    des_ban = named(vkd::masterdata::descriptionPanel(pagador, 260), "des_ban");
    des_ban2 = digitsField("des_ban2", 5, pagador);
    des_ban3 = digitsField("des_ban3", 13, pagador);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(ban);
    bankRow->addWidget(des_ban, 1);
    auto* bank = new QFormLayout(pagador);
    bank->addRow(QStringLiteral("Banco:"), bankRow);
    bank->addRow(QStringLiteral("Agência:"), des_ban2);
    bank->addRow(QStringLiteral("Conta:"), des_ban3);

    status = named(new QProgressBar(this), "status");
    status->setValue(0);
    Processar = pushButton("Processar", QStringLiteral("&Processar"), this);
    QFont bold = Processar->font();
    bold.setBold(true);
    Processar->setFont(bold);
    Processar->setFocusPolicy(Qt::ClickFocus);
    Processar->setEnabled(false);
    cancelar = pushButton("cancelar", QStringLiteral("&Cancelar"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Layout:"), lay);
    form->addRow(cont0, cont1);
    form->addRow(QStringLiteral("Arquivo:"), arquivo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Processar);
    buttons->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(todas_as_empresas);
    layout->addWidget(vencimentos);
    layout->addLayout(form);
    layout->addWidget(localizacao);
    layout->addWidget(pagador);
    layout->addWidget(status);
    layout->addLayout(buttons);

    setTabOrder(com1, com2);
    setTabOrder(com2, lay);
    setTabOrder(lay, ban);
    setTabOrder(ban, des_ban2);
    setTabOrder(des_ban2, des_ban3);
    setTabOrder(des_ban3, cancelar);
    // Tab passes from the account to the cancel button because the process button takes focus by
    // click alone. This call links the account field to the process button for Enter.
    setEnterReaches(des_ban3, Processar);
    // The bank code is missing from this list because banExit ends by calling com1Exit itself.
    for (QWidget* w : std::initializer_list<QWidget*>{com1, com2, lay, arquivo}) onExit(w, [this] { com1Exit(); });
    onExit(ban, [this] { banExit(); });
    on(lay, &QComboBox::currentIndexChanged, [this] { layClick(); });
    onClick(escolher, [this] { escolherClick(); });
    onClick(Processar, [this] { ProcessarClick(); });
    onClick(cancelar, [this] { cancelarClick(); });
    // The shortcut works whichever child widget has the focus, and sends Escape through the same
    // handler as the cancel button.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { vkd::ui::guard([this] { cancelarClick(); }); });
    on(todas_as_empresas, &QComboBox::activated, [this] { todas_as_empresasClick(); });
}

// Clears the dates and bank fields but keeps the layout and folder. The description is cleared
// separately, since setting ban from code doesn't run banExit. The file name takes the company
// code as its extension: company "01" gives "TITULOS.01".
void Tgerar_pagtos::FormActivate() {
    vkd::payables::fillCompanyList(todas_as_empresas);
    for (QLineEdit* e : std::initializer_list<QLineEdit*>{com1, com2, ban, des_ban2, des_ban3}) e->setText(QString());
    des_ban->clear();
    status->setValue(0);
    arquivo->setText(QStringLiteral("TITULOS.") + empresa_atual.str());
    Processar->setEnabled(false);
    com1->setFocus();
}

// The button needs both dates, a bank code, a layout and a file name. A date field that shows
// nothing but its slashes counts as empty, which is why filled() is used instead of a plain test
// for text.
void Tgerar_pagtos::com1Exit() {
    Processar->setEnabled(false);
    Processar->setEnabled(filled(com1) && filled(com2) && !ban->text().trimmed().isEmpty() && lay->currentIndex() >= 0 &&
                         !arquivo->text().trimmed().isEmpty());
}

void Tgerar_pagtos::banExit() {
    // The old details are cleared before the lookup, so they can't remain beside a new or unknown
    // code. Leaving the bank field again also replaces an agency or account typed by hand.
    des_ban->clear();
    des_ban2->setText(QString());
    des_ban3->setText(QString());
    if (!ban->text().trimmed().isEmpty()) {
        vkd::db::Query q;
        q.add(QStringLiteral("SELECT B_DE, B_NA, B_CC FROM VKDBANCO WHERE B_EM = :EMP AND B_CO = :COD"));
        // Banks are looked up under empresa_cadastros, which is a different variable from the
        // empresa_atual used for the file name and the request.
        q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("COD"), ban->text());
        q.open();
        if (q.eof()) {
            vkd::ui::showWarning(QStringLiteral("Banco não encontrado"));
            // An unknown code is removed and the focus returned to the field. The com1Exit call
            // below then finds it empty and keeps the button disabled.
            ban->setText(QString());
            vkd::ui::returnFocus(ban);
        } else {
            des_ban->setText(q.fieldByName(QStringLiteral("B_DE")).asString());
            // The agency is reduced to its digits and padded to 5, the account to 13, matching the
            // lengths of the two fields.
            des_ban2->setText(digitsOf(q.fieldByName(QStringLiteral("B_NA")).asString(), 5));
            des_ban3->setText(digitsOf(q.fieldByName(QStringLiteral("B_CC")).asString(), 13));
        }
    }
    // Runs last so that it tests the code that was finally kept or removed.
    com1Exit();
}

void Tgerar_pagtos::layClick() {
    // Index 1 is the second entry added to the combo. Changing the order of the layouts means
    // changing this test and the one for index 0 in ProcessarClick.
    const bool contract = lay->currentIndex() == 1;
    cont0->setVisible(contract);
    cont1->setVisible(contract);
}

void Tgerar_pagtos::escolherClick() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta do arquivo"), pasta->text());
    // Cancelling the dialog returns an empty string, and the folder chosen earlier then stays.
    if (!folder.isEmpty()) pasta->setText(folder);
}

void Tgerar_pagtos::ProcessarClick() {
    // The first layout is the one that can be generated. Another choice gets a message and leaves
    // the form open with its entries.
    if (lay->currentIndex() != 0) {
        vkd::ui::showMessage(QStringLiteral("Rotina disponível somente para BANCO ITAÚ"));
        return;
    }
    namespace file = vkd::payables::payment_file;
    file::Request request;
    request.company = empresa_atual.str();
    request.companyName = nome_empresa.str();
    request.bank = ban->text().trimmed();
    request.bankName = des_ban->text();
    request.agency = des_ban2->text();
    request.account = des_ban3->text();
    request.from = vkd::payables::dateOf(com1);
    request.to = vkd::payables::dateOf(com2);
    request.folder = pasta->text();
    request.fileName = arquivo->text();
    status->setValue(0);
    const file::Result result = file::generate(request, vkd::now(), [this](int done, int total) {
        // The maximum is set before the value because a progress bar ignores values outside its
        // range. It is kept at 1 or more, since a range of 0 to 0 would show a busy indicator when
        // there is nothing to process.
        status->setMaximum(qMax(total, 1));
        status->setValue(done);
    });
    QString text = QStringLiteral("Fim do Processo. Arquivo Gerado com Sucesso!\n\nTotal a Pagar R$ ") +
                   Formata_Valor(vkd::Money::fromUnits(result.totalCents * (vkd::Money::kScale / 100)), 0);
    // Documents left out of the file are listed one per line below the total, and the heading is
    // omitted when there are none.
    if (!result.skipped.isEmpty())
        text += QStringLiteral("\n\nDocumentos não incluídos no arquivo:\n") + result.skipped.join(u'\n');
    vkd::ui::showMessage(text);
    // Reached once generate has returned; an exception from it would skip both the success message
    // and the closing.
    close();
}

void Tgerar_pagtos::cancelarClick() { close(); }

void Tgerar_pagtos::todas_as_empresasClick() { vkd::payables::switchToChosenCompany(todas_as_empresas); }
