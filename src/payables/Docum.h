#pragma once

#include "ledger/DocumentRow.h"
#include "platform/core/Money.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TCurrencyEdit;
class TDataEdit;
class TIntEdit;
class TTextEdit;

namespace vkd::grid {
class StringGrid;
}
namespace vkd::shell {
class UpperCaseEdit;
}
namespace vkd::ui {
class MaskedEdit;
}

// "Cadastro de Documentos (Compromissos)": the payable documents of the
// company, one VKDDOCUM row per instalment, with the instalment panel, the
// other values (additions and discounts) and the advances the document
// deducts. Lives for the whole run; shown modeless from the menu, modally by
// the payment cheque (origem_documento "A": the new document is handed to
// it) and by the bordereau ("B": the instalment it wrote into forn, ndocum and
// par is loaded, and each successful write closes the form).
//
// The handlers of the form are spread over files by job: Docum.cpp (fields,
// exits, loading, buttons), DocumGravacao.cpp (Incluir, Alterar, Excluir),
// DocumParcelas.cpp (the instalment panel), DocumValores.cpp (other values and
// advances).
class TT_docum : public vkd::ui::Form {
    Q_OBJECT
public:
    explicit TT_docum(QWidget* parent = nullptr);
    ~TT_docum() override;

    // --- Components ---------------------------------------------------------
    QComboBox* todas_as_empresas;
    // " Identificação"
    vkd::ui::MaskedEdit* forn;
    QToolButton* b_fornec;
    QLabel* des_for;
    vkd::shell::UpperCaseEdit* ndocum;
    QToolButton* BitBtn5;  // document look-up
    TIntEdit* par;
    TTextEdit* histo;
    QToolButton* BitBtn3;  // type look-up
    QLabel* des_his;
    QLabel* des_his2;  // "Antecipação" for advance types
    QLabel* usu;
    QPushButton* substitui;  // "Substituições"
    vkd::ui::MaskedEdit* barra1;
    vkd::ui::MaskedEdit* barra2;
    vkd::ui::MaskedEdit* barra3;
    vkd::ui::MaskedEdit* barra4;
    vkd::ui::MaskedEdit* barra5;
    // " Datas "
    TDataEdit* ddig;
    TDataEdit* demi;
    TDataEdit* dven;
    TDataEdit* dpag;
    QToolButton* b_venc;
    // " Referência "
    QLineEdit* desc;
    TTextEdit* conta;
    QToolButton* BitBtn1;  // account look-up
    QLabel* des_con;
    TTextEdit* banco;
    QToolButton* BitBtn2;  // bank look-up
    QLabel* des_banco;
    TTextEdit* cheque;
    QLabel* variacao;  // "Cheque:" or "Borderô:"
    QToolButton* b_cheque;
    QLineEdit* nsub;
    // Pages
    QTabWidget* paginas;
    TCurrencyEdit* val;
    TCurrencyEdit* des;   // "Descontos:"
    TCurrencyEdit* jur;   // "Acréscimos:"
    TCurrencyEdit* mul;   // "Antecipações:"
    QLabel* doc_ant;
    TCurrencyEdit* vtot;  // "Valor Líquido:"
    QComboBox* indice;
    TDataEdit* tol;  // never shown: D_MUL3
    QPushButton* BitBtn4;  // invoice picker
    TTextEdit* valores_cod;
    QLabel* valores_des;
    TCurrencyEdit* valores_vlr;
    QToolButton* SpeedButton1;  // "Consulta Valores"
    vkd::grid::StringGrid* valores;
    QGroupBox* grupo;
    vkd::grid::StringGrid* Lanca;
    QListWidget* antecipacoes;
    // Buttons
    QPushButton* parcelar;
    QPushButton* Incluir;
    QPushButton* Excluir;
    QPushButton* Alterar;
    QPushButton* Limpar;
    QPushButton* Sair;
    // Why the loaded document's buttons stay off, when the user may not
    // change it.
    QLabel* linha_de_status;
    // The instalment panel "PARCELAMENTO DE DOCUMENTOS"
    QGroupBox* parcelas;
    TDataEdit* par_emi;
    TCurrencyEdit* par_val;
    TIntEdit* par_num;
    TIntEdit* par_dias;
    QRadioButton* par_1;  // "Prazo:"
    QRadioButton* par_2;  // "Dia Fixo"
    QRadioButton* exc1;
    QRadioButton* exc2;
    QRadioButton* exc3;
    QRadioButton* exc4;
    vkd::grid::StringGrid* Lanca2;
    QPushButton* par_limpar;
    QPushButton* par_incluir;
    // The accounts the user may type documents on; empty: every account.
    QStringList usuario_contas;

    // Columns of the grids.
    enum LancaColumn { L_DOCUMENTO, L_P, L_EMISSAO, L_VENCIMENTO, L_VALOR, L_CONTA };
    enum Lanca2Column { P_PARCELA, P_VENCIMENTO, P_VALOR, P_DESCONTO, P_ACRESCIMO, P_LIQUIDO };
    enum ValoresColumn { V_COD, V_DESCRICAO, V_VALOR, V_TIPO };

    // --- Handlers (Docum.cpp) ----------------------------------------------
    void FormActivate() override;
    // Exits that look-ups and other forms run too; `sender` is who ran it.
    void fornExit(QObject* sender = nullptr);
    void ndocumExit(QObject* sender = nullptr);
    void histoExit(QObject* sender = nullptr);
    void contaExit(QObject* sender = nullptr);
    void bancoExit(QObject* sender = nullptr);
    void valExit();
    void ddigExit();
    void dpagExit();
    void dvenExit();
    void todas_as_empresasClick();
    void Habilita_Botoes(bool incluir, bool excluir, bool alterar);
    void LimparClick();
    void SairClick();
    void b_fornecClick();
    void BitBtn5Click();
    void BitBtn4Click();  // the type look-up (button BitBtn3)
    void BitBtn1Click();
    void BitBtn2Click();
    void b_chequeClick();
    void BitBtn3Click();  // the invoice picker (button BitBtn4)
    void substituiClick();
    void b_vencClick();
    // The typeable line: a full field moves on; leaving the fifth checks it.
    void barra1Change(vkd::ui::MaskedEdit* field);
    void barra5Exit();
    // --- Writes (DocumGravacao.cpp) -----------------------------------------
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    // --- Instalments (DocumParcelas.cpp) ------------------------------------
    void parcelarClick();
    // The instalments generated again; `left` is the number refused when a
    // due date would lie past the calendar's end.
    void par_numExit(TIntEdit* left);
    void Lanca2DblClick(int col, int row);
    void par_limparClick();
    void par_incluirClick();
    // --- Other values and advances (DocumValores.cpp) -----------------------
    void valores_codExit(QObject* sender = nullptr);
    void valores_vlrExit();
    void valoresDblClick(int col, int row);
    void SpeedButton1Click();
    void antecipacoesClickCheck();

    // The instalment loaded by the last loader run; nothing when the key
    // typed is new (or nothing was looked up).
    const std::optional<vkd::ledger::DocumentRow>& loaded() const { return loaded_; }
    // The advance numbers ticked, in list order; the last is the one the
    // document names in D_ANTECIPACAO.
    QStringList tickedAdvances() const;
    // The instalments the link grid names under " Documentos ", as the
    // substitution picker listed them: the save marks each only while it
    // still holds what was listed.
    void setSubstitutes(std::vector<vkd::ledger::DocumentRow> listed) { substitutes_ = std::move(listed); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildIdentification();
    QWidget* buildDates();
    QWidget* buildReference();
    QWidget* buildPages();
    void buildInstalmentPanel();
    void connectHandlers();
    void registerLookupAnswers();
    void readParameters();
    void fillCompanyList();
    void fillIndexList();
    void loadUserAccounts();
    void setBarFieldsEnabled(bool enabled);
    void setChequeEnabled(bool enabled);
    void companySwitched();

    // Loading.
    void Carrega_Vinculados();
    void Carrega_Outros_Valores();
    // `tell`: say that the supplier has advances (not when reloading).
    void Carrega_Antecipacoes(bool tell = true);
    void showLoaded(const vkd::ledger::DocumentRow& row);

    // Validation and saving (DocumGravacao.cpp).
    bool Valida_Documento();
    bool Verifica_Retroativo(const QDate& date);
    // Inside the write's transaction: the date checks as the rows are now.
    void checkDateAgain(const QDate& date) const;
    // First inside a write's transaction: the supplier, type, account and
    // bank the document names, each refused as its field refuses it when
    // another user deleted it meanwhile.
    void holdRegistries(const vkd::ledger::DocumentRow& row) const;
    bool mayUseAccount(const QString& account) const;
    bool reservedType(const QString& type) const;
    // Whether the instalment grid's filled rows can be written as instalments
    // of a document of that value (false, with the message shown, when not).
    bool instalmentsReady(vkd::Money documentValue);
    bool hasInstalments() const;
    // Why the loaded instalment cannot be split again; empty when it can.
    QString whyNotReinstalment() const;
    // Whether the fields change what the loaded instalment's payment rests
    // on: its bank, account, value (with its other values) or advances.
    bool changesPaidInstalment(const vkd::ledger::DocumentRow& loaded) const;
    QString barLine() const;
    vkd::ledger::DocumentRow newRow() const;
    void insertInstalments(bool withPayment);
    // Inside the write, the document's instalments locked and `changed` (the
    // instalment as loaded) written or removed: the advances of the document
    // none of its instalments deducts any more, the ticked ones kept when
    // `keepTicked`.
    QStringList advancesDropped(const vkd::ledger::DocumentRow& changed, bool keepTicked) const;
    // The document's advances: `freed` released, the ticked ones taken (when
    // `takeTicked`) only while still as listed, in key order.
    void writeAdvanceLinks(const vkd::ledger::DocumentKey& key, const QStringList& freed, bool takeTicked);
    void markSubstitutedDocuments(const QString& company, const QString& supplier, const QString& document);
    void linkStockInvoices(const QString& supplier, const QString& document);
    // Why the loaded instalment may not be deleted, empty when it may.
    QString deleteRefusal(const vkd::ledger::DocumentRow& loaded) const;
    void releaseLinks(const vkd::ledger::DocumentRow& removed, bool last);
    void releaseStockInvoices(const vkd::ledger::DocumentKey& key);
    void Grava_Outros_Valores(const QString& operacao, const vkd::ledger::DocumentKey& key);
    void Atualiza_Nota_Estoque(const QString& supplier, const QString& document);
    void audit(const QString& operacao, const QString& statement);
    void afterWrite();
    // After a write refused because a row changed meanwhile: the loaded
    // instalment and the supplier's advances as they are now, nothing
    // ticked, no split grid; a new document drops its substitution links.
    void reloadChanged();
    // The rows of the ticked items of the advances list, as listed.
    std::vector<vkd::ledger::DocumentRow> tickedAdvanceRows() const;
    bool leaveFieldFor(QPushButton* button);
    void handToCheque(const vkd::ledger::DocumentKey& key);

    // Instalments and other values.
    void updateNet(int row);
    void recomputeOtherValues();

    // What the form keeps between handlers.
    QString nfAltera_;       // C_NF_ALTERA
    QString tipoDocEstoque_;  // C_TIP_DOC
    QString chosenAdvance_;   // the advance number last taken by a tick
    QString lookedUpSupplier_;  // the supplier of the loader's last look-up
    std::optional<vkd::ledger::DocumentRow> loaded_;
    std::vector<vkd::ledger::DocumentRow> advancesListed_;  // one per item of `antecipacoes`
    std::vector<vkd::ledger::DocumentRow> substitutes_;     // what the link grid names, as listed
    QChar lastValueKind_;  // 'A' or 'D': the kind of the other value last read
    bool newShowing_ = true;
    bool companyListFilled_ = false;
};
