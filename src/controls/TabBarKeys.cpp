#include "controls/TabBarKeys.h"

#include "common/colors/ColorExtensions.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Marks a panel whose keys choose a tab of its bar.
class PanelKeys : public QObject
{
public:
    PanelKeys(QTabBar *bar, QWidget *panel)
        : QObject(panel)
        , bar(bar)
    {
        setObjectName(QStringLiteral("TabBarKeys"));
    }

    QPointer<QTabBar> bar;
};

// The style paints a focused bar as an unfocused one: the current tab of a
// focused bar gets a ring in the accent colour (3:1 and more on the window's
// ground in both appearances), inside the tab so no neighbour covers it.
class FocusMark : public QObject
{
public:
    explicit FocusMark(QTabBar *bar)
        : QObject(bar)
    {
        bar->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A bar being destroyed still hears events, no longer as a bar.
        if (event->type() != QEvent::Paint)
            return false;
        auto *bar = static_cast<QTabBar *>(watched);
        if (!bar->hasFocus() || bar->currentIndex() < 0)
            return false;
        // The bar paints itself first, then the ring goes over it.
        static_cast<QObject *>(bar)->event(event);
        QPainter g(bar);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(ColorExtensions::UIColor(49), 2));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(bar->tabRect(bar->currentIndex())).adjusted(3, 3, -3, -3), 3, 3);
        return true;
    }
};

// The key goes to the innermost panel around the focus that can choose a tab:
// nested panels each hold a shortcut for the same keys, and Qt hands such a
// key to one of them only, as ambiguous.
void Choose(int direction)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    for (QWidget *widget = focus; widget; widget = widget->parentWidget()) {
        auto *keys = widget->findChild<PanelKeys *>(QStringLiteral("TabBarKeys"), Qt::FindDirectChildrenOnly);
        if (keys && keys->bar && TabBarKeys::Step(keys->bar, direction)) {
            // A page that went with the focus leaves it on the bar, not on
            // whatever came next in the window.
            if (!focus || QApplication::focusWidget() != focus)
                keys->bar->setFocus(Qt::TabFocusReason);
            return;
        }
        if (widget->isWindow())
            return;
    }
}

} // namespace

namespace TabBarKeys {

bool Step(QTabBar *bar, int direction)
{
    if (!bar || !bar->isEnabled() || !bar->isVisible())
        return false;
    const int count = bar->count();
    const int current = bar->currentIndex();
    for (int pass = 1; pass < count; ++pass) {
        const int index = ((current + direction * pass) % count + count) % count;
        if (bar->isTabEnabled(index) && bar->isTabVisible(index)) {
            bar->setCurrentIndex(index);
            return true;
        }
    }
    return false;
}

void Install(QTabBar *bar, QWidget *panel)
{
    if (!bar || !panel || panel->findChild<PanelKeys *>(QStringLiteral("TabBarKeys"), Qt::FindDirectChildrenOnly))
        return;
    bar->setFocusPolicy(Qt::TabFocus);
    new FocusMark(bar);
    new PanelKeys(bar, panel);
    // Ctrl+Shift+Tab comes as Backtab from most keyboards, as Tab from others.
    const struct
    {
        QKeyCombination key;
        int direction;
    } keys[] = {
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Tab), 1 },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown), 1 },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Tab), -1 },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Backtab), -1 },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp), -1 },
    };
    for (const auto &[key, direction] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), panel);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int step = direction;
        QObject::connect(shortcut, &QShortcut::activated, panel, [step] { Choose(step); });
        QObject::connect(shortcut, &QShortcut::activatedAmbiguously, panel, [step] { Choose(step); });
    }
}

void Install(QTabWidget *tabs)
{
    if (tabs)
        Install(tabs->tabBar(), tabs);
}

} // namespace TabBarKeys
