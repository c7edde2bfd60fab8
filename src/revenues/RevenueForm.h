#pragma once

#include "platform/ui/Form.h"

#include <QDate>

class QComboBox;
class QPushButton;
class QVBoxLayout;
class TDataEdit;

namespace vkd::ledger {
class PostingService;
}

namespace vkd::revenues {

// What the revenue forms share: they stay on top of the main window at a
// fixed size, a company list at the top copies the main window's list and
// switches the company (then Limpar), a company switched anywhere runs
// Limpar, and closing runs Limpar.
class RevenueForm : public vkd::ui::Form {
    Q_OBJECT
public:
    RevenueForm(const QString& instance, const QString& caption, QWidget* parent = nullptr);

    QComboBox* todas_as_empresas;

    void FormActivate() override;
    void todas_as_empresasClick();
    virtual void LimparClick() = 0;
    void SairClick() { close(); }

    // A date field is filled when its text, blanks trimmed, is not "/  /".
    static bool filled(const TDataEdit* field);
    // The date a field shows; invalid when it is empty.
    static QDate dateOf(const TDataEdit* field);
    // Whether the posting date in `field` is within the retroactive limit
    // and its month open for `rule`, each refusal told as a warning; a
    // refused date is cleared and the focus goes back to it.
    static bool postingDateAccepted(TDataEdit* field, const ledger::PostingService& rule);

protected:
    // Below the company list.
    QVBoxLayout* body() const { return body_; }
    QPushButton* button(const char* name, const QString& caption);
    // Each form's own activation, after the company list is filled.
    virtual void activated() {}
    void closeEvent(QCloseEvent* event) override;

private:
    void fillCompanyList();

    QVBoxLayout* body_;
};

}  // namespace vkd::revenues
