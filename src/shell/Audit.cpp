#include "shell/Audit.h"

#include "platform/core/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/Generic.h"

#include <QDate>
#include <QTextBoundaryFinder>
#include <QTime>
#include <stdexcept>

namespace {

constexpr int kTextWidth = 500;
const QString kSystemCode = QStringLiteral("VKD");

}  // namespace

QString Texto_Auditoria(const QString& texto) {
    // Cut where a character ends: half of a surrogate pair (an emoji) or a
    // letter without its accent would store a broken text.
    qsizetype width = kTextWidth;
    if (texto.size() > width) {
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, texto);
        characters.setPosition(width);
        if (!characters.isAtBoundary()) width = characters.toPreviousBoundary();
    }
    QString t = texto.left(width);
    t.replace(QLatin1Char('\''), QLatin1Char('"'));
    return t;
}

void Gravar_Auditoria(vkd::db::Connection& db, const QString& usuario, const QString& tabela,
                      const QString& operacao, const vkd::db::Query& comando) {
    Gravar_Auditoria(db, usuario, tabela, operacao, comando.renderForAudit());
}

void Gravar_Auditoria(vkd::db::Connection& db, const QString& usuario, const QString& tabela,
                      const QString& operacao, const QString& texto) {
    // Written on its own it would stay even when the write it records is undone.
    if (!db.inTransaction()) throw std::logic_error("Gravação da auditoria fora de uma transação.");
    const QDateTime at = vkd::now();
    vkd::db::Query q(db);
    q.add(QStringLiteral("INSERT INTO AUDITORI (A_USU, A_SIS, A_DAT, A_HOR, A_TAB, A_OPE, A_TXT)"));
    q.add(QStringLiteral("VALUES (:USU, :SIS, :DAT, :HOR, :TAB, :OPE, :TXT)"));
    q.bind(QStringLiteral("USU"), Completa_Espacos(usuario, 10))
        .bind(QStringLiteral("SIS"), kSystemCode)
        .bind(QStringLiteral("DAT"), at.date())
        .bind(QStringLiteral("HOR"), at.time().toString(QStringLiteral("hh:mm")))
        .bind(QStringLiteral("TAB"), tabela)
        .bind(QStringLiteral("OPE"), operacao)
        .bind(QStringLiteral("TXT"), Texto_Auditoria(texto));
    q.execute();
}
