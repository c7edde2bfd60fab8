#pragma once

#include "shell/CompanyChoice.h"

// The company list of the payables forms (todas_as_empresas).
namespace vkd::payables {

using vkd::shell::fillCompanyList;
using vkd::shell::switchToChosenCompany;

}  // namespace vkd::payables
