#include "controls/TabBarKeys.h"

#include "common/colors/ColorExtensions.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionTab>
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

// The bar's own description of a tab, as it hands it to the style.
struct TabOption : QTabBar
{
    using QTabBar::initStyleOption;
};

// The accent colour taken lighter or darker until it reads at 3:1 on the
// current tab as the style paints it for the focused bar, where the ring
// lies: after a key moved the focus the style tints the tab with its focus
// frame, and a tab widget's current tab is the page's face, both lighter than
// the window in the dark appearance (the accent read 2.1:1 to 2.4:1 there).
QColor RingColour(QTabBar *bar, const QRectF &ring)
{
    QStyleOptionTab option;
    void (QTabBar::*describe)(QStyleOptionTab *, int) const = &TabOption::initStyleOption;
    (bar->*describe)(&option, bar->currentIndex());
    QImage face(option.rect.size(), QImage::Format_RGB32);
    face.fill(bar->palette().color(bar->backgroundRole()));
    {
        QPainter g(&face);
        g.translate(-option.rect.topLeft());
        bar->style()->drawControl(QStyle::CE_TabBarTab, &option, &g, bar);
    }
    // The middle of each side, under the ring and a little inside it.
    const QPointF centre = ring.center();
    const struct
    {
        QPointF at, in;
    } sides[] = { { { centre.x(), ring.top() }, { 0, 3 } },
                  { { centre.x(), ring.bottom() }, { 0, -3 } },
                  { { ring.left(), centre.y() }, { 3, 0 } },
                  { { ring.right(), centre.y() }, { -3, 0 } } };
    QList<QColor> grounds;
    for (const auto &side : sides)
        for (const QPointF &point : { side.at, side.at + side.in }) {
            const QPoint at = (point - QPointF(option.rect.topLeft())).toPoint();
            if (face.rect().contains(at))
                grounds << face.pixelColor(at);
        }
    return ColorExtensions::LegibleOn(ColorExtensions::UIColor(49), grounds, 3.0);
}

// The style marks a focused bar faintly or not at all: the current tab of a
// focused bar gets a ring in the accent colour (taken to 3:1 on the tab as
// painted), inside the tab so no neighbour covers it.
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
        // The wheel turns no page: the notch goes on to the page that holds
        // the bar (ignored, it is offered to the parents), as over a menu; a
        // capture's Snapshot tab stops a recording.
        if (event->type() == QEvent::Wheel) {
            event->ignore();
            return true;
        }
        // A bar being destroyed still hears events, no longer as a bar.
        if (event->type() != QEvent::Paint)
            return false;
        auto *bar = static_cast<QTabBar *>(watched);
        if (!bar->hasFocus() || bar->currentIndex() < 0)
            return false;
        // The bar paints itself first, then the ring goes over it.
        static_cast<QObject *>(bar)->event(event);
        const QRectF ring = QRectF(bar->tabRect(bar->currentIndex())).adjusted(3, 3, -3, -3);
        QPainter g(bar);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(RingColour(bar, ring), 2));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(ring, 3, 3);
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
