#pragma once

#include "platform/core/Money.h"
#include "treasury/ChequeSetup.h"
#include "treasury/ChequeWords.h"

#include <QChar>
#include <QString>

// The one place where the transfer and one-off cheques print a cheque.
namespace vkd::treasury {

// Everything the print of one cheque reads from the form that composed it.
struct ChequeBodyPrint {
    QChar caller;          // origem_consulta of the print: "B" transfer, "C" one-off
    QString title;         // the form's caption: the print job's title
    bool chequePrinter = false;  // C_NOR "B": the cheque-printing device
    QString port;          // its serial port
    QString bankCode;      // Ecodi
    ChequeBank bank;       // layout data: name, number, layout, agency, account, city
    QString number;        // ncheque
    Money value;           // valor
    ChequeWords words;     // ext1, ext2
    QString issued;        // emi, "dd/mm/yyyy"
    QString holder;        // fav: the payee
    QString description;   // desc
    QString destinationCode;  // the transfer cheque's bancoT
    QString destinationName;  // and des_bancoT
};

// Prints the cheque. The one-off cheque prints nothing when the
// configuration's Imprimir_Cheque is "N" (the transfer cheque prints
// anyway); on the matrix printer the face goes through the print route.
void printChequeBody(const ChequeBodyPrint& cheque);

}  // namespace vkd::treasury
