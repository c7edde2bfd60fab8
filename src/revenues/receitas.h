#pragma once

#include "platform/core/Money.h"
#include "revenues/RevenueForm.h"

#include <QDate>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;

namespace vkd::shell {
class UpperCaseEdit;
}
namespace vkd::ui {
class MaskedEdit;
}

// "Receitas Previstas": forecast revenue per client, date and document
// (VKDRECEI). Whole run, shown modelessly; the client look-up answers as
// caller "B". A forecast is changed by deleting it and including it again.
class TT_receitas : public vkd::revenues::RevenueForm {
    Q_OBJECT
public:
    explicit TT_receitas(QWidget* parent = nullptr);

    TDataEdit* dat;
    QLabel* des_dat;
    vkd::ui::MaskedEdit* cli;
    QToolButton* b_fornec;
    QLabel* des_cli;
    vkd::shell::UpperCaseEdit* doc;
    QLineEdit* des;
    TCurrencyEdit* val;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Limpar;
    QPushButton* Sair;

    void datExit();
    void cliExit();
    void b_fornecClick();
    void docExit();
    void IncluirClick();
    void ExcluirClick();
    void LimparClick() override;

    // The document as the key holds it: trimmed, blank-filled and cut to 10.
    static QString documentKey(const QString& typed);

protected:
    void activated() override;

private:
    struct Key {
        QDate date;
        QString client;
        QString document;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key typedKey() const;
    // A change of the key forgets what was looked up.
    void keyEdited();

    // The key docExit looked up; the buttons act only on it.
    std::optional<Key> shown_;
};
