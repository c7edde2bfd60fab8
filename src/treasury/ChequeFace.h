#pragma once

#include "platform/core/Money.h"
#include "platform/core/TextFile.h"

#include <QString>
#include <QStringList>

namespace vkd::treasury {

// What the face of a cheque shows.
struct ChequeFace {
    Money value;
    QString words1;  // ext1
    QString words2;  // ext2
    QString payee;
    QString city;    // localb: 15 characters
    QString issued;  // "dd/mm/yyyy"
};

// Which form prints: the transfer and one-off cheques differ in layout "2".
enum class ChequeKind { Payment, Transfer };

// The lines of the face for the bank's layout code ("1" to "4"; "4" only on
// the payment cheque; any other gives none) on a matrix printer: `margin`
// blanks (0 to 20) before each field, and for layout "4" `spacing` extra
// lines between value and words.
QStringList chequeFaceLines(const QString& layout, const ChequeFace& face, int margin, int spacing = 0,
                            ChequeKind kind = ChequeKind::Payment);

// The face written to `path` (replaced; the program folder may be shared),
// CR LF after every line: the bytes written.
TextFileContent writeChequeFace(const QString& path, const QStringList& lines);

}  // namespace vkd::treasury
