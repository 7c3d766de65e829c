/*
 * Builds a help topic's HTML page, lays it out in a text document to learn its height, and gives
 * the popover that size. Showing a topic closes the popover that is open, constructs the new one,
 * which renders itself at once, and then places it beside the region's icon. Rendering sets text,
 * colours and size together and runs again when the appearance changes. A static pointer to the
 * current popover keeps it to one at a time.
 */
#include "controls/help/HelpPopover.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/help/HelpExtensions.h"
#include "controls/help/HelpRegionControl.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

namespace {

// A guarded pointer: it becomes null by itself when the popover is destroyed, so current() does
// not return a dangling one.
QPointer<HelpPopover> sCurrent;

QString Web(qint64 index)
{
    return ColorExtensions::MakeWebColor(ColorExtensions::UIColor(index), false);
}

// Qt's rich text reads the page's own style elements too; this sheet adds
// what it renders differently (the code font) and keeps the colours when a
// fragment brings its own markup.
QString StyleSheet()
{
    return QStringLiteral("a { color: %1; } code { color: %2; font-family: '%3', monospace; }")
        .arg(Web(23), Web(40), MorvantisUIHelpers::CODE_FONT());
}

// The order matters: the default style sheet applies only to HTML set after it, and the text width
// must be fixed before the size is asked, because the height depends on where lines wrap.
void Prepare(QTextDocument &document, const QFont &font, const QString &page)
{
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(StyleSheet());
    document.setDocumentMargin(HelpPopover::kMargin);
    document.setHtml(page);
    document.setTextWidth(HelpPopover::kWidth);
}

QFont HelpFont(const QWidget *widget)
{
    QFont font = widget ? widget->font() : QFont();
    font.setPointSizeF(10);
    return font;
}

} // namespace

QString HelpPopover::BuildPage(const QString &text)
{
    return QStringLiteral("<html><head><style>body,table{font-family:-apple-system,sans-serif;font-size:10pt}</style>")
           + QStringLiteral("<style>html{overscroll-behavior:none;-webkit-user-select:none}</style>")
           + QStringLiteral("<style>body{overflow:hidden; background-color:") + Web(25) + QStringLiteral("; color:")
           + Web(22) + QStringLiteral("}</style>") + QStringLiteral("<style>a{color:") + Web(23)
           + QStringLiteral("}</style>") + QStringLiteral("<style>div{padding:10px}</style>")
           + QStringLiteral("<style>code{color:") + Web(40) + QStringLiteral(";font-family:Monaco,monospace}</style>")
           + QStringLiteral("<style>li{margin-bottom:6px;margin-left:-10px}</style>")
           + QStringLiteral("</head><body><div class=wrapper>") + text + QStringLiteral("</div></body></html>");
}

int HelpPopover::MeasureHeight(const QString &page)
{
    QTextDocument document;
    Prepare(document, HelpFont(nullptr), page);
    // Rounded up so that the last line is not cut: a document 83.4 px high gives 84 + 20 = 104.
    return int(std::ceil(document.size().height())) + 20;
}

HelpPopover *HelpPopover::current()
{
    return sCurrent;
}

HelpPopover *HelpPopover::ShowHelpPopover(const QString &topic, HelpRegionControl *region, Popover::Side facing)
{
    if (!region)
        return nullptr;
    // The old popover closes before the new one exists, so the region it belongs to is told while
    // sCurrent still points at the old one.
    if (sCurrent)
        sCurrent->close();
    auto *popover = new HelpPopover(topic, region);
    sCurrent = popover;
    // Beside the icon, which is what was clicked.
    popover->ShowAt(region, facing, region->iconRect());
    return popover;
}

HelpPopover::HelpPopover(const QString &topic, HelpRegionControl *region)
    : Popover(region)
    , mTopic(topic)
    , mParentControl(region)
{
    setAccessibleName(tr("Help"));
    mView = new QTextBrowser;
    mView->setAccessibleName(tr("Help text"));
    // With both link settings off the browser neither loads a page nor opens a program by itself;
    // a click only emits anchorClicked, and HTMLView_LinkClicked decides.
    mView->setOpenLinks(false);
    mView->setOpenExternalLinks(false);
    mView->setFrameShape(QFrame::NoFrame);
    // No scroll bars are needed, since render() makes the popover as tall as its text.
    mView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mView->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setContent(mView);
    connect(mView, &QTextBrowser::anchorClicked, this, &HelpPopover::HTMLView_LinkClicked);
    // The region is held by a guarded pointer and tested here, because it may be destroyed while
    // the popover is open.
    connect(this, &Popover::closing, this, [this] {
        if (mParentControl)
            mParentControl->HandlePopoverClosing();
    });
    connect(&Appearance::instance(), &Appearance::changed, this, &HelpPopover::render);
    // Rendered in the constructor so that the size is known before ShowAt places the popover.
    render();
}

HelpRegionControl *HelpPopover::parentControl() const
{
    return mParentControl;
}

void HelpPopover::render()
{
    // The text is looked up again at each rendering; an unknown topic shows a message with its
    // name instead of an empty popover.
    const QString text = HelpExtensions::TopicText(
        mTopic, QStringLiteral("No help topic found for ") + mTopic);
    mContent = BuildPage(text);
    QPalette palette = mView->palette();
    palette.setColor(QPalette::Base, ColorExtensions::UIColor(25));
    palette.setColor(QPalette::Window, ColorExtensions::UIColor(25));
    palette.setColor(QPalette::Text, ColorExtensions::UIColor(22));
    palette.setColor(QPalette::Link, ColorExtensions::UIColor(23));
    mView->setPalette(palette);
    mView->setFont(HelpFont(mView));
    // Laid out in the view's own document, with the view's font family at 10 points. MeasureHeight
    // uses the application font instead, so the two heights can differ when the fonts do.
    Prepare(*mView->document(), HelpFont(mView), mContent);
    const int height = int(std::ceil(mView->document()->size().height())) + 20;
    setContentSize(QSize(kWidth + 2, height + 2)); // the border around the page
    update();
}

void HelpPopover::HTMLView_LinkClicked(const QUrl &url)
{
    // The region gets the link as a string before its scheme is looked at, so a handler can use
    // schemes of its own. Without a region the link counts as not handled.
    const bool handled = mParentControl && mParentControl->HandleInternalLinkEvent(url.toString());
    if (!handled) {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
            SystemHooks::OpenUrl(url);
        else
            DebugExtensions::Log(QStringLiteral("Help link not opened: ") + url.toString());
    }
    close();
}
