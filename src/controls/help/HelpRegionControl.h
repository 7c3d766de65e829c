// A help region: a transparent child laid over a field label, check box,
// section title or other control, showing a small help icon beside it that
// opens the topic's help popover. The region follows its control (an event
// filter on it) and never resizes it: the icon goes 4 px after a label's text,
// right after a check box's caption, or 4 px beside any other control (left of
// it when the region's centre lies left of the control's, which also makes the
// popover open to the left). Only the icon takes the mouse, so clicks still
// reach the control; hovering the control counts as hovering the region.
//
//     auto *help = new HelpRegionControl(form);
//     help->setControl(nameLabel);            // else the sibling under the region's centre
//     help->setUri(QStringLiteral("timer-name"));
//     help->setInternalLinkHandler([](const QString &url) { return false; });
//
// The keys: F1 (or the Help key) in the field or check box a region belongs
// to opens its popover; a field without help of its own opens the help of the
// nearest page title around it. Escape closes the popover, and the keys go
// back where they were.
//
// helpIcon true draws the help icons at all times (section titles); false the
// info icons, only while hovered, while the popover is open or when the topic
// is missing from the help text database (then "Bullet_Exclamation").
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class HelpPopover;

class HelpRegionControl : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString uri READ uri WRITE setUri)
    Q_PROPERTY(bool helpIcon READ helpIcon WRITE setHelpIcon)

public:
    explicit HelpRegionControl(QWidget *parent = nullptr);

    QString uri() const { return mURI; }
    // Stores the topic and places the icon again shortly after.
    void setUri(const QString &uri);
    bool helpIcon() const { return mHelpIcon; }
    void setHelpIcon(bool help);

    // The control this region belongs to. Without one, the first visible
    // sibling whose centre lies inside the region is taken at placement.
    void setControl(QWidget *control);
    QWidget *control() const { return mControl; }
    QWidget *FindParentControl() const;

    // The answer to a followed link of the popover: true when handled.
    void setInternalLinkHandler(std::function<bool(const QString &url)> handler);
    virtual bool HandleInternalLinkEvent(const QString &url);
    virtual void HandlePopoverClosing();
    // Forgets the placement; the icon is placed again 1 ms later.
    void Reset();
    // Opens the topic's popover beside the icon, as a click on it does.
    void OpenPopover();
    // The widget whose keys open this help: the control when it takes the
    // keys, else the field that a label names (its buddy); none for a title.
    QWidget *keyOwner() const;
    // The help that the keys open from the widget that has them; none without.
    static HelpRegionControl *HelpForKeys(QWidget *focus);

    // What the region shows, for its owners and tests. Not placed: a
    // placement is queued (since it was made or last Reset).
    QRect iconRect() const { return mIcon; }
    bool isPlaced() const { return mInitialized; }
    bool popoverOpen() const { return mPopoverOpen; }
    bool uriNotFound() const { return mURINotFound; }
    bool leftJustify() const { return mLeftJustify; }
    // The picture the next paint draws, empty when it draws nothing.
    QString shownPictureName() const;
    HelpPopover *popover() const;

protected:
    // The region's InternalLink event: asks the handler; false without one.
    virtual bool InternalLink(const QString &url);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Initialize();
    void RefreshCallback();
    void HitTest(const QPoint &point);
    void follow(QWidget *control);
    void updateVisibility();
    void NameForTopic();

    bool mHelpIcon = false;
    bool mHovering = false;      // the pointer is on the icon
    bool mIconVisible = false;   // the pointer is on the region or its control
    bool mSelfHovered = false;
    bool mControlHovered = false;
    bool mInitialized = false;
    bool mSideDecided = false;
    bool mLeftJustify = false;
    bool mMouseDown = false;
    bool mPopoverOpen = false;
    bool mURINotFound = false;
    QString mURI;
    QRect mIcon;
    QPointer<QWidget> mControl;
    QPointer<HelpPopover> mPopover;
    std::function<bool(const QString &)> mLinkHandler;
};
