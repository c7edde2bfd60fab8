#pragma once

#include "platform/core/Money.h"
#include "treasury/ChequeCopies.h"
#include "treasury/ChequeFace.h"

#include <QString>
#include <vector>

class QWidget;

// The one print routine of the cheque forms (payment, transfer and one-off
// cheques). A form fills a PrintedCheque from its fields and calls
// Imprime_Cheque; the company's parameter decides between the matrix
// printer (the face file and the print route) and the cheque-printing
// device (the dialog Tvkd_copia).
namespace vkd::treasury {

enum class ChequeCaller { Payment, Transfer, OneOff };

// The caller code the routine writes into origem_consulta: "A", "B", "C".
QString callerCode(ChequeCaller caller);

// A row of the payment cheque's grid, for the copy on the device.
struct ChequeGridRow {
    QString supplier;  // "" for an empty row
    QString document;
    QString due;       // as the grid shows it
    Money value;
    QString account;
};

struct PrintedCheque {
    ChequeCaller caller = ChequeCaller::Payment;
    QString caption;      // the form's: the print job's title
    ChequeFace face;      // value, words, payee, city (15), issue date "dd/mm/yyyy"
    ChequeBank bank;      // code, name, number (the device's bank), agency, account
    QString number;       // the cheque's
    QString description;
    QString layout = QStringLiteral("0");  // B_LY
    bool chequePrinter = false;            // the company prints on the device
    QString port = QStringLiteral("COM1");
    std::vector<ChequeGridRow> rows;       // payment cheque
    QString destinationCode;               // transfer cheque
    QString destinationName;
};

// Prints the cheque:
// - nothing on the payment and one-off cheques while imprimir_cheque is "N";
// - on the device: the dialog, modal, over `owner`;
// - on the matrix printer: asks the left margin (Cancel: nothing printed)
//   and for layout "4" the spacing, writes VKD_<user>.111 and prints it;
//   the payment cheque of the user MALVRE goes to the viewer instead.
void Imprime_Cheque(const PrintedCheque& cheque, QWidget* owner);

// A typed number as the boxes read it: an integer or 0.
int typedNumber(const QString& text);

}  // namespace vkd::treasury
