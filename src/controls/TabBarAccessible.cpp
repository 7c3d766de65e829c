/*
 * Presents a QTabBar to assistive tools as a tab list whose children are built on demand, one per
 * index. Qt asks the installed factory for a bar's interface; that interface makes a tab's
 * interface on first request, registers it with Qt and keeps the id for later requests. A tab's
 * interface stores only the bar and an index and reads name, state and position from the bar at
 * each call, so nothing has to be refreshed when tabs change.
 */
#include "controls/TabBarAccessible.h"

#include "common/text/CaptionText.h"
#include "controls/drawing/InertWindows.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>

namespace {

// One tab of the bar, by its index.
class TabInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabInterface(QTabBar *bar, int index)
        : mBar(bar)
        , mIndex(index)
    { }

    // An index can outlive its tab: with three tabs cut to two, index 2 turns invalid, and it is
    // valid again once a third is added. The QPointer covers a bar destroyed while a tool still
    // holds the tab.
    bool isValid() const override { return mBar && mIndex < mBar->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return mBar ? mBar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(mBar.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    void setText(QAccessible::Text, const QString &) override { }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return QString();
        if (kind == QAccessible::Name) {
            return CaptionText::WithoutMnemonic(mBar->tabText(mIndex));
        }
        if (kind == QAccessible::Description)
            return mBar->tabToolTip(mIndex);
        return QString();
    }

    QRect rect() const override
    {
        if (!isValid() || !mBar->isTabVisible(mIndex))
            return QRect();
        const QRect tab = mBar->tabRect(mIndex);
        // Qt expects screen coordinates: a tab at (80, 0) in a bar whose corner is at (500, 300)
        // is reported at (580, 300), its size unchanged.
        return QRect(mBar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.disabled = !mBar->isEnabled() || !mBar->isTabEnabled(mIndex);
        state.invisible = !mBar->isVisible() || !mBar->isTabVisible(mIndex);
        state.selectable = true;
        state.selected = mBar->currentIndex() == mIndex;
        state.focusable = true;
        // Keyboard focus belongs to the bar, so its current tab stands for it.
        state.focused = state.selected && mBar->hasFocus();
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast must come before the conversion to void: the action interface is the second
        // base and its address differs from that of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        return enabled() ? QStringList { pressAction() } : QStringList();
    }
    void doAction(const QString &name) override
    {
        // The state is tested again because it may have changed since the action names were read.
        if (name == pressAction() && enabled() && !InertWindows::Inert(mBar))
            mBar->setCurrentIndex(mIndex);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    bool enabled() const { return isValid() && mBar->isEnabled() && mBar->isTabEnabled(mIndex); }

    QPointer<QTabBar> mBar;
    int mIndex;
};

class TabBarInterface : public QAccessibleWidget
{
public:
    explicit TabBarInterface(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    { }
    ~TabBarInterface() override
    {
        // The tabs have no QObject whose destruction would make Qt drop them, so they are released
        // here by id.
        for (const QAccessible::Id id : std::as_const(mTabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }
    // Hidden tabs count too, which keeps child numbers equal to tab indexes.
    int childCount() const override { return bar()->count(); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        if (const auto found = mTabs.constFind(index); found != mTabs.cend())
            return QAccessible::accessibleInterface(found.value());
        auto *tab = new TabInterface(bar(), index);
        mTabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Pointers are compared without being followed, so a foreign interface simply gives -1, as
        // does a tab past the present count.
        for (auto it = mTabs.cbegin(); it != mTabs.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key() < bar()->count() ? it.key() : -1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        // An empty bar has current index -1, which child() turns into null.
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }

private:
    // Index to registered id; mutable because the const child() fills it.
    mutable QHash<int, QAccessible::Id> mTabs;
};

QAccessibleInterface *TabBarFactory(const QString &key, QObject *object)
{
    // Asked at Qt's class: a subclass with an interface of its own keeps it.
    // The name first: readers ask for objects still being made or taken
    // apart, which no cast may touch.
    if (key != QLatin1String("QTabBar"))
        return nullptr;
    auto *bar = qobject_cast<QTabBar *>(object);
    return bar ? new TabBarInterface(bar) : nullptr;
}

} // namespace

namespace TabBarAccessible {

void Install()
{
    // The static's initializer runs once, so further calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(TabBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace TabBarAccessible
