/*
 * Holds the Portuguese texts of the master-data forms as shared constants, and builds those that
 * name a code, a company, a period or the places a record is used. The refusals take a list of
 * uses, which listaDeUsos joins into one phrase and the sentence then places after "ainda há". The
 * Uso constants are the phrases made for such a list. Being inline, a constant is one object
 * however many sources include the header.
 */
#pragma once

// The texts that the master-data forms show, byte for byte.

#include <QString>
#include <QStringList>

namespace vkd::masterdata::msg {

// The accented letters stand in the source itself, so saving the file in an encoding the compiler
// does not expect would change what the user reads.
inline const QString PlanoNaoEncontrado = QStringLiteral("Plano de Contas não encontrado !");
inline const QString ContaNaoEncontrada = QStringLiteral("Conta Contabil não encontrada");
inline const QString ContaNaoAnalitica = QStringLiteral("Conta Contabil não é uma conta analítica");
inline const QString ContaNaoPermiteLancamento = QStringLiteral("Conta Contabil não permite Lançamento");
inline const QString AssociacaoRealizada = QStringLiteral("Associação realizada com sucesso !");
inline const QString DefinaAgrupador = QStringLiteral("Defina um Agrupador para essa conta");
inline const QString IndiqueClassificacao = QStringLiteral("Indique a classificação do Tipo de Documento");

// Our own, where the original let the database refuse or lost data.
inline QString codigoMaiorQueOCampo(const QString& code, int width) {
    return QStringLiteral("O código \"%1\" tem mais de %2 caracteres e não cabe no campo.").arg(code).arg(width);
}
// "a, b e c"
inline QString listaDeUsos(const QStringList& uses) {
    // value(0) answers an empty list with empty text instead of reading past its end; a single use
    // comes back as it is.
    if (uses.size() < 2) return uses.value(0);
    // Joins all but the last with commas and puts " e " before the last. With "documentos",
    // "cheques" and "transferências", mid(0, 2) takes the first two and the result is "documentos,
    // cheques e transferências".
    return uses.mid(0, uses.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + uses.last();
}
// Pass at least one use, or the sentence has nothing after "ainda há". Code 001 with UsoMovimentos
// and UsoCheques gives "O banco 001 não pode ser excluído: ainda há movimentos do caixa e cheques
// que o usam."
inline QString bancoEmUso(const QString& code, const QStringList& uses) {
    // The arg call with several strings fills the markers in one pass, so a "%2" inside the code
    // itself would stay as typed.
    return QStringLiteral("O banco %1 não pode ser excluído: ainda há %2 que o usam.").arg(code, listaDeUsos(uses));
}
// Separate from bancoEmUso because "conta" is feminine: the article, "excluída" and "a usam" must
// agree with it.
inline QString contaEmUso(const QString& code, const QStringList& uses) {
    return QStringLiteral("A conta %1 não pode ser excluída: ainda há %2 que a usam.").arg(code, listaDeUsos(uses));
}
// A change of type that would move an account's movements between the
// deposits and the withdrawals.
inline QString contaNaoMudaTipo(const QString& code, const QStringList& uses) {
    return QStringLiteral("A conta %1 não pode mudar de tipo: ainda há %2 que a usam.").arg(code, listaDeUsos(uses));
}
inline QString fornecedorEmUso(const QString& code, const QStringList& uses) {
    return QStringLiteral("O fornecedor %1 não pode ser excluído: ainda há %2 que o usam.").arg(code, listaDeUsos(uses));
}
inline QString tipoDocumentoEmUso(const QString& code, const QStringList& uses) {
    return QStringLiteral("O tipo de documento %1 não pode ser excluído: ainda há %2 que o usam.")
        .arg(code, listaDeUsos(uses));
}
// A change that would keep the availability from taking an account's
// movements out again.
inline QString contaNaoDeixaDeAtualizar(const QString& code, const QStringList& uses) {
    return QStringLiteral("A conta %1 não pode deixar de atualizar o saldo bancário: ainda há %2 que a usam.")
        .arg(code, listaDeUsos(uses));
}
// A company a bank's movements of other companies could no longer be taken
// out under.
inline QString bancoNaoAssocia(const QString& code, const QString& company, const QStringList& uses) {
    // The order of the arguments is the order of the markers: bank, company, uses. Here the uses
    // are those of other companies, as "de outra empresa" says.
    return QStringLiteral("O banco %1 não pode ser associado à Empresa %2: ainda há %3 de outra empresa que o usam.")
        .arg(code, company, listaDeUsos(uses));
}
// Plural phrases in lower case and without an article, so that they read correctly after "ainda
// há" and on either side of " e ". A new one must keep that form.
inline const QString UsoSaldos = QStringLiteral("saldos bancários");
inline const QString UsoMovimentos = QStringLiteral("movimentos do caixa");
inline const QString UsoDocumentos = QStringLiteral("documentos");
inline const QString UsoAssociacoes = QStringLiteral("associações com a contabilidade");
inline const QString UsoCheques = QStringLiteral("cheques");
inline const QString UsoTransferencias = QStringLiteral("transferências");
inline const QString UsoRecebimentos = QStringLiteral("recebimentos integrados");
inline const QString UsoBilheteria = QStringLiteral("depósitos da bilheteria");
inline const QString UsoNotasFiscais = QStringLiteral("notas fiscais");
inline const QString UsoFornecedores = QStringLiteral("fornecedores");
// The text promises that nothing was written, so it must be raised before the commit, as
// RegistryForm does when the row to change or delete is gone.
inline const QString RegistroNaoExisteMais =
    QStringLiteral("O registro não existe mais (foi excluído por outro usuário). Nada foi gravado.");

// Suppliers, municipalities, indices.
inline const QString InformeSituacao = QStringLiteral("Informe a situação atual do Fornecedor !");
inline const QString FornecedorSemUF = QStringLiteral("Fornecedor não possui UF !");
inline const QString InformeMunicipio = QStringLiteral("Informe o Código do Município do fornecedor !");
inline const QString InformeCPF = QStringLiteral("Informe o CPF do fornecedor !");
inline const QString InformeCNPJ = QStringLiteral("Informe o CNPJ do fornecedor !");
// The flag picks the whole wording: CPF and "Nome" for a person, CNPJ and "Razão Social" for a
// company. The code and name are those of the other supplier that already has the document.
inline QString documentoDeOutroFornecedor(bool pessoaFisica, const QString& code, const QString& name) {
    return pessoaFisica ? QStringLiteral("CPF pertence ao fornecedor:\nCódigo: %1\nNome: %2").arg(code, name)
                        : QStringLiteral("CNPJ pertence ao fornecedor:\nCódigo: %1\nRazão Social: %2").arg(code, name);
}
inline const QString MunicipioNaoExiste = QStringLiteral("Código do Município não existe.");
// The double spaces belong to the text.
inline const QString ContaNaoDeDespesa = QStringLiteral("Atenção !  Conta não é de despesa  ou não Analítica");
inline const QString ContaDespesaNaoEncontrada = QStringLiteral("Atenção !  Conta não encontrada");
inline const QString VigenciaNaoSuperior = QStringLiteral("Início de vigência deverá ser superior a última declarada");
// The start comes in as text already formatted and is inserted unchanged.
inline QString confirmaNovoPeriodo(const QString& start) {
    return QStringLiteral("Você confirma o NOVO período de vigência,\nA partir de %1 ?").arg(start);
}
inline QString confirmaAlteracaoPeriodo(const QString& start) {
    return QStringLiteral("Você confirma a ALTERAÇÃO do período de vigência,\niniciado em %1 ?").arg(start);
}

// Our own: letter-and-number codes.
inline QString letraSemCodigoLivre(QChar letter) {
    // One argument fills both places of %1: for letter B the text speaks of "letra B" and of
    // "B-9999", the highest number four digits can hold.
    return QStringLiteral("Não há mais códigos livres na letra %1: o último, %1-9999, já está cadastrado.").arg(letter);
}
inline QString numeroDoCodigoInvalido(const QString& code) {
    return QStringLiteral("O código %1 não termina em quatro dígitos; o próximo número da letra não pode ser proposto.")
        .arg(code);
}
// Says that the record has been written, so it is true only after a successful commit; the
// proposed code comes first, then the one stored.
inline QString codigoRenumerado(const QString& proposed, const QString& written) {
    return QStringLiteral("O código %1 foi usado por outro usuário enquanto este cadastro era digitado.\n"
                          "O cadastro foi gravado com o código %2.")
        .arg(proposed, written);
}

}  // namespace vkd::masterdata::msg
