/*
 * Translates the data of a composed cheque into the structure the common print routine takes,
 * copying field by field and working nothing out.
 */
#include "treasury/ChequeBodyPrint.h"

#include "treasury/ChequePrint.h"

namespace vkd::treasury {

void printChequeBody(const ChequeBodyPrint& c, QWidget* owner) {
    PrintedCheque p;
    // Any letter other than "B" prints as a one-off cheque, so a new kind of caller needs its own
    // case here.
    p.caller = c.caller == u'B' ? ChequeCaller::Transfer : ChequeCaller::OneOff;
    p.caption = c.title;
    p.face.value = c.value;
    p.face.words1 = c.words.line1;
    p.face.words2 = c.words.line2;
    p.face.payee = c.holder;
    p.face.city = c.bank.city;
    p.face.issued = c.issued;
    p.bank = {c.bankCode, c.bank.name, c.bank.number, c.bank.agency, c.bank.account};
    p.number = c.number;
    p.description = c.description;
    p.layout = c.bank.layout;
    p.chequePrinter = c.chequePrinter;
    p.port = c.port;
    p.destinationCode = c.destinationCode;
    p.destinationName = c.destinationName;
    Imprime_Cheque(p, owner);
}

}  // namespace vkd::treasury
