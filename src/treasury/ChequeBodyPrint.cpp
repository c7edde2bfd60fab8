#include "treasury/ChequeBodyPrint.h"

#include "shell/Generic.h"
#include "treasury/ChequeFace.h"

namespace vkd::treasury {

void printChequeBody(const ChequeBodyPrint& c) {
    if (c.caller != u'B' && imprimir_cheque.str() == QLatin1String("N")) return;
    origem_consulta = QString(c.caller);
    // The cheque-printing device has its own dialog; not on a matrix printer.
    if (c.chequePrinter) return;
    ChequeFace face;
    face.value = c.value;
    face.words1 = c.words.line1;
    face.words2 = c.words.line2;
    face.payee = c.holder;
    face.city = c.bank.city;
    face.issued = c.issued;
    printChequeFaceOnMatrix(c.bank.layout, face, ChequeKind::Transfer, c.title);
}

}  // namespace vkd::treasury
