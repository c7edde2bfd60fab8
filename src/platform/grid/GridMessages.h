#pragma once

// The grid's own texts: what a cell editor says when its text cannot stand
// in the cell.

#include <QString>

namespace GridMessages {

inline const QString ValorInvalido = QStringLiteral("Valor informado é inválido");
inline const QString DataInvalida = QStringLiteral("Data informada é inválida");

}  // namespace GridMessages
