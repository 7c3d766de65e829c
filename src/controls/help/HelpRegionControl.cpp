/*
 * Places a help icon beside a control and opens the help popover from it by mouse or key. Setters
 * only schedule a refresh; Initialize then finds the control, works out the icon's place,
 * stretches the region over both and masks it down to the icon. An event filter on the control
 * repeats this when the control moves, resizes or changes parent, font or visibility, and tracks
 * the pointer over it. Hover, press and popover flags together choose the picture that is painted.
 * One filter on the application serves the help keys for all regions.
 */
#include "controls/help/HelpRegionControl.h"

#include "common/DebugExtensions.h"
#include "common/text/CaptionText.h"
#include "controls/drawing/DesktopUIExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpExtensions.h"
#include "controls/help/HelpPopover.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTimer>

namespace {

const QString kNormalPicture = QStringLiteral("Help_Normal");
constexpr int kGap = 4;

QSize IconSize()
{
    // The fallback size keeps the icon's place and the mask from being empty when the picture has
    // no size.
    const QSize size = Pictures::Size(kNormalPicture);
    return size.isEmpty() ? QSize(16, 16) : size;
}

// Where a label's text ends, in the label's own coordinates. A label with a
// buddy shows "&&" as "&" (and a single "&" marks its shortcut); one without
// shows its text as it stands.
int LabelTextEnd(const QLabel *label)
{
    QString text = label->text();
    if (label->buddy()) {
        // A placeholder character keeps the doubled "&&" apart while the single "&" is removed:
        // "Cut && &Paste" is measured as "Cut & Paste".
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    }
    const int width = int(label->fontMetrics().horizontalAdvance(text));
    const QRect area = label->contentsRect().adjusted(label->indent() > 0 ? label->indent() : 0, 0, 0, 0);
    // Turns leading and trailing alignment into left and right for the layout direction, so a
    // right-to-left label is measured where its text is drawn. For centred text half the width is
    // added to the middle: 40 px of text in an area from 0 to 99 ends at 49 + 20 = 69.
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (align & Qt::AlignRight)
        return area.right() + 1;
    if (align & Qt::AlignHCenter)
        return area.center().x() + width / 2;
    return area.left() + width;
}

int CheckBoxCaptionEnd(const QCheckBox *box)
{
    QStyleOptionButton option;
    // The style is asked where the caption begins, since the size and spacing of the box itself
    // depend on it.
    option.initFrom(box);
    option.text = box->text();
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return contents.left() + int(box->fontMetrics().horizontalAdvance(box->text()));
}

// A label's or a check box's caption as it reads, without its mnemonic and colon.
QString CaptionOf(const QWidget *control)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(control))
        text = label->text();
    else if (const auto *box = qobject_cast<const QAbstractButton *>(control))
        text = box->text();
    return CaptionText::AsRead(text);
}

// F1 and the Help key, seen once for the whole program before the widget
// with the keys: no field of the program takes them.
class HelpKeys : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_F1 && key->key() != Qt::Key_Help) || key->modifiers() != Qt::NoModifier)
            return false;
        QWidget *focus = QApplication::focusWidget();
        // An application filter sees the events of all objects, and an ignored key press is
        // offered to the parents in turn. Acting only on the focus widget handles each press once.
        if (!focus || watched != focus)
            return false;
        HelpRegionControl *help = HelpRegionControl::HelpForKeys(focus);
        // Without a help region for the field the key is left to the widget; after opening one it
        // is swallowed.
        if (!help)
            return false;
        help->OpenPopover();
        return true;
    }
};

void ListenForHelpKeys()
{
    // The filter is a child of the application and is destroyed with it; the guarded pointer then
    // lets a later application object get a new one.
    static QPointer<HelpKeys> keys;
    if (!keys && qApp) {
        keys = new HelpKeys(qApp);
        qApp->installEventFilter(keys);
    }
}

} // namespace

HelpRegionControl::HelpRegionControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves have to arrive with no button down, or the icon could not show its hover picture.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("Help"));
    ListenForHelpKeys();
    // Nothing takes the mouse until the icon is placed.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Reset();
}

void HelpRegionControl::setUri(const QString &uri)
{
    mURI = uri;
    setAccessibleDescription(uri);
    NameForTopic();
    // Initialize must run again, because it checks whether the new topic exists.
    Reset();
}

void HelpRegionControl::setHelpIcon(bool help)
{
    mHelpIcon = help;
    update();
}

void HelpRegionControl::setControl(QWidget *control)
{
    follow(control);
    Reset();
}

void HelpRegionControl::follow(QWidget *control)
{
    if (mControl == control)
        return;
    // The old control's filter goes first, and its hover flag with it, since its Leave event would
    // no longer be seen here.
    if (mControl)
        mControl->removeEventFilter(this);
    mControl = control;
    mControlHovered = false;
    NameForTopic();
    if (control) {
        control->installEventFilter(this);
        // The region becomes a sibling of the control, so both geometries use the same
        // coordinates. setParent hides a widget; Initialize shows it again.
        if (control->parentWidget() && parentWidget() != control->parentWidget())
            setParent(control->parentWidget());
    }
}

void HelpRegionControl::setInternalLinkHandler(std::function<bool(const QString &)> handler)
{
    mLinkHandler = std::move(handler);
}

bool HelpRegionControl::InternalLink(const QString &url)
{
    return mLinkHandler ? mLinkHandler(url) : false;
}

bool HelpRegionControl::HandleInternalLinkEvent(const QString &url)
{
    return InternalLink(url);
}

void HelpRegionControl::HandlePopoverClosing()
{
    mPopoverOpen = false;
    update();
}

void HelpRegionControl::Reset()
{
    // Until the timer fires nothing is painted, so the owner can set topic, control and position
    // in any order first. Several resets in a row queue several callbacks, but the first one
    // initializes and the others only repaint.
    mInitialized = false;
    QTimer::singleShot(1, this, &HelpRegionControl::RefreshCallback);
}

void HelpRegionControl::RefreshCallback()
{
    if (!mInitialized)
        Initialize();
    update();
}

// Picks the first visible sibling whose centre lies within the region as the owner placed it;
// other help regions and windows are passed over. A region at x 100 that is 40 wide accepts
// centres from 100 to 139.
QWidget *HelpRegionControl::FindParentControl() const
{
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    const QRect region = geometry();
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget == this || widget->isWindow() || qobject_cast<HelpRegionControl *>(widget))
            continue;
        const int x = int(widget->x() + widget->width() / 2.0);
        const int y = int(widget->y() + widget->height() / 2.0);
        if (region.left() <= x && x < region.left() + region.width() && region.top() <= y
            && y < region.top() + region.height() && !widget->isHidden())
            return widget;
    }
    DebugExtensions::Log(QStringLiteral("WARNING: Control Not Found"));
    return nullptr;
}

void HelpRegionControl::Initialize()
{
    mURINotFound = !HelpExtensions::HasTopic(mURI);
    mHovering = false;
    if (!mControl)
        follow(FindParentControl());
    const QSize icon = IconSize();
    QWidget *control = mControl;
    if (!control) {
        mLeftJustify = false;
        // Without a control the region keeps its geometry, with the icon at its right end, centred
        // vertically.
        mIcon = QRect(QPoint(width() - icon.width(), (height() - icon.height()) / 2), icon);
    } else {
        // Decided only once, because the setGeometry below lays the region over the control and
        // its own position is lost. For labels and check boxes the icon follows the text on either
        // side, but the flag still chooses the side on which the popover opens.
        if (!mSideDecided) {
            // The side comes from where the owner first put the region.
            mLeftJustify = DesktopUIExtensions::CenterX(this) < DesktopUIExtensions::CenterX(control);
            mSideDecided = true;
        }
        // Beside the control in its own parent: a layout may have moved the
        // control into another widget since the region took it.
        if (control->parentWidget() && control->parentWidget() != parentWidget())
            setParent(control->parentWidget());
        const QRect c = control->geometry();
        int iconX;
        if (auto *label = qobject_cast<QLabel *>(control))
            iconX = c.left() + LabelTextEnd(label) + kGap;
        else if (auto *box = qobject_cast<QCheckBox *>(control))
            iconX = c.left() + CheckBoxCaptionEnd(box) + kGap;
        else if (mLeftJustify)
            iconX = c.left() - icon.width() - kGap;
        else
            iconX = c.left() + c.width() + kGap;
        const QRect iconInParent(QPoint(iconX, c.top() + (c.height() - icon.height()) / 2), icon);
        // The region covers control and icon, and mIcon is the icon's place within it. For a
        // control at (100, 10) of 80 by 24 with a 16 px icon on the right, the icon lands at (184,
        // 14), the region is 100 by 24, and mIcon starts at (84, 4).
        const QRect region = c.united(iconInParent);
        setGeometry(region);
        mIcon = iconInParent.translated(-region.topLeft());
        // isHidden and not isVisible: a control whose window is not shown yet is not visible, but
        // its help must still appear together with it.
        setVisible(!control->isHidden());
        // Brought to the front, so that no sibling covers the icon.
        raise();
    }
    NameForTopic();
    // Only the icon takes the mouse; the rest of the region lets clicks through.
    setMask(QRegion(mIcon));
    // Ends the constructor's mouse block only after the mask is set, so the region does not catch
    // clicks meant for the control beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    mInitialized = true;
}

// The order of the tests is the precedence: a missing topic shows the exclamation mark at all
// times, then an open popover wins over press and hover. A press dragged off the icon falls back
// to the hover picture. An empty name means nothing is painted.
QString HelpRegionControl::shownPictureName() const
{
    if (!mInitialized || !(mIconVisible || mHelpIcon || mPopoverOpen || mURINotFound))
        return {};
    const QString style = mHelpIcon ? QStringLiteral("Help_") : QStringLiteral("Info_");
    if (mURINotFound)
        return QStringLiteral("Bullet_Exclamation");
    if (mPopoverOpen)
        return style + QStringLiteral("Pressed");
    if (mMouseDown)
        return style + (mHovering ? QStringLiteral("Pressed") : QStringLiteral("Hover"));
    if (mHovering)
        return style + QStringLiteral("Hover");
    return style + QStringLiteral("Normal"); // the registry takes the dark twin
}

void HelpRegionControl::paintEvent(QPaintEvent *)
{
    const QString name = shownPictureName();
    if (name.isEmpty())
        return;
    QPainter painter(this);
    painter.drawPixmap(mIcon.topLeft(), Pictures::Get(name, this));
}

void HelpRegionControl::HitTest(const QPoint &point)
{
    // A hidden icon cannot be hovered, so the enter and press handlers update the visibility
    // before they call this.
    if (!mIconVisible)
        return;
    const bool on = mIcon.contains(point);
    if (on != mHovering) {
        mHovering = on;
        update();
    }
}

void HelpRegionControl::updateVisibility()
{
    // Hovering either the control or the icon keeps the icon shown, so it is still there when the
    // pointer moves over to it. Hiding it also drops a press in progress.
    const bool visible = mSelfHovered || mControlHovered;
    if (visible != mIconVisible) {
        mIconVisible = visible;
        if (!visible) {
            mHovering = false;
            mMouseDown = false;
        }
        update();
    }
}

void HelpRegionControl::enterEvent(QEnterEvent *event)
{
    mSelfHovered = true;
    updateVisibility();
    HitTest(event->position().toPoint());
    QWidget::enterEvent(event);
}

void HelpRegionControl::leaveEvent(QEvent *event)
{
    mSelfHovered = false;
    mHovering = false;
    mMouseDown = false;
    updateVisibility();
    update();
    QWidget::leaveEvent(event);
}

void HelpRegionControl::mouseMoveEvent(QMouseEvent *event)
{
    HitTest(event->position().toPoint());
}

void HelpRegionControl::mousePressEvent(QMouseEvent *event)
{
    // The press is kept in every case, so the release comes here.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Only the icon takes the mouse: a press here is on it, even when no
    // enter came first (a popup that just closed took the pointer's events).
    mSelfHovered = true;
    updateVisibility();
    HitTest(event->position().toPoint());
    if (mHovering) {
        mMouseDown = true;
        update();
    }
}

void HelpRegionControl::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    HitTest(event->position().toPoint());
    // Opens only when the press began on the icon and the release is on it too; moving off before
    // letting go cancels.
    if (mMouseDown && mHovering)
        OpenPopover();
    mMouseDown = false;
    update();
}

void HelpRegionControl::OpenPopover()
{
    // A call may come before the timer has fired, and the popover needs the icon's place and the
    // side.
    if (!mInitialized)
        Initialize();
    mPopover = HelpPopover::ShowHelpPopover(uri(), this, mLeftJustify ? Popover::Left : Popover::Right);
    // Set after the call, because showing closes an earlier popover, and if that one was this
    // region's its closing clears the flag through HandlePopoverClosing.
    mPopoverOpen = mPopover != nullptr;
    update();
}

void HelpRegionControl::NameForTopic()
{
    // Named for what it helps with: its caption, else its topic.
    const QString caption = CaptionOf(mControl);
    const QString topic = caption.isEmpty() ? mURI : caption;
    const QString name = topic.isEmpty() ? tr("Help") : tr("Help: %1").arg(topic);
    // Initialize calls this at each move and resize of the control; the comparison avoids setting
    // the same name again.
    if (accessibleName() != name)
        setAccessibleName(name);
}

// The widget whose keys this region serves: a label's buddy, or the control itself when Tab
// reaches it. Null marks the help of a title, which HelpForKeys uses only as its second choice.
QWidget *HelpRegionControl::keyOwner() const
{
    QWidget *control = mControl;
    if (!control)
        return nullptr;
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->buddy();
    return control->focusPolicy() & Qt::TabFocus ? control : nullptr;
}

HelpRegionControl *HelpRegionControl::HelpForKeys(QWidget *focus)
{
    if (!focus)
        return nullptr;
    const QList<HelpRegionControl *> regions = focus->window()->findChildren<HelpRegionControl *>();
    const auto shown = [](const HelpRegionControl *region) {
        return !region->uri().isEmpty() && region->isVisible();
    };
    // The field's own help first (a region over it before one over its label).
    HelpRegionControl *own = nullptr;
    for (HelpRegionControl *region : regions) {
        QWidget *owner = region->keyOwner();
        // The focus may sit inside the owner, as with an editor within a compound field, so
        // ancestors count as well.
        if (!shown(region) || !owner || (owner != focus && !owner->isAncestorOf(focus)))
            continue;
        // The first match stands until a region placed directly on its owner replaces it; a region
        // over the label does not replace an earlier match.
        if (!own || region->control() == owner)
            own = region;
    }
    if (own)
        return own;
    // Else the title's help of the nearest page around the field: a title the
    // page holds, else one that a row of the page holds (a row that stacks its
    // controls when narrow keeps the title, and so its region, a level down).
    for (QWidget *around = focus; around; around = around->parentWidget()) {
        HelpRegionControl *inRow = nullptr;
        for (HelpRegionControl *region : regions) {
            // Only regions without a key owner take part, so another field's help is not offered
            // for this one.
            if (!shown(region) || !region->control() || region->keyOwner())
                continue;
            QWidget *parent = region->parentWidget();
            if (parent == around)
                return region;
            // Kept only as a candidate, because a title held directly by the same page may still
            // follow in the list and wins. A row that contains the focus is left out: the walk
            // upwards has already tried it as the page.
            if (!inRow && parent && parent->parentWidget() == around && !parent->isAncestorOf(focus))
                inRow = region;
        }
        if (inRow)
            return inRow;
        // The search ends at the window, so a dialog does not open the help of the window behind
        // it.
        if (around->isWindow())
            break;
    }
    return nullptr;
}

bool HelpRegionControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mControl)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        mControlHovered = true;
        updateVisibility();
        break;
    case QEvent::Leave:
        mControlHovered = false;
        updateVisibility();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ParentChange:
    case QEvent::FontChange:
    case QEvent::Show:
    case QEvent::Hide:
        // Before the first Initialize the pending timer does this work. Placing again changes only
        // the region and not the control, so it does not trigger these events on the control anew.
        if (mInitialized)
            Initialize();
        break;
    default:
        break;
    }
    // The filter only watches; the control still gets all its events.
    return false;
}

HelpPopover *HelpRegionControl::popover() const
{
    return mPopover;
}
