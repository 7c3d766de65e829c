// The shared life of a property picker button: a press is taken (on the
// painted face only, for the buttons that paint one), its release opens the
// button's one editor window, and the editor's closing ends the highlight.
// What differs per button is data (Kind); what the editor is, is the
// subclass's CreateEditor and ShowEditor.
#pragma once

#include "common/text/StringExtensions.h"

#include <QFont>
#include <QWidget>

class QPainter;

class PickerButton : public QWidget
{
    Q_OBJECT

public:
    struct Kind
    {
        // Presses right of the painted face are declined.
        bool pressLimitedToFace = true;
        // A press with Option down tests instead of opening (OptionRelease).
        bool optionPressTest = false;
        // Press and release while open show the editor again; else nothing.
        bool reopenShowsEditor = true;
    };

    explicit PickerButton(const Kind &kind, QWidget *parent = nullptr);
    ~PickerButton() override;

    // The control's own coordinates; true takes the press.
    bool MouseDown(int x, int y);
    void MouseExit();
    void MouseUp(int x, int y);

    bool highlighted() const { return mHighlighted; }
    // The open editor window, nullptr while none is open.
    QWidget *editor() const { return mEditor; }
    qint64 preferredWidth() const { return mPreferredWidth; }

    // The text fitted into maxWidth: two characters dropped first, then one
    // more each step, with "…" after them; "…" alone when nothing fits.
    // guess, a length near the answer, only saves measurements.
    static QString Truncate(const QString &text, const StringExtensions::TextWidth &textWidth,
                            qint64 maxWidth, qint64 guess = -1);

signals:
    // After a change reported by the editor; never for a value set by code.
    void UserChanged();

protected:
    // The editor for the current value, or nullptr when it cannot be made.
    virtual QWidget *CreateEditor() = 0;
    // Shows a new editor (placed by its own constructor).
    virtual void ShowEditor(QWidget *editor);
    // The release of an Option-press (Kind::optionPressTest).
    virtual void OptionRelease() {}

    void OpenEditor();
    // Measures text in font, stores the face width (text + 20, capped at the
    // control's width) and returns the label fitted into it; measured again
    // only when the text, the font or the control's width changed.
    QString LayOutFace(const QFont &font, const QString &text);
    // Lays out and paints the rounded face in the popup colours of hue with
    // the fitted text; valueText empty gives the dimmer text of no value, and
    // tint scales the face's saturation (a paler face for no value).
    void PaintFace(QPainter &g, const QString &text, double hue, const QString &valueText, double tint = 1.0);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EditorClosing(QObject *closing);

    Kind mKind;
    bool mHighlighted = false;
    bool mAltKeyWasPressed = false;
    bool mPressTaken = false;
    qint64 mPreferredWidth = 0;
    QWidget *mEditor = nullptr;
    // The last face laid out, and what it was laid out for.
    struct Face
    {
        bool valid = false;
        QString text;
        QFont font;
        int controlWidth = 0;
        qint64 preferredWidth = 0;
        QString label;
    };
    Face mFace;
};
