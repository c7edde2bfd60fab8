#pragma once

#include "platform/report/Report.h"

// The closing term of the output register book: the opening term's page
// with the closing wording (revenues/BookTerm.h).
class Tqr_encerra {
public:
    Tqr_encerra();
    vkd::report::Report Relat;
};
