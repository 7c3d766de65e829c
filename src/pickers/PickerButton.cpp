/*
 * Turns a press and release into opening one editor window, follows that window until it is gone,
 * and lays out the face that subclasses paint. MouseDown sets the highlight, MouseUp acts only
 * while it is on, and EditorClosing ends it. mEditor marks the open editor and is cleared before
 * that editor is let go, so late notifications find no match. LayOutFace sets mPreferredWidth,
 * which also bounds where a press is taken, so the clickable area follows the last layout.
 */
#include "pickers/PickerButton.h"

#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/drawing/MorvantisUIHelpers.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

PickerButton::PickerButton(const Kind &kind, QWidget *parent) : QWidget(parent), mKind(kind)
{
}

PickerButton::~PickerButton()
{
    // The editor may have no parent, so the button deletes it. Filter and connections go first;
    // otherwise the deletion would call back into a button that is itself being destroyed.
    if (mEditor) {
        QWidget *editor = mEditor;
        mEditor = nullptr;
        editor->removeEventFilter(this);
        disconnect(editor, nullptr, this, nullptr);
        delete editor;
    }
}

bool PickerButton::MouseDown(int x, int y)
{
    Q_UNUSED(y);
    if (mKind.pressLimitedToFace && x > mPreferredWidth)
        return false;
    // The press is taken but changes nothing. The highlight still on from the opening press lets
    // the release reach OpenEditor again.
    if (mEditor)
        return true;
    if (mKind.optionPressTest)
        mAltKeyWasPressed = ModifierKeyDetector::OptionKeyDown();
    mHighlighted = true;
    update();
    return true;
}

void PickerButton::MouseExit()
{
    // With an editor open the highlight stays, whether the pointer is over the button or not.
    if (mHighlighted && !mEditor) {
        mHighlighted = false;
        update();
    }
}

void PickerButton::MouseUp(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    // A pointer that left after the press has already cleared the highlight, so its release opens
    // nothing.
    if (!mHighlighted)
        return;
    if (mKind.optionPressTest && mAltKeyWasPressed && !mEditor) {
        OptionRelease();
        mHighlighted = false;
        update();
        return;
    }
    OpenEditor();
    update();
}

void PickerButton::OpenEditor()
{
    if (mEditor) {
        if (mKind.reopenShowsEditor) {
            mEditor->show();
            mEditor->raise();
            mEditor->activateWindow();
        }
        return;
    }
    QWidget *editor = CreateEditor();
    if (!editor)
        return;
    mEditor = editor;
    editor->installEventFilter(this);
    // Covers an editor that is deleted without a close event, which the event filter would miss.
    connect(editor, &QObject::destroyed, this, [this](QObject *gone) { EditorClosing(gone); });
    ShowEditor(editor);
}

void PickerButton::ShowEditor(QWidget *editor)
{
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void PickerButton::EditorClosing(QObject *closing)
{
    // One notification per editor: a close followed by the deletion counts once.
    if (!closing || closing != mEditor)
        return;
    // Cleared first, so a second notification for the same editor fails the comparison above, and
    // the next release builds a new editor from the current value.
    mEditor = nullptr;
    closing->removeEventFilter(this);
    disconnect(closing, nullptr, this, nullptr);
    mHighlighted = false;
    update();
    if (auto *widget = qobject_cast<QWidget *>(closing))
        widget->deleteLater();
}

bool PickerButton::eventFilter(QObject *watched, QEvent *event)
{
    // The window may still refuse its close: the closing counts once it is gone.
    if (watched == mEditor && event->type() == QEvent::Close)
        QMetaObject::invokeMethod(
            this,
            [this, watched] {
                // By the time the queued call runs the editor may be deleted or replaced. The
                // pointer is therefore only compared until it is known to be the current editor.
                if (watched == mEditor && !mEditor->isVisible())
                    EditorClosing(watched);
            },
            Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

QString PickerButton::Truncate(const QString &text, const StringExtensions::TextWidth &textWidth,
                               qint64 maxWidth, qint64 guess)
{
    if (qreal(maxWidth) >= textWidth(text))
        return text;
    const QString ellipsis(QChar(0x2026));
    const auto fits = [&](qint64 n) { return qreal(maxWidth) >= textWidth(text.left(n) + ellipsis); };
    // The longest candidate that fits, from the top: widths grow with the
    // length, so a binary search finds it without measuring every candidate
    // (a 200-character script would take some 150 measurements a paint).
    qint64 low = 0;
    // The ellipsis stands for at least two characters. A one-character text gives -1 here and ends
    // as the bare ellipsis.
    qint64 high = qint64(text.size()) - 2;
    if (high < 0 || !fits(0))
        return ellipsis;
    // From a near guess, widening steps bound the search with a few
    // measurements of short candidates.
    if (guess > 0 && guess < high) {
        // Take 10 characters of which 5 fit, so high is 8, and a guess of 4. Lengths 4 and 5 fit,
        // 7 does not, and the search is left with 5 to 6.
        qint64 step = 1;
        if (fits(guess)) {
            low = guess;
            while (low + step <= high && fits(low + step)) {
                low += step;
                step *= 2;
            }
            high = qMin(high, low + step - 1);
        } else {
            // The way down: refused is a length known not to fit. With a guess of 6 where 3 fit, 5
            // fails and 3 fits, leaving 3 to 4. Length 0 was tested above, so reaching low needs
            // no measurement.
            qint64 refused = guess;
            for (;;) {
                const qint64 n = qMax(low, refused - step);
                if (n == low || fits(n)) {
                    low = n;
                    high = refused - 1;
                    break;
                }
                refused = n;
                step *= 2;
            }
        }
    }
    while (low < high) {
        // Rounded up so the range shrinks each time: with low 4 and high 5, rounding down would
        // test 4 again without end.
        const qint64 middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    // Kerning may let a longer candidate fit again just above.
    for (qint64 n = qMin<qint64>(qint64(text.size()) - 2, low + 3); n > low; --n)
        if (fits(n))
            return text.left(n) + ellipsis;
    return text.left(low) + ellipsis;
}

QString PickerButton::LayOutFace(const QFont &font, const QString &text)
{
    // A repaint of the same text at the same size measures nothing again: a
    // long script takes some ten shapings of its text to fit.
    if (mFace.valid && mFace.text == text && mFace.font == font && mFace.controlWidth == this->width()) {
        // Restored along with the label, as painting and the press test both read it.
        mPreferredWidth = mFace.preferredWidth;
        return mFace.label;
    }
    const QFontMetricsF metrics(font);
    const qreal whole = metrics.horizontalAdvance(text);
    const auto width = [&](const QString &s) { return s == text ? whole : metrics.horizontalAdvance(s); };
    // A text 100.6 wide gives a face of 120 and leaves 104 for the label. In a control only 80
    // wide the face is 80 and the label gets 64.
    mPreferredWidth = qMin<qint64>(qint64(std::trunc(whole + 20)), this->width());
    // Qt's own eliding shapes the text once: its cut is where the search starts.
    qint64 guess = -1;
    if (whole > qreal(mPreferredWidth - 16)) {
        const QString elided = metrics.elidedText(text, Qt::ElideRight, qreal(mPreferredWidth - 16));
        guess = 0;
        // Counts the leading characters that Qt's elided text shares with the full one, which is
        // how many it kept.
        while (guess < elided.size() && elided.at(guess) == text.at(guess))
            ++guess;
    }
    mFace = { true, text, font, this->width(), mPreferredWidth,
              Truncate(text, width, mPreferredWidth - 16, guess) };
    return mFace.label;
}

void PickerButton::PaintFace(QPainter &g, const QString &text, double hue, const QString &valueText, double tint)
{
    const QFontMetricsF metrics(g.font());
    // Must come before mPreferredWidth is read below, because it sets that width for the current
    // text and font.
    const QString label = LayOutFace(g.font(), text);
    const int w = int(mPreferredWidth);
    const bool enabled = isEnabled();
    const auto face = [&](int part) {
        const QColor c = MorvantisUIHelpers::GetPopupButtonColor(part, hue, enabled, mHighlighted, QString());
        return enabled && tint != 1.0 ? QColor::fromHsvF(c.hsvHueF(), c.hsvSaturationF() * tint, c.valueF()) : c;
    };
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(face(0));
    g.drawRoundedRect(QRectF(0, 0, w, height()), 8, 8);
    g.setBrush(Qt::NoBrush);
    g.setPen(face(1));
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, height() - 1), 8, 8);
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(2, hue, enabled, mHighlighted, valueText));
    // Centres the line of text: with height 24, font height 16 and ascent 12 the baseline is 12 +
    // 4 = 16.
    const int baseline = int(std::trunc(metrics.ascent() + (height() - metrics.height()) / 2));
    g.drawText(8, baseline, label);
}

void PickerButton::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // Remembered so that the release is handled only when this button took the press.
    mPressTaken = event->button() == Qt::LeftButton && MouseDown(at.x(), at.y());
    if (mPressTaken)
        event->accept();
    else
        event->ignore();
}

void PickerButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!mPressTaken || event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    mPressTaken = false;
    const QPoint at = event->position().toPoint();
    // A release outside the control counts as the pointer leaving first.
    if (!rect().contains(at))
        MouseExit();
    MouseUp(at.x(), at.y());
}

void PickerButton::leaveEvent(QEvent *event)
{
    MouseExit();
    QWidget::leaveEvent(event);
}
