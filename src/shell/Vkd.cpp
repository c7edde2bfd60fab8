/*
 * Runs the main window of the program: start-up, log-in, change of company, log-off and the audit
 * calls made in the user's name. FormCreate reads the configuration and opens the shared
 * connection; FormActivate then either logs in from the configured values or waits at the panel.
 * Leaving the company and user fields loads their data into members and program-wide variables,
 * and SeguirClick confirms what was loaded before it opens the menu. logOff undoes this and brings
 * the panel back. The exit steps must have run for the codes on screen before anything is
 * confirmed, which settleLoginSteps ensures.
 */
#include "shell/Vkd.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageService.h"
#include "shell/Audit.h"
#include "shell/Config.h"
#include "shell/ErrorHandler.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/Help.h"
#include "shell/JpegImage.h"
#include "shell/MainMenu.h"
#include "shell/Pictures.h"
#include "shell/ProtectedPassword.h"
#include "shell/ShellMessages.h"
#include "shell/Updater.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QtDebug>
#include <stdexcept>

// Set by the constructor and reset by the destructor, so it is null while no main window exists.
TMenuPrinc* MenuPrinc = nullptr;

namespace {

using vkd::ui::returnFocus;
using vkd::ui::showMessage;
using vkd::ui::showWarning;

// Row of CTBPARA2 that supplies the masks for whichever company is chosen; also the value of
// empresa_cadastros until a company is loaded.
const QString kParameterCompany = QStringLiteral("001");
// One width for the user field, the password field, the padded user code used as query key, and
// the cut of the configured password.
constexpr int kUserWidth = 10;

// Trimming first makes the result the same whether the text comes from typing or from a field
// already padded, so codes can be compared directly.
QString paddedUser(const QString& code) { return Completa_Espacos(code.trimmed(), kUserWidth); }

// The suite keeps the supplier mask in its short form; the forms need the
// edit mask it stands for.
QString supplierMask(const QString& stored) {
    // The comparison ignores outer blanks, but a mask that is neither of the two short forms goes
    // back exactly as stored.
    const QString m = stored.trimmed();
    if (m == QStringLiteral("A-9999")) return QStringLiteral(">c-9999;1; ");
    if (m == QStringLiteral("999999")) return QStringLiteral("999999;1; ");
    return stored;
}

QLabel* namePanel() {
    auto* label = new QLabel;
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(280);
    label->setAutoFillBackground(true);
    return label;
}

// A message box is neither a Form nor a QMainWindow, and a null pointer casts to null, so both
// give false.
bool isProgramWindow(const QWidget* window) {
    return qobject_cast<const vkd::ui::Form*>(window) || qobject_cast<const QMainWindow*>(window);
}

}  // namespace

// All that the company step reads, gathered before any of it is shown or stored: if a query throws
// halfway, applyCompany has not run and no mixture of two companies arises.
struct TMenuPrinc::Company {
    QString name;
    QString plan;
    QString supplierMask;
    QString accountMask;
    QString ledgerMask;
    QStringList companies;   // "code name"
    QStringList warehouses;  // "code name"
    QImage logo;
};

// The order matters: FormResize uses the panel, the pictures and panels_[1], so all of them must
// exist before a resize event can arrive.
TMenuPrinc::TMenuPrinc(QWidget* parent) : QMainWindow(parent), db(vkd::db::mainConnection()) {
    MenuPrinc = this;
    setObjectName(QStringLiteral("MenuPrinc"));
    setWindowTitle(ShellMessages::TituloPrograma);

    auto* background = new QWidget;
    background->setObjectName(QStringLiteral("fundo"));
    background->setStyleSheet(QStringLiteral(
        "#fundo { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fb, stop:1 #d9e2ee); }"));
    setCentralWidget(background);
    Image2 = new QLabel(background);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(vkd::shell::systemPicture(260));
    Image2->adjustSize();
    imagem_sistema = new QLabel(background);
    imagem_sistema->setObjectName(QStringLiteral("imagem_sistema"));
    imagem_sistema->setPixmap(vkd::shell::titlePicture(260, 52));
    imagem_sistema->adjustSize();

    // The two combo boxes stay hidden here and serve as lists, with items such as "001 NAME";
    // SeguirClick reads the companies back from the first one.
    todas_as_empresas = new QComboBox(background);
    todas_as_empresas->setObjectName(QStringLiteral("todas_as_empresas"));
    todas_as_empresas->hide();
    todos_os_almox = new QComboBox(background);
    todos_os_almox->setObjectName(QStringLiteral("todos_os_almox"));
    todos_os_almox->hide();

    buildLoginPanel();
    showPictures(false);
    buildStatusBar();
    MainMenu1 = menuBar();
    menu_ = new vkd::shell::MainMenu(MainMenu1, this);

    Instala_Tratamento_de_Erros();
    resize(1024, 700);
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMenuPrinc::~TMenuPrinc() {
    // Both callbacks are emptied so that neither is called for a window that is gone.
    vkd::ui::setErrorHandler({});
    vkd::ui::setRollbackHook({});
    // A window created later may have taken the pointer over; then it must stay.
    if (MenuPrinc == this) MenuPrinc = nullptr;
}

void TMenuPrinc::buildLoginPanel() {
    login = new QFrame(centralWidget());
    login->setObjectName(QStringLiteral("login"));
    login->setFrameShape(QFrame::StyledPanel);
    login->setStyleSheet(QStringLiteral("#login { background: white; border: 1px solid #8aa2c4; border-radius: 6px; }"));

    cod_emp = new TTextEdit;
    cod_emp->setObjectName(QStringLiteral("cod_emp"));
    cod_emp->setMaxLength(3);
    cod_emp->setFixedWidth(60);
    des_emp = namePanel();
    des_emp->setObjectName(QStringLiteral("des_emp"));
    cod_usu = new vkd::shell::UpperCaseEdit(kUserWidth);
    cod_usu->setObjectName(QStringLiteral("cod_usu"));
    cod_usu->setFixedWidth(110);
    des_usu = namePanel();
    des_usu->setObjectName(QStringLiteral("des_usu"));
    senha2 = new vkd::shell::UpperCaseEdit(kUserWidth);
    senha2->setObjectName(QStringLiteral("senha2"));
    senha2->setEchoMode(QLineEdit::Password);
    senha2->setFixedWidth(110);

    Seguir = new QPushButton(ShellMessages::BotaoSeguir);
    Seguir->setObjectName(QStringLiteral("Seguir"));
    Limpar = new QPushButton(ShellMessages::BotaoLimpar);
    Limpar->setObjectName(QStringLiteral("Limpar"));
    Fim = new QPushButton(ShellMessages::BotaoFim);
    Fim->setObjectName(QStringLiteral("Fim"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(ShellMessages::RotuloEmpresa), 0, 0);
    grid->addWidget(cod_emp, 0, 1);
    grid->addWidget(des_emp, 0, 2);
    grid->addWidget(new QLabel(ShellMessages::RotuloUsuario), 1, 0);
    grid->addWidget(cod_usu, 1, 1);
    grid->addWidget(des_usu, 1, 2);
    grid->addWidget(new QLabel(ShellMessages::RotuloSenha), 2, 0);
    grid->addWidget(senha2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {Seguir, Limpar, Fim}) {
        b->setMinimumWidth(90);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto* header = new QHBoxLayout;
    auto* emblem = new QLabel;
    emblem->setPixmap(vkd::shell::systemPicture(56));
    auto* title = new QLabel;
    title->setPixmap(vkd::shell::titlePicture(220, 40, Qt::AlignLeft));
    auto* version = new QLabel(ShellMessages::Versao);
    version->setStyleSheet(QStringLiteral("color: #5a6b82;"));
    header->addWidget(emblem);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(version, 0, Qt::AlignBottom);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color: #c9d4e3;"));
    auto* layout = new QVBoxLayout(login);
    layout->setContentsMargins(20, 14, 20, 16);
    layout->addLayout(header);
    layout->addWidget(rule);
    layout->addSpacing(4);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    login->adjustSize();
    // Fixed at its natural size, so FormResize only has to move the panel, never to lay it out
    // again.
    login->setFixedSize(login->sizeHint());

    setTabOrder(cod_emp, cod_usu);
    setTabOrder(cod_usu, senha2);
    setTabOrder(senha2, Seguir);
    setTabOrder(Seguir, Limpar);
    setTabOrder(Limpar, Fim);

    // These steps do the loading: company data, user data and the completed password. logInWith
    // calls the same methods directly, so typed and configured log-ins take one path.
    vkd::ui::setOnExit(cod_emp, [this] { cod_empExit(); });
    vkd::ui::setOnExit(cod_usu, [this] { cod_usuExit(); });
    vkd::ui::setOnExit(senha2, [this] { senha2Exit(); });
    for (QWidget* control : std::initializer_list<QWidget*>{cod_emp, cod_usu, senha2, Seguir, Limpar, Fim})
        control->installEventFilter(this);
    // As on the forms, a button pressed by its Alt shortcut first leaves the
    // field the user is in.
    const auto press = [this](QPushButton* button, void (TMenuPrinc::*handler)()) {
        // When leaveForPress returns false the handler is not run at all, so a button cannot act
        // on a field that could not be left.
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            if (vkd::ui::leaveForPress(button)) vkd::ui::guard([this, handler] { (this->*handler)(); });
        });
    };
    press(Seguir, &TMenuPrinc::SeguirClick);
    press(Limpar, &TMenuPrinc::LimparClick);
    press(Fim, &TMenuPrinc::FimClick);
}

void TMenuPrinc::buildStatusBar() {
    barra_de_status = statusBar();
    barra_de_status->setObjectName(QStringLiteral("barra_de_status"));
    barra_de_status->setSizeGripEnabled(false);
    // A width of 0 means not fixed here: panel 1 takes the stretch and FormResize sets its width.
    // The array is read with the index of panels_, so a further panel needs an entry here too.
    const int widths[] = {180, 0, 120, 40};
    for (size_t i = 0; i < panels_.size(); ++i) {
        auto* p = new QLabel;
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        p->setContentsMargins(4, 0, 4, 0);
        if (widths[i] > 0) p->setFixedWidth(widths[i]);
        barra_de_status->addWidget(p, i == 1 ? 1 : 0);
        panels_[i] = p;
    }
    panels_[0]->setText(nome_software);
    panels_[3]->setText(QStringLiteral("26"));
    panels_[3]->setAlignment(Qt::AlignCenter);
}

// --- Start-up --------------------------------------------------------------

bool TMenuPrinc::FormCreate(const StartupFiles& files) {
    // Without a readable configuration no connection is tried, as the second call is skipped when
    // the first returns false.
    return loadConfiguration(files) && openConnection();
}

// Returns false only when the file cannot be read. A password that cannot be revealed is logged
// and leaves settings_ or the automatic log-in empty, and start-up goes on to openConnection,
// which reports the missing settings.
bool TMenuPrinc::loadConfiguration(const StartupFiles& files) {
    panels_[0]->setText(nome_software);
    const vkd::shell::Configuration defaults;
    // Defaults go in first and the old log-in values and settings are dropped, so a second call
    // that finds no file keeps nothing from the first.
    vkd::shell::applyConfiguration(defaults);
    orientacao = "R";
    autoEmpresa_.clear();
    autoUsuario_.clear();
    autoSenha_.clear();
    settings_.reset();
    pasta_sistema = QCoreApplication::applicationDirPath();

    const QString path = files.configuration.isEmpty()
                             ? vkd::shell::configurationPath(QCoreApplication::applicationFilePath())
                             : files.configuration;
    const auto config = vkd::shell::readConfiguration(path);
    if (!config) {
        showMessage(ShellMessages::ConfiguracaoNaoEncontrada);
        return false;
    }
    vkd::shell::applyConfiguration(*config);
    const QString keyFile = files.passwordKey.isEmpty() ? vkd::shell::defaultPasswordKeyFile() : files.passwordKey;
    try {
        settings_ = vkd::shell::connectionSettings(
            *config, vkd::shell::revealPassword(config->senha, keyFile), pasta_sistema);
    } catch (const vkd::shell::PasswordError& e) {
        qWarning().noquote() << "[DataBase] Senha:" << e.what();
    }
    try {
        // The password comes first on purpose of order: if it throws, company and user stay empty
        // as well, and FormActivate needs all three. The cut matches the field, so 12 characters
        // become 10.
        autoSenha_ = vkd::shell::revealPassword(config->loginSenha, keyFile).left(kUserWidth);
        autoEmpresa_ = config->loginEmpresa;
        autoUsuario_ = config->loginUsuario;
    } catch (const vkd::shell::PasswordError& e) {
        qWarning().noquote() << "[Login] senha:" << e.what();
    }
    return true;
}

bool TMenuPrinc::openConnection() {
    try {
        // Reached when loadConfiguration could not build the settings; throwing here gives this
        // case the same log entry and message as a failed connection.
        if (!settings_) throw vkd::db::DbError(QStringLiteral("Protocolo de banco de dados não reconhecido."));
        // An earlier connection is closed before the new settings are applied, so the method can
        // be called again.
        db.disconnect();
        db.configure(*settings_);
        db.connect();
    } catch (const vkd::db::DbError& e) {
        qWarning().noquote() << e.message();
        vkd::ui::ask(vkd::ui::MessageKind::Error, ShellMessages::FalhaConexao, vkd::ui::Buttons::Ok,
                     ShellMessages::TituloPrograma);
        return false;
    }
    if (db.provider() == vkd::db::Provider::Oracle) {
        // The session's language and date format; a failure changes nothing.
        try {
            vkd::db::Transaction tx(db);
            // The language follows the computer: the system locale's name for month 1 is "January"
            // in English, and whatever else it is selects Portuguese.
            const bool english =
                QLocale::system().monthName(1, QLocale::LongFormat).trimmed().toUpper() == QStringLiteral("JANUARY");
            vkd::db::Query q(db);
            q.setSql(english ? QStringLiteral("Alter SESSION set NLS_LANGUAGE = American")
                             : QStringLiteral("Alter SESSION set NLS_LANGUAGE = Portuguese"));
            q.execute();
            // Not reached if the language statement throws; the connection is then still reported
            // as open, with the date format left as it was.
            q.setSql(QStringLiteral("Alter SESSION set NLS_DATE_FORMAT = 'DD/MM/YYYY'"));
            q.execute();
            tx.commit();
        } catch (const vkd::db::DbError& e) {
            qWarning().noquote() << e.message();
        }
    }
    return true;
}

// --- Window events ---------------------------------------------------------

bool TMenuPrinc::event(QEvent* e) {
    // Spontaneous show events come from the window system, for example after minimising, and do
    // not count as a new showing. The flag is reset before the base class handles the event, so an
    // activation that follows finds it false.
    if (e->type() == QEvent::Show && !e->spontaneous()) activatedThisShowing_ = false;
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate) windowActivated();
    return result;
}

void TMenuPrinc::windowActivated() {
    // As the forms: at the first activation of a showing, then each time the
    // user comes back from another window of the program (not from a message).
    if (activatedThisShowing_) {
        // Coming back from a message box stops here, so closing a message does not move the focus
        // to the company field or start a log-in.
        QWidget* from = vkd::ui::detail::previousActiveWindow();
        if (!from || from == this || !isProgramWindow(from)) return;
    }
    activatedThisShowing_ = true;
    vkd::ui::guard([this] { FormActivate(); });
}

void TMenuPrinc::FormActivate() {
    // Once the user is logged in the panel is hidden, and activation has nothing left to do.
    if (!login->isVisible()) return;
    const bool configured =
        !autoEmpresa_.trimmed().isEmpty() && !autoUsuario_.trimmed().isEmpty() && !autoSenha_.trimmed().isEmpty();
    if (configured && autoLoginPending_) {
        // Cleared before the attempt, not after: a refusal shows a message, and an activation
        // during or after it must not start the same log-in again. LimparClick sets the flag anew
        // through logOff.
        autoLoginPending_ = false;
        logInWith(autoEmpresa_, autoUsuario_, autoSenha_);
        return;
    }
    returnFocus(cod_emp);
}

void TMenuPrinc::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    FormResize();
}

// Positions are half of what is left after taking off the widget and 20 pixels. With an area 1024
// wide and a panel 400 wide, (1024 - 400 - 20) / 2 = 302, which is 10 left of the exact middle.
void TMenuPrinc::FormResize() {
    const QWidget* area = centralWidget();
    const int w = area->width();
    const int h = area->height();
    login->move(qRound((w - login->width() - 20) / 2.0), qRound((h - login->height() - 20) / 2.0));
    Image2->move(qRound((w - Image2->width() - 20) / 2.0), qRound((h - Image2->height() - 20) / 2.0) - 40);
    // Placed from the picture above it, so Image2 must be moved first.
    imagem_sistema->move(Image2->x(), Image2->y() + Image2->height() + 10);
    // The other panels take 180 + 120 + 40 = 340; the remaining 60 is slack for frames and
    // spacing. A window 1024 wide gives 624, and one narrower than 400 gives 0 instead of a
    // negative width.
    panels_[1]->setFixedWidth(qMax(0, width() - 400));
}

void TMenuPrinc::closeEvent(QCloseEvent* e) {
    // Forms are closed while the connection is still open, since closing one may need the
    // database. FimClick and menu199Click both arrive here through close().
    vkd::shell::FormRegistry::instance().closeAll();
    db.disconnect();
    e->accept();
}

bool TMenuPrinc::eventFilter(QObject* watched, QEvent* e) {
    // Enter on the log-in panel as on every form: a field moves on like Tab,
    // a button is pressed.
    if (e->type() == QEvent::KeyPress &&
        vkd::ui::takeEnter(static_cast<QKeyEvent*>(e), this, [this] { focusNextChild(); }))
        return true;
    return QMainWindow::eventFilter(watched, e);
}

// --- Log-in ----------------------------------------------------------------

bool TMenuPrinc::logInWith(const QString& empresa, const QString& usuario, const QString& senha) {
    // The two fields hold upper case, whatever is put into them.
    cod_emp->setText(empresa);
    // Text set by code does not pass through the field's own conversion, which reacts to typing
    // and pasting.
    cod_usu->setText(usuario.toUpper());
    senha2->setText(senha.toUpper());
    cod_empExit();
    cod_usuExit();
    senha2Exit();
    SeguirClick();
    return loggedIn_;
}

// Reads without touching the window or the program-wide variables, and returns nothing if either
// the company or the parameter row is missing. One Query object serves the four statements in
// turn, so each result is copied before the next setSql.
std::optional<TMenuPrinc::Company> TMenuPrinc::readCompany(const QString& code) const {
    vkd::db::Query q(db);
    q.add(QStringLiteral("SELECT E.E_NO, E.E_PCO, P.MASK_FOR, P.MASK_VKD_CONT1, P.MASK_CT_CONT1"));
    q.add(QStringLiteral("FROM CTBEMPR2 E, CTBPARA2 P"));
    // The tables are not joined to each other: each condition picks its own row, the company by
    // its code and the masks always from row "001".
    q.add(QStringLiteral("WHERE E.E_CO = :EMP AND P.C_COD = :PAR"));
    q.bind(QStringLiteral("EMP"), code).bind(QStringLiteral("PAR"), kParameterCompany);
    q.open();
    if (q.eof()) return std::nullopt;
    Company c;
    c.name = q.fieldByName(QStringLiteral("E_NO")).asString();
    c.plan = q.fieldByName(QStringLiteral("E_PCO")).asString();
    c.supplierMask = supplierMask(q.fieldByName(QStringLiteral("MASK_FOR")).asString());
    c.accountMask = q.fieldByName(QStringLiteral("MASK_VKD_CONT1")).asString().trimmed();
    c.ledgerMask = q.fieldByName(QStringLiteral("MASK_CT_CONT1")).asString().trimmed();

    q.setSql(QStringLiteral("SELECT E_CO, E_NO FROM CTBEMPR2 ORDER BY E_CO"));
    q.open();
    for (; !q.eof(); q.next()) {
        const QString co = q.fieldByName(QStringLiteral("E_CO")).asString();
        // After log-in the list holds just the user's companies. Before it every company is
        // listed, because the user is not known yet, and SeguirClick filters the list later.
        if (loggedIn_ && !userCompanies_.contains(co.trimmed())) continue;
        c.companies << co + QLatin1Char(' ') + q.fieldByName(QStringLiteral("E_NO")).asString();
    }

    q.setSql(QStringLiteral("SELECT A_CO, A_NO FROM ESTALMOX ORDER BY A_CO"));
    q.open();
    for (; !q.eof(); q.next())
        c.warehouses << q.fieldByName(QStringLiteral("A_CO")).asString() + QLatin1Char(' ') +
                            q.fieldByName(QStringLiteral("A_NO")).asString();

    q.setSql(QStringLiteral("SELECT L_IMA FROM LOGOMAR WHERE L_COD = :EMP"));
    q.bind(QStringLiteral("EMP"), code);
    q.open();
    // A company without a logo row keeps the empty image of the struct, so applyCompany also
    // clears the logo of the company before.
    if (!q.eof()) c.logo = vkd::shell::decodeJpeg(q.fieldByName(QStringLiteral("L_IMA")).asBytes());
    return c;
}

void TMenuPrinc::applyCompany(const QString& code, const Company& c) {
    des_emp->setText(c.name);
    plano_contas = c.plan;
    // The code is kept as typed, outer blanks included; comparisons with the user's companies trim
    // it.
    empresa_atual = code;
    nome_empresa = Completa_Espacos(c.name, 40);
    mascara_fornecedor = c.supplierMask;
    mascara_conta = c.accountMask;
    mascara_conta_contabil = c.ledgerMask;
    empresa_cadastros = code;
    fillCompanyList(c.companies);
    todos_os_almox->clear();
    todos_os_almox->addItems(c.warehouses);
    logomarca = c.logo;
}

void TMenuPrinc::fillCompanyList(const QStringList& items) {
    todas_as_empresas->clear();
    todas_as_empresas->addItems(items);
}

// One step with two meanings: before log-in it loads the company for the panel, afterwards it
// switches the company of the running session.
void TMenuPrinc::cod_empExit() {
    const QString code = cod_emp->text();
    if (loggedIn_) {
        switchCompany(code);
        return;
    }
    // Remembered before the query, so settleLoginSteps does not repeat the step for a code already
    // looked up, found or not.
    companyStepCode_ = code;
    empresa_cadastros = kParameterCompany;
    todas_as_empresas->clear();
    // An empty des_emp is how SeguirClick learns that no company was loaded, so it has to be
    // cleared before every lookup, including one for a blank code.
    des_emp->clear();
    mascara_fornecedor = "";
    mascara_conta_contabil = "";
    if (code.trimmed().isEmpty()) return;
    if (const auto company = readCompany(code)) applyCompany(code, *company);
}

// Nothing changes until the company is both allowed and read; on either refusal the field gets the
// current code back. companyChanged is emitted last, when all the company's values are in place.
void TMenuPrinc::switchCompany(const QString& code) {
    const QString current = empresa_atual;
    if (!userCompanies_.contains(code.trimmed())) {
        cod_emp->setText(current);
        showMessage(ShellMessages::EmpresaNaoAutorizada);
        return;
    }
    const auto company = readCompany(code);
    if (!company) {
        cod_emp->setText(current);
        showWarning(ShellMessages::EmpresaNaoEncontrada);
        return;
    }
    applyCompany(code, *company);
    emit companyChanged();
}

// Empties what cod_usuExit loads. SeguirClick refuses an empty loadedUser_, so after this call no
// log-in can succeed until the user step has run again.
void TMenuPrinc::forgetUser() {
    loadedUser_.clear();
    loadedRights_.clear();
}

void TMenuPrinc::cod_usuExit() {
    // Done first so that each early return below, and an exception from the query, leaves no user
    // loaded.
    forgetUser();
    userStepCode_ = paddedUser(cod_usu->text());
    if (cod_usu->text().trimmed().isEmpty()) {
        des_usu->clear();
        senha2->clear();
        senha_usuario = "";
        return;
    }
    const QString code = paddedUser(cod_usu->text());
    cod_usu->setText(code);
    vkd::db::Query q(db);
    // Every column: older databases name the rights column U_SI3.
    q.add(QStringLiteral("SELECT * FROM USUARIOS WHERE U_COD = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof()) {
        des_usu->clear();
        senha2->clear();
        senha_usuario = "";
        return;
    }
    if (q.fieldByName(QStringLiteral("U_LIB")).asString() != QStringLiteral("S")) {
        // Nothing is loaded, and nothing of a user loaded before stays to be
        // confirmed under this code.
        des_usu->clear();
        senha_usuario = "";
        showWarning(ShellMessages::UsuarioNaoLiberado);
        return;
    }
    // Looking for the newer name among the columns really returned lets one statement serve both
    // table layouts.
    const QString rightsColumn =
        q.fieldNames().contains(QStringLiteral("U_SI03")) ? QStringLiteral("U_SI03") : QStringLiteral("U_SI3");
    des_usu->setText(q.fieldByName(QStringLiteral("U_NOM")).asString());
    senha_usuario = q.fieldByName(QStringLiteral("U_SEN")).asString();
    loadedRights_ = q.fieldByName(rightsColumn).asString();
    // Set only after the user was found and has "S" in U_LIB; from here on SeguirClick works with
    // this code and not with the text of the field.
    loadedUser_ = code;
    direitos_usuario = loadedRights_;
    usuario_atual = code.trimmed();
}

void TMenuPrinc::senha2Exit() { senha2->setText(Zeros_Esquerda(senha2->text(), kUserWidth)); }

// Brings the loaded data in line with the fields when a button or a later edit got ahead of the
// exit steps. If "001" was loaded and the field now holds "002", the company step runs again. The
// password is completed each time.
void TMenuPrinc::settleLoginSteps() {
    if (cod_emp->text() != companyStepCode_) {
        cod_emp->leaveField();  // the zero-fill of leaving the field
        cod_empExit();
    }
    if (paddedUser(cod_usu->text()) != userStepCode_) cod_usuExit();
    senha2Exit();
}

// Checks in a fixed order: company loaded, user loaded, user still released, password, company
// allowed. Nothing of the session is set before the last check passes, and each refusal returns
// with loggedIn_ unchanged.
void TMenuPrinc::SeguirClick() {
    // Whatever the answer, no password stays in memory: after a refusal the
    // next attempt reads the user again.
    struct ForgetPassword {
        TMenuPrinc* window;
        ~ForgetPassword() {
            // Being in a destructor, this also runs on each early return and when a query throws.
            // Emptying userStepCode_ makes the next settleLoginSteps see a difference and call
            // cod_usuExit.
            senha_usuario = "";
            window->userStepCode_.clear();
        }
    } forget{this};
    // The identity confirmed is the one the user step loaded, for the code
    // the field holds, with the password completed as leaving its field does.
    settleLoginSteps();
    if (des_emp->text().isEmpty()) {
        showWarning(ShellMessages::EmpresaNaoEncontrada);
        cod_emp->clear();
        returnFocus(cod_emp);
        return;
    }
    if (des_usu->text().isEmpty() || loadedUser_.isEmpty()) {
        showWarning(ShellMessages::UsuarioNaoEncontrado);
        cod_usu->clear();
        returnFocus(cod_usu);
        return;
    }
    const QString code = loadedUser_;
    // Read again at the moment of confirming, as the release may have been withdrawn since the
    // user step ran.
    vkd::db::Query q(db);
    q.add(QStringLiteral("SELECT U_LIB, U_EMP1, U_EMP2, U_EMP3, U_EMP4, U_EMP5, U_EMP6, U_EMP7, U_EMP8, U_EMP9, U_EMP10"));
    q.add(QStringLiteral("FROM USUARIOS WHERE U_COD = :COD"));
    q.bind(QStringLiteral("COD"), code);
    q.open();
    if (q.eof() || q.fieldByName(QStringLiteral("U_LIB")).asString() != QStringLiteral("S")) {
        showWarning(ShellMessages::SenhaBloqueada);
        return;
    }
    if (senha2->text() != senha_usuario.str()) {
        showWarning(ShellMessages::SenhaNaoConfere);
        senha2->clear();
        returnFocus(senha2);
        return;
    }
    QStringList companies;
    for (int slot = 1; slot <= 10; ++slot) {
        // Slots U_EMP1 to U_EMP10 may have gaps; blank ones are left out, so an empty company code
        // can never match one.
        const QString c = q.fieldByName(QStringLiteral("U_EMP%1").arg(slot)).asString().trimmed();
        if (!c.isEmpty()) companies << c;
    }
    if (!companies.contains(empresa_atual.trimmed())) {
        showMessage(ShellMessages::EmpresaNaoAutorizada);
        // Passing false leaves autoLoginPending_ as it is; re-arming it here could repeat the
        // refused log-in at the next activation.
        logOff(false);
        return;
    }

    // Rights, user, status panel, company slots and audit trail: all of the
    // one user loaded.
    loggedUser_ = code;
    usuario_atual = code.trimmed();
    direitos_usuario = loadedRights_;
    panels_[2]->setText(code);
    // Hiding the panel must run no step: the focus leaves its fields first.
    returnFocus(Seguir);
    login->hide();
    showPictures(true);
    loggedIn_ = true;
    userCompanies_ = companies;
    menu_->applyRights(true, loadedRights_);
    almox_atual = "001";
    // The list was filled before log-in with every company. The first three characters of an item
    // are its code: "002 NAME" stays when the user has "002" in a slot.
    QStringList allowed;
    for (int i = 0; i < todas_as_empresas->count(); ++i) {
        const QString item = todas_as_empresas->itemText(i);
        if (companies.contains(item.left(3).trimmed())) allowed << item;
    }
    fillCompanyList(allowed);
    senha2->clear();
}

void TMenuPrinc::LimparClick() { logOff(true); }

// Returns to the state before log-in. Members, fields and step codes are emptied together: an
// emptied step code matches an emptied company field, and des_emp, empty as well, makes
// SeguirClick refuse.
void TMenuPrinc::logOff(bool rearmAutoLogin) {
    // Nothing of the previous user stays open or usable: every form is
    // closed, and the whole-run ones are freed, to start afresh for the next.
    vkd::shell::FormRegistry::instance().closeAll();
    vkd::shell::FormRegistry::instance().destroyAll();
    panels_[1]->clear();
    panels_[2]->clear();
    loggedIn_ = false;
    loggedUser_.clear();
    forgetUser();
    companyStepCode_.clear();
    userStepCode_.clear();
    userCompanies_.clear();
    menu_->applyRights(false, QString());
    clearLoginFields();
    empresa_atual = "   ";
    nome_empresa = "";
    senha_usuario = "";
    login->show();
    showPictures(false);
    // Only LimparClick asks for this; the configured log-in then runs at the next FormActivate
    // that finds the panel visible.
    if (rearmAutoLogin) autoLoginPending_ = true;
    returnFocus(cod_emp);
}

void TMenuPrinc::clearLoginFields() {
    for (QLineEdit* field : {static_cast<QLineEdit*>(cod_emp), static_cast<QLineEdit*>(cod_usu),
                             static_cast<QLineEdit*>(senha2)}) {
        field->clear();
        field->setEnabled(true);
    }
    for (QLabel* panel : {des_emp, des_usu}) {
        panel->clear();
        panel->setEnabled(true);
    }
    for (QPushButton* b : {Seguir, Limpar, Fim}) {
        b->setEnabled(true);
        b->show();
    }
}

void TMenuPrinc::showPictures(bool show) {
    // The log-in panel carries its own; they would only peek out behind it.
    Image2->setVisible(show);
    imagem_sistema->setVisible(show);
}

void TMenuPrinc::FimClick() { close(); }

// --- Menu handlers of the main window ---------------------------------------

void TMenuPrinc::menu199Click() { close(); }

// Help is looked for in pasta_sistema, which loadConfiguration sets to the program's folder, so
// FormCreate has to come first.
void TMenuPrinc::Contedo1Click() { vkd::shell::showHelpContents(QStringLiteral("VKD.HLP"), pasta_sistema); }

void TMenuPrinc::ComoUsaroHelp1Click() { vkd::shell::showHelpContents(QStringLiteral("WINHELP.HLP"), pasta_sistema); }

void TMenuPrinc::AtualizaodeVerso1Click() {
    vkd::shell::startUpdater(pasta_sistema, QCoreApplication::applicationFilePath());
}

// --- Audit trail -------------------------------------------------------------

namespace {

// No audit row names a user who is not logged in.
const QString& auditUser(const QString& loggedUser) {
    // Throws instead of writing a row without a name. Callers pass loggedUser_, which only a
    // confirmed log-in fills, and not usuario_atual, which the user step already sets before the
    // password is checked.
    if (loggedUser.isEmpty()) throw std::logic_error("audit row written with nobody logged in");
    return loggedUser;
}

}  // namespace

// auditUser runs while the arguments are prepared, so with nobody logged in the exception comes
// before the free function is entered. The leading "::" is needed because this member hides that
// function's name.
void TMenuPrinc::Gravar_Auditoria(const QString& tabela, const QString& operacao, const vkd::db::Query& comando) {
    ::Gravar_Auditoria(db, auditUser(loggedUser_), tabela, operacao, comando);
}

void TMenuPrinc::Gravar_Auditoria(const QString& tabela, const QString& operacao, const QString& texto) {
    ::Gravar_Auditoria(db, auditUser(loggedUser_), tabela, operacao, texto);
}
