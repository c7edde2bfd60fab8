#pragma once

#include "masterdata/LookupForm.h"

namespace vkd::ui {
class MaskedEdit;
}

// "Consulta de Conta Contabil": the analytic accounts (C_LA "0") of one
// accounting plan, from a code on. The plan is the company's unless the
// opener hands its own (setPlan). Callers register under "Tcco2"; the key is
// C_CO, and their exit handlers run with this form as the sender.
class TTcco2 : public vkd::masterdata::LookupForm {
    Q_OBJECT
public:
    explicit TTcco2(QWidget* parent = nullptr);

    vkd::ui::MaskedEdit* cod;  // "A partir do Codigo:"

    void setPlan(const QString& plan) { plan_ = plan; }
    const QString& plan() const { return plan_; }
    void codExit();

protected:
    void buildQuery(vkd::db::Query& q) override;
    QObject* exitSender(QChar) override { return this; }

private:
    QString plan_;
};
