#pragma once

#include "statements/uqr_balancete2b.h"

// "Layout 2 (2019)" prints the expense page of "Layout 2" as it is.
using Tqr_balancete3b = Tqr_balancete2b;
