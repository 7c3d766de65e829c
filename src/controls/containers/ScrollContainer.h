// A panel host: one embedded panel in a canvas with a vertical scroll bar
// beside it, and one below it while the panel's minimum width is wider than
// the canvas (the panel is never made narrower than that). The canvas scrolls its content with
// QWidget::scroll, which moves the drawn content and the child controls in one step. A panel embedded at
// content position y stands at y - currentScrollPosition in the canvas. A
// control of the panel that takes the focus (not by a press) is scrolled into view.
#pragma once

#include <QPointer>
#include <QWidget>

class QScrollBar;

class ScrollContainer : public QWidget
{
    Q_OBJECT

public:
    explicit ScrollContainer(QWidget *parent = nullptr);
    ~ScrollContainer() override;

    QScrollBar *ScrollBarV() const { return mScrollBar; }
    QScrollBar *ScrollBarH() const { return mScrollBarH; }
    QWidget *ScrollCanvas() const { return mCanvas; }

    bool borderVisible() const { return mBorderVisible; }
    void setBorderVisible(bool visible);
    qint64 contentHeight() const { return mContentHeight; }
    void setContentHeight(qint64 height);
    QWidget *currentPanel() const { return mCurrentPanel; }
    qint64 currentScrollPosition() const { return mCurrentScrollPosition; }
    void setCurrentScrollPosition(qint64 position);
    // Whether a scrolling panel has the bar (the form's setting); with
    // scrollBarAsNeeded it shows only while the content is taller than the view.
    bool scrollBarVisible() const { return mScrollBarOn; }
    void setScrollBarVisible(bool visible);
    bool scrollBarAsNeeded() const { return mScrollBarAsNeeded; }
    void setScrollBarAsNeeded(bool asNeeded);

    // The panel at (left, top) of the content; scrolls false makes it fill the
    // view with the scroll bar hidden, or, in a view lower than its least
    // height, keep that height with the bar shown. A panel that was current stays.
    virtual void EmbedPanel(QWidget *panel, qint64 left, qint64 top, bool scrolls);
    // Replaces the hosted panel (the old one is closed) and scrolls to its top-left.
    virtual void SwitchToPanel(QWidget *panel, bool scrolls);
    void UpdateScrollBars();
    // Scrolls the least that brings a control of the current panel wholly into
    // view (its top-left when it is larger); the focus moving by keys or by the
    // program to a control does this.
    void ScrollToShow(QWidget *widget);
    // How far a view moves so that [start, start + length) of its coordinates
    // lies in [0, view); one longer than the view shows its start.
    static int ShiftToShow(int start, int length, int view);
    // The wheel's vertical change in pixels: its pixel delta, else 40 px a notch.
    static int WheelPixels(const QPoint &pixelDelta, const QPoint &angleDelta);
    // Adds pixels to the position (the wheel's path); true: handled.
    bool MouseWheel(int deltaY);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ScrollBarV_ValueChanged(int value);
    void ScrollBarH_ValueChanged(int value);
    // The current panel's width in a canvas that wide: never below its minimum.
    int PanelWidth(int canvasWidth) const;
    // A filling panel's height in a canvas that high: never below its minimum.
    int FillingHeight(int canvasHeight) const;
    // A filling panel taller than the canvas: it scrolls.
    bool Overflows() const;
    void Apply();
    void Place();
    void ClosePanel(QWidget *panel);
    void ShowScrollBar();

    QScrollBar *mScrollBar = nullptr;
    QScrollBar *mScrollBarH = nullptr;
    QWidget *mCanvas = nullptr;
    bool mBorderVisible = true;
    bool mScrollBarOn = true;
    bool mScrollBarAsNeeded = false;
    qint64 mContentHeight = 0;
    QPointer<QWidget> mCurrentPanel;
    bool mCurrentScrolls = true;
    qint64 mCurrentScrollPosition = 0;
    int mCurrentScrollX = 0;
};
