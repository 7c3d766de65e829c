// The popover that shows a help topic beside its help region: 300 px wide and
// as tall as its text (measured at once, before showing). The page is the
// topic's fragment in the interface colours, shown in a QTextBrowser; it is
// rendered again when the appearance flips. A followed link goes first to the
// region (HandleInternalLinkEvent); a link nobody handled opens in the browser
// when it is http, https or mailto (others are logged); the popover then
// closes, and its closing always reaches the region (HandlePopoverClosing).
#pragma once

#include "controls/drawing/Popover.h"

#include <QPointer>

class HelpRegionControl;
class QTextBrowser;
class QUrl;

class HelpPopover : public Popover
{
    Q_OBJECT

public:
    static constexpr int kWidth = 300;
    static constexpr int kMargin = 10;

    // Shows topic beside region on the facing side; one help popover at a time
    // (an open one closes first). Returns the popover shown.
    static HelpPopover *ShowHelpPopover(const QString &topic, HelpRegionControl *region, Popover::Side facing);
    // The page of a text: its fragment with the help colours.
    static QString BuildPage(const QString &text);
    // The popover's height for a page: the document's at width 300 with
    // margin 10, plus 20.
    static int MeasureHeight(const QString &page);
    static HelpPopover *current();

    HelpPopover(const QString &topic, HelpRegionControl *region);

    QString topic() const { return mTopic; }
    QString content() const { return mContent; }
    HelpRegionControl *parentControl() const;
    QTextBrowser *view() const { return mView; }

private:
    void render();
    void HTMLView_LinkClicked(const QUrl &url);

    QString mTopic;
    QString mContent;
    QPointer<HelpRegionControl> mParentControl;
    QTextBrowser *mView = nullptr;
};
