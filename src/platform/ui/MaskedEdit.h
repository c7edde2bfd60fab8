#pragma once

#include "platform/ui/MaskFormat.h"

#include <QLineEdit>

namespace vkd::ui {

// A line edit with an edit mask in the original syntax (see MaskFormat).
// Every masked field of the program is one of these. Read and write it
// through this class: text() gives the original's text with blanks in place
// (QLineEdit::text() would drop them).
//
// However the field gets the focus (Tab, Enter, a click, the program's
// setFocus), typing starts at its first free position: the first key after
// the focus came, a click or the program set the text, typed with the cursor
// behind blanks only (after "Limpar", or a click into the blank part), goes
// in at the first of them. Once the user typed or moved the cursor by key,
// the cursor stays where the user put it. A character the mask cannot take
// at the cursor beeps.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);
    explicit MaskedEdit(const QString& editMask, QWidget* parent = nullptr);

    // An empty mask makes this a plain line edit.
    void setEditMask(const QString& editMask);
    const QString& editMask() const { return editMask_; }
    const MaskFormat& maskFormat() const { return format_; }

    QString text() const;
    // Accepts the text with or without the literals.
    void setText(const QString& text);

    // The first position not typed yet; the first typeable one when every
    // position is typed.
    int firstFreePosition() const;

    // Never narrower than the widest text its mask lets it hold.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A typed character the mask did not take.
    virtual void charRefused();

private:
    // The width of the widest text the mask lets it hold; 0 without a mask.
    int maskWidth() const;
    void keepMaskInSight();
    bool isBlankAt(int position) const;
    // Moves a cursor that only blanks separate from the first free position
    // back to it.
    void startAtFirstFree();

    QString editMask_;
    MaskFormat format_;
    // The user has typed or placed the cursor by key since the focus came,
    // a click, or the program last set the text.
    bool userPlaced_ = false;
    bool inKey_ = false;
};

}  // namespace vkd::ui
