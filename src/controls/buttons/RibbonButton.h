// The small dark pill button of the consoles' toolbar strip: an icon, a
// caption or both. It reports a completed click (Action), or, when its owner
// supplies a menu through MenuBuild, pops the menu up 3 px below itself and
// reports the choice (MenuAction). The menu is shown with QMenu::popup: no
// nested event loop.
#pragma once

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;


class RibbonButton : public QWidget
{
    Q_OBJECT

public:
    explicit RibbonButton(QWidget *parent = nullptr);

    QString caption() const { return mCaption; }
    void setCaption(const QString &caption);
    QPixmap icon() const { return mIcon; }
    void setIcon(const QPixmap &icon);
    bool highlighted() const { return mHighlighted; }
    QMenu *openMenu() const { return mMenu; }

    // A click from the keyboard or an assistive tool: the menu, or Action.
    void Press();

    // Asked at each press: the menu to pop up (the button takes it), or none.
    std::function<QMenu *()> MenuBuild;

    QSize sizeHint() const override { return QSize(60, 20); }

signals:
    void Action();
    void MenuAction(QAction *item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetHighlighted(bool on);
    void PopUp(QMenu *menu);

    QString mCaption;
    QPixmap mIcon;
    bool mHighlighted = false;
    bool mTracking = false;
    QPointer<QMenu> mMenu;
};
