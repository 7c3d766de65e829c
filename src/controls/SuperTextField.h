// A text field bound to a ValueController, with a number filter that undoes
// a rejected edit, pinning of a typed number to a range, a silent setter, a
// commit model for owners that store only what they parse, and the IPv4 key
// filter. The filter runs on every change of the text, typed or set in code
// (not for the silent setter), with the counters below; a QValidator would
// swallow the restore's change event.
#pragma once

#include "controls/DictionaryInterface.h"
#include "controls/TextFieldFilter.h"
#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"

#include <QBasicTimer>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <optional>

class QKeyEvent;

class SuperTextField : public QLineEdit, public ValueControl, public DictionaryInterface
{
    Q_OBJECT

public:
    explicit SuperTextField(QWidget *parent = nullptr);

    ValueController *valueController() const override { return mValueController; }
    void setValueController(ValueController *controller) override;

    QString mText() const { return text(); }
    // Replaces the text only when it differs (letter case significant), without
    // running the change handling.
    void setMText(const QString &text);

    // --- filter
    bool allowNumbersOnly = false;
    bool allowDecimals = false;
    bool allowHexadecimal = false;
    bool allowNegatives = false;
    bool pinDuringEntry = false;
    qint64 pinMin = 0;
    qint64 pinMax = 0;
    bool selectAllOnFocus = false;
    // A decimal number beyond single precision is refused like a wrong character.
    bool finiteSingle = false;
    // The owner's KeyDown that returns CheckKey_IPv4 for every key.
    bool ipv4Keys = false;
    // Asked before each key with its character (KeyCharacter); true swallows it.
    std::function<bool(QChar key)> KeyDown;
    // A key as the character the owners' key filters read: 3 Enter, 8
    // backspace, 9 tab, 13 return, 27 escape, 28 to 31 the arrows, 127
    // forward delete, else the typed character; none for a shortcut.
    static QChar KeyCharacter(const QKeyEvent *event);

    qint64 numericValue() const;
    void setNumericValue(qint64 value);

    // --- commit model
    QString uncommittedText() const { return mUncommittedText; }
    void setUncommittedText(const QString &text);
    bool hasUncommittedText() const { return mHasUncommittedText; }
    void ClearUncommittedText();
    bool ShouldCommitText(const QString &candidate);
    void SetTextWithUncommittedOverride(const QString &text);
    void StoreTextChanges();
    // True when the key must be blocked (after the alert).
    bool CheckKey_IPv4(QChar key);

    // The restore point of a rejected edit, for tests and owners.
    QString lastGoodText() const { return mLastGoodText; }

    // For texts of tens of thousands of plain characters (digits, commas):
    // every keystroke lays out the whole text, so the text is neither shaped
    // as a script that needs it would be nor searched for right-to-left
    // characters, and while it is all ASCII no other font is asked for each
    // character. A long printable-ASCII text is painted from the part around
    // the cursor only (QLineEdit measures and draws every character at each
    // paint). A text that needs shaping or another font still gets it.
    void ForLongPlainText();
    bool isForLongPlainText() const { return mLongPlainText; }
    // True while the field paints the part around the cursor itself.
    bool paintsShownPartOnly() const;
    // Where the field shows the character at offset (none past the text), and
    // the character shown at a point (-1 for none), for assistive tools.
    QRect ShownCharacterRect(int offset);
    int ShownCharacterAt(QPoint point);

    // The hint ("None") the field shows while it is empty. QLineEdit's reader
    // gives its hint as the field's description beside any value, so the
    // hint is the line edit's only while there is no text to contradict it.
    void setPlaceholderText(const QString &hint);
    // The hint shown while empty: "Not read" for a setting not known.
    QString placeholderText() const;
    // The words of a setting not known, where a caption shows it too.
    static QString NotReadText();

    // A button at the end that empties the field, shown while it has text:
    // QLineEdit's own, with its picture taken straight from Qt. The style's
    // clear icon is first looked up in the desktop's icon theme, which took
    // longer than building the rest of the main window at start-up.
    void ShowClearButton();
    QAction *clearButton() const { return mClearButton; }

    Kind valueControlKind() const override { return Kind::TextField; }
    // Its caption's state, as its description for assistive tools.
    void setCaptionState(qint64 appearance) override;
    void setValueText(const QString &text) override;
    // A bound setting not known (never read, or a reading refused): the field
    // is empty and says "Not read" until a value or the user's typing comes.
    void setNoValue() override;
    void setValueTextColor(const QColor &color) override;

signals:
    // The filter refused an edit and the field shows its last accepted text
    // again; `pasted`: the edit put in more than one character at once (a
    // paste or a drop), which goes whole.
    void EditRefused(bool pasted);
    void FocusLost();
    void SelectionChanged();
    void TextChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    void Field_TextChanged();
    void Field_SelectionChanged();
    void HandleTextChanged();
    TextFieldFilter::Options FilterOptions() const;
    int SelStart() const;
    int SelLength() const;
    void SetSelection(int start, int length);

    void UpdateClearButton();
    void UpdateHint();
    void UpdateLongTextFont();
    void PaintShownPart();
    qreal LongTextX(qsizetype position);
    // The x of the place before position, as the field shows it now.
    int ShownX(qsizetype position);
    void LongText_Changed();
    // A mouse event moved from where this field shows a character to where
    // QLineEdit, whose scroll follows only its own painting, places it.
    void ForwardMouse(QMouseEvent *event);
    void ForwardMouseUnmoved(QMouseEvent *event);

    QPointer<ValueController> mValueController;
    QAction *mClearButton = nullptr;
    QString mHint;
    bool mNotRead = false;
    bool mLongPlainText = false;
    // Whether the font set last was the one for an all-ASCII text; none set yet.
    std::optional<bool> mLongTextAscii;
    bool mLongTextPrintable = false;
    bool mComposing = false;
    // The scroll of the line at the last paint, and how far right of
    // QLineEdit's own place for it that shows each character.
    bool mShown = false;
    int mShownScroll = 0;
    int mShownShift = 0;
    QString mMeasuredText;
    QList<qreal> mBlockStarts;
    bool mBlinkOn = true;
    QBasicTimer mBlink;
    int mDisableTextChange = 0;
    int mDisableSelChange = 0;
    bool mHandleMouseDown = false;
    bool mHasUncommittedText = false;
    QString mUncommittedText;
    QString mLastCommittedText;
    QString mLastGoodText;
    int mLastSelStart = 0;
    int mLastSelLength = 0;
    int mSelStart = 0;
    int mSelLength = 0;
};
