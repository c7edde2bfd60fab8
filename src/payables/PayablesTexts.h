/*
 * Keeps the wording of the payables screens in one namespace, so titles, prompts, refusals and
 * questions can be changed in one place. Texts without variable parts are inline constants, each a
 * single object shared by the whole program and built at start-up. Texts that carry a value are
 * inline functions that build a new string on every call and keep no state. Apart from whole
 * numbers and some trimming they format nothing, so amounts, dates and codes must arrive as ready
 * text. The using declarations bring in ledger texts under this namespace, so both names mean the
 * same object.
 */
#pragma once

#include "ledger/LedgerTexts.h"

#include <QString>

// The texts that the payables forms show, byte for byte as the users know them.
namespace vkd::payables::texts {

// The document register.
inline const QString tituloDocum = QStringLiteral("Cadastro de Documentos (Compromissos)");
// Two spaces follow the exclamation mark here, while fornecedorNaoEncontradoNf has one space and a
// capital E. They are different texts, so replacing one by the other changes what a screen shows.
inline const QString fornecedorNaoEncontrado = QStringLiteral("Atenção !  Fornecedor não encontrado");
inline const QString fornecedorCancelado = QStringLiteral("Fornecedor encontra-se Cancelado !");
inline const QString fornecedorSuspenso = QStringLiteral("Fornecedor encontra-se Suspenso !");
inline const QString tipoExclusivoEstoque =
    QStringLiteral("Atenção !  Tipo de Documento Exclusivo para Integração de NFs do Estoque");
inline const QString tipoNaoEncontrado = QStringLiteral("Atenção !  Tipo de Documento não encontrado");
inline const QString antecipacao = QStringLiteral("Antecipação");
inline const QString contaNaoEncontrada = QStringLiteral("Atenção !  Conta não encontrada");
// Three constants say nearly the same about an account. This one has single spaces before "ou",
// baixaContaNaoDespesa has two, and contaNaoDespesaNf has two and a further "é". A search for one
// wording does not find the others, so a change of wording has to visit all three.
inline const QString contaNaoDespesa = QStringLiteral("Atenção !  Conta não é de despesa ou não Analítica");
inline const QString bancoNaoEncontrado = QStringLiteral("Atenção !  Banco não encontrado");
// The company is appended as it comes, without trimming or a closing mark, so padding in the
// argument would show at the end of the message.
inline QString bancoExclusivo(const QString& company) {
    return QStringLiteral("Banco exclusivo para a Empresa ") + company;
}
inline const QString dataSuperiorAtual = QStringLiteral("Data de Digitação superior a data atual !");
// The pieces are joined at run time, so unlike a bare QStringLiteral this constant allocates its
// text at start-up. The line feed splits it in two: the heading comes first, the rule that was
// broken second.
inline const QString referenciaCruzada =
    QStringLiteral("Referência cruzada em Antecipações de Pagamento.") + QLatin1Char('\n') +
    QStringLiteral("Documento de Antecipação não pode deduzir Antecipações anteriores.");
inline const QString parcelaMaiorIgualUm = QStringLiteral("Nº da Parcela deve ser maior ou igual a 1");
inline const QString obrigatorioHistorico = QStringLiteral("Atenção ! Obrigatório o preenchimento do Histórico");
inline const QString obrigatorioDigitacao =
    QStringLiteral("Atenção ! Obrigatório o preenchimento da Data de Digitação");
inline const QString obrigatorioEmissao = QStringLiteral("Atenção ! Obrigatório o preenchimento da Data de Emissão");
inline const QString obrigatorioVencimento =
    QStringLiteral("Atenção ! Obrigatório o preenchimento da Data de Vencimento");
inline const QString obrigatorioConta = QStringLiteral("Atenção ! Obrigatório o preenchimento da Conta");
inline const QString obrigatorioBanco = QStringLiteral("Atenção ! Obrigatório o preenchimento do Banco");
inline const QString naoAutorizadoIncluir =
    QStringLiteral("Você não está autorizado a Incluir Documento nesta conta de Despesa");
// Both numbers come as text and go in unchanged. With document "123" and instalment "2" the first
// line reads "Documento Nº 123 Parcela 2 já existe !" and the second "Operação cancelada". The two
// parameters have the same type, so exchanged arguments would compile and show the wrong numbers.
inline QString parcelaJaExiste(const QString& document, const QString& instalment) {
    return QStringLiteral("Documento Nº ") + document + QStringLiteral(" Parcela ") + instalment +
           QStringLiteral(" já existe !") + QLatin1Char('\n') + QStringLiteral("Operação cancelada");
}
inline const QString jaIntegrado = QStringLiteral("Documento já integrado na Contabilidade.");
inline const QString rotuloCheque = QStringLiteral("Cheque:");
inline const QString rotuloBordero = QStringLiteral("Borderô:");
// The trailing space belongs to the text: it separates the label from a value appended to it.
// rotuloCheque and rotuloBordero end at the colon, so a value joined to those would touch it.
inline const QString docAntecipacao = QStringLiteral("Doc: ");
inline const QString grupoNFs = QStringLiteral(" NFs ");
inline const QString grupoDocumentos = QStringLiteral(" Documentos ");
inline const QString parcelar = QStringLiteral("Parcelar");
// The angle brackets are part of the caption and must be shown as plain text. A widget that reads
// its text as rich text would take them for a tag and drop the first syllable, leaving the same
// word as parcelar.
inline const QString reparcelar = QStringLiteral("<re>Parcelar");
inline const QString informeFornecedor = QStringLiteral("Informe o código do fornecedor...");
inline const QString moedaCorrente = QStringLiteral("00 Moeda Corrente");

// Instalments.
inline const QString tituloParcelas = QStringLiteral("PARCELAMENTO DE DOCUMENTOS");
inline const QString informeEmissao = QStringLiteral("Informe a Data de Emissão");
inline const QString parcelarPago = QStringLiteral("Não permitido parcelar documento pago.");
inline const QString informeValorTotal = QStringLiteral("Informe o Valor total do documento");
// The number is printed as given, with nothing added. A caller that counts rows from zero must add
// one first: 1 gives "Editando parcela Nº 1", while 0 would be shown as instalment 0.
inline QString editandoParcela(int row) { return QStringLiteral("Editando parcela Nº ") + QString::number(row); }
inline const QString parcelaSemNumero = QStringLiteral("Parcela sem numero de documento, não é permitido");
inline const QString dataInvalida = QStringLiteral("Data informada é inválida");
inline const QString valorInvalido = QStringLiteral("Valor informado é inválido");
inline const QString somaNaoConfere = QStringLiteral("Soma das parcelas não confere !");
inline const QString datasProgressivas = QStringLiteral("Datas de vencimento deverão ser progressivas");

// Other values and advances.
inline const QString valorNaoEncontrado = QStringLiteral("Registro de Outros Valores não encontrado.");
inline const QString valorJaInformado = QStringLiteral("Registro de Outros Valores já informado.");
inline const QString existemAntecipacoes =
    QStringLiteral("Existe(m) antecipação(ões) de Pagamento(s) para esse Fornecedor.");

// The settlement of documents.
inline const QString tituloBaixa = QStringLiteral("Baixa de Documentos");
inline const QString valorSuperior = QStringLiteral("Valor informado é superior ao valor do Documento.");
// The remainder is an amount already formatted for display, without the currency sign, which the
// text supplies. "50,00" gives "(será gerado um novo documento no valor de R$ 50,00)" after "Baixa
// parcial". The closing bracket is added after the amount, so the argument must not bring its own.
inline QString baixaParcial(const QString& remainder) {
    return QStringLiteral("Baixa parcial (será gerado um novo documento no valor de R$ ") + remainder + QLatin1Char(')');
}
inline const QString baixaContaNaoDespesa = QStringLiteral("Atenção !  Conta não é de despesa  ou não Analítica");
inline const QString baixaTipoNaoEncontrado = QStringLiteral("Tipo de Documento não encontrado");
// The payment type ends the first line and the refusal stands on the second, so a long type name
// does not push the reason out of sight.
inline QString tipoNaoPermitidoParcial(const QString& type) {
    return QStringLiteral("O tipo de Pagamento ") + type + QLatin1Char('\n') +
           QStringLiteral("Não é permitido para Baixa Parcial.");
}
inline const QString indiqueDataPagamento = QStringLiteral("Indique a data de pagamento do documento.");
using ledger::texts::indiqueValor;
inline const QString indiqueVencimentoNovo = QStringLiteral("Indique a data de vencimento do novo documento.");
inline const QString indiqueConta = QStringLiteral("Indique o código da Conta de Despesa.");
inline const QString indiqueBanco = QStringLiteral("Indique o código do Banco.");
inline const QString indiqueTipo = QStringLiteral("Indique o Tipo de Documento.");

// Substitution.
inline const QString tituloSubstituicao = QStringLiteral("Documentos disponíveis para Substituição");
inline const QString documentoJaSubstituidoNaLista = QStringLiteral("Documento já foi substituído...");
// The order of the arguments carries the meaning: the amount typed in the document comes first,
// the sum of the picked documents second. With "100,00" and "95,00" the user is asked whether
// 95,00 is to be accepted in place of 100,00. Both are plain strings, so the compiler cannot
// notice an exchange, and the question would then offer the wrong amount.
inline QString aceitaValorApurado(const QString& typed, const QString& picked) {
    return QStringLiteral("O valor informado no documento  foi R$ ") + typed + QLatin1Char('\n') +
           QStringLiteral("e o valor apurado na substituição foi R$ ") + picked + QLatin1Char('\n') +
           QStringLiteral("Aceita valor apurado ?");
}

// Document consultation.
inline const QString tituloConsulta = QStringLiteral("Consulta de Documentos (Compromissos)");

// Our own, where the original lost or doubled data.
using ledger::texts::documentoEmBordero;
using ledger::texts::documentoNoutroCheque;
using ledger::texts::jaBaixadoPorOutro;
using ledger::texts::naoExisteMaisBaixa;
inline const QString movimentoJaExiste = QStringLiteral(
    "Documento baixado. Já existe lançamento deste documento no Caixa nesta data, banco e conta: nenhum movimento "
    "foi lançado.");
inline const QString movimentoOcupado = QStringLiteral(
    "Atenção !  O Caixa já tem outros lançamentos com este documento e parcela nesta data, banco e conta. Nada foi "
    "gravado.");
inline const QString naoAutorizadoAlterar =
    QStringLiteral("Você não está autorizado a Alterar Documento nesta conta de Despesa");
// The status line of a loaded document the user may only look at.
inline const QString somenteConsultaNaConta =
    QStringLiteral("Você não está autorizado a Alterar ou Excluir Documento nesta conta de Despesa");
inline const QString naoExisteMaisAlterar =
    QStringLiteral("Atenção !  Documento não existe mais (excluído por outro usuário). Nada foi alterado.");
inline const QString naoExisteMaisExcluir =
    QStringLiteral("Atenção !  Documento não existe mais (excluído por outro usuário). Nada foi excluído.");
// A paid bill keeps the documents it replaced: its payment stands for them.
inline const QString pagoNaoExclui = QStringLiteral("Documento encontra-se pago: reabra o pagamento antes de excluí-lo.");
// A paid instalment keeps what its payment rests on until it is reopened.
inline const QString pagoNaoAltera = QStringLiteral(
    "Atenção !  Documento encontra-se pago: banco, conta, valor e antecipações não podem ser alterados. "
    "Reabra o pagamento antes de corrigi-los. Nada foi alterado.");
using ledger::texts::alteradoPorOutro;
// The reason completes the sentence after the colon, and the full stop is added here. It must
// therefore start in lower case and end without punctuation: motivoPaga gives "Não permitido
// parcelar novamente: a parcela está paga."
inline QString naoReparcelar(const QString& why) {
    return QStringLiteral("Não permitido parcelar novamente: ") + why + QLatin1Char('.');
}
// This and the four constants after it are clauses in the form naoReparcelar expects, lower case
// and without a full stop. A new reason added to the group must keep that form, or the message
// ends in two full stops.
inline const QString motivoPaga = QStringLiteral("a parcela está paga");
inline const QString motivoIntegrada = QStringLiteral("a parcela está integrada na Contabilidade");
inline const QString motivoBordero = QStringLiteral("a parcela está em borderô");
inline const QString motivoSubstituida = QStringLiteral("a parcela foi substituída");
inline const QString motivoAntecipacao = QStringLiteral("a parcela está vinculada a uma antecipação");
// Zero counts as refused too, as the wording "menor ou igual a zero" tells the user, so the text
// fits a check for values not above zero. The instalment is named because several can be entered
// at once.
inline QString parcelaValorNaoPositivo(const QString& instalment) {
    return QStringLiteral("Parcela Nº ") + instalment + QStringLiteral(" com valor menor ou igual a zero, não é permitido");
}
inline QString parcelaRepetida(const QString& instalment) {
    return QStringLiteral("Parcela Nº ") + instalment + QStringLiteral(" informada mais de uma vez, não é permitido");
}
// The advance is named on the first line together with the fact that another document has deducted
// it. The second line tells the user that the whole operation was given up, not just this advance.
inline QString antecipacaoJaDeduzida(const QString& advance) {
    return QStringLiteral("Antecipação Nº ") + advance + QStringLiteral(" já foi deduzida por outro documento.") +
           QLatin1Char('\n') + QStringLiteral("Operação cancelada");
}
// A picked instalment a bill may not replace, and why: replaced, it could no
// longer be paid, while a cheque or a bordereau pays it already.
inline QString naoSubstituivel(const QString& document, const QString& instalment, const QString& why) {
    // The reason has a line of its own between the refusal and "Operação cancelada". No
    // punctuation is added to it, so here, unlike in naoReparcelar, the reason must be a complete
    // sentence with its own ending.
    return QStringLiteral("Documento Nº ") + document + QStringLiteral(" Parcela ") + instalment +
           QStringLiteral(" não pode ser substituído.") + QLatin1Char('\n') + why + QLatin1Char('\n') +
           QStringLiteral("Operação cancelada");
}
// Names a particular document and instalment and reports a cancelled operation.
// documentoJaSubstituidoNaLista is the short notice without numbers, so the two do not stand in
// for each other.
inline QString documentoJaSubstituido(const QString& document, const QString& instalment) {
    return QStringLiteral("Documento Nº ") + document + QStringLiteral(" Parcela ") + instalment +
           QStringLiteral(" já foi substituído por outro documento.") + QLatin1Char('\n') +
           QStringLiteral("Operação cancelada");
}

// The text gives two possible causes, integrated or removed, because it is worded for a caller
// that knows just that the invoice is no longer available. The number is inserted untrimmed,
// unlike in the two functions that follow.
inline QString notaJaIntegrada(const QString& invoice) {
    return QStringLiteral("Nota Fiscal Nº ") + invoice +
           QStringLiteral(" não está mais disponível: já foi integrada ou excluída por outro usuário.") +
           QLatin1Char('\n') + QStringLiteral("Operação cancelada");
}

// A stored invoice another user changed or removed since the entry form
// loaded it: not deleted.
inline QString notaAlteradaPorOutro(const QString& invoice) {
    // Trimming keeps a number padded to its column width from leaving a gap in the middle of the
    // sentence: "123   " reads as "Nota Fiscal Nº 123 alterada por outro usuário".
    return QStringLiteral("Atenção !  Nota Fiscal Nº ") + invoice.trimmed() +
           QStringLiteral(" alterada por outro usuário desde que foi carregada. Nada foi excluído.");
}
inline QString notaExcluidaPorOutro(const QString& invoice) {
    return QStringLiteral("Atenção !  Nota Fiscal Nº ") + invoice.trimmed() +
           QStringLiteral(" não existe mais (excluída por outro usuário). Nada foi excluído.");
}

// Reclassification and document integration.
inline const QString tituloReclass = QStringLiteral("Reclassificação de Lançamentos");
// One space after the exclamation mark, against two in bancoNaoEncontrado, while
// bancoNaoEncontradoBordero has no "Atenção" at all. The constant has to be chosen by the screen
// that shows it, not by its meaning.
inline const QString bancoNaoEncontradoReclass = QStringLiteral("Atenção ! Banco não encontrado");
inline const QString contaNaoPermiteLancamentos = QStringLiteral("Atenção !  Conta não permite lançamentos");
inline const QString contaNaoAtualizaSaldo = QStringLiteral("Atenção !  Conta não atualiza Saldo Bancário");
inline const QString indiqueNovaConta = QStringLiteral("Indique o número da nova Conta");
inline QString reclassificacaoDeOutroTipo(const QString& document, const QString& from, bool fromExpense,
                                          const QString& to) {
    // Indexed by a bool, so the order matters: false is 0 and gives "de receita", true is 1 and
    // gives "de despesa". Exchanging the two entries would reverse both statements in the message.
    const QString kind[] = {QStringLiteral("de receita"), QStringLiteral("de despesa")};
    // The target account is described as the opposite kind of the source, so the function may be
    // called only when the two kinds differ. With fromExpense true the source is "de despesa" and
    // the target "de receita". All five values go into one arg call, which replaces them in a
    // single pass, so a percent sign in the document number is not read as a marker.
    return QStringLiteral("Atenção !  O lançamento %1 está na conta %2, %3, e a conta %4 é %5: nada foi reclassificado.")
        .arg(document.trimmed(), from, kind[fromExpense], to, kind[!fromExpense]);
}
inline const QString lancamentoAlterado =
    QStringLiteral("Atenção !  Lançamento alterado ou excluído por outro usuário. Nada foi reclassificado.");
inline QString integracaoMovimentoOcupado(const QString& document, int instalment, const QString& supplier) {
    // Each arg call fills the lowest-numbered marker still left, so the calls must stay in the
    // order document, instalment, supplier. Moving one without renumbering the markers would put
    // the values in the wrong places and still compile.
    return QStringLiteral("Atenção !  O Caixa já tem lançamentos de outros fornecedores com o documento %1 parcela %2 "
                          "nesta data, banco e conta: o pagamento do fornecedor %3 não pode ser integrado. Nada foi "
                          "gravado.")
        .arg(document)
        .arg(instalment)
        .arg(supplier);
}
inline QString integracaoContaInvalida(const QString& account, const QString& document, int instalment,
                                       const QString& supplier) {
    // The account is the first marker because the sentence starts with it, which makes the order
    // of the calls differ from integracaoMovimentoOcupado. The supplier comes last in both. The
    // closing sentence promises that nothing was saved, so the text fits only a run that is given
    // up as a whole.
    return QStringLiteral("Atenção !  Conta %1 não encontrada ou não permite lançamentos: o pagamento do documento %2 "
                          "parcela %3 do fornecedor %4 não pode ser integrado. Nada foi gravado.")
        .arg(account)
        .arg(document)
        .arg(instalment)
        .arg(supplier);
}
inline QString integracaoRealizada(int inserted, int skipped) {
    // A run that inserted nothing gets its own sentence, not a count of zero: 0 and 3 give "os 3
    // documento(s) do período já constam do movimento", while 5 and 2 give "5 lançamento(s)
    // incluído(s), 2 já existente(s)". With both counts zero this first branch still applies and
    // speaks of 0 documents.
    if (inserted == 0)
        return QStringLiteral("Nenhum lançamento incluído: os %1 documento(s) do período já constam do movimento.")
            .arg(skipped);
    return QStringLiteral("Integração realizada: %1 lançamento(s) incluído(s), %2 já existente(s) não incluído(s).")
        .arg(inserted)
        .arg(skipped);
}
// A paid instalment the integration leaves out, and why.
inline QString integracaoDeixada(int inserted, int skipped, int leftOut) {
    // Ends with a colon because the documents left out are meant to follow, in the form that
    // documentoNaoIntegrado gives them. There is no branch for zero inserted here, so 0 is printed
    // as a count, unlike in integracaoRealizada.
    return QStringLiteral("Integração realizada: %1 lançamento(s) incluído(s), %2 já existente(s) não incluído(s), %3 "
                          "documento(s) não integrado(s):")
        .arg(inserted)
        .arg(skipped)
        .arg(leftOut);
}
inline QString documentoNaoIntegrado(const QString& document, int instalment, const QString& supplier,
                                     const QString& why) {
    // One entry for a document left out, with the reason at the end. No full stop is added, so the
    // reason must bring it. Supplier and reason share the last arg call, which fills the two
    // remaining markers in one pass and leaves a percent sign inside the supplier as it is.
    return QStringLiteral("Documento %1 parcela %2 do fornecedor %3 não integrado: %4")
        .arg(document)
        .arg(instalment)
        .arg(supplier, why);
}
// Carries its own full stop, as motivoSubstituidoPor does, because documentoNaoIntegrado adds
// none. Used with naoReparcelar, which does add one, it would end in two.
inline const QString motivoLiquidoNaoPositivo = QStringLiteral("valor líquido zero ou negativo.");
inline QString motivoSubstituidoPor(const QString& bill) {
    return QStringLiteral("substituído pelo documento ") + bill + QLatin1Char('.');
}
inline const QString processamentoEmAndamento = QStringLiteral("Aguarde o término do processamento.");

// Approval list and monetary update.
inline const QString tituloAprov = QStringLiteral("Aprovação de Documentos para Pagamento");
inline const QString confirmaAprovacao = QStringLiteral("Confirma a Aprovação do Documento ?");
inline const QString confirmaRetiradaAprovacao = QStringLiteral("Confirma a Retirada da Aprovação do Documento ?");
inline const QString aprovacaoAlterada =
    QStringLiteral("Atenção !  Aprovação do documento alterada por outro usuário. Nada foi gravado.");
// Our own: an instalment of the document another user changed since the
// list was read, named with the reason.
inline QString parcelaDeixada(const QString& document, int instalment, const QString& reason) {
    // The document is trimmed so that padding does not separate it from "Parcela", and the reason
    // follows unchanged. Document "123  ", instalment 2 and a reason R give "Documento 123 Parcela
    // 2: R". The reason must therefore bring its own punctuation.
    return QStringLiteral("Documento ") + document.trimmed() + QStringLiteral(" Parcela ") + QString::number(instalment) +
           QStringLiteral(": ") + reason;
}
inline const QString tituloProcTitulos = QStringLiteral("Atualização Monetária de Título Vencidos");
inline const QString regrasAtualizacao = QStringLiteral("Regras de Atualização Monetária");
inline const QString indiqueDataPrevista = QStringLiteral("Indique a data de pagamento prevista para pagamento");
inline const QString selecioneDocumento = QStringLiteral("Selecione pelo menos um documento");
inline const QString falhaPosicionamento = QStringLiteral("Falha em posicionamento de ponteiro");
inline const QString documentoPagoOuExcluido =
    QStringLiteral("Atenção !  Documento pago ou excluído por outro usuário. Nada foi gravado.");

// The bordereau.
inline const QString documentoJaPago = QStringLiteral("Documento já encontra-se pago !");
inline const QString documentoQuitado = QStringLiteral("Documento encontra-se quitado !");
inline const QString liquidoNaoPositivoBordero =
    QStringLiteral("Documento com valor líquido zero ou negativo não pode ser quitado por Borderô !");
inline const QString tituloCadBordero = QStringLiteral("Cadastro de Borderô");
inline const QString tituloConBordero = QStringLiteral("Consulta de Borderô");
// The line feed stands inside the literal, between the statement that the parameters switch the
// routine off and the advice to switch it on. It must stay there for the text to show as two
// lines.
inline const QString borderoInativo =
    QStringLiteral("De acordo com o cadastro de parâmetros, esta rotina não deve ser executada.\n"
                   "Ative-a, caso queira utilizar controle de Borderô");
inline const QString bancoNaoEncontradoBordero = QStringLiteral("Banco não encontrado !");
inline const QString indiqueDataQuitacao = QStringLiteral("Indique a data de quitação para todos os documentos");
// Our own: an instalment attached by another user after the bordereau was
// loaded.
inline const QString incluidoNoBorderoPorOutro = QStringLiteral(
    "Atenção !  Documento incluído no Borderô por outro usuário depois que o Borderô foi carregado: não foi quitado.");
// Names the bank that holds the number, so the user can see why it is refused, and then asks for
// another. The bank is followed directly by a full stop, so padding in it would show as a gap.
inline QString borderoDeOutroBanco(const QString& number, const QString& bank) {
    return QStringLiteral("Borderô Nº ") + number + QStringLiteral(" já pertence ao Banco ") + bank +
           QStringLiteral(". Utilize outro número de Borderô.");
}
// Invoice entry and its complement.
inline const QString tituloDnf = QStringLiteral("Entrada de Nota Fiscal");
inline const QString fornecedorNaoEncontradoNf = QStringLiteral("Atenção ! Fornecedor não Encontrado");
inline const QString contaNaoEncontradaNf = QStringLiteral("Atenção !  Conta não Encontrada");
inline const QString indiqueEntrada = QStringLiteral("Indique a Data de Entrada");
inline const QString indiqueEmissao = QStringLiteral("Indique a Data de Emissão");
inline const QString indiqueSerie = QStringLiteral("Indique a Série da NF");
inline const QString indiqueValorNf = QStringLiteral("Indique o Valor da NF");
inline const QString indiqueVencimento = QStringLiteral("Indique o vencimento da NF");
inline const QString entradaMaterial = QStringLiteral("Entrada de Material");
inline const QString prestacaoServico = QStringLiteral("Prestação de Serviço");
inline const QString tituloComplemento = QStringLiteral("NF de Serviço - Informações Complementares");
// The digit at the start is part of the text, here 0 and in indicador1 1, so a change of order or
// numbering has to be made in both. The percentages are wording too: editing them alters what the
// user reads and no calculation.
inline const QString indicador0 = QStringLiteral(
    "0 - Não é contribuiente da Contribuição Previdenciária sobre a Receita Bruta - Retenção 11%");
inline const QString indicador1 =
    QStringLiteral("1 - Contribuiente da Contribuição Previdenciária sobre a Receita Bruta - Retenção de 3,5%");
inline const QString tituloNotas2 = QStringLiteral("Consulta de Notas Fiscais");
// Our own: the save checks again what the look-up of the number fixed.
inline const QString indiqueFornecedorNumero = QStringLiteral("Indique o Fornecedor e o Número Documento");
inline const QString notaJaCadastrada = QStringLiteral("Atenção !  Nota Fiscal já cadastrada");

// Stock-invoice import and the invoice picker.
inline const QString tituloImportacao = QStringLiteral("Importação de Notas Fiscais do Estoque");
inline const QString arquivoNaoExiste = QStringLiteral("Arquivo texto não existe !");
// Our own: a folder, pipe or device named as the file.
inline const QString arquivoNaoComum =
    QStringLiteral("Atenção !  O nome indicado não é um arquivo texto comum (é uma pasta, um pipe ou um dispositivo).");
// This and the six constants that follow start with a space and stand in brackets, because they
// are endings for a line that already names the invoice. Shown alone they would begin with a
// blank. numeroDocumentoInvalido and jaImportada have the same form, and a further reason should
// keep it.
inline const QString dataDigitacaoInvalida = QStringLiteral(" (Data de digitação inválida)");
inline const QString fornecedorNaoCadastrado = QStringLiteral(" (Fornecedor não cadastrado)");
inline const QString documentoJaExiste = QStringLiteral(" (Documento já existe)");
inline const QString dataEmissaoInvalida = QStringLiteral(" (Data de emissão inválida)");
inline const QString dataVencimentoInvalida = QStringLiteral(" (Data de vencimento inválida)");
inline const QString valorDocumentoInvalido = QStringLiteral(" (Valor do documento inválido)");
inline const QString valorDocumentoZero = QStringLiteral(" (Valor do documento igual a zero)");
inline const QString informePeriodo = QStringLiteral("Informe o período de Integração !");
inline const QString informeTipo = QStringLiteral("Informe o tipo de documento !");
inline const QString informeConta = QStringLiteral("Informe o Código da Conta de Despesa !");
inline const QString informeBanco = QStringLiteral("Informe o Banco !");
// Ends with a space so that the count can be appended directly. erroGravacao ends in the same way,
// ready for a document number.
inline const QString totalEncontradas = QStringLiteral("Total de NFs Encontradas: ");
inline const QString erroGravacao = QStringLiteral("Erro de gravação Documento ");
inline const QString fimProcesso = QStringLiteral("Fim do Processo.");
// Three lines: the warning, the fact that the type is invalid, and the rule behind it. The rule
// covers types that may not replace other documents, so the text also fits a type that exists but
// is not allowed here.
inline const QString tipoInvalido = QStringLiteral("Atenção !") + QLatin1Char('\n') +
                                    QStringLiteral("Tipo de Documento inválido") + QLatin1Char('\n') +
                                    QStringLiteral("Tipo de Documento não pode substituir outros documentos");
inline const QString contaNaoDespesaNf = QStringLiteral("Atenção !  Conta não é de despesa  ou não é Analítica");
inline const QString tituloConNotas = QStringLiteral("Consulta de Notas Fiscais (Estoque)");
inline const QString retirarDaListagem = QStringLiteral("Retirar da Listagem");
// Our own: what a line without a usable number, and the end of a run, say.
inline const QString numeroDocumentoInvalido = QStringLiteral(" (Número do documento inválido)");
// Both counts are printed even when one is zero, so the user sees that nothing failed instead of
// having to infer it: 5 and 0 give "NFs importadas: 5" above "NFs não importadas: 0".
inline QString importadas(int imported, int failed) {
    return QStringLiteral("NFs importadas: ") + QString::number(imported) + QLatin1Char('\n') +
           QStringLiteral("NFs não importadas: ") + QString::number(failed);
}
inline const QString jaImportada = QStringLiteral(" (já importada por outro usuário)");

// Provisioned documents in the daily availability.
inline const QString tituloDisponibilidade = QStringLiteral("Disponibilidade Diária (Documentos provisionados)");
inline const QString documentoNaoExiste = QStringLiteral("Documento não existe");
// The date must come already in the form the user reads, since it is appended as it is. An empty
// string would leave the sentence without its end.
inline QString documentoBaixadoEm(const QString& date) { return QStringLiteral("Documento baixado em ") + date; }
inline const QString indiqueBancoPagamento = QStringLiteral("Indique o banco de pagamento do documento");
inline const QString indiqueCodigoConta = QStringLiteral("Indique o Código da Conta");
inline const QString semValor = QStringLiteral("Não é possível incluir sem valor");
inline const QString jaExisteEmDisponibilidade =
    QStringLiteral("Nº do documento já existe em Disponibilidade Diária.");
// Asks less than contaNaoDespesa: the wording requires an analytic account and says nothing about
// expense. It would mislead where an account is refused for not being one of expense.
inline const QString contaNaoAnaliticaDisponibilidade = QStringLiteral("Atenção !  Conta não é Analítica");
// Our own: an instalment paid on the date by a cheque or a bordereau is
// reopened where it was paid, never here.
inline const QString naoBaixadoNaDisponibilidade = QStringLiteral(
    "Atenção !  Documento não foi baixado pela Disponibilidade Diária (cheque ou borderô). Nada foi reaberto.");
// Our own: what is at the instalment's address is not this form's payment of
// it. The address names no supplier, so it may hold another supplier's
// payment of the same number; or the instalment has another movement that
// day (the settlement form's, beside a copy an older document integration
// left of it).
inline const QString lancamentoDeOutroFornecedorReabrir = QStringLiteral(
    "Atenção !  O lançamento deste documento e parcela no Caixa nesta data, banco e conta é de outro fornecedor. "
    "Nada foi reaberto.");
inline const QString baixadoPorOutroLancamento = QStringLiteral(
    "Atenção !  Documento baixado por outro lançamento do Caixa nesta data, banco e conta. Nada foi reaberto.");
// Our own: the instalment changed since it was loaded.
inline const QString parcelaAlteradaReabrir =
    QStringLiteral("Atenção !  Documento alterado por outro usuário desde que foi carregado. Nada foi reaberto.");

}  // namespace vkd::payables::texts
