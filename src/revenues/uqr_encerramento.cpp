/*
 * Builds the closing term's page in Relat on construction; its labels are filled afterwards.
 */
#include "revenues/uqr_encerramento.h"

#include "revenues/BookTerm.h"

Tqr_encerra::Tqr_encerra() { vkd::revenues::buildTermPage(Relat, vkd::revenues::kClosingTerm); }
