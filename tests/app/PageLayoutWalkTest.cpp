// Every page of the show editor window, offline, at the program's opening size
// and in both appearances, as a person would see it: no text cut where the
// window has room for it and no control drawn over another. The walk selects
// every item of the sidebar and looks at the laid-out widgets of the page.
#include "AppTestSupport.h"

#include "app/EditorPanels.h"
#include "controls/TabBarAccessible.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/deviceviews/LCDView.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/MVEditorPanel.h"
#include "editor/window/EditorWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

namespace {

QString Describe(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u' ' + widget->objectName();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        name += QStringLiteral(" \"%1\"").arg(label->text().left(40));
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        name += QStringLiteral(" \"%1\"").arg(button->text().left(40));
    return name;
}

// Shown on screen: visible and not wholly scrolled or clipped away.
bool Shown(const QWidget *widget)
{
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0 && !widget->visibleRegion().isEmpty();
}

// The width a plain label's text needs, or -1 for rich text, pictures and wrapped text.
int NeededWidth(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->wordWrap() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return -1;
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(QString(line).remove(u'&')));
    const QMargins margins = label->contentsMargins();
    return widest + margins.left() + margins.right() + 2 * std::max(0, label->margin())
           + std::max(0, label->indent());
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
            if (!static_cast<QAbstractButton *>(widget)->text().isEmpty()
                && widget->minimumSizeHint().width() > widget->width())
                faults << QStringLiteral("cut: %1 is %2 wide, needs %3")
                              .arg(Describe(widget))
                              .arg(widget->width())
                              .arg(widget->minimumSizeHint().width());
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
                if (leaves[i]->geometry().intersects(leaves[j]->geometry()))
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

void Items(const SourceListItem::Ptr &node, const QString &path, QList<std::pair<QString, SourceListItem::Ptr>> &out)
{
    for (const SourceListItem::Ptr &child : node->Children) {
        const QString name = path.isEmpty() ? child->Name : path + u'/' + child->Name;
        if (child->Parent.lock() && child->Parent.lock() != node)
            continue;
        if (path.isEmpty()) {
            // A section heading: its items are the pages.
            Items(child, name, out);
            continue;
        }
        out.append({ name, child });
        Items(child, name, out);
    }
}

} // namespace

TEST_F(AppFixture, EveryPageOfTheEditorWindowShowsItsTextsWholeAndNoControlOverAnother)
{
    RegisterEditorPanels(EditorPanelTable::Shared());
    // As the start-up does, before any window.
    TabBarAccessible::Install();
    app->OpenOfflineShowFile(archive(temp.path(), "Show.mv2"));
    ASSERT_TRUE(waitForWindows(1));
    auto *window = qobject_cast<EditorWindow *>(app->mEditorWindowList[0].editorWindow);
    ASSERT_TRUE(window);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QList<std::pair<QString, SourceListItem::Ptr>> pages;
    Items(window->sourceList()->Root(), QString(), pages);
    ASSERT_GT(pages.size(), 10);
    QStringList faults;
    TestSupport::inEachAppearance([&](const QString &look) {
        for (const auto &[name, item] : pages) {
            window->sourceList()->SelectItem(item);
            // The page's files arrive on the event loop; the page is laid out once they are in.
            QCoreApplication::processEvents();
            QTRY_VERIFY_WITH_TIMEOUT(window->asyncIdle(), 10000);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            // Help regions place their badges a moment after their page is laid out.
            const auto placed = [window] {
                const QList<HelpRegionControl *> regions = window->findChildren<HelpRegionControl *>();
                return std::all_of(regions.cbegin(), regions.cend(),
                                   [](HelpRegionControl *region) { return !region->isVisible() || region->isPlaced(); });
            };
            QTRY_VERIFY_WITH_TIMEOUT(placed(), 5000);
            QCoreApplication::processEvents();
            for (const QString &fault : Faults(window))
                faults << look + u' ' + name + QStringLiteral(": ") + fault;
            QString file = name;
            file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
            TestSupport::saveScreenshot(*window, TestSupport::screenshotFolder() + QStringLiteral("/page-") + file
                                                     + u'-' + look + QStringLiteral(".png"));
        }
    });
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join(u'\n'));
}
