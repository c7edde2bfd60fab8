#pragma once

// The main window and the program's service object: the log-in panel, the
// main menu, the company switch other forms call, the company and warehouse
// lists, the company logo and the audit trail.

#include "platform/db/Connection.h"
#include "shell/CharEdit.h"
#include "shell/UpperCaseEdit.h"

#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace vkd::db {
class Query;
}

namespace vkd::shell {
class MainMenu;
}

class TMenuPrinc : public QMainWindow {
    Q_OBJECT
public:
    // Where start-up reads from; empty takes the program's own: its path with
    // ".INI" (or ".ini"), and the user's password key file.
    struct StartupFiles {
        QString configuration;
        QString passwordKey;
    };

    // Builds the window logged out, on the program's connection (open or not).
    explicit TMenuPrinc(QWidget* parent = nullptr);
    ~TMenuPrinc() override;

    // Start-up: defaults, the configuration file, the error handler, the
    // connection and the session settings. False when the program must end;
    // the one message saying why has been shown.
    bool FormCreate(const StartupFiles& files = {});
    // The configuration part of it alone: defaults, settings, automatic
    // log-in values. False (message shown) when the file is missing.
    bool loadConfiguration(const StartupFiles& files = {});
    // The connection part: false (message shown) when it cannot be opened.
    bool openConnection();

    // --- Components -------------------------------------------------------
    vkd::db::Connection& db;
    QFrame* login;
    TTextEdit* cod_emp;
    QLabel* des_emp;
    vkd::shell::UpperCaseEdit* cod_usu;
    QLabel* des_usu;
    vkd::shell::UpperCaseEdit* senha2;
    QPushButton* Seguir;
    QPushButton* Limpar;
    QPushButton* Fim;
    QComboBox* todas_as_empresas;  // hidden: "code name" per company
    QComboBox* todos_os_almox;     // hidden: "code name" per warehouse
    QImage logomarca;              // the current company's logo; null when it has none
    QLabel* Image2;
    QLabel* imagem_sistema;
    QStatusBar* barra_de_status;
    QMenuBar* MainMenu1;

    // Status panels 0 to 3.
    QLabel* panel(int index) const { return panels_.at(static_cast<size_t>(index)); }
    vkd::shell::MainMenu& menu() const { return *menu_; }

    bool loggedIn() const { return loggedIn_; }
    // The logged user's code, padded to 10 as the audit trail writes it;
    // empty when logged out.
    const QString& loggedUser() const { return loggedUser_; }
    // The companies the logged user may enter (trimmed), empty when logged out.
    const QStringList& userCompanies() const { return userCompanies_; }

    // The automatic log-in's sequence: the three values put into the fields
    // as they stand, then the company, user and password steps and the
    // confirmation. Returns whether a user is logged in afterwards.
    bool logInWith(const QString& empresa, const QString& usuario, const QString& senha);

    // The audit trail, inside the caller's open transaction: the statement
    // with its values written in, as Query::renderForAudit gives it, under
    // the logged user (std::logic_error when nobody is logged in).
    void Gravar_Auditoria(const QString& tabela, const QString& operacao, const vkd::db::Query& comando);
    void Gravar_Auditoria(const QString& tabela, const QString& operacao, const QString& texto);

signals:
    // The company step changed the company while a user is logged in (the
    // company switch): every open form reloads what depends on it.
    void companyChanged();

public slots:
    void FormActivate();
    void FormResize();
    void cod_empExit();
    void cod_usuExit();
    void senha2Exit();
    void SeguirClick();
    void LimparClick();
    void FimClick();
    // Menu handlers of the main window itself.
    void menu199Click();
    void Contedo1Click();
    void ComoUsaroHelp1Click();
    void AtualizaodeVerso1Click();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Company;
    void buildLoginPanel();
    void buildStatusBar();
    void windowActivated();
    // The company switch of a logged-in user: refused outside the user's
    // companies, and for a company that is not found, changing nothing.
    void switchCompany(const QString& code);
    // Everything the company step loads, read before anything is changed,
    // so a failed read leaves the state as it was; nullopt when not found.
    std::optional<Company> readCompany(const QString& code) const;
    void applyCompany(const QString& code, const Company& company);
    void fillCompanyList(const QStringList& items);
    // The log-off routine; `rearmAutoLogin` is false when a refused log-in
    // logs off, so a refused automatic log-in is not tried again.
    void logOff(bool rearmAutoLogin);
    void clearLoginFields();
    // Before the confirmation: a step whose field changed since it ran (a
    // shortcut presses "Seguir" without leaving the field) runs now, and the
    // password is completed.
    void settleLoginSteps();
    void forgetUser();
    void showPictures(bool show);

    std::array<QLabel*, 4> panels_{};
    vkd::shell::MainMenu* menu_ = nullptr;
    bool loggedIn_ = false;
    QStringList userCompanies_;
    // The codes the company and user steps last ran for, and the user the
    // user step loaded (padded; empty when it loaded none) with that user's
    // rights: the one identity the confirmation admits.
    QString companyStepCode_;
    QString userStepCode_;
    QString loadedUser_;
    QString loadedRights_;
    QString loggedUser_;
    bool activatedThisShowing_ = false;
    // Automatic log-in from the configuration: tried once at start-up and
    // once after each log-off.
    QString autoEmpresa_, autoUsuario_, autoSenha_;
    bool autoLoginPending_ = true;
    std::optional<vkd::db::ConnectionSettings> settings_;
};

// The one main window (the original's global instance).
extern TMenuPrinc* MenuPrinc;
