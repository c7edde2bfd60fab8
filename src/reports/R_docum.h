#pragma once

#include "reports/DocumentsDialog.h"
#include "reports/uqr_docum.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <vector>

// "Emissão de Documentos (Compromissos)": the instalments of the current
// company in one of seven orders, with their net values, a subtotal per
// group and a grand total; the graphic form Tqr_docum (modal preview) or the
// text report ".006" (138 columns). Lives for the whole run; the menu shows
// it modally.
class Tvkd_docum : public DocumentsDialog {
    Q_OBJECT
public:
    static const QString kCaption;
    static const QString kExtension;  // "006"
    static constexpr int kWidth = 138;
    static const QString kColumnHeads;
    static const QString kAllUsers;  // "<todos>"

    // One of the seven orders, with what each path makes of it.
    struct Ordering {
        QString keyColumn;      // the group key
        QString textTitle;      // header line 4
        QStringList textSort;
        QString subtitle;       // graphic page header
        QStringList graphicSort;
        // The group footer's caption, from the group's last row.
        std::function<QString(const vkd::report::Row&)> footer;
    };
    static const std::vector<Ordering>& orderings();

    explicit Tvkd_docum(QWidget* parent = nullptr);

    TTextEdit* his1;
    TTextEdit* his2;
    QComboBox* usu;
    QRadioButton* tipo1;  // "Títulos": every run reports titles
    QRadioButton* tipo2;
    QRadioButton* tipo3;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;

    Tqr_docum qr_docum;

    // The frame's activation; the user list the first time only.
    void FormActivate() override;

    const Ordering& ordering() const { return orderings()[size_t(order())]; }
    // The user chosen in usu; empty for "<todos>".
    QString chosenUser() const;
    // The selection of either path: the graphic one leaves substituted
    // instalments out for the companies that ask for it, and sorts by its own
    // columns.
    vkd::reports::DocumentFilter selection(bool graphic) const;

protected:
    void graphicOutput(vkd::reports::Destination destination) override;
    void textOutput(vkd::reports::Destination destination) override;

private:
    // The page header, dated the day the report started.
    QStringList Cabecalho(int page, const QDate& today) const;
    void loadUsers();
};
