// A picture button drawn from one frame of a vertical strip: 0 normal, 1
// pressed, 2 disabled and, in a four-frame strip, 3 at rest with the pointer
// away. A dark strip stands in for the dark appearance. Like the ribbon
// button, it either acts or pops up its owner's menu 3 px below itself.
// Given the focus (an owner's focus policy), Space, Return or Enter press it
// as a click does, and the focus is outlined as a list outlines its row.
#pragma once

#include "controls/DictionaryInterface.h"
#include "controls/drawing/EdgeMemo.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;

class SuperSpriteButton : public QWidget, public DictionaryInterface
{
    Q_OBJECT

public:
    explicit SuperSpriteButton(QWidget *parent = nullptr);

    QPixmap sprite() const { return mSprite; }
    void setSprite(const QPixmap &sprite);
    QPixmap darkSprite() const { return mDarkSprite; }
    void setDarkSprite(const QPixmap &sprite);

    // A button drawn as a framed face (a list's bar buttons) draws its edge
    // over the picture's, at 3:1 against its ground and face, as the style
    // draws a push button's, disabled too (a bar's buttons share their
    // edges); its focus then stands just inside that edge.
    bool framed() const { return mFramed; }
    void setFramed(bool framed);

    // The frame the next paint draws.
    int Frame() const;
    bool hasHover() const { return mHasHover; }
    bool highlighted() const { return mHighlighted; }

    std::function<QMenu *()> BuildMenu;
    // A click from an assistive tool: the menu, or Action.
    void Press();

signals:
    void Action();
    void MenuAction(QAction *item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void DecideHover();
    void PopUp(QMenu *menu);

    QPixmap mSprite;
    QPixmap mDarkSprite;
    bool mFirstPaint = true;
    bool mFramed = false;
    EdgeMemo mEdge;
    bool mHasHover = false;
    bool mHighlighted = false;
    bool mHovering = false;
    bool mTracking = false;
};
