#pragma once

#include "platform/report/Report.h"

// The opening term of the output register book: one page whose labels the
// dialog fills (revenues/BookTerm.h).
class Tqr_abertura {
public:
    Tqr_abertura();
    vkd::report::Report Relat;
};
