// A translucent layer over a window, container or control that blocks it:
// one message in a rounded red box near the upper middle, every click and key
// swallowed. It takes the focus when shown and refuses Tab traversal, but
// never grabs the focus back: a menu, popup or dialog opened meanwhile keeps it.
// Readers hear it by its message; hidden, it gives the keys back to the
// control of its window that had them, which never hears that they left: its
// text, caret and selection, an open cell editor, stay as they were.
#pragma once

#include <QPointer>
#include <QWidget>

class WindowShield : public QWidget
{
    Q_OBJECT

public:
    explicit WindowShield(QWidget *parent = nullptr);

    // What the box says, and what readers hear it named when it shows.
    QString message;

    // Lays the shield over target (its parent, or a widget at its parent's
    // origin) and keeps it the target's size.
    virtual void Show(const QString &message, QWidget *target);
    virtual void Hide();

    // The box of a message in that font over an area (for tests).
    static QRect BoxRect(const QSize &area, double textWidth, double lineHeight);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Tells the control that had the keys that it lost them after all.
    void ReleaseKeysBefore();

    QPointer<QWidget> mTarget;
    // The control that had the keys when the shield took them.
    QPointer<QWidget> mKeysBefore;
    // The focus-out withheld from it, and whether its focus-in on the way
    // back is withheld too.
    bool mFocusOutHeld = false;
    bool mHoldFocusIn = false;
};
