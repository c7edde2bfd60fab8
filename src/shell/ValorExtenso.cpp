#include "shell/Generic.h"

namespace {

// The words of one group of three digits, after what `result` already holds:
// "E " joins whatever follows a word, also across groups.
void addGroup(QString& result, int value) {
    const int h = value / 100, t = value / 10 % 10, u = value % 10;
    const auto joined = [&result](const QString& word) {
        if (!result.isEmpty()) result += QStringLiteral("E ");
        result += word + u' ';
    };
    if (h >= 2) result += centenas[h - 1] + u' ';
    else if (h == 1) result += t == 0 && u == 0 ? QStringLiteral("CEM ") : QStringLiteral("CENTO ");
    if (t == 1) {
        joined(unidades[10 + u - 1]);
        return;
    }
    if (t >= 2) joined(dezenas[t - 2]);
    if (u >= 1) joined(unidades[u - 1]);
}

// A scale word after a group of millions or billions, and the currency when
// nothing below it follows ("UM MILHAO DE REAIS").
void addScale(QString& result, int value, const char* one, const char* many, bool restZero, const QString& plural) {
    if (value == 0) return;
    result += QString::fromLatin1(value == 1 ? one : many);
    if (restZero) result += QStringLiteral("DE ") + plural;
}

}  // namespace

QString Valor_Extenso(const QString& valor, const QString& moeda_singular, const QString& moeda_plural) {
    QString t = valor;
    t.remove(u' ');
    const auto invalid = [&valor] {
        return vkd::ConversionError(QStringLiteral("'%1' não é um valor válido para escrever por extenso.").arg(valor));
    };
    // Digits, one decimal separator and two decimals.
    if (t.size() < 3 || (t[t.size() - 3] != u'.' && t[t.size() - 3] != u',')) throw invalid();
    QString inteiro = t.left(t.size() - 3);
    const QString decimais = t.right(2);
    for (QChar c : inteiro + decimais)
        if (c < u'0' || c > u'9') throw invalid();
    while (inteiro.startsWith(u'0')) inteiro.remove(0, 1);
    if (inteiro.size() > 12)
        throw std::out_of_range(
            QStringLiteral("O valor %1 passa do limite de 999,999,999,999.99 para escrever por extenso.")
                .arg(valor.trimmed())
                .toStdString());
    inteiro = inteiro.rightJustified(12, u'0');

    const int bilhoes = inteiro.mid(0, 3).toInt();
    const int milhoes = inteiro.mid(3, 3).toInt();
    const int milhares = inteiro.mid(6, 3).toInt();
    const int unidadesGrupo = inteiro.mid(9, 3).toInt();
    const int centavos = decimais.toInt();

    QString result;
    addGroup(result, bilhoes);
    addScale(result, bilhoes, "BILHAO ", "BILHOES ", milhoes == 0 && milhares == 0 && unidadesGrupo == 0, moeda_plural);
    addGroup(result, milhoes);
    addScale(result, milhoes, "MILHAO ", "MILHOES ", milhares == 0 && unidadesGrupo == 0, moeda_plural);
    addGroup(result, milhares);
    if (milhares > 0) {
        result += QStringLiteral("MIL ");
        if (unidadesGrupo == 0) result += moeda_plural;
    }
    addGroup(result, unidadesGrupo);
    if (unidadesGrupo > 0) result += (unidadesGrupo == 1 ? moeda_singular : moeda_plural) + u' ';
    if (centavos > 0) {
        // The currency after "MIL " or "DE " carries no blank of its own.
        if (!result.isEmpty() && !result.endsWith(u' ')) result += u' ';
        addGroup(result, centavos);
        result += centavos == 1 ? QStringLiteral("CENTAVO") : QStringLiteral("CENTAVOS");
    }
    return result;
}
