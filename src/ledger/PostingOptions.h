#pragma once

namespace vkd::ledger {

// Which log-in company keys a row: the registry company (empresa_cadastros)
// or the current one (empresa_atual).
enum class KeyCompany { Registry, Current };

// What a poster does of the bank-movement rule. The default is the whole
// rule; each poster that deviates takes its preset below, and a new poster's
// deviation is a new option or preset here, not a copy of the rule.
struct PostingOptions {
    // Checks made again inside the posting (and reversal) transaction,
    // against the rows as they are then. The date field checks are the
    // form's own calls of Verifica_Mes_Aberto / Verifica_Retroativo. Without
    // the open-month check a posting into a month row still reads the month
    // state under its lock (PostingService::checkDate), refusing nothing, so
    // that a closing of the month waits for it.
    bool checksOpenMonth = true;
    bool checksRetroactive = true;
    // Whose VKDCOMPE row says whether the month is open. (The day column
    // always belongs to the month row of the movement's own company, M_EMP:
    // a month row sums the movements of its company, so the recalculation
    // rebuilds it from them.)
    KeyCompany monthStateCompany = KeyCompany::Registry;
    // Whether the movement's amount goes into the day column at all.
    bool postsBalance = true;
    // Whether Lanca_Movimento_Bancario sets G_COM to the movement date.
    bool movesCompetence = true;
    // Whether a reversal leaves a movement the accounting module took over
    // (M_INTEG "S"), as the row is at the delete, refusing with
    // texts::documentoIntegrado.
    bool sparesIntegrated = false;

    // Availability entries, provisioned documents, transfers between banks
    // and the multiple transfers: every step.
    static PostingOptions fullRule() { return {}; }

    // Free availability entries: every step, and a movement the accounting
    // took over since it was loaded is not reversed.
    static PostingOptions availability() {
        PostingOptions o;
        o.sparesIntegrated = true;
        return o;
    }

    // Settlement of documents: both checks, as every poster; the competence
    // date left alone.
    static PostingOptions settlement() {
        PostingOptions o;
        o.movesCompetence = false;
        return o;
    }

    // Bordereau settlement: each row on its own bank, the month state and
    // the month row as the settlement; every date checked again; the
    // competence date left alone.
    static PostingOptions bordereau() { return settlement(); }

    // Payment, transfer and one-off cheques: no retroactive check, the
    // competence date left alone.
    static PostingOptions cheque() {
        PostingOptions o;
        o.checksRetroactive = false;
        o.movesCompetence = false;
        return o;
    }

    // Document integration: each payment under its instalment's company,
    // with its day column, as every poster, so a recalculation finds what
    // it wrote; the month must be open (a closed month's balance is carried
    // already); no retroactive check, the competence date left alone.
    static PostingOptions documentIntegration() {
        PostingOptions o;
        o.checksRetroactive = false;
        o.movesCompetence = false;
        return o;
    }

    // Line-revenue integration: both checks on the posting date; its rows
    // are of the pseudo-bank "REC", which has no month row.
    static PostingOptions lineRevenue() {
        PostingOptions o;
        o.postsBalance = false;
        o.movesCompetence = false;
        return o;
    }

    // Receivables integration: the open month of the posting date (a
    // receipt posted into a closed month would change a balance its closing
    // already carried), no retroactive check, deposits into the company's
    // month row, the competence date left alone.
    static PostingOptions receivables() {
        PostingOptions o;
        o.checksRetroactive = false;
        o.movesCompetence = false;
        return o;
    }

    // Ticket-office import and its reversal: the open month of the day (an
    // import or reversal in a closed month would change a final balance its
    // closing already carried), no retroactive check, the day columns of the
    // office's bank in the company's month row, the competence date left
    // alone.
    static PostingOptions ticketOffice() {
        PostingOptions o;
        o.checksRetroactive = false;
        o.movesCompetence = false;
        return o;
    }
};

}  // namespace vkd::ledger
