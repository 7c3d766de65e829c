// A translucent layer over a window, container or control that blocks it:
// one message in a rounded red box near the upper middle, every click and key
// swallowed. It takes the focus when shown and refuses Tab traversal, but
// never grabs the focus back: a menu, popup or dialog opened meanwhile keeps it.
#pragma once

#include <QPointer>
#include <QWidget>

class WindowShield : public QWidget
{
    Q_OBJECT

public:
    explicit WindowShield(QWidget *parent = nullptr);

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

private:
    QPointer<QWidget> mTarget;
};
