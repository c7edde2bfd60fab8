#pragma once

#include "platform/ui/MaskedEdit.h"
#include "reports/ReportDialog.h"
#include "shell/CharEdit.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

namespace vkd::reports::test {

// A dialog on the frame as the report dialogs use it: the company list,
// supplier, bank and account ranges, and outputs that record the path and
// the destination they were asked for.
class SampleDialog : public ReportDialog {
public:
    explicit SampleDialog(Paths paths = Paths::GraphicAndText) : ReportDialog(QStringLiteral("Emissão de Teste"), paths) {
        addCompanyList();
        fornec1 = supplierEdit();
        fornec2 = supplierEdit();
        ban1 = codeEdit(3);
        ban2 = codeEdit(3);
        con1 = accountEdit();
        for (QWidget* w : {static_cast<QWidget*>(fornec1), static_cast<QWidget*>(fornec2),
                           static_cast<QWidget*>(ban1), static_cast<QWidget*>(ban2), static_cast<QWidget*>(con1)})
            body()->addWidget(w);
        SpeedButton3 = lookupButton(ban1, QStringLiteral("T_banco2"), u'S', QStringLiteral("Consulta Bancos"), ban2);
        body()->addWidget(SpeedButton3);
    }

    vkd::ui::MaskedEdit* fornec1;
    vkd::ui::MaskedEdit* fornec2;
    TTextEdit* ban1;
    TTextEdit* ban2;
    TTextEdit* con1;
    QToolButton* SpeedButton3;

    std::vector<std::pair<char, Destination>> outputs;  // 'G' graphic, 'T' text

protected:
    void graphicOutput(Destination d) override { outputs.emplace_back('G', d); }
    void textOutput(Destination d) override { outputs.emplace_back('T', d); }
};

}  // namespace vkd::reports::test
