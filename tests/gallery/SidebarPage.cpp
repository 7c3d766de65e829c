// The sidebar source list in its three styles and the splitter grips.
#include "GalleryPages.h"

#include "controls/drawing/Pictures.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/splitter/SmartSplitter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Returns a picture for double-density drawing: size 16 is scaled to fit 32 by 32 device pixels
// and marked with ratio 2, so it takes up 16 logical pixels. A picture that is not square keeps
// its proportions and is smaller on one side.
QPixmap Small(const QString &name, int size = 16)
{
    const QPixmap picture = Pictures::Get(name, 2.0);
    // A null picture is passed on as it is, since Qt warns when one is scaled; the item then just
    // has a null icon.
    if (picture.isNull())
        return picture;
    QPixmap scaled = picture.scaled(size * 2, size * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(2.0);
    return scaled;
}

// Builds one list in the given style. Sections come first because the items look up their parents
// by section name, and the rebuild comes last, after every badge, button and expansion has been
// set on the items.
SourceList *MakeList(int style)
{
    auto *list = new SourceList;
    list->Style = style;
    list->setFixedWidth(220);
    list->AppendSection(QStringLiteral("LIVE"), true, true);
    list->AppendSection(QStringLiteral("RESOURCES"), true, true);
    list->AppendSection(QStringLiteral("DEVICES"), false, true);
    // Appends the item at once and returns it, so callers can go on setting its fields before the
    // rebuild. The parent may be a section or another item, which is how the deeper levels are
    // made.
    const auto item = [&](const QString &name, const SourceList::Ptr &parent, const QString &icon) {
        auto node = SourceListItem::Create(name);
        node->Icon = Small(icon);
        list->AppendItem(node, parent);
        return node;
    };
    // The name must match the one given to AppendSection above.
    const auto live = list->GetSection(QStringLiteral("LIVE"));
    auto stage = item(QStringLiteral("Stage"), live, QStringLiteral("Tag_Blue"));
    stage->Button = true;
    stage->ButtonImage = Small(QStringLiteral("Info_Normal"), 14);
    stage->ButtonHoverImage = Small(QStringLiteral("Info_Hover"), 14);
    stage->DarkButtonImage = Small(QStringLiteral("Info_Normal_Dark"), 14);
    // Three levels deep: Playbacks holds Cue lists, which holds Main cue list. Each level has its
    // own badge count: 2, 12 and 3.
    auto playbacks = item(QStringLiteral("Playbacks"), live, QStringLiteral("Tag_Green"));
    playbacks->BadgeCount = 2;
    auto cues = item(QStringLiteral("Cue lists"), playbacks, QStringLiteral("Tag_Yellow"));
    cues->BadgeCount = 12;
    item(QStringLiteral("Main cue list"), cues, QStringLiteral("Tag_Orange"))->BadgeCount = 3;
    // Opens the parent of the item that is selected at the end, so that the selected row can be
    // seen.
    playbacks->setExpanded(true);
    const auto resources = list->GetSection(QStringLiteral("RESOURCES"));
    auto groups = item(QStringLiteral("Groups"), resources, QStringLiteral("Tag_Purple"));
    groups->BadgeAdd(Small(QStringLiteral("Bullet_Warning"), 12), false);
    groups->BadgeAdd(Small(QStringLiteral("Bullet_Red"), 12), false);
    // Unlike Playbacks it gets no call to setExpanded, so it stays in the state a new item starts
    // in, with counted items (4 and 5) beneath it. Its name is long to test the row's width.
    auto collapsed = item(QStringLiteral("Timers with a long name"), resources, QStringLiteral("Tag_Red"));
    item(QStringLiteral("Morning"), collapsed, QStringLiteral("Tag_Gray"))->BadgeCount = 4;
    item(QStringLiteral("Evening"), collapsed, QStringLiteral("Tag_Gray"))->BadgeCount = 5;
    const auto devices = list->GetSection(QStringLiteral("DEVICES"));
    auto card = item(QStringLiteral("SD card"), devices, QStringLiteral("Tag_None"));
    card->setEjectButton(true);
    list->Rebuild();
    // Selected after the rebuild, when the rows reflect the finished items.
    list->SelectItem(cues);
    return list;
}

QWidget *Captioned(const QString &caption, QWidget *widget)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(caption));
    // The stretch gives the widget all spare height, and the caption stays at its own.
    layout->addWidget(widget, 1);
    return box;
}

// Two panes give a splitter exactly one handle between them, which is the grip to look at. The
// orientation is that of the row of panes, so a horizontal splitter has an upright grip.
SmartSplitter *MakeGrip(Qt::Orientation orientation, qint64 style, int width)
{
    auto *bar = new SmartSplitter(orientation);
    bar->HandleType = style;
    bar->setHandleWidth(width);
    for (int i = 0; i < 2; ++i) {
        auto *pane = new QWidget;
        auto *layout = new QVBoxLayout(pane);
        layout->addWidget(new QLabel(i == 0 ? QStringLiteral("before") : QStringLiteral("after")));
        bar->addWidget(pane);
    }
    return bar;
}

} // namespace

QWidget *GalleryPages::MakeSidebarPage()
{
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    // The lists have a fixed width of 220, so the stretch after them takes up what is left of the
    // page.
    for (int style = 0; style <= 2; ++style)
        layout->addWidget(Captioned(QStringLiteral("Style %1").arg(style), MakeList(style)));
    layout->addStretch();
    return page;
}

QWidget *GalleryPages::MakeGripsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *upper = new QHBoxLayout;
    // Pairs of handle type and width, for upright grips. Type 0 appears at both 10 and 14 pixels,
    // to show the effect of the width.
    const std::pair<qint64, int> vertical[] = { { 0, 10 }, { 1, 10 }, { 2, 14 }, { 3, 10 }, { 4, 10 }, { 0, 14 } };
    for (const auto &[style, width] : vertical)
        upper->addWidget(Captioned(QStringLiteral("type %1, %2 px").arg(style).arg(width), MakeGrip(Qt::Horizontal, style, width)));
    layout->addLayout(upper, 2);
    auto *lower = new QHBoxLayout;
    // Lying grips, at 12 pixels each and without type 0. The rows share the page's height two to
    // one, as the upright grips gain from longer panes.
    for (qint64 style : { 1, 2, 3, 4 })
        lower->addWidget(Captioned(QStringLiteral("type %1").arg(style), MakeGrip(Qt::Vertical, style, 12)));
    layout->addLayout(lower, 1);
    return page;
}
