// A scroll area that keeps the control with the keys in view, as the panel
// host (ScrollContainer) does for its pages: the focus moving to a control by
// keys (Tab, Shift+Tab) or by the program scrolls the least that shows the
// control whole (its top-left when it is larger than the view), in every
// scrolling view around it, the innermost first. Qt's own scroll area follows
// only Tab, and to the text cursor of a field with a margin, so Shift+Tab
// back onto the navigator's Search field left it half out of view. Focus a
// press gave stays put: moving the control would take it from under the
// pointer.
#pragma once

#include <QScrollArea>

class FocusScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit FocusScrollArea(QWidget *parent = nullptr);
    ~FocusScrollArea() override;

    // Scrolls the least that brings the part of the control its inner views
    // show wholly into this view.
    void ScrollToShow(QWidget *control);
    // Shows the control in every scrolling view around it, innermost first.
    static void ShowInEveryView(QWidget *control);

protected:
    bool focusNextPrevChild(bool next) override;
};
