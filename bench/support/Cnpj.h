#pragma once

#include <QString>

namespace vkd::bench {

class Rng;

// A CNPJ with both check digits right, masked "99.999.999/9999-99".
QString makeCnpj(Rng& rng);

}  // namespace vkd::bench
