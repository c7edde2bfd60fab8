/*
 * Builds the opening term's page in Relat on construction; its labels are filled afterwards.
 */
#include "revenues/uqr_abertura.h"

#include "revenues/BookTerm.h"

Tqr_abertura::Tqr_abertura() { vkd::revenues::buildTermPage(Relat, vkd::revenues::kOpeningTerm); }
