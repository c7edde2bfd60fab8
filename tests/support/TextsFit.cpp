/*
 * Measures texts in the fonts and styles of the widgets that draw them and returns a line for
 * those that need more room than they have. For a window, cutTexts sends the visible children
 * through checkVisible, which picks a check by widget type and then compares captions in pairs; it
 * does so again for the other enabled tab pages and turns back to the page it found. For a report
 * it works on the laid-out boxes in millimetres, measured on a 1200 dpi image. The checks append
 * to one list handed down by the caller, and repeated lines are dropped at the end. The window
 * must already be shown, because invisible widgets are skipped.
 */
#include "support/TextsFit.h"

#include "platform/report/TextFit.h"
#include "platform/ui/ExitRule.h"
#include "support/GridTexts.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace vkd::test {

namespace {

// The text as drawn: mnemonic ampersands dropped, "&&" kept as one.
QString shown(QString text) {
    // The pair is parked as U+0001 while the single ampersands are removed, since remove() would
    // take both of its halves. "&Sim && N&ao" becomes "Sim & Nao".
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(u'&');
    text.replace(QChar(0x1), u'&');
    return text;
}

// Width in pixels of the longest line, as a text with line breaks is drawn line under line. An
// empty text gives 0.
int widest(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(u'\n')) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// Names a widget by the nearest object name, its own or that of a parent below the window,
// followed by its own class. An unnamed label in a box named "panel" reads "panel (QLabel)".
QString where(const QWidget* w) {
    QStringList path;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            path.prepend(p->objectName());
            break;
        }
    }
    // With no name found below the window the class name stands in for it, as in "QLabel
    // (QLabel)".
    const QString name = path.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : path.join(u'/');
    return name + QLatin1String(" (") + QString::fromLatin1(w->metaObject()->className()) + u')';
}

// `needed` and `room` are widths unless the caller appends a note such as "(height)".
QString finding(const QWidget* w, const QString& text, int needed, int room) {
    return QStringLiteral("%1 '%2': needs %3 px, has %4").arg(where(w), text).arg(needed).arg(room);
}

void checkLabel(const QLabel* l, QStringList& out) {
    const QString text = l->text();
    if (text.isEmpty() || !l->pixmap().isNull() || l->movie()) return;
    // Rich text brings its own fonts and layout, so the label's font metrics would not give its
    // width.
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) return;
    const QString plain = l->textFormat() == Qt::PlainText ? text : shown(text);
    const QFontMetrics fm = l->fontMetrics();
    // The margin lies inside the contents rectangle on all four sides, so a margin of 3 takes 6
    // pixels from the width.
    const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    // A negative indent means automatic: QLabel then indents by half an "x" if it has a frame and
    // not at all otherwise. With an "x" of 8 pixels a framed label loses 4.
    if (indent < 0) indent = l->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 : 0;
    if (l->wordWrap()) {
        // A wrapping label takes more lines instead of more width, so it is the height these lines
        // need that is compared, and the width check below does not apply.
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height()) out << finding(l, plain, needed, l->height()) + QLatin1String(" (height)");
        return;
    }
    const int needed = widest(fm, plain) + indent;
    if (needed > box.width()) out << finding(l, plain, needed, box.width());
}

// Adds up what the style places beside the text and compares it with the button's whole width. A
// check box with a 13 pixel indicator, 6 of spacing and 80 of text needs 99, so a width of 95 is
// reported.
void checkButton(const QAbstractButton* b, QStringList& out) {
    const QString text = shown(b->text());
    if (text.isEmpty()) return;
    const QStyle* style = b->style();
    const int textWidth = widest(b->fontMetrics(), text);
    // The 4 is the gap between icon and text: a 16 pixel icon costs 20.
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    int needed = 0;
    if (qobject_cast<const QCheckBox*>(b)) {
        needed = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                 style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b) + icon + textWidth;
    } else if (qobject_cast<const QRadioButton*>(b)) {
        // Radio buttons have their own indicator and spacing metrics, which a style may size
        // differently from those of a check box.
        needed = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, b) +
                 style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, b) + icon + textWidth;
    } else if (qobject_cast<const QPushButton*>(b)) {
        // As the style sizes a push button: one button margin and the frame.
        needed = textWidth + icon + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    } else if (auto* t = qobject_cast<const QToolButton*>(b); t && t->toolButtonStyle() != Qt::ToolButtonIconOnly) {
        // A tool button that shows its text gets a flat 4 pixels in place of the style's margins.
        needed = textWidth + icon + 4;
    } else {
        // Icon-only tool buttons draw no text, and other button classes have no measure here, so
        // neither is reported.
        return;
    }
    if (needed > b->width()) out << finding(b, text, needed, b->width());
}

// Lets the style place the title and checks whether that rectangle stays within the box, instead
// of adding up widths as the button check does.
void checkGroupTitle(const QGroupBox* g, QStringList& out) {
    const QString title = shown(g->title());
    if (title.isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    // The title goes in with its ampersands; the stripped copy is just for the emptiness test and
    // the finding.
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The check box shares the title's line, so leaving it out of the option would place the title
    // as if it were not there.
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // QRect::right() is the last pixel inside, hence >= here and + 1 in the finding. In a box 100
    // wide a title ending at pixel 99 fits; one ending at 100 needs 101.
    if (label.left() < 0 || label.right() >= g->width())
        out << finding(g, title, label.right() + 1, g->width()) + QLatin1String(" (title)");
}

// The chosen item of a list, in the box the style draws it in.
void checkComboBox(const QComboBox* c, QStringList& out) {
    // An editable box shows its text in a line edit of its own, not in the field measured below.
    if (c->isEditable() || c->currentText().isEmpty()) return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.currentText = c->currentText();
    opt.editable = false;
    opt.frame = c->hasFrame();
    // The edit field leaves out the arrow and the frame, so the room is less than the width of the
    // widget.
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const int needed = widest(c->fontMetrics(), c->currentText());
    if (needed > field.width()) out << finding(c, c->currentText(), needed, field.width());
}

// Compares the headings with their columns' present widths, so a column the program or user has
// narrowed is measured as it now stands.
void checkHeadings(const QTableView* view, QStringList& out) {
    const QHeaderView* header = view->horizontalHeader();
    if (!header->isVisible() || !view->model()) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        // A hidden or zero-width column shows no heading to cut.
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0) continue;
        const QString text = view->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        if (text.isEmpty()) continue;
        const QVariant font = view->model()->headerData(section, Qt::Horizontal, Qt::FontRole);
        // The model may give a heading its own font, for instance a bold one; without one the
        // variant does not convert and the header's font is used.
        const QFontMetrics fm(font.canConvert<QFont>() ? font.value<QFont>() : header->font());
        // The style's margin stands on both sides: a 70 pixel text with a margin of 4 needs 78.
        const int needed = widest(fm, text) + 2 * margin;
        if (needed > header->sectionSize(section))
            out << finding(view, text, needed, header->sectionSize(section)) + QLatin1String(" (heading)");
    }
}

// The widest of `chars` in `fm`.
QChar widestOf(const QFontMetrics& fm, QStringView chars) {
    // `chars` must not be empty, as front() is read before the loop. Of characters equally wide
    // the first one stays.
    QChar best = chars.front();
    for (QChar c : chars)
        if (fm.horizontalAdvance(c) > fm.horizontalAdvance(best)) best = c;
    return best;
}

// The widest text a Qt input mask lets the field hold: each position its
// widest character, the literals as they stand.
QString widestMasked(const QString& inputMask, const QFontMetrics& fm) {
    static const QString digits = QStringLiteral("0123456789");
    static const QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QString mask = inputMask;
    // A semicolon in a Qt mask introduces the character shown for blanks, which is no position of
    // the text: "99/99;_" is measured as "99/99".
    if (const qsizetype blank = mask.lastIndexOf(u';'); blank > 0) mask.truncate(blank);
    QString out;
    QChar caseMode = u'!';
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        // Worked out anew at each position because the case can change within the mask. If W is
        // the widest capital and 0 the widest digit, ">AAA-9999" gives "WWW-0000".
        const QString letters = caseMode == u'<' ? lower : caseMode == u'>' ? upper : upper + lower;
        switch (c.unicode()) {
        case '9': case '0': case 'D': case 'd': case '#': out += widestOf(fm, digits); break;
        case 'A': case 'a': out += widestOf(fm, letters); break;
        case 'N': case 'n': case 'X': case 'x': out += widestOf(fm, letters + digits); break;
        case 'H': case 'h': out += widestOf(fm, QStringLiteral("0123456789ABCDEF")); break;
        case 'B': case 'b': out += widestOf(fm, QStringLiteral("01")); break;
        // These switch the letter case for the positions after them and take no room themselves.
        case '>': case '<': case '!': caseMode = c; break;
        case '[': case ']': case '{': case '}': break;
        case '\\':
            // The escaped character stands for itself and is stepped over, so "\A" yields the
            // literal A and not the widest letter.
            if (i + 1 < mask.size()) out += mask[++i];
            break;
        default: out += c; break;
        }
    }
    return out;
}

// What an edit field is made to hold whole: its mask's widest text, or as
// many of the widest digit as a digits-only code field takes (the code
// field's Tag 0). Empty for a field of free text.
QString widestFieldText(const QLineEdit* e, const QFontMetrics& fm) {
    // A mask fixes the length by itself, so it is used before any maximum length.
    if (!e->inputMask().isEmpty()) return widestMasked(e->inputMask(), fm);
    const QVariant tag = e->property("Tag");
    // isValid() is needed because a missing property would also read as 0. 32767 is QLineEdit's
    // default maximum, meaning no length was set. A field of 6 gives six of the widest digit.
    if (tag.isValid() && tag.toInt() == 0 && e->maxLength() < 32767)
        return QString(e->maxLength(), widestOf(fm, u"0123456789"));
    return QString();
}

// An edit field whose widest text is cut, in the bold the program's own
// controls take while the user types in them.
void checkLineEdit(const QLineEdit* e, QStringList& out) {
    // The line edit inside a spin box or combo box is part of that control and is not judged on
    // its own.
    if (qobject_cast<const QAbstractSpinBox*>(e->parentWidget()) || qobject_cast<const QComboBox*>(e->parentWidget()))
        return;
    QFont font = e->font();
    // Bold is set on a copy of the font, so the field on the screen is left as it is.
    if (dynamic_cast<const vkd::ui::FieldControl*>(e)) font.setBold(true);
    const QFontMetrics fm(font);
    const QString widest = widestFieldText(e, fm);
    if (widest.isEmpty()) return;
    QStyleOptionFrame opt;
    // Fills the option by hand as the line edit does for its own painting, since
    // QLineEdit::initStyleOption is protected and cannot be called from here.
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents =
        e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    // QLineEdit keeps 2 pixels each side of its text, and one for its cursor.
    const int room = contents.width() - 2 * 2 - 1;
    // With contents 100 pixels wide the room is 95, so a widest text of 96 is reported.
    const int needed = fm.horizontalAdvance(widest);
    if (needed > room) out << finding(e, widest, needed, room) + QLatin1String(" (field)");
}

// A caption where it is drawn, in the window's coordinates.
struct Drawn {
    const QWidget* widget;
    QString text;
    // For a label this is the extent of its text, not of the widget, so two labels whose empty
    // parts overlap do not count.
    QRect rect;
};

// Where the text falls within the label, in the label's own coordinates; checkOverlaps maps it to
// the window.
QRect labelText(const QLabel* l) {
    const QString text = l->textFormat() == Qt::PlainText ? l->text() : shown(l->text());
    const QFontMetrics fm = l->fontMetrics();
    const QRect box = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    // One line more than there are line breaks: "A\nB" has one break and is two lines high.
    const QSize size(widest(fm, text), fm.height() * int(text.count(u'\n') + 1));
    // visualAlignment swaps left and right for right-to-left layouts. The size is held to the box,
    // as a text too long for its label is cut there and does not reach its neighbour.
    return QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                               size.boundedTo(box.size()), box);
}

// The title's rectangle from the style, in the group box's own coordinates. The option must carry
// the same check box and flat settings as in checkGroupTitle, or the two would place the title
// differently.
QRect groupTitle(const QGroupBox* g) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    return g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
}

// Whether `top` is painted over `below`: at their nearest common parent,
// the child holding `top` comes later (raised widgets move to the end).
bool paintedOver(const QWidget* top, const QWidget* below) {
    // Climbs from both widgets until two different ancestors with the same parent are found. If
    // one widget holds the other there is no such pair and the answer is false.
    for (const QWidget* a = top; a; a = a->parentWidget()) {
        for (const QWidget* b = below; b; b = b->parentWidget()) {
            if (a->parentWidget() != b->parentWidget() || a == b || !a->parentWidget()) continue;
            const QObjectList& children = a->parentWidget()->children();
            // Qt paints siblings in the order of children(), the last one on top.
            return children.indexOf(a) > children.indexOf(b);
        }
    }
    return false;
}

// A text that a filled widget drawn over it hides whole is not seen.
bool hidden(const Drawn& d, const QWidget& window, const std::vector<const QWidget*>& fills) {
    for (const QWidget* f : fills) {
        // A filled parent is painted beneath the text and a child belongs to the same widget, so
        // neither counts as a cover.
        if (f == d.widget || f->isAncestorOf(d.widget) || d.widget->isAncestorOf(f)) continue;
        const QRect area(f->mapTo(&window, QPoint(0, 0)), f->size());
        // The whole text must be covered; one that still shows in part can be run together with
        // another and stays in the comparison.
        if (area.contains(d.rect) && paintedOver(f, d.widget)) return true;
    }
    return false;
}

// Captions and group titles drawn over one another.
void checkOverlaps(QWidget& window, QStringList& out) {
    // Captions and fills are gathered in full before any pair is compared, because a widget found
    // later may cover one found earlier.
    std::vector<Drawn> drawn;
    std::vector<const QWidget*> fills;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // A dialog owned by the window is among its children too, but is a window with coordinates
        // of its own.
        if (!w->isVisible() || w->window() != &window) continue;
        if (w->autoFillBackground()) fills.push_back(w);
        QRect local;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && l->pixmap().isNull() &&
                                                !(l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
            local = labelText(l);
            text = shown(l->text());
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().trimmed().isEmpty()) {
            local = groupTitle(g);
            text = shown(g->title());
        }
        // Widgets that are neither a caption nor a titled group leave `local` empty and drop out
        // here.
        if (local.isEmpty()) continue;
        drawn.push_back({w, text.trimmed(), QRect(w->mapTo(&window, local.topLeft()), local.size())});
    }
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (hidden(drawn[i], window, fills)) continue;
        // Starting after `i` reports a pair once and does not compare a caption with itself.
        for (size_t j = i + 1; j < drawn.size(); ++j) {
            if (hidden(drawn[j], window, fills)) continue;
            const QRect both = drawn[i].rect & drawn[j].rect;
            // One shared row or column of pixels is let pass: captions spanning 10 to 50 and 50 to
            // 90 share column 50 and are not reported.
            if (both.width() > 1 && both.height() > 1)
                out << QStringLiteral("%1 '%2' and %3 '%4' are drawn over each other")
                           .arg(where(drawn[i].widget), drawn[i].text, where(drawn[j].widget), drawn[j].text);
        }
    }
}

// Whether `w` lies in a scroll area, which shows its part and scrolls to the rest.
bool inScrollArea(const QWidget* w, const QWidget& window) {
    for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// A control its box does not hold whole (a button row wider than its
// window) is cut by the box's edge.
void checkInside(const QWidget* w, const QWidget& window, QStringList& out) {
    const QWidget* box = w->parentWidget();
    if (!box || inScrollArea(w, window)) return;
    const QRect inside = box->rect();
    // geometry() is in the parent's coordinates, as is its rect(). In a box 200 wide a control at
    // x 150 and 60 wide ends at pixel 209, past 199.
    if (!inside.contains(w->geometry()))
        out << QStringLiteral("%1 lies past its box's edge (%2,%3 %4x%5 in %6x%7)")
                   .arg(where(w))
                   .arg(w->x())
                   .arg(w->y())
                   .arg(w->width())
                   .arg(w->height())
                   .arg(inside.width())
                   .arg(inside.height());
}

void checkVisible(QWidget& window, QStringList& out) {
    const auto all = window.findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisible() || w->window() != &window) continue;
        checkInside(w, window, out);
        // The first matching type decides the check, so a widget gets at most one of these besides
        // checkInside.
        if (auto* l = qobject_cast<QLabel*>(w)) checkLabel(l, out);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) checkButton(b, out);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) checkGroupTitle(g, out);
        else if (auto* c = qobject_cast<QComboBox*>(w)) checkComboBox(c, out);
        else if (auto* e = qobject_cast<QLineEdit*>(w)) checkLineEdit(e, out);
        else if (auto* t = qobject_cast<QTableView*>(w)) {
            checkHeadings(t, out);
            out << gridFindings(*t);
        }
    }
    // Runs once after the loop, as it collects and compares the captions of the whole window by
    // itself.
    checkOverlaps(window, out);
}

// Measures report texts as the layout fits them.
const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 dots per inch in the dots per metre QImage takes: 1200 / 25.4 * 1000 is 47244.09,
        // and adding 0.5 before the cast rounds it to 47244.
        const int dotsPerMeter = int(1200 / 25.4 * 1000 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Where a box's text is drawn, sideways, in millimetres.
std::pair<double, double> drawnSpan(const report::Box& box) {
    // The device must be the 1200 dpi image, because the conversion to millimetres below divides
    // by 1200: a line of 600 dots is 12.7 mm.
    const QFontMetricsF fm(report::boxFont(box, box.look().pointSize), &measuringDevice());
    double width = 0;
    for (const QString& line : box.text.split(u'\n')) width = std::max(width, fm.horizontalAdvance(line) / 1200 * 25.4);
    switch (box.look().align) {
    case report::Align::Left: return {box.rect.left(), box.rect.left() + width};
    // The width is not held to the box, so a long text reaches out on the side away from its
    // alignment. In a box from 20 to 50 mm a 40 mm text spans 10 to 50 here and 15 to 55 when
    // centred.
    case report::Align::Right: return {box.rect.right() - width, box.rect.right()};
    case report::Align::Center: {
        const double middle = box.rect.center().x();
        return {middle - width / 2, middle + width / 2};
    }
    }
    return {box.rect.left(), box.rect.left() + width};
}

bool isCaption(const report::Box& box) {
    return box.look().element == report::ElementKind::Label || box.look().element == report::ElementKind::SystemData;
}

}  // namespace

QStringList cutTexts(QWidget& window) {
    QStringList out;
    checkVisible(window, out);
    // Every page of the tab pages, as the user turns them.
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        // Pages of a tab widget the user cannot see at this moment are not turned.
        if (!tabs->isVisible()) continue;
        const int shownPage = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // The page on show was measured by the call above, and a disabled page cannot be
            // opened by the user.
            if (i == shownPage || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            // The new page's pending layout must be carried out before it is measured, or its
            // widgets could still have their old sizes.
            QApplication::processEvents();
            checkVisible(window, out);
        }
        // Puts the window back as the test had it. Turning pages emits currentChanged, so slots
        // the window connects to it run during the check.
        tabs->setCurrentIndex(shownPage);
        QApplication::processEvents();
    }
    // Widgets outside the tab pages are measured again with each page turned and give the same
    // line each time.
    out.removeDuplicates();
    return out;
}

QStringList cutTexts(const report::Document& doc) {
    QStringList out;
    for (const report::Page& page : doc.pages) {
        for (const report::PlacedBand& band : page.bands) {
            const QString at = QStringLiteral("page %1, %2").arg(page.number).arg(band.name);
            std::vector<const report::Box*> texts;
            for (const report::Box& box : band.boxes) {
                // A wrapping box is left out because drawnSpan takes its lines unbroken and would
                // make the text look wider than it is.
                if (box.kind() != report::BoxKind::Text || box.text.trimmed().isEmpty() || box.look().wraps()) continue;
                texts.push_back(&box);
                // A detail line's data may be cut to its column; a caption,
                // heading or title may not.
                if (box.cut && isCaption(box) && band.kind != report::BandKind::Detail)
                    out << QStringLiteral("%1/%2: '%3' cut to its box of %4 mm").arg(at, box.name(), box.text).arg(box.rect.width());
            }
            for (size_t i = 0; i < texts.size(); ++i) {
                for (size_t j = i + 1; j < texts.size(); ++j) {
                    const report::Box& a = *texts[i];
                    const report::Box& b = *texts[j];
                    const double top = std::max(a.rect.top(), b.rect.top());
                    const double bottom = std::min(a.rect.bottom(), b.rect.bottom());
                    // Boxes that share less than half a millimetre of height count as separate
                    // lines: 10.0 to 14.0 and 13.6 to 17.6 share 0.4 and are not compared.
                    if (bottom - top < 0.5) continue;  // on different lines
                    const auto [aLeft, aRight] = drawnSpan(a);
                    const auto [bLeft, bRight] = drawnSpan(b);
                    // Up to 0.2 mm of sideways overlap is let pass. A text ending at 50.0 against
                    // one starting at 49.9 is accepted; one starting at 49.7 is reported.
                    if (std::min(aRight, bRight) - std::max(aLeft, bLeft) > 0.2)
                        out << QStringLiteral("%1: '%2' runs into '%3'").arg(at, a.text, b.text);
                }
            }
        }
    }
    out.removeDuplicates();
    return out;
}

}  // namespace vkd::test
