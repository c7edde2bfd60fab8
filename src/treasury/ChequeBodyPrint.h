#pragma once

#include "platform/core/Money.h"
#include "treasury/ChequeSetup.h"
#include "treasury/ChequeWords.h"

#include <QChar>
#include <QString>

class QWidget;

// The one place where the transfer and one-off cheques print a cheque.
namespace vkd::treasury {

// Everything the print of one cheque reads from the form that composed it.
struct ChequeBodyPrint {
    QChar caller;          // origem_consulta of the print: "B" transfer, "C" one-off
    QString title;         // the form's caption: the print job's title
    bool chequePrinter = false;  // C_NOR "B": the cheque-printing device
    QString port;          // its serial port
    QString bankCode;      // Ecodi
    DrawnBank bank;       // layout data: name, number, layout, agency, account, city
    QString number;        // ncheque
    Money value;           // valor
    ChequeWords words;     // ext1, ext2
    QString issued;        // emi, "dd/mm/yyyy"
    QString holder;        // fav: the payee
    QString description;   // desc
    QString destinationCode;  // the transfer cheque's bancoT
    QString destinationName;  // and des_bancoT
};

// Prints the cheque through the cheque forms' one print routine
// (Imprime_Cheque), over `owner`.
void printChequeBody(const ChequeBodyPrint& cheque, QWidget* owner);

}  // namespace vkd::treasury
