// Every page of the show editor window, offline and live at the device double,
// at the program's opening size and in both appearances, as a person would see
// it: no text cut where the window has room for it and no control drawn over
// another. The walk selects every item of the sidebar, the tabs and sections
// inside each page, and looks at the laid-out widgets; with OV_SCREENSHOT_DIR
// set it leaves a picture of each page there. ctest runs it once more at
// QT_SCALE_FACTOR=2, where the window keeps its least size, 800 x 600.
#include "CaseNames.h"
#include "LayoutFit.h"
#include "RunningShowFixture.h"

#include "app/EditorPanels.h"
#include "app/PageWalk.h"
#include "controls/SuperPopupMenu.h"
#include "controls/TabBarAccessible.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "device/controller/Morvantis.h"
#include "controls/lists/SuperListBox.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/window/EditorWindow.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTextDocument>
#include <span>

namespace {

using LayoutFit::Describe;
using LayoutFit::NeededWidth;
using LayoutFit::Shown;

// Where a control draws, in its parent: its box; a column heading's box is
// wider than its text by design, so there it is the underlined text with a
// space on each side: headings only a word space apart read as one
// underlined phrase, their underlines run together.
QRect Footprint(QWidget *widget)
{
    auto *heading = qobject_cast<HeadingLabel *>(widget);
    if (!heading || heading->label().isEmpty() || (heading->alignment != 0 && heading->alignment != 1))
        return widget->geometry();
    const QFontMetrics metrics(HeadingLabel::Font(heading->font()));
    QRect text;
    for (const auto &[line, at] : heading->Lines(metrics)) {
        const int wide = metrics.horizontalAdvance(line);
        const int left = heading->alignment == 0 ? at.x() - wide / 2 : at.x();
        text |= QRect(left, at.y() - metrics.ascent(), wide, metrics.height());
    }
    const int space = metrics.horizontalAdvance(u' ');
    return text.adjusted(-space, 0, space, 0).translated(heading->pos());
}

// The rightmost column a widget paints anything but its own ground in, inside
// its frame (two pixels in), as a person sees it; -1 for none.
int InkRight(QWidget *widget)
{
    QImage shot(widget->size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    widget->render(&shot);
    const QRgb ground = shot.pixel(2, shot.height() / 2);
    int right = -1;
    for (int y = 2; y < shot.height() - 2; ++y)
        for (int x = 2; x < shot.width() - 2; ++x)
            if (shot.pixel(x, y) != ground)
                right = std::max(right, x);
    return right;
}

// What is wrong with the page now: cut texts, controls over one another.
QStringList Faults(QWidget *window)
{
    QStringList faults;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!Shown(widget))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            const int needed = NeededWidth(label);
            if (needed > label->width())
                faults << QStringLiteral("cut: %1 is %2 wide, its text %3").arg(Describe(label)).arg(label->width()).arg(needed);
            if (label->wordWrap() && !label->text().isEmpty() && label->heightForWidth(label->width()) > label->height())
                faults << QStringLiteral("cut: %1 is %2 high, its text %3")
                              .arg(Describe(label))
                              .arg(label->height())
                              .arg(label->heightForWidth(label->width()));
        } else if (qobject_cast<QPushButton *>(widget) || qobject_cast<QCheckBox *>(widget)
                   || qobject_cast<QRadioButton *>(widget)) {
            const int needed = NeededWidth(static_cast<QAbstractButton *>(widget));
            if (needed > widget->width())
                faults << QStringLiteral("cut: %1 is %2 wide, needs %3")
                              .arg(Describe(widget))
                              .arg(widget->width())
                              .arg(needed);
        }
    }
    // A list's column captions show whole.
    for (QWidget *widget : widgets) {
        auto *header = qobject_cast<QHeaderView *>(widget);
        // A view's header reports no visible region of its own: its size tells.
        if (!header || !header->isVisible() || header->height() == 0 || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                continue;
            const QString caption = header->model()->headerData(section, Qt::Horizontal).toString().trimmed();
            if (caption.isEmpty())
                continue;
            QStyleOptionHeader option;
            option.initFrom(header);
            option.text = caption;
            option.section = section;
            const int needed = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
            if (needed > header->sectionSize(section))
                faults << QStringLiteral("cut: the column caption \"%1\" of %2 is %3 wide, needs %4")
                              .arg(caption, Describe(header->parentWidget()))
                              .arg(header->sectionSize(section))
                              .arg(needed);
            // A column past the edge of a list that cannot scroll sideways is cut there.
            const auto *view = qobject_cast<QAbstractScrollArea *>(header->parentWidget());
            const int end = header->sectionViewportPosition(section) + header->sectionSize(section);
            if (view && view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && end > header->width())
                faults << QStringLiteral("cut: the column \"%1\" of %2 ends at %3, past the list's edge at %4")
                              .arg(caption, Describe(header->parentWidget()))
                              .arg(end)
                              .arg(header->width());
        }
    }
    // A painted column heading's lines lie inside it, and so its underline
    // ends where the next heading's begins.
    for (QWidget *widget : widgets) {
        auto *heading = qobject_cast<HeadingLabel *>(widget);
        if (!heading || !Shown(heading) || heading->label().isEmpty() || (heading->alignment != 0 && heading->alignment != 1))
            continue;
        const QFontMetrics metrics(HeadingLabel::Font(heading->font()));
        for (const auto &[line, at] : heading->Lines(metrics)) {
            const int wide = metrics.horizontalAdvance(line);
            const int left = heading->alignment == 0 ? at.x() - wide / 2 : at.x();
            // The ink's top: a font's ascent keeps room above its tallest letter.
            const int top = at.y() + metrics.tightBoundingRect(line).top();
            if (left < 0 || left + wide > heading->width() || top < 0)
                faults << QStringLiteral("cut: the heading \"%1\" of %2 is %3 x %4, its line \"%5\" %6 x %7")
                              .arg(heading->label(), Describe(heading->parentWidget()))
                              .arg(heading->width())
                              .arg(heading->height())
                              .arg(line)
                              .arg(wide)
                              .arg(heading->height() - top);
        }
    }
    // A list's caption bar paints its texts inside it, 12 from its ends; a
    // character display and a menu show whole in their view.
    for (QWidget *widget : widgets) {
        if (!Shown(widget))
            continue;
        if (auto *bar = qobject_cast<ListControlFillerBar *>(widget); bar && !bar->Text().isEmpty()) {
            // A pixel of slack for the last letter's antialiasing.
            if (const int right = InkRight(bar); right > bar->width() - 11)
                faults << QStringLiteral("cut: the caption \"%1\" of %2 is painted to %3, past %4")
                              .arg(bar->Text(), Describe(bar))
                              .arg(right)
                              .arg(bar->width() - 12);
        } else if (auto *lcd = qobject_cast<LCDView *>(widget)) {
            if (const QRect seen = lcd->visibleRegion().boundingRect(); seen.width() < lcd->width())
                faults << QStringLiteral("cut: %1 is %2 wide, %3 of it in its view")
                              .arg(Describe(lcd))
                              .arg(lcd->width())
                              .arg(seen.width());
        } else if (qobject_cast<SuperPopupMenu *>(widget) || qobject_cast<QComboBox *>(widget)) {
            // A menu's arrow, at its right end, is where a person opens it.
            if (const QRect seen = widget->visibleRegion().boundingRect(); seen.right() < widget->width() - 1)
                faults << QStringLiteral("cut: %1 is %2 wide, %3 of it in its view")
                              .arg(Describe(widget))
                              .arg(widget->width())
                              .arg(seen.right() + 1);
        }
    }
    // What readers hear: a painted value's text, a tab's state as drawn.
    for (QWidget *widget : widgets) {
        if (!widget->isVisible())
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QString painted;
        bool isPainted = false;
        if (auto *bar = qobject_cast<ListControlFillerBar *>(widget)) {
            painted = bar->shownText();
            isPainted = true;
        } else if (auto *lcd = qobject_cast<LCDView *>(widget)) {
            painted = lcd->shownText();
            isPainted = true;
        }
        if (isPainted && (!face || face->text(QAccessible::Name) != painted))
            faults << QStringLiteral("unread: %1 paints \"%2\"").arg(Describe(widget), painted);
        if (auto *tabs = qobject_cast<QTabBar *>(widget)) {
            for (int i = 0; face && i < tabs->count(); ++i) {
                QAccessibleInterface *tab = face->child(i);
                const bool disabled = !tabs->isEnabled() || !tabs->isTabEnabled(i);
                if (!tab || tab->state().disabled != disabled || tab->text(QAccessible::Name) != tabs->tabText(i))
                    faults << QStringLiteral("tab misread: %1 \"%2\"").arg(Describe(widget), tabs->tabText(i));
            }
        }
    }
    // A control the keys reach is heard as what it is for (its caption, the
    // label that names it), never as the name of its kind alone: a kind's
    // own name stood over the label ("Check box" for Enabled).
    static const QSet<QString> kKindNames = {
        QStringLiteral("Check box"), QStringLiteral("Menu"),   QStringLiteral("List"),    QStringLiteral("Text"),
        QStringLiteral("Button"),    QStringLiteral("Field"),  QStringLiteral("Timecode"), QStringLiteral("Up/Down"),
        QStringLiteral("Scroll area"), QStringLiteral("Content"), QStringLiteral("Group"), QStringLiteral("Help"),
        QStringLiteral("Popover"),   QStringLiteral("Picture"), QStringLiteral("Frame"),  QStringLiteral("Placard"),
        QStringLiteral("Indicator"), QStringLiteral("Module"), QStringLiteral("Check Box"), QStringLiteral("Checkbox"),
    };
    for (QWidget *widget : widgets) {
        if (!Shown(widget) || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        const QString name = face ? face->text(QAccessible::Name) : QString();
        if (kKindNames.contains(name))
            faults << QStringLiteral("named after its kind: %1 in %2 is heard as \"%3\"")
                          .arg(Describe(widget), Describe(widget->parentWidget()), name);
    }
    // A list's chosen row is heard by its current cell: one that reads as
    // nothing (a painted picture's) names no row.
    for (QWidget *widget : widgets) {
        auto *list = qobject_cast<SuperListBox *>(widget);
        if (!list || !Shown(list) || list->selectedRow() < 0 || !list->currentIndex().isValid())
            continue;
        const QModelIndex current = list->currentIndex();
        QString heard = current.data(Qt::AccessibleTextRole).toString();
        if (heard.isEmpty())
            heard = current.data(Qt::DisplayRole).toString();
        if (heard.trimmed().isEmpty())
            faults << QStringLiteral("unread row: %1 in %2 names row %3 by its empty cell %4")
                          .arg(Describe(list), Describe(list->parentWidget()))
                          .arg(current.row())
                          .arg(current.column());
    }
    // A help region's badge covers no text, wherever the text's label lies.
    for (QWidget *widget : widgets) {
        auto *region = qobject_cast<HelpRegionControl *>(widget);
        if (!region || !Shown(region) || region->iconRect().isEmpty())
            continue;
        const QRect badge = region->iconRect().translated(region->mapTo(window, QPoint(0, 0)));
        for (QWidget *other : widgets) {
            auto *label = qobject_cast<QLabel *>(other);
            if (!label || !Shown(label) || label->text().isEmpty() || NeededWidth(label) < 0)
                continue;
            const QRect text = label->style()
                                   ->itemTextRect(label->fontMetrics(), label->contentsRect(), int(label->alignment()),
                                                  true, label->text())
                                   .translated(label->mapTo(window, QPoint(0, 0)));
            if (badge.intersects(text))
                faults << QStringLiteral("overlap: the help badge of %1 over the text of %2")
                              .arg(Describe(region), Describe(label));
        }
    }
    // Leaf controls of one parent never cover one another.
    for (QWidget *parent : widgets + QList<QWidget *> { window }) {
        if (!parent->isVisible() || qobject_cast<QAbstractScrollArea *>(parent))
            continue;
        QList<QWidget *> leaves;
        for (QObject *child : parent->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget || widget->isWindow() || !Shown(widget))
                continue;
            // A help region lies over its label by design; only its badge must not cover a text.
            if (qobject_cast<HelpRegionControl *>(widget))
                continue;
            const bool hasShownChild = std::any_of(widget->children().cbegin(), widget->children().cend(), [](QObject *o) {
                auto *w = qobject_cast<QWidget *>(o);
                return w && !w->isWindow() && w->isVisible();
            });
            if (!hasShownChild)
                leaves << widget;
        }
        for (qsizetype i = 0; i < leaves.size(); ++i)
            for (qsizetype j = i + 1; j < leaves.size(); ++j)
                if (LayoutFit::Covers(Footprint(leaves[i]), Footprint(leaves[j])))
                    faults << QStringLiteral("overlap: %1 %2 and %3 %4")
                                  .arg(Describe(leaves[i]))
                                  .arg(QString::number(leaves[i]->geometry().x()) + u','
                                       + QString::number(leaves[i]->geometry().y()))
                                  .arg(Describe(leaves[j]))
                                  .arg(QString::number(leaves[j]->geometry().x()) + u','
                                       + QString::number(leaves[j]->geometry().y()));
    }
    return faults;
}


// A person's click in the middle of the row's cell, or the row chosen as a click would.
void ClickRow(SuperListBox *list, int row, int column = 0)
{
    const QRect cell = list->CellRect(row, column);
    if (cell.isValid() && list->viewport()->rect().contains(cell.center())) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        if (list->selectedRow() == row)
            return;
    }
    list->setSelectedRow(row);
    emit list->UserChanged();
}

int RowNamed(SuperListBox *list, const QString &text)
{
    for (int row = 0; row < list->RowCount(); ++row)
        if (list->CellText(row, 0).trimmed() == text)
            return row;
    return -1;
}

// The editor window, walked page by page in one appearance: every sidebar item
// (its children after it), inside each its tabs, its first record's tabs and
// the rows of its list of sections (the DMX universes and the Fixture Patch,
// the Hardware pages, the settings, the Status views).
class PageWalker
{
public:
    PageWalker(EditorWindow *window, const QString &look, const QString &prefix)
        : mWindow(window)
        , mLook(look)
        , mPrefix(prefix)
    {
    }

    // Every item of one section of the sidebar.
    void walkSection(const QString &name)
    {
        for (const SourceListItem::Ptr &section : mWindow->sourceList()->Root()->Children) {
            if (section->Name != name)
                continue;
            for (const SourceListItem::Ptr &item : section->Children)
                walkItem(section->Name + u'/' + item->Name, item);
            return;
        }
        faults << mLook + u' ' + mPrefix + name + QStringLiteral(": not in the sidebar");
    }

    // One sidebar item (section first) and its children.
    void walkItemAt(const QStringList &path)
    {
        SourceListItem::Ptr node = mWindow->sourceList()->Root();
        for (const QString &name : path) {
            const auto children = node->Children;
            const auto found = std::find_if(children.cbegin(), children.cend(),
                                            [&name](const SourceListItem::Ptr &child) { return child->Name == name; });
            if (found == children.cend()) {
                faults << mLook + u' ' + mPrefix + path.join(u'/') + QStringLiteral(": not in the sidebar");
                return;
            }
            node = *found;
        }
        walkItem(path.join(u'/'), node);
    }

    QStringList faults;
    QStringList reached;

private:
    void walkItem(const QString &name, const SourceListItem::Ptr &item)
    {
        if (auto parent = item->Parent.lock(); parent && !parent->Section)
            mWindow->sourceList()->ExpandItem(parent);
        mWindow->sourceList()->SelectItem(item);
        look(name);
        // An item that opened on one of its children (Presets on its last
        // zone) shows that child's page: the child's own walk goes inside it.
        if (const SourceListItem::Ptr shown = mWindow->sourceList()->SelectedItem();
            !shown || shown->Parent.lock() != item)
            walkInside(name);
        for (const SourceListItem::Ptr &child : item->Children)
            walkItem(name + u'/' + child->Name, child);
    }

    void walkInside(const QString &name)
    {
        MVEditorPanel *panel = mWindow->currentPanel();
        if (!panel)
            return;
        // A record list's tabs show its first record, as they do once a person picks one.
        MVResourceListBox *records = nullptr;
        for (MVResourceListBox *list : panel->findChildren<MVResourceListBox *>())
            if (!records && list->isVisible() && list->RowCount() > 0)
                records = list;
        if (records && hasTabs(panel)) {
            // Past the first cell, which plays a live cue.
            ClickRow(records, 0, records->ColumnCount() > 1 ? 1 : 0);
            look(name + QStringLiteral("/first record"));
            walkTabs(name + QStringLiteral("/first record"), panel);
            walkOtherRecords(name, panel, records);
        } else {
            walkTabs(name, panel);
        }
        SuperListBox *sections = PageWalk::SectionList(panel);
        if (!sections)
            return;
        QStringList rows;
        for (int row = 0; row < sections->RowCount(); ++row)
            if (const QString text = sections->CellText(row, 0).trimmed(); !text.isEmpty() && !text.startsWith(u'-'))
                rows << text;
        QPointer<SuperListBox> list(sections);
        for (const QString &text : rows) {
            const int row = list ? RowNamed(list, text) : -1;
            if (row < 0)
                continue;
            ClickRow(list, row);
            look(name + u'/' + text);
            if (MVEditorPanel *inner = mWindow->currentPanel())
                walkTabs(name + u'/' + text, inner);
        }
    }

    // Each other record on its first tab: a record of another kind lays out
    // its form anew (a stream cue's captions are not a cue's).
    void walkOtherRecords(const QString &name, QWidget *panel, MVResourceListBox *records)
    {
        QPointer<MVResourceListBox> list(records);
        for (QTabBar *tabs : panel->findChildren<QTabBar *>())
            if (tabs->isVisible() && tabs->count() > 0)
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        for (int row = 1; list && row < list->RowCount(); ++row) {
            ClickRow(list, row, list->ColumnCount() > 1 ? 1 : 0);
            look(name + QStringLiteral("/record ") + QString::number(row + 1));
        }
    }

    static bool hasTabs(QWidget *panel)
    {
        const QList<QTabBar *> bars = panel->findChildren<QTabBar *>();
        return std::any_of(bars.cbegin(), bars.cend(), [](QTabBar *tabs) { return tabs->isVisible(); });
    }

    // Each tab of each shown tab bar, clicked as a person would, once per walk.
    void walkTabs(const QString &name, QWidget *panel)
    {
        for (QTabBar *found : panel->findChildren<QTabBar *>()) {
            QPointer<QTabBar> tabs(found);
            if (!tabs->isVisible() || mWalkedTabs.contains(found))
                continue;
            mWalkedTabs.insert(found);
            for (int tab = 0; tabs && tab < tabs->count(); ++tab) {
                if (!tabs->isTabEnabled(tab) || !tabs->isTabVisible(tab))
                    continue;
                const QString text = tabs->tabText(tab).isEmpty() ? tabs->tabToolTip(tab) : tabs->tabText(tab);
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
                if (tabs->currentIndex() != tab)
                    tabs->setCurrentIndex(tab);
                look(name + QStringLiteral("/tab ") + text);
            }
        }
    }

    // The page once its files are in and it is laid out: its faults and its picture.
    void look(const QString &page)
    {
        const QString name = mPrefix + page;
        reached << name;
        QCoreApplication::processEvents();
        // Live, a settings file, a list's rows and the sidebar's stacks and
        // zones come from the device after the page is up; a page stays
        // disabled until its file came or was found missing.
        const auto filesIn = [this] {
            const QList<MVConfigEditorPanel *> panels = mWindow->findChildren<MVConfigEditorPanel *>();
            const QList<MVResourceListBox *> lists = mWindow->findChildren<MVResourceListBox *>();
            // "Presets" opens on a zone a moment after it is chosen.
            return mWindow->asyncIdle() && !mWindow->listingStacks() && !mWindow->recentZoneTimer().isActive()
                && std::all_of(panels.cbegin(), panels.cend(),
                               [](MVConfigEditorPanel *panel) {
                                   return !panel->isVisible() || panel->loaded() || !panel->testAttribute(Qt::WA_Disabled);
                               })
                && std::none_of(lists.cbegin(), lists.cend(),
                                [](MVResourceListBox *list) { return list->isVisible() && list->listing(); });
        };
        if (!TestSupport::waitFor(filesIn))
            faults << mLook + u' ' + name + QStringLiteral(": the page's files never came");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        // Help regions place their badges a moment after their page is laid out.
        const auto placed = [this] {
            const QList<HelpRegionControl *> regions = mWindow->findChildren<HelpRegionControl *>();
            return std::all_of(regions.cbegin(), regions.cend(),
                               [](HelpRegionControl *region) { return !region->isVisible() || region->isPlaced(); });
        };
        if (!TestSupport::waitFor(placed))
            faults << mLook + u' ' + name + QStringLiteral(": a help region was never placed");
        // A value that came meanwhile (live) is laid out before the page is judged.
        QCoreApplication::processEvents();
        for (int pass = 0; pass < 2; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QString &fault : Faults(mWindow))
            faults << mLook + u' ' + name + QStringLiteral(": ") + fault;
        // Pictures of every page for a person to look at (OV_SCREENSHOT_DIR):
        // a few hundred of them are most of the walk's time, so only when asked.
        if (qEnvironmentVariableIsSet("OV_SCREENSHOT_DIR")) {
            QString file = name;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
            TestSupport::saveScreenshot(*mWindow, TestSupport::screenshotFolder() + QStringLiteral("/page-") + file
                                                      + u'-' + mLook + QStringLiteral(".png"));
        }
    }

    EditorWindow *mWindow;
    QString mLook;
    QString mPrefix;
    QSet<QTabBar *> mWalkedTabs;
};

// The program's opening size, 1,280 x 800 pixels of the screen, in the
// window's own units (half as many at QT_SCALE_FACTOR=2).
QSize OpeningSize(QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    return QSize(qRound(1280 / ratio), qRound(800 / ratio));
}

bool ShowAtOpeningSize(QWidget *window)
{
    window->resize(OpeningSize(window));
    window->show();
    return QTest::qWaitForWindowExposed(window, TestSupport::kProgramWaitMs);
}

// The sections of the sidebar, offline and live: each is walked in a case of
// its own (so is each at twice the scale), none of them the whole window's work.
const char *const kSections[] = { "RESOURCES", "TRIGGERS", "SETTINGS" };
const char *const kLiveSections[] = { "LIVE", "RESOURCES", "TRIGGERS", "SETTINGS" };

std::string SectionName(const ::testing::TestParamInfo<const char *> &info)
{
    return TestSupport::caseName(info.param);
}

// A section of the sidebar that no case walks.
QStringList UnwalkedSections(EditorWindow *window, std::span<const char *const> walked)
{
    QStringList unwalked;
    for (const SourceListItem::Ptr &section : window->sourceList()->Root()->Children)
        if (std::none_of(walked.begin(), walked.end(), [&](const char *name) { return section->Name == QLatin1String(name); }))
            unwalked << section->Name;
    return unwalked;
}

// Every page of one section in both appearances.
void WalkEveryPage(EditorWindow *window, const QString &section, const QString &prefix, QStringList &reached,
                   QStringList &faults)
{
    TestSupport::inEachAppearance([&](const QString &look) {
        PageWalker walker(window, look, prefix);
        walker.walkSection(section);
        reached << walker.reached;
        faults << walker.faults;
    });
    faults.removeDuplicates();
}

// What the walk goes into, offline and live: a page of this table it never
// reached fails the walk (a walk that stopped short would see no fault).
const char *const kPages[] = {
    "RESOURCES/Cues/Main/first record/tab Contents",
    "RESOURCES/Cues/Main/record 2",
    "RESOURCES/Presets/Front/first record/tab Zone Settings",
    "TRIGGERS/Stations",
    "TRIGGERS/DMX",
    "SETTINGS/General/Location",
    "SETTINGS/Hardware/Ports",
    "SETTINGS/Hardware/Audio",
    "SETTINGS/Hardware/Display",
    "SETTINGS/DMX/Resources",
    "SETTINGS/DMX/Universe Patch",
    "SETTINGS/DMX/Fixture Patch/tab Type",
    "SETTINGS/DMX/1 - Side",
    "SETTINGS/Plugins/tab Information",
};
const char *const kLivePages[] = {
    "LIVE/Stage",
    "LIVE/Status/Front Panel",
    "LIVE/Status/CPU Info",
    "LIVE/Status/System Log",
    "RESOURCES/Stage Layouts",
};

// The pages of the table in the section.
void ExpectReached(const QStringList &reached, const QString &section, const QString &prefix, bool live)
{
    QStringList pages;
    for (const char *page : kPages)
        pages << prefix + QLatin1String(page);
    for (const char *page : kLivePages)
        if (live)
            pages << prefix + QLatin1String(page);
    pages = pages.filter(QRegularExpression(u'^' + QRegularExpression::escape(prefix + section + u'/')));
    for (const QString &page : std::as_const(pages)) {
        // What the walk reached beside it tells where it turned off.
        const QString near = page.section(u'/', 0, 1);
        EXPECT_TRUE(reached.contains(page)) << "never reached: " << qPrintable(page) << "\nreached near it:\n"
                                            << qPrintable(reached.filter(near).join(u'\n'));
    }
}


} // namespace

class EditorWindowWalk : public AppFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(EditorWindowWalk, EveryPageOfTheEditorWindowShowsItsTextsWholeAndNoControlOverAnother)
{
    RegisterPanelsAsTheStartUpDoes();
    const QString folder = temp.filePath(QStringLiteral("Gala"));
    const QString show = temp.filePath(QStringLiteral("Gala.mv2"));
    ASSERT_TRUE(SmokeShow::WriteShow(folder));
    ASSERT_TRUE(MorvantisProjectArchiver::PackProject(folder, show));
    app->OpenOfflineShowFile(show);
    ASSERT_TRUE(waitForWindows(1));
    auto *window = qobject_cast<EditorWindow *>(app->mEditorWindowList[0].editorWindow);
    ASSERT_TRUE(window);
    ASSERT_TRUE(ShowAtOpeningSize(window));
    const QString section = QString::fromLatin1(GetParam());
    EXPECT_EQ(UnwalkedSections(window, kSections), QStringList());
    QStringList reached;
    QStringList faults;
    WalkEveryPage(window, section, QString(), reached, faults);
    ExpectReached(reached, section, QString(), false);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Sections, EditorWindowWalk, ::testing::ValuesIn(kSections), SectionName);

// The running show "Demo" of a controller at the device double (its card
// needs no password), in its editor window at the opening size.
class RunningShow : public RunningShowFixture
{
protected:
    void open(DeviceDoubleOptions options = {})
    {
        ASSERT_NO_FATAL_FAILURE(RunningShowFixture::open(std::move(options)));
        ASSERT_TRUE(ShowAtOpeningSize(window));
    }
};

class RunningShowWalk : public RunningShow, public ::testing::WithParamInterface<const char *>
{
};

// The running show of a controller (the device double): its LIVE section, the
// Status views fed by the device, and the other sections as they read live.
TEST_P(RunningShowWalk, EveryPageShowsItsTextsWholeAndNoControlOverAnother)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const QString section = QString::fromLatin1(GetParam());
    EXPECT_EQ(UnwalkedSections(window, kLiveSections), QStringList());
    QStringList reached;
    QStringList faults;
    WalkEveryPage(window, section, QStringLiteral("live "), reached, faults);
    ExpectReached(reached, section, QStringLiteral("live "), true);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(Sections, RunningShowWalk, ::testing::ValuesIn(kLiveSections), SectionName);

namespace {

// A folder that the device answers late: the preset zones of the sidebar, or
// the records of one zone.
struct LateFolder
{
    const char *name;
    const char *path;
};

void PrintTo(const LateFolder &late, std::ostream *out)
{
    *out << late.name;
}

const LateFolder kLateFolders[] = {
    { "Zones", "/sdcard/shows/Demo/presets" },
    { "ZoneRecords", "/sdcard/shows/Demo/presets/Front" },
};

class LateList : public RunningShow, public ::testing::WithParamInterface<LateFolder>
{
};

} // namespace

// The walk waits for what comes late and opens the zone's first record and its tabs.
TEST_P(LateList, TheWalkOpensTheFirstRecordOfAZone)
{
    const QString late = QString::fromLatin1(GetParam().path);
    DeviceDoubleOptions options;
    options.relayedCardPaths << late;
    options.knobs = { { QStringLiteral("http"),
                        QJsonArray { QJsonObject { { QStringLiteral("match"), late }, { QStringLiteral("delay_ms"), 2000 } } } } };
    ASSERT_NO_FATAL_FAILURE(open(options));
    PageWalker walker(window, QStringLiteral("light"), QStringLiteral("live "));
    walker.walkItemAt({ QStringLiteral("RESOURCES"), QStringLiteral("Presets") });
    EXPECT_TRUE(walker.reached.contains(QStringLiteral("live RESOURCES/Presets/Front/first record/tab Zone Settings")))
        << "reached:\n" << qPrintable(walker.reached.join(u'\n')) << "\nfaults:\n" << qPrintable(walker.faults.join(u'\n'));
    // The folder's listing went through the double, late.
    const QList<QJsonObject> requests = device.recordOf(QStringLiteral("http"));
    EXPECT_TRUE(std::any_of(requests.cbegin(), requests.cend(), [&late](const QJsonObject &request) {
        return request.value(QStringLiteral("method")).toString() == QLatin1String("PROPFIND")
            && request.value(QStringLiteral("path")).toString().startsWith(late);
    }));
}

INSTANTIATE_TEST_SUITE_P(Folders, LateList, ::testing::ValuesIn(kLateFolders), TestSupport::NamedBy<&LateFolder::name>());

// "Presets" opens on its last zone by a timer; a walk that looks only after it
// fired (as a stalled one does) still goes into the zone's tabs under the zone.
TEST_F(RunningShow, TheWalkGoesIntoTheZoneThatPresetsOpensOn)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(TestSupport::waitFor(
        [this] { return !window->listingStacks() && !window->zoneList().isEmpty(); }));
    window->recentZoneTimer().setInterval(0);
    PageWalker walker(window, QStringLiteral("light"), QStringLiteral("live "));
    walker.walkItemAt({ QStringLiteral("RESOURCES"), QStringLiteral("Presets") });
    EXPECT_TRUE(walker.reached.contains(
        QStringLiteral("live RESOURCES/Presets/Front/first record/tab Zone Settings")))
        << "reached:\n"
        << qPrintable(walker.reached.join(u'\n')) << "\nfaults:\n"
        << qPrintable(walker.faults.join(u'\n'));
    EXPECT_FALSE(walker.reached.contains(QStringLiteral("live RESOURCES/Presets/first record")))
        << "the zone's page walked as the Presets item's";
}
