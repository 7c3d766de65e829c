// The program's one popover: a frameless Qt::Popup window with an arrow that
// points at the control it belongs to. Placed beside the anchor on the side
// asked for, flipped to the opposite side when that side leaves the screen,
// and kept on the screen along the other axis. An outside click or Escape
// closes it; closing() comes from hideEvent, so every way of closing reaches
// the owner. It is always made with a parent window.
//
//     auto *popover = new Popover(anchor);          // parent: the anchor's window
//     popover->setContent(editor);                  // content area 300 × 120
//     popover->setContentSize(QSize(300, 120));
//     connect(popover, &Popover::closing, this, ...);
//     popover->ShowAt(anchor, Popover::Right);      // deleted when closed
#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class Popover : public QWidget
{
    Q_OBJECT

public:
    // The side of the anchor the popover appears on (the arrow is on its far edge).
    enum Side { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    static constexpr int kArrow = 8; // arrow depth
    static constexpr int kGap = 2;   // between the arrow's tip and the anchor

    // parent: any widget of the window it belongs to (its window becomes the parent).
    explicit Popover(QWidget *parent);

    // The content fills the area beside the arrow; the popover owns it.
    void setContent(QWidget *content);
    QWidget *content() const { return mContent; }
    void setContentSize(const QSize &size);
    QSize contentSize() const { return mContentSize; }
    QColor background() const;

    // Places the popover beside anchor (or beside area, in the anchor's
    // coordinates) on that side, flipped at the screen edge, and shows it.
    void ShowAt(QWidget *anchor, Side side, const QRect &area = QRect());
    // The side it was shown on, after any flip.
    Side side() const { return mSide; }
    QWidget *anchor() const { return mAnchor; }

    // Where a popover of the whole size goes beside the anchor rectangle
    // (global coordinates) inside the screen's available area; the side taken
    // is written to actual.
    static QRect Placement(const QRect &anchor, const QSize &size, Side side, const QRect &screen, Side *actual);
    // The whole size (content plus arrow) for a side; each side of the content
    // counts as 0 to QWIDGETSIZE_MAX less the arrow.
    static QSize OuterSize(const QSize &content, Side side);

signals:
    void closing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();
    QPainterPath shape() const;

    QPointer<QWidget> mAnchor;
    QPointer<QWidget> mContent;
    QSize mContentSize { 200, 100 };
    Side mSide = Bottom;
    int mArrowAt = -1; // arrow centre along its edge, in the popover's coordinates
};
