/*
 * Builds the upgrade script as lines of text and hands them out through scriptLines. The parts
 * follow in a fixed order: table creations, column changes generated from kChanges by changesText
 * and statementsOf, then index creations. That order is needed because some changes and indexes
 * concern tables the script itself creates, such as MAPAS_TEMP and PROFATUR. The script is written
 * with NUMBER types, MODIFY and RENAME COLUMN whatever the server; statementFor translates it
 * later, one statement at a time. The lines are built once and shared afterwards.
 */
#include "shell/UpgradeScript.h"

#include <QString>

namespace vkd::shell::upgrade {

namespace {

// The tables of this version that older databases lack. The script creates
// what the program writes: where a table is also declared under schema/, the
// two agree column by column (tests/shell/UpgradeScriptSchemaTest.cpp).
const char* const kTables = R"SQL(// Criação de tabelas

CREATE TABLE ESCAUXIL (
  A_TUR NUMERIC(3,0),
  A_ESC CHAR(2)
);

CREATE TABLE ESTFORNE_ASSOC (
  FA_EMP CHAR(3) NOT NULL,
  FA_FOR CHAR(6) NOT NULL,
  FA_CCO CHAR(5),
  FA_CDE CHAR(5),
  PRIMARY KEY (FA_EMP, FA_FOR)
);

CREATE TABLE BILVODRIK (
  J_EMP CHAR(3) NOT NULL,
  J_DAT DATE NOT NULL,
  J_VLR NUMBER(15,2),
  PRIMARY KEY (J_EMP, J_DAT)
);

CREATE TABLE BILVODRIK_TEMP (
  JT_EMP CHAR(3) NOT NULL,
  JT_DAT DATE NOT NULL,
  JT_SEQ NUMBER(5,0) NOT NULL,
  JT_TIP CHAR(5),
  JT_SER CHAR(5),
  JT_INI NUMBER(8,0),
  JT_FIN NUMBER(8,0),
  JT_QTD NUMBER(8,0),
  JT_VLR NUMBER(15,2),
  PRIMARY KEY (JT_EMP, JT_DAT, JT_SEQ)
);

CREATE TABLE VKDEXTRATO_TEMP (
  ET_EMP CHAR(3) NOT NULL,
  ET_BAN CHAR(3) NOT NULL,
  ET_DAT DATE NOT NULL,
  ET_INI NUMBER(15,2),
  ET_CRE NUMBER(15,2),
  ET_DEB NUMBER(15,2),
  ET_FIN NUMBER(15,2),
  PRIMARY KEY (ET_EMP, ET_BAN, ET_DAT)
);

CREATE TABLE PROFATUR (
  F_EMP CHAR(3) NOT NULL,
  F_NUM NUMBER(8,0) NOT NULL,
  F_PAR NUMBER(2,0) NOT NULL,
  F_NF NUMBER(8,0) NOT NULL,
  F_CLI CHAR(6) NOT NULL,
  F_END NUMBER(2,0) NOT NULL,
  F_DAT DATE,
  F_FOR CHAR(2) NOT NULL,
  F_CON CHAR(2) NOT NULL,
  F_VLR NUMBER(15,2),
  F_VEN DATE,
  F_SIT CHAR(1),
  F_PAG DATE,
  F_OCO CHAR(2),
  F_COM CHAR(2),
  F_CRE CHAR(1),
  F_JUR NUMBER(15, 2),
  F_DSC NUMBER(15, 2),
  F_BANCO CHAR(3),
  F_CONTA CHAR(4),
  F_BANCO_EMISSOR VARCHAR(25),
  F_PEDIDO NUMBER(8,0) NOT NULL,
  F_OBRA NUMBER(8,0) NOT NULL,
  F_TARIFA NUMBER(15,2),
  F_FRETE NUMBER(15,2),
  F_OBS VARCHAR(255),
  F_ISS_RETIDO NUMBER(8,0),
  F_BENEFICIO NUMBER(8,0),
  PRIMARY KEY (F_EMP, F_NUM, F_PAR)
);

CREATE TABLE MAPAS_TEMP (
  TT_EMP CHAR(3),
  TT_DAT DATE,
  TT_SEQ INTEGER,
  TT_TIP CHAR(1),
  TT_SER CHAR(2),
  TT_INI INTEGER,
  TT_FIM INTEGER,
  TT_VLR NUMBER(12,2),
  PRIMARY KEY (TT_EMP, TT_DAT, TT_SEQ)
);

CREATE TABLE VKDBANCO_ASSOC (
  BA_BAN CHAR(3) NOT NULL,
  BA_PCO CHAR(3) NOT NULL,
  BA_CON CHAR(5) NOT NULL,
  PRIMARY KEY (BA_BAN, BA_PCO)
);

CREATE TABLE VKDCONTA_ASSOC (
  CA_CON CHAR(5) NOT NULL,
  CA_PCO CHAR(3) NOT NULL,
  CA_CON1 CHAR(5) NOT NULL,
  CA_CON2 CHAR(5) NOT NULL,
  PRIMARY KEY (CA_CON, CA_PCO)
);

CREATE TABLE VKDOUTRASREC (
  OR_EMP CHAR(3) NOT NULL,
  OR_DAT DATE NOT NULL,
  OR_TUR NUMBER(2,0) NOT NULL,
  OR_VLR NUMBER(12,2) NOT NULL,
  PRIMARY KEY (OR_EMP, OR_DAT, OR_TUR)
);

CREATE TABLE VKDVALORES (
  V_COD CHAR(4) NOT NULL,
  V_DES VARCHAR(30),
  V_TIP NUMBER(2,0),
  V_PCO CHAR(3),
  V_CON CHAR(5),
  V_FOR NUMBER(2,0),
  PRIMARY KEY (V_COD)
);

CREATE TABLE VKDVALORES_DETALHES (
  O_EMP CHAR(3) NOT NULL,
  O_FOR CHAR(6) NOT NULL,
  O_DOC VARCHAR(20) NOT NULL,
  O_PAR NUMBER(2,0) NOT NULL,
  O_COD CHAR(4),
  O_VLR NUMBER(12,2),
  O_STA CHAR(1),
  PRIMARY KEY (O_EMP, O_FOR, O_DOC, O_PAR, O_COD)
);

CREATE TABLE VKDAGRUPACONTAS (
  AC_COD CHAR(5) NOT NULL,
  AC_DES VARCHAR(40),
  PRIMARY KEY (AC_COD)
);

CREATE TABLE EST_NF_VENCIMENTOS (
  V_EMP CHAR(3) NOT NULL,
  V_FOR CHAR(6) NOT NULL,
  V_DOC CHAR(10) NOT NULL,
  V_SEQ NUMBER(2,0) NOT NULL,
  V_VEN DATE,
  V_TIP NUMBER(2,0),
  V_DIAS NUMBER(3,0),
  PRIMARY KEY (V_EMP, V_FOR, V_DOC, V_SEQ)
);

CREATE TABLE CTBREINF_NF_COMPL (
  NFC_EMP CHAR(3) NOT NULL,
  NFC_ALM CHAR(3) NOT NULL,
  NFC_FOR CHAR(6) NOT NULL,
  NFC_DOC CHAR(10) NOT NULL,
  NFC_EMI DATE,
  NFC_SER CHAR(3),
  NFC_TIP CHAR(9),
  NFC_IND CHAR(1),
  NFC_VLR1 NUMBER(15,2),
  NFC_VLR2 NUMBER(15,2),
  NFC_VLR3 NUMBER(15,2),
  NFC_VLR4 NUMBER(15,2),
  NFC_VLR5 NUMBER(15,2),
  NFC_VLR6 NUMBER(15,2),
  NFC_VLR7 NUMBER(15,2),
  NFC_VLR8 NUMBER(15,2),
  NFC_VLR9 NUMBER(15,2),
  PRIMARY KEY (NFC_EMP, NFC_ALM, NFC_FOR, NFC_DOC)
);

CREATE TABLE VKDFLUXO_TEMP (
  F_EMP CHAR(3) NOT NULL,
  F_DAT DATE NOT NULL,
  F_DOC CHAR(20),
  F_VL1 NUMBER(12,2),
  F_VL2 NUMBER(12,2),
  F_VL3 NUMBER(12,2),
  F_VL4 NUMBER(12,2),
  F_VL5 NUMBER(12,2),
  F_VL6 NUMBER(12,2),
  F_DES VARCHAR(100),
  F_SEQ CHAR(1)
);

CREATE TABLE VKDUSU_CONTAS (
  UC_USU VARCHAR(10) NOT NULL,
  UC_CON VARCHAR(5) NOT NULL,
  PRIMARY KEY (UC_USU, UC_CON)
);

CREATE TABLE VKDFLUXOCAIXA_TEMP (
  F_EMP CHAR(3) NOT NULL,
  F_USU CHAR(10) NOT NULL,
  F_MES CHAR(2) NOT NULL,
  F_ANO CHAR(4) NOT NULL,
  F_SEQ NUMBER(3,0) NOT NULL,
  F_CP0_D VARCHAR(40),
  F_CP0_V NUMBER(12,2),
  F_CP1_D VARCHAR(40),
  F_CP1_V NUMBER(12,2),
  F_CP2_D VARCHAR(40),
  F_CP2_V NUMBER(12,2),
  F_CP3_D VARCHAR(40),
  F_CP3_V NUMBER(12,2),
  F_CP4_D VARCHAR(40),
  F_CP4_V NUMBER(12,2),
  F_CP5_D VARCHAR(40),
  F_CP5_V NUMBER(12,2),
  F_CP6_D VARCHAR(40),
  F_CP6_V NUMBER(12,2),
  F_CP7_D VARCHAR(40),
  F_CP7_V NUMBER(12,2),
  PRIMARY KEY (F_EMP, F_USU, F_MES, F_ANO, F_SEQ)
);

CREATE TABLE VKDCONTA_PREVISTO (
  CP_EMP CHAR(3) NOT NULL,
  CP_COD CHAR(5) NOT NULL,
  CP_MES CHAR(2) NOT NULL,
  CP_V01 NUMBER(15,2),
  CP_V02 NUMBER(15,2),
  CP_V03 NUMBER(15,2),
  CP_V04 NUMBER(15,2),
  CP_V05 NUMBER(15,2),
  CP_V06 NUMBER(15,2),
  CP_V07 NUMBER(15,2),
  CP_V08 NUMBER(15,2),
  CP_V09 NUMBER(15,2),
  CP_V10 NUMBER(15,2),
  CP_V11 NUMBER(15,2),
  CP_V12 NUMBER(15,2),
  CP_V13 NUMBER(15,2),
  CP_V14 NUMBER(15,2),
  CP_V15 NUMBER(15,2),
  CP_V16 NUMBER(15,2),
  CP_V17 NUMBER(15,2),
  CP_V18 NUMBER(15,2),
  CP_V19 NUMBER(15,2),
  CP_V20 NUMBER(15,2),
  CP_V21 NUMBER(15,2),
  CP_V22 NUMBER(15,2),
  CP_V23 NUMBER(15,2),
  CP_V24 NUMBER(15,2),
  CP_V25 NUMBER(15,2),
  CP_V26 NUMBER(15,2),
  CP_V27 NUMBER(15,2),
  CP_V28 NUMBER(15,2),
  CP_V29 NUMBER(15,2),
  CP_V30 NUMBER(15,2),
  CP_V31 NUMBER(15,2),
  PRIMARY KEY (CP_EMP, CP_COD, CP_MES)
);

CREATE TABLE VERSAO (
  V_EMP CHAR(3) NOT NULL,
  V_DES CHAR(40),
  V_V001 NUMBER(4,0),
  V_V002 NUMBER(4,0),
  V_V003 NUMBER(4,0),
  V_V004 NUMBER(4,0),
  V_V005 NUMBER(4,0),
  V_V006 NUMBER(4,0),
  V_V007 NUMBER(4,0),
  V_V008 NUMBER(4,0),
  V_V009 NUMBER(4,0),
  V_V010 NUMBER(4,0),
  V_V011 NUMBER(4,0),
  V_V012 NUMBER(4,0),
  V_V013 NUMBER(4,0),
  V_V014 NUMBER(4,0),
  V_V015 NUMBER(4,0),
  V_V016 NUMBER(4,0),
  PRIMARY KEY (V_EMP)
);

INSERT INTO VERSAO VALUES ('001', 'TRALVIN SOFTWARE LTDA',
  0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

CREATE TABLE VKDEXTRATO_TEMP2 (
  ET_EMP CHAR(3) NOT NULL,
  ET_BAN CHAR(3) NOT NULL,
  ET_DAT DATE NOT NULL,
  ET_SEQ NUMBER(5,0) NOT NULL,
  ET_SIN NUMBER(12,2),
  ET_CRE NUMBER(12,2),
  ET_DEB NUMBER(12,2),
  ET_TRA NUMBER(12,2),
  ET_SFI NUMBER(12,2),
  ET_CHE CHAR(6),
  ET_SIT CHAR(1),
  ET_DOC CHAR(20),
  ET_HIS VARCHAR(80),
  PRIMARY KEY (ET_EMP, ET_BAN, ET_DAT, ET_SEQ)
);

CREATE TABLE VKDBILDEP (
  BD_EMP CHAR(3) NOT NULL,
  BD_DAT DATE NOT NULL,
  BD_DOC VARCHAR(20) NOT NULL,
  BD_SEMP CHAR(3) NOT NULL,
  BD_SBAN CHAR(3) NOT NULL,
  BD_COL VARCHAR(7) NOT NULL,
  BD_VAL NUMBER(15,2) NOT NULL,
  PRIMARY KEY (BD_EMP, BD_DAT, BD_DOC)
);

CREATE TABLE VKDBILIMP (
  BI_EMP CHAR(3) NOT NULL,
  PRIMARY KEY (BI_EMP)
);

CREATE TABLE VKDRECINT (
  RI_EMP CHAR(3) NOT NULL,
  RI_NUM NUMBER(8,0) NOT NULL,
  RI_PAR NUMBER(2,0) NOT NULL,
  RI_ORI CHAR(1) NOT NULL,
  RI_DAT DATE NOT NULL,
  RI_BAN CHAR(3) NOT NULL,
  RI_CON VARCHAR(5) NOT NULL,
  RI_DOC VARCHAR(20) NOT NULL,
  RI_VAL NUMBER(15,2) NOT NULL,
  PRIMARY KEY (RI_EMP, RI_NUM, RI_PAR, RI_ORI, RI_DAT)
);
)SQL";

// The columns older tables lack, each with the update that fills it in the
// rows already there when the program reads it; the columns widened and the
// one renamed. One change a row, a table's changes together.
struct Change {
    // Decides how the other fields are read. A fill is used for Add alone; statementsOf returns
    // before looking at it for the other two.
    enum Kind { Add, Modify, Rename } kind;
    // The table must be in the database already or be created in kTables; otherwise the server
    // refuses the change and the run counts a failure.
    const char* table;
    // For a rename this is the old name, which no longer exists once the change has run.
    const char* column;
    // For Add and Modify it should be a form parseColumn reads, such as CHAR(1), VARCHAR(80) or
    // NUMBER(12,2). Any other form would reach SQLite and PostgreSQL untranslated.
    const char* definition;  // the type; for a rename, the new name
    // An SQL expression, pasted in as it stands. A text therefore brings its own quotes ("'S'"), a
    // number has none ("0"), and another column of the same table can be named, as C_TIPO is for
    // C_BALANCO. Null means that no update is written and existing rows keep NULL.
    const char* fill = nullptr;  // an added column's value in the rows already there
};

// The rows become statements in this order. A fill has to fit its column: 'A-9999' uses all six
// characters of MASK_FOR, and '9.9.99.99.9999' takes 14 of the 15 in MASK_CT_CONT2. Where a fill
// names another column, that column must exist by the time its row is reached.
const Change kChanges[] = {
    {Change::Add, "CTBPARA2", "E_EXIBE_CARACT", "CHAR(1)", "'S'"},
    {Change::Add, "CTBPARA2", "C_AUT", "CHAR(1)", "'N'"},
    {Change::Add, "CTBPARA2", "C_NF_ALTERA", "CHAR(1)", "'N'"},
    {Change::Add, "CTBPARA2", "MASK_FOR", "CHAR(6)", "'A-9999'"},
    {Change::Add, "CTBPARA2", "MASK_CT_CONT1", "CHAR(5)", "'9999'"},
    {Change::Add, "CTBPARA2", "MASK_CT_CONT2", "CHAR(15)", "'9.9.99.99.9999'"},
    {Change::Add, "CTBPARA2", "MASK_VKD_CONT1", "CHAR(5)", "'9999'"},
    {Change::Add, "CTBPARA2", "C_TIP_DOC", "CHAR(2)"},
    {Change::Add, "ESTFORNE", "F_GRUPO", "NUMBER(3,0)", "0"},
    {Change::Add, "ESTFORNE", "F_QUE_01", "CHAR(1)", "'1'"},
    {Change::Add, "ESTFORNE", "F_QUE_02", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_03", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_04", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_05", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_06", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_07", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_08", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_09", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_10", "CHAR(1)", "'2'"},
    {Change::Add, "ESTFORNE", "F_QUE_OBS1", "VARCHAR(200)", "''"},
    {Change::Add, "ESTFORNE", "F_QUE_OBS2", "VARCHAR(200)", "''"},
    {Change::Add, "ESTFORNE", "F_QUE_OBS3", "VARCHAR(200)", "''"},
    {Change::Add, "ESTFORNE", "F_MUN", "CHAR(7)"},
    {Change::Add, "ESTFORNE", "F_NUM", "CHAR(6)"},
    {Change::Add, "ESTFORNE", "F_COMPL", "VARCHAR(20)"},
    {Change::Add, "ESTFORNE", "F_SPED", "CHAR(1)", "'S'"},
    {Change::Add, "ESTFORNE", "F_PESSOA", "NUMBER(2,0)", "0"},
    {Change::Add, "ESTFORNE_ASSOC", "FA_PCO", "CHAR(3)", "''"},
    {Change::Add, "CTBEMPR2", "E_ATIVA1", "CHAR(1)", "'S'"},
    {Change::Add, "CTBEMPR2", "E_ATIVA2", "CHAR(1)", "'S'"},
    {Change::Modify, "VKDDOCUM", "D_DES", "VARCHAR(80)"},
    {Change::Add, "VKDDOCUM", "D_ANTECIPACAO", "VARCHAR(20)", "''"},
    {Change::Add, "VKDDOCUM", "D_CTB", "NUMBER(2,0)", "0"},
    {Change::Add, "VKDDOCUM", "D_INTEG_PROV", "CHAR(1)"},
    {Change::Add, "VKDDOCUM", "D_INTEG_PAGT", "CHAR(1)"},
    {Change::Add, "VKDDOCUM", "D_USU", "VARCHAR(10)"},
    {Change::Add, "VKDCONTA", "C_INTEGRA", "CHAR(1)", "'0'"},
    {Change::Add, "VKDCONTA", "C_BALANCO", "CHAR(1)", "C_TIPO"},
    {Change::Add, "VKDCONTA", "C_SIN_ANA", "CHAR(1)", "'A'"},
    {Change::Add, "VKDCONTA", "C_AGRUP", "CHAR(5)"},
    {Change::Add, "VKDCONTA", "C_VLR1", "NUMBER(12,2)", "0"},
    {Change::Add, "VKDCONTA", "C_VLR2", "NUMBER(12,2)", "0"},
    {Change::Add, "VKDCONTA", "C_COD2", "CHAR(5)", "C_CO"},
    {Change::Add, "VKDCONTA", "C_SEQ", "NUMBER(4,0)", "0"},
    {Change::Add, "VKDCONTA", "C_RELAT_DESP", "CHAR(1)", "'0'"},
    {Change::Modify, "VKDCONTA", "C_DE", "VARCHAR(40)"},
    {Change::Add, "VKDBANCO", "B_CAIXA", "CHAR(1)", "'N'"},
    {Change::Add, "VKDBANCO", "B_CONCILIA", "CHAR(1)", "'N'"},
    {Change::Add, "VKDBANCO", "B_SEQ", "CHAR(3)", "B_CO"},
    {Change::Add, "VKDBANCO", "B_FLUXO", "CHAR(1)", "'N'"},
    {Change::Add, "VKDHISTO", "H_ANTECIPA", "CHAR(1)", "'N'"},
    {Change::Add, "VKDHISTO", "H_FOR", "NUMBER(2,0)", "3"},
    {Change::Add, "VKDHISTO", "H_SIG", "VARCHAR(5)", "''"},
    {Change::Add, "VKDVALORES", "V_SINAL", "CHAR(1)"},
    {Change::Add, "VKDVALORES", "V_NAT", "NUMBER(2,0)", "0"},
    {Change::Add, "EST_NF_VENCIMENTOS", "V_VLR", "NUMBER(15,2)"},
    {Change::Add, "MAPAS_TEMP", "TT_CTA", "VARCHAR(20)"},
    {Change::Add, "MAPAS_TEMP", "TT_CFOP", "VARCHAR(5)"},
    {Change::Add, "MAPAS_TEMP", "TT_BASE", "NUMBER(15,2)"},
    {Change::Add, "MAPAS_TEMP", "TT_ALIQ", "NUMBER(5,2)"},
    {Change::Add, "MAPAS_TEMP", "TT_ICMS", "NUMBER(15,2)"},
    {Change::Add, "MAPAS_TEMP", "TT_ISEN", "NUMBER(15,2)"},
    {Change::Add, "MAPAS_TEMP", "TT_OUTR", "NUMBER(15,2)"},
    {Change::Rename, "USUARIOS", "U_SI3", "U_SI03"},
};

// The indexes a month's reading needs on a long archive.
const char* const kIndexes = R"SQL(// Criação de índices: um relatório do mês lê só o mês, por longo que seja
// o arquivo; um índice de mesmo nome ou de mesmas colunas fica como está

CREATE INDEX VKDDOCUM_I1 ON VKDDOCUM (D_EMP, D_VEN);
CREATE INDEX VKDDOCUM_I2 ON VKDDOCUM (D_EMP, D_PAG);
CREATE INDEX VKDCAIXA_I1 ON VKDCAIXA (M_EMP, M_BAN, M_DAT);
CREATE INDEX VKDSALDO_I1 ON VKDSALDO (S_EMP, S_ANO, S_MES, S_BAN);
CREATE INDEX PROFATUR_I1 ON PROFATUR (F_EMP, F_VEN);
CREATE INDEX ESTFORNE_I1 ON ESTFORNE (F_NO, F_CO);
)SQL";

// The statements of one change, in the script's words.
QStringList statementsOf(const Change& c) {
    // Latin-1 is enough while the entries of kChanges are plain ASCII. An accented letter in a
    // UTF-8 source would come out as two wrong characters here, unlike in the raw SQL texts, which
    // are read as UTF-8.
    const QString table = QString::fromLatin1(c.table);
    const QString column = QString::fromLatin1(c.column);
    const QString definition = QString::fromLatin1(c.definition);
    switch (c.kind) {
    // The row for D_DES gives "ALTER TABLE VKDDOCUM MODIFY D_DES VARCHAR(80);". MODIFY is Oracle's
    // word; statementFor replaces it for SQL Server and PostgreSQL and reports the change as not
    // applicable on SQLite.
    case Change::Modify: return {QStringLiteral("ALTER TABLE %1 MODIFY %2 %3;").arg(table, column, definition)};
    // Here `definition` carries the new name: "ALTER TABLE USUARIOS RENAME COLUMN U_SI3 TO
    // U_SI03;". This exact shape is what readChange recognises, and UpgradeRun relies on it to
    // tell a repeated rename from a failed one.
    case Change::Rename: return {QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3;").arg(table, column, definition)};
    case Change::Add: break;
    }
    // The column is added without NOT NULL or a default, so the statement also works on a table
    // that has rows; the values come from the update that follows.
    QStringList lines{QStringLiteral("ALTER TABLE %1 ADD %2 %3;").arg(table, column, definition)};
    // For C_TIP_DOC, which has no fill, the result is this one line.
    if (!c.fill) return lines;
    const QString fill = QString::fromLatin1(c.fill);
    // An empty text is filled where it is empty too.
    const QString where = fill == QLatin1String("''") ? QStringLiteral("%1 IS NULL OR %1 = ''").arg(column)
                                                      : QStringLiteral("%1 IS NULL").arg(column);
    // A statement of its own, so it runs even when the server answers that the column exists
    // already. That completes a database where the column was added but never filled. The
    // condition spares rows that hold a value, so running the script again does not overwrite what
    // users entered. E_EXIBE_CARACT gives "UPDATE CTBPARA2 SET E_EXIBE_CARACT = 'S' WHERE
    // E_EXIBE_CARACT IS NULL;".
    lines << QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4;").arg(table, column, fill, where);
    return lines;
}

QString changesText() {
    // kTables ends with a line break, so the empty first entry shows as one blank line between the
    // last table and this heading.
    QStringList lines{QString(), QStringLiteral("// Alteração de tabelas, cada coluna seguida da atualização que a preenche")};
    const char* previous = nullptr;
    for (const Change& c : kChanges) {
        // Compares text, not pointers, because equal literals need not share an address. Only
        // neighbouring rows are compared: a table whose rows were scattered would appear as
        // several groups, with the same statements.
        if (!previous || qstrcmp(previous, c.table) != 0) lines << QString();
        previous = c.table;
        // Appends one or two lines, and keeps an added column directly in front of its update,
        // which could not run before it.
        lines << statementsOf(c);
    }
    // Two empty entries end the text with two line breaks: the first closes the last statement and
    // the second leaves a blank line, so the heading of kIndexes starts on a line of its own.
    lines << QString() << QString();
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Callers get a reference to one list that lives as long as the program, so it can be held without
// copying and must not be changed.
const QStringList& scriptLines() {
    // The list is built at the first call; C++ makes that initialisation happen once even when
    // several threads arrive together.
    static const QStringList lines = [] {
        // The raw texts contain accented Portuguese comments and therefore go through UTF-8.
        // Changing the order of the three parts would place changes or indexes ahead of the tables
        // they need.
        const QString script = QString::fromUtf8(kTables) + changesText() + QString::fromUtf8(kIndexes);
        // The text ends with a line break, so the split leaves an empty last entry. The loop below
        // removes such entries at the end and leaves the blank lines inside the script alone.
        QStringList all = script.split(QLatin1Char('\n'));
        while (!all.isEmpty() && all.last().isEmpty()) all.removeLast();
        return all;
    }();
    return lines;
}

}  // namespace vkd::shell::upgrade
