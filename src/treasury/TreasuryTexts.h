#pragma once

#include "ledger/LedgerTexts.h"

#include <QString>

// The treasury's fixed texts, byte for byte as the users know them; the
// posting rule's own are in ledger/LedgerTexts.h.
namespace vkd::treasury::texts {

// Month opening and closing.
inline const QString mesIncoerente = QStringLiteral("Mês incoerente");
inline const QString aberturaOk = QStringLiteral("ok");
inline const QString situacaoAberto = QStringLiteral("ABERTO");
inline const QString situacaoFechado = QStringLiteral("FECHADO");

// Transfers between banks.
inline const QString tituloTransf = QStringLiteral("Transferencias entre Bancos");
inline const QString tituloTransf2 = QStringLiteral("Consulta de Transferências");
inline const QString tituloTransfMultiplas = QStringLiteral("Transferencias Múltiplas entre Bancos");
inline const QString transferenciaIntegrada = QStringLiteral("Transferência já integrada para a Contabilidade");
// A removal whose transfer another user removed or changed since it was loaded.
inline const QString transferenciaNaoExiste =
    QStringLiteral("Atenção !  Transferência não existe mais. Nada foi estornado.");
inline const QString bancoNaoEncontrado = QStringLiteral("Atenção !  Banco não encontrado");
inline QString bancoExclusivo(const QString& company) {
    return QStringLiteral("Banco exclusivo para a Empresa ") + company;
}
inline const QString mesmoBanco = QStringLiteral("Não é possível a transferência para o mesmo Banco");
inline const QString indiqueDepositario = QStringLiteral("Indique o banco depositário.");
inline const QString indiqueSacador = QStringLiteral("Indique o banco Sacador.");
inline const QString indiqueValor = QStringLiteral("Indique o Valor.");
inline const QString descricaoDeposito = QStringLiteral("TRANSFERENCIA DO BANCO ");
inline const QString descricaoSaque = QStringLiteral("TRANSFERENCIA PARA O BANCO ");

// Bank balance sheet.
inline const QString tituloSaldo = QStringLiteral("Cadastro de Saldos Bancário");
inline const QString saldoNaoEncontrado = QStringLiteral("Atenção ! Saldo não encontrado");
inline const QString gravando = QStringLiteral("Gravando...");
inline const QString fimRecalculo = QStringLiteral("Fim do Recálculo...");
// A day the month does not have, typed in the day panel.
inline const QString diaIncoerente = QStringLiteral("Dia incoerente");
// A day edit over a day whose columns another user changed since it was loaded.
inline const QString saldoAlteradoPorOutro =
    QStringLiteral("Atenção !  Saldo alterado por outro usuário desde que foi carregado. Nada foi gravado.");

// Bank reconciliation: a movement another user changed or removed since the
// list was read, named as the list shows it: date, description, cheque.
inline QString lancamentoDaLista(const QString& date, const QString& description, const QString& cheque) {
    QString named = QStringLiteral("Atenção !  Lançamento de ") + date + QStringLiteral(", ") + description.trimmed();
    if (!cheque.trimmed().isEmpty()) named += QStringLiteral(", Cheque Nº ") + cheque.trimmed();
    return named + QLatin1Char(',');
}
inline QString lancamentoAlteradoNaLista(const QString& date, const QString& description, const QString& cheque) {
    return lancamentoDaLista(date, description, cheque) +
           QStringLiteral(" alterado por outro usuário desde que a lista foi lida. Nada foi gravado.");
}
inline QString lancamentoExcluidoDaLista(const QString& date, const QString& description, const QString& cheque) {
    return lancamentoDaLista(date, description, cheque) +
           QStringLiteral(" não existe mais (excluído por outro usuário). Nada foi gravado.");
}

// Daily availability.
inline const QString tituloCaixa = QStringLiteral("Disponibilidade Diária");
inline const QString tituloCaixa2 = QStringLiteral("Consulta Disponibilidade Diária");
inline const QString rotuloFornecedor = QStringLiteral("Fornecedor:");
inline const QString rotuloCliente = QStringLiteral("Cliente:");
inline const QString contaNaoEncontrada = QStringLiteral("Atenção !  Conta não encontrada");
inline const QString contaNaoAnalitica = QStringLiteral("Atenção !  Conta não é analítica.");
inline const QString contaNaoAtualizaSaldo = QStringLiteral("Atenção !  Conta não atualiza Saldo Bancário");
inline const QString contaNaoPermiteLancamentos = QStringLiteral("Atenção !  Conta não permite lançamentos");
inline const QString caixaFornecedorNaoEncontrado = QStringLiteral("Atenção !  Fornecedor não encontrado");
inline const QString clienteNaoEncontrado = QStringLiteral("Atenção !  Cliente não encontrado");
inline const QString semValor = QStringLiteral("Não é possível incluir sem valor");
inline const QString& caixaIntegrado = ledger::texts::documentoIntegrado;
inline const QString caixaDeContasAPagar =
    QStringLiteral("Documento não pode ser Excluido.\nAssociado a documento no Contas a Pagar");

}  // namespace vkd::treasury::texts
