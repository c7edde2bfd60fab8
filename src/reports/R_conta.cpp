/*
 * Offers a type and an order for the listing of accounts and prints it through Tqr_conta, which is
 * handed the dialog itself rather than copies of the choices.
 */
#include "reports/R_conta.h"

#include "reports/uqr_conta.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace vkd::reports;

const QString Tvkd_con::kCaption = QStringLiteral("Emissão do Cadastro de Contas");

Tvkd_con::Tvkd_con(QWidget* parent) : ListingDialog(kCaption, Paths::GraphicOnly, parent) {
    setObjectName(QStringLiteral("vkd_con"));
    auto* row = new QHBoxLayout;
    body()->addLayout(row);

    auto* group = new QGroupBox(QStringLiteral(" Tipo "), this);
    auto* box = new QVBoxLayout(group);
    tipo = new QComboBox(group);
    tipo->setObjectName(QStringLiteral("tipo"));
    // The position is the code: accountType turns indexes 1 to 3 into "1" to "3", so reordering or
    // inserting entries changes which accounts are selected.
    tipo->addItems({QStringLiteral("<todas>"), QStringLiteral("Receita Operacional"),
                    QStringLiteral("Receita não Operacional"), QStringLiteral("Despesa")});
    box->addWidget(tipo);
    row->addWidget(group);

    const auto ordens = radioGroup(QStringLiteral(" Ordem "), {QStringLiteral("ordem1"), QStringLiteral("ordem2")},
                                   {QStringLiteral("Por Código"), QStringLiteral("Grupo (Disponibilidade)")}, row);
    ordem1 = ordens[0];
    ordem2 = ordens[1];
}

QString Tvkd_con::accountType() const {
    const int i = tipo->currentIndex();
    // "Despesa", at index 3, gives "3"; a combo with no current entry has index -1 and gives the
    // empty text too.
    return i >= 1 && i <= 3 ? QString::number(i) : QString();
}

void Tvkd_con::graphicOutput(Destination destination) {
    Tqr_conta report(*this);
    present(report.Relat, destination);
}
