#pragma once

#include "ledger/DocumentRow.h"

namespace vkd::ledger {

// A form that takes a payable document just registered from it (the
// payment cheque's "Inserir Documento" opens the register and receives the
// new document). The register finds it by its registered instance name, so
// neither includes the other.
class DocumentReceiver {
public:
    virtual ~DocumentReceiver() = default;
    virtual void receiveDocument(const DocumentKey& key) = 0;
};

}  // namespace vkd::ledger
