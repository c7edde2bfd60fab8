/*
 * Holds the main menu as data: one row per entry, saying where it hangs, which rights position
 * governs it and how it opens. Small helpers, one for each kind of row, fill the fields that kind
 * does not use with null, zero or false, and build lists the rows in display order. menuEntries
 * builds the list on its first call and then hands out that same list, so pointers to rows stay
 * good while the menu uses them. The order is binding: MainMenu looks up a row's parent among the
 * menus already added and throws when it is not there yet.
 */
#include "shell/MenuTable.h"

namespace vkd::shell {

namespace {

using M = OpenMode;

// Shorthands keep each row on one line, readable against the menu as users see it.
MenuEntry menu(const char* item, const char* parent, const char* caption, int rights = 0, bool loggedInOnly = false) {
    // The values follow the declaration order of MenuEntry, so a field inserted in the middle of
    // that struct must be added at the same place in each helper here. A menu has no handler and
    // no instance; it is reached by its item name, which the rows below it give as their parent.
    return {item, parent, caption, rights, nullptr, M::Submenu, nullptr, nullptr, nullptr, loggedInOnly, nullptr};
}
// The form is found by `instance`, not by `handler`: the handler name only serves
// MainMenu::byHandler. An instance name the form registry does not know leaves the entry visible
// but disabled, so a misspelt name shows up as a grey entry rather than as an error.
MenuEntry form(const char* item, const char* parent, const char* caption, int rights, const char* handler, M how,
               const char* instance, const char* origemConsulta = nullptr, const char* origemDocumento = nullptr) {
    // A row with rights 0 is still governed by the menus around it. C2 has 0 and sits in menu102,
    // which has position 2, so MainMenu::permitted lets it open only when the second character of
    // the rights string is above "0". C1 sits directly in menu100, which has no position, and so
    // needs only a login.
    return {item, parent, caption, rights, handler, how, instance, origemConsulta, origemDocumento, false, nullptr};
}
// Here the handler name does matter: MainMenu::open invokes the main window's slot by this text at
// run time, so renaming the slot without changing the row compiles and then throws when the entry
// is chosen. The name need not match the item, as "LimparClick" for EfetuarLogOff1 shows.
MenuEntry own(const char* item, const char* parent, const char* caption, const char* handler,
              const char* shortcut = nullptr) {
    // With position 0 and no login demand, these rows stay enabled while nobody is logged in. That
    // keeps the end entry and its F10 key usable at that time, although the menu holding them is
    // disabled.
    return {item, parent, caption, 0, handler, M::OwnHandler, nullptr, nullptr, nullptr, false, shortcut};
}
// Such a row stays disabled whatever the rights string says, since MainMenu::available answers
// false for it. Its position is kept in the table all the same: menu601 holds 141, which is
// thereby taken. With no handler name it cannot be found through byHandler, only by its item name.
MenuEntry nothing(const char* item, const char* parent, const char* caption, int rights) {
    return {item, parent, caption, rights, nullptr, M::Nothing, nullptr, nullptr, nullptr, false, nullptr};
}

// Works on a copy of the row, so it can wrap any helper's result without another parameter there.
// It is needed where the enclosing menu is open to everybody: Ajuda1 asks for no login and the
// wrapped row has position 0, so without this flag the table check could be opened before anyone
// logged in.
MenuEntry whenLoggedIn(MenuEntry entry) {
    entry.loggedInOnly = true;
    return entry;
}

// The caller letter of the menu itself. origem_consulta keeps its last value between openings:
// after a form has opened a look-up with "C", choosing menu401 writes "Z" first, so the row picked
// there is not handed to the answer registered for "C". Rows that leave the letter out do not
// touch origem_consulta.
const char* const Z = "Z";

// The rights numbers are indexes into the rights string, so renumbering a row makes it obey a
// different character. Each top menu has its own range: 1 to 10, 21 to 33, 41 to 43, 61 to 71, 101
// to 116, and 141. For example, menu205 has position 25 and reads the character at index 24; a
// string of 24 characters or fewer denies it.
std::vector<MenuEntry> build() {
    // Item names must be unique, because MainMenu keys its maps by them and a second row of the
    // same name would replace the first. That is why two menus captioned "Cadastro" are named
    // Cadastro1 and Cadastro2. Names are read as Latin-1 and kept to plain ASCII, while captions
    // are read as UTF-8 and may carry accents, so the source must stay UTF-8.
    std::vector<MenuEntry> e = {
        // Cadastro
        menu("menu100", nullptr, "&Cadastro", 0, true),
        form("menu101", "menu100", "Bancos", 1, "menu101Click", M::Show, "T_bancos"),
        menu("menu102", "menu100", "Contas", 2),
        form("a1", "menu102", "Agrupador de Contas", 0, "a1Click", M::CreateShowFree, "T_agrupador_contas"),
        form("C2", "menu102", "Cadastro de Contas", 0, "C2Click", M::CreateShowFree, "T_contas"),
        form("menu103", "menu100", "Tipo de Documento", 3, "menu103Click", M::Show, "T_histo"),
        menu("menu104", "menu100", "Cheques", 4),
        form("ChequePagamentos1", "menu104", "Cheque Pagamentos", 0, "ChequePagamentos1Click", M::Show, "T_cheque"),
        form("ChequeTransferncia1", "menu104", "Cheque Transferência", 0, "ChequeTransferncia1Click", M::Show,
             "T_chequeT"),
        form("ChequeAvulso1", "menu104", "Cheque Avulso", 0, "ChequeAvulso1Click", M::Show, "T_chequeA"),
        form("menu105", "menu100", "Fornecedores", 5, "menu105Click", M::Show, "T_fornec"),
        form("menu106", "menu100", "Feriados", 6, "menu106Click", M::Show, "T_cad_feriado"),
        form("menu107", "menu100", "Clientes", 7, "menu107Click", M::Show, "T_cad_clientes"),
        form("menu108", "menu100", "Agrupadores de Bancos", 8, "menu108Click", M::Modal, "T_agrupador"),
        form("menu109", "menu100", "Parâmetros", 9, "menu109Click", M::CreateShowFree, "T_Para"),
        menu("menu110", "menu100", "Índices Econômicos", 10),
        form("CadastrodeIndices1", "menu110", "Cadastro de Indices", 0, "CadastrodeIndices1Click", M::CreateShowFree,
             "T_cad_indice"),
        form("IndicesValores1", "menu110", "Indices (Valores e Referências)", 0, "IndicesValores1Click",
             M::CreateShowFree, "T_mov_indice"),
        form("C1", "menu100", "Outros Valores", 0, "C1Click", M::CreateShowFree, "T_cad_valores"),
        own("EfetuarLogOff1", "menu100", "Efetuar LogOff", "LimparClick"),
        own("menu199", "menu100", "Fim", "menu199Click", "F10"),

        // Digitação
        menu("menu200", nullptr, "&Digitação", 0, true),
        form("menu201", "menu200", "Documentos  (Compromissos)", 21, "menu201Click", M::Show, "T_docum", nullptr, ""),
        menu("menu202", "menu200", "Disponibilidade Diária", 22),
        form("DisponibilidadeDiriaCaixa1", "menu202", "Digitação do Caixa", 0, "DisponibilidadeDiriaCaixa1Click",
             M::Show, "T_caixa"),
        form("DigitaodoCaixaDocumentosprovisionados1", "menu202", "Digitação do Caixa (Documentos provisionados)", 0,
             "DigitaodoCaixaDocumentosprovisionados1Click", M::Show, "T_Disponibilidade"),
        menu("menu203", "menu200", "Transferências", 23),
        form("ransfernciaSimples1", "menu203", "Transferência Simples", 0, "ransfernciaSimples1Click", M::Show,
             "T_transf"),
        form("ransfernciasMltiplas1", "menu203", "Transferências Múltiplas", 0, "ransfernciasMltiplas1Click", M::Show,
             "T_transf_multiplas"),
        menu("menu204", "menu200", "Receita", 24),
        form("IntegraodaReceita1", "menu204", "Integração da Receita", 0, "IntegraodaReceita1Click", M::Show, "T_rec"),
        form("IntegraodeRecebveis1", "menu204", "Integração de  Recebíveis", 0, "IntegraodeRecebveis1Click", M::Modal,
             "T_recebives"),
        form("DigitaodeReceitas1", "menu204", "Digitação de Receitas", 0, "DigitaodeReceitas1Click", M::Show,
             "T_receita2"),
        form("o1", "menu204", "Outras Receitas", 0, "o1Click", M::CreateShowFree, "T_dig_outrasreceitas"),
        form("menu205", "menu200", "Aprovação de Pagamento", 25, "menu205Click", M::CreateShowFree, "T_aprov", Z),
        form("menu206", "menu200", "Entrada de NF's", 26, "menu206Click", M::Show, "T_dnf"),
        form("menu207", "menu200", "Conciliação Bancária", 27, "menu207Click", M::Show, "T_conciliacao"),
        form("menu208", "menu200", "Receitas Previstas", 28, "menu208Click", M::Show, "T_receitas"),
        form("menu209", "menu200", "Exportação de Arquivo (SISPAG)", 29, "menu209Click", M::Modal, "gerar_pagtos"),
        menu("menu210", "menu200", "Importações", 30),
        form("ImportaodeNotasFiscaisdoEstoque1", "menu210", "Importação de Notas Fiscais do Estoque", 0,
             "ImportaodeNotasFiscaisdoEstoque1Click", M::CreateShowFree, "T_importacaoNF"),
        form("ImportaodoSistemadeBilheteria1", "menu210", "Importação do Sistema de Bilheteria", 0,
             "ImportaodoSistemadeBilheteria1Click", M::CreateShowFree, "imp_bilheteria"),
        form("I1", "menu210", "Integrar Documentos para o Disponibilidade Diária", 0, "I1Click", M::CreateShowFree,
             "T_integra_documentos"),
        form("menu211", "menu200", "Classificar Documentos para Borderô", 31, "menu211Click", M::CreateShowFree,
             "T_cad_bordero2"),
        form("menu212", "menu200", "Atualização Monetária de Título Vencidos", 32, "menu212Click", M::CreateShowFree,
             "T_proc_titulos"),
        form("menu213", "menu200", "Baixa de Documentos (Total ou parcial)", 33, "menu213Click", M::CreateShowFree,
             "T_baixa"),

        // Mensal
        menu("menu300", nullptr, "&Mensal", 0, true),
        form("menu301", "menu300", "Saldos Bancário", 41, "menu301Click", M::Show, "T_saldo"),
        form("menu302", "menu300", "Abertura/Fechamento do Mês", 42, "menu302Click", M::Show, "T_mes"),
        form("menu303", "menu300", "Reclassificação de Contas", 43, "menu303Click", M::Show, "T_reclass"),

        // Consultas
        menu("menu400", nullptr, "Consultas", 0, true),
        menu("Cadastro1", "menu400", "Cadastro"),
        form("menu401", "Cadastro1", "Bancos", 61, "menu401Click", M::CreateShowFree, "T_banco2", Z),
        form("menu402", "Cadastro1", "Contas", 62, "menu402Click", M::CreateShowFree, "T_contas2", Z),
        form("menu403", "Cadastro1", "Tipo de Documento", 63, "menu403Click", M::CreateShowFree, "T_histo2", Z),
        form("menu404", "Cadastro1", "Cheques", 64, "menu404Click", M::Modal, "T_cheque2", Z),
        form("menu405", "Cadastro1", "Fornecedores", 65, "menu405Click", M::CreateShowFree, "T_fornec2", Z),
        menu("Movimentao1", "menu400", "Movimentação"),
        form("menu406", "Movimentao1", "Documentos  (Compromissos)", 66, "menu406Click", M::Modal, "T_docum2", Z),
        form("menu407", "Movimentao1", "Disponibilidade", 67, "menu407Click", M::CreateShowFree, "T_caixa2", Z),
        form("menu408", "Movimentao1", "Notas Fiscais (Estoque)", 68, "menu408Click", M::CreateShowFree, "T_notas2", Z),
        form("menu409", "Movimentao1", "Fluxo de Caixa", 69, "menu409Click", M::CreateShowFree, "T_fluxocaixa"),
        menu("Grfico1", "menu400", "Gráfico"),
        form("menu410", "Grfico1", "Gráfico de Despesas por Período", 70, "menu410Click", M::CreateShowFree,
             "Qvl_g_PgtoEfetuado"),
        form("menu411", "Grfico1", "Gráfico da Movimentação Financeira por Conta", 71, "menu411Click",
             M::CreateShowFree, "Qvl_g_contas"),

        // Relatórios
        menu("menu500", nullptr, "&Relatórios", 0, true),
        menu("Cadastro2", "menu500", "Cadastro"),
        form("menu501", "Cadastro2", "Bancos", 101, "menu501Click", M::CreateShowFree, "vkd_ban"),
        form("menu502", "Cadastro2", "Contas", 102, "menu502Click", M::CreateShowFree, "vkd_con"),
        form("menu503", "Cadastro2", "Tipo de Documento", 103, "menu503Click", M::CreateShowFree, "vkd_his"),
        form("menu504", "Cadastro2", "Cheques Emitidos", 104, "menu504Click", M::Modal, "vkd_cheque"),
        form("menu505", "Cadastro2", "Fornecedores", 105, "menu505Click", M::CreateShowFree, "vkd_forn"),
        menu("Movimentao2", "menu500", "Movimentação"),
        form("menu506", "Movimentao2", "Documentos  (Compromissos)", 106, "menu506Click", M::Modal, "vkd_docum"),
        form("menu507", "Movimentao2", "Disponibilidade", 107, "menu507Click", M::CreateShowFree, "vkd_caixa"),
        form("menu508", "Movimentao2", "Borderô", 108, "menu508Click", M::CreateShowFree, "vkd_bordero", Z),
        form("menu509", "Movimentao2", "Analítico por Conta", 109, "menu509Click", M::Modal, "vkd_analit"),
        form("menu510", "Movimentao2", "Extrato Bancário", 110, "menu510Click", M::Modal, "vkd_ext"),
        form("menu511", "Movimentao2", "Rateio Receita", 111, "menu511Click", M::CreateShowFree, "T_rateio"),
        menu("menu512", "Movimentao2", "Notas Fiscais", 112),
        nothing("NotasFiscaisIntegradas1", "menu512", "Notas Fiscais Integradas", 0),
        form("NotasFiscaisnoIntegradas1", "menu512", "Notas Fiscais não Integradas", 0,
             "NotasFiscaisnoIntegradas1Click", M::CreateShowFree, "vkd_notas"),
        form("menu513", "Movimentao2", "Fluxo de Caixa", 113, "menu513Click", M::CreateShowFree, "vkd_fluxo"),
        form("menu514", "Movimentao2", "Comparativo Quovantila", 114, "menu514Click", M::CreateShowFree,
             "vkd_compara"),
        form("menu515", "Movimentao2", "Balancete Mensal", 115, "menu515Click", M::CreateShowFree, "rec_e_desp"),
        form("menu516", "Movimentao2", "Documentos - Detalhes", 116, "menu516Click", M::Modal, "vkd_doc_detalhes"),
        form("ransfernciasentreBancos1", "Movimentao2", "Transferências entre Bancos", 0,
             "ransfernciasentreBancos1Click", M::CreateShowFree, "vkd_transferencias"),
        form("ResumodeCompromissosporVencimento1", "Movimentao2", "Resumo de Compromissos por Vencimento", 0,
             "ResumodeCompromissosporVencimento1Click", M::CreateShowFree, "vkd_resumo_por_venc"),
        form("DocumentosxSubstituidos1", "Movimentao2", "Documentos x Substituidos", 0, "DocumentosxSubstituidos1Click",
             M::CreateShowFree, "vkd_doc_substituidos"),
        form("ComprovantedePagamento1", "Movimentao2", "Comprovante de Pagamento", 0, "ComprovantedePagamento1Click",
             M::CreateShowFree, "cpd_comprovante"),
        form("ResumodeMovimentaoDirio1", "Movimentao2", "Resumo de Movimentação Diário (*)", 0,
             "ResumodeMovimentaoDirio1Click", M::CreateShowFree, "T_Vodrik"),

        // Anual
        menu("menu600", nullptr, "&Anual", 0, true),
        nothing("menu601", "menu600", "Destruir Documentos Pagos", 141),

        // Ajuda: always enabled
        menu("Ajuda1", nullptr, "Ajuda"),
        own("Contedo1", "Ajuda1", "Conteúdo", "Contedo1Click"),
        own("ComoUsaroHelp1", "Ajuda1", "Como Usar o Help", "ComoUsaroHelp1Click"),
        // It changes the database with the program's own credentials.
        whenLoggedIn(form("VerificaodeTabelasendices1", "Ajuda1", "Verificação de Tabelas e Índices", 0,
                          "VerificaodeTabelasendices1Click", M::CreateShowFree, "check_tables")),
        own("AtualizaodeVerso1", "Ajuda1", "Atualização de Versão", "AtualizaodeVerso1Click"),
        form("Sobre1", "Ajuda1", "Sobre...", 0, "Sobre1Click", M::CreateShowFree, "AboutBox"),
    };
    // Row addresses are to be taken from menuEntries, not from this list, which is a local of the
    // function.
    return e;
}

}  // namespace

// Returns a reference on purpose: MainMenu stores the address of each row in its maps and in the
// click handlers. A copy returned by value, or a list changed after the menu is built, would leave
// those pointers dangling.
const std::vector<MenuEntry>& menuEntries() {
    // Built on the first call; the language guarantees a single initialisation even if two threads
    // arrive together. Being const, the list cannot grow and move its rows.
    static const std::vector<MenuEntry> entries = build();
    return entries;
}

}  // namespace vkd::shell
