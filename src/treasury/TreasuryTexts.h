#pragma once

#include <QString>

// The treasury's fixed texts, byte for byte as the users know them; the
// posting rule's own are in ledger/LedgerTexts.h.
namespace vkd::treasury::texts {

// Month opening and closing.
inline const QString mesIncoerente = QStringLiteral("Mês incoerente");
inline const QString aberturaOk = QStringLiteral("ok");
inline const QString situacaoAberto = QStringLiteral("ABERTO");
inline const QString situacaoFechado = QStringLiteral("FECHADO");

}  // namespace vkd::treasury::texts
