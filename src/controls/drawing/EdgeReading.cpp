#include "controls/drawing/EdgeReading.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/OutlineStyle.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <optional>

namespace EdgeReading {

namespace {

// A line across one side of a control, from its ground outside to its face
// inside, in the control's own units.
struct Across
{
    QPoint outside;
    QPoint inside;
};

// Across the middle of the left side: three units out, two in (a field's text
// starts past that).
Across LeftSide(const QRect &rect)
{
    const int y = rect.top() + rect.height() / 2;
    return { QPoint(rect.left() - 3, y), QPoint(rect.left() + 2, y) };
}

// Across the middle of the side a tab stands out from its bar by.
Across TabSide(const QTabBar *bar, const QRect &tab)
{
    const QPoint mid = tab.center();
    switch (bar->shape()) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        return { QPoint(mid.x(), tab.bottom() + 1), QPoint(mid.x(), tab.bottom() - 4) };
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        return { QPoint(tab.left() - 1, mid.y()), QPoint(tab.left() + 4, mid.y()) };
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        return { QPoint(tab.right() + 1, mid.y()), QPoint(tab.right() - 4, mid.y()) };
    default:
        return { QPoint(mid.x(), tab.top()), QPoint(mid.x(), tab.top() + 5) };
    }
}

QString Name(const QWidget *widget, const QString &text = {})
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u' ' + widget->objectName();
    QString shown = text;
    if (shown.isEmpty()) {
        if (auto *field = qobject_cast<const QLineEdit *>(widget))
            shown = field->text().isEmpty() ? field->placeholderText() : field->text();
        else if (auto *button = qobject_cast<const QPushButton *>(widget))
            shown = button->text();
        else if (auto *menu = qobject_cast<const QComboBox *>(widget))
            shown = menu->currentText();
    }
    if (shown.isEmpty() && !widget->accessibleName().isEmpty())
        shown = widget->accessibleName();
    if (!shown.isEmpty())
        name += QStringLiteral(" \"") + shown.left(40) + u'"';
    return name;
}

struct Candidate
{
    Kind kind;
    QWidget *widget;
    // Lines across its side; the edge is read where it shows best.
    QList<Across> across;
    QString text;
    // A tab of its own can be disabled.
    bool enabled = true;
};

QList<Candidate> CandidatesOf(QWidget *widget)
{
    QList<Candidate> found;
    const QRect whole = widget->rect();
    if (auto *field = qobject_cast<QLineEdit *>(widget)) {
        // A menu's or a spin box's own field is drawn inside its owner's frame.
        if (field->hasFrame() && !qobject_cast<QComboBox *>(widget->parentWidget())
            && !qobject_cast<QAbstractSpinBox *>(widget->parentWidget()))
            found.append({ Kind::TextField, widget, { LeftSide(whole) }, {} });
    } else if (qobject_cast<QAbstractSpinBox *>(widget)) {
        if (static_cast<QAbstractSpinBox *>(widget)->hasFrame())
            found.append({ Kind::TextField, widget, { LeftSide(whole) }, {} });
    } else if (auto *area = qobject_cast<QAbstractScrollArea *>(widget)) {
        if (area->frameShape() != QFrame::NoFrame && area->frameWidth() > 0) {
            const bool text = qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget);
            // At a quarter, a half and three quarters down: a selected row
            // may fill the list to its frame at one of them.
            const QRect frame = area->frameRect();
            QList<Across> lines;
            for (const int quarter : { 1, 2, 3 }) {
                const int y = frame.top() + frame.height() * quarter / 4;
                lines.append({ QPoint(frame.left() - 3, y), QPoint(frame.left() + 2, y) });
            }
            found.append({ text ? Kind::TextArea : Kind::ListFrame, widget, lines, {} });
        }
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        if (!button->isFlat())
            found.append({ Kind::PushButton, widget, { LeftSide(whole) }, {} });
    } else if (auto *tool = qobject_cast<QToolButton *>(widget)) {
        // One the style frames; a raised-on-hover one is a picture alone, and
        // arrows are a part of the field they step, as a spin box's are.
        if (!tool->autoRaise() && tool->arrowType() == Qt::NoArrow)
            found.append({ Kind::PushButton, widget, { LeftSide(whole) }, tool->text() });
    } else if (OutlineStyle::IsFramed(widget)) {
        // A button that paints its framed face itself (a list's bar buttons,
        // the colour buttons).
        found.append({ Kind::FramedButton, widget, { LeftSide(whole) }, {} });
    } else if (qobject_cast<QComboBox *>(widget)) {
        found.append({ Kind::Menu, widget, { LeftSide(whole) }, {} });
    } else if (auto *bar = qobject_cast<QTabBar *>(widget)) {
        for (int tab = 0; tab < bar->count(); ++tab)
            if (tab != bar->currentIndex() && bar->isTabVisible(tab))
                found.append({ Kind::Tab,
                               widget,
                               { TabSide(bar, bar->tabRect(tab)) },
                               bar->tabText(tab).isEmpty() ? bar->tabToolTip(tab) : bar->tabText(tab),
                               bar->isTabEnabled(tab) });
    }
    return found;
}

// Whether what the window shows at the control's point is the control (or a
// part of it, such as a list's rows; a tab bar's scroll buttons are not a
// tab), not a window or sibling over it.
bool InSight(QWidget *window, QWidget *widget, const QPoint &at)
{
    const QPoint inWindow = widget->mapTo(window, at);
    if (!window->rect().contains(inWindow))
        return false;
    QWidget *shown = window->childAt(inWindow);
    if (!shown)
        shown = window;
    return shown == widget || (!qobject_cast<QTabBar *>(widget) && widget->isAncestorOf(shown));
}

} // namespace

const char *KindName(Kind kind)
{
    switch (kind) {
    case Kind::TextField:
        return "text field";
    case Kind::TextArea:
        return "text area";
    case Kind::PushButton:
        return "push button";
    case Kind::Tab:
        return "unselected tab";
    case Kind::ListFrame:
        return "list frame";
    case Kind::Menu:
        return "menu";
    case Kind::FramedButton:
        return "framed button";
    }
    return "control";
}

QList<Reading> Read(const QList<QWidget *> &windows, const QImage &screen)
{
    QList<Reading> readings;
    const qreal ratio = screen.devicePixelRatio();
    const QRect pixels = screen.rect();
    const auto pixelOf = [ratio](const QPoint &global) {
        return QPoint(qFloor(global.x() * ratio), qFloor(global.y() * ratio));
    };
    for (QWidget *window : windows) {
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *widget : widgets) {
            if (!widget->isVisible())
                continue;
            for (const Candidate &candidate : CandidatesOf(widget)) {
                std::optional<Reading> best;
                for (const Across &across : candidate.across) {
                    // The face must be in sight, and the ground outside within the window.
                    if (!InSight(window, widget, across.inside)
                        || !window->rect().contains(widget->mapTo(window, across.outside))
                        || (candidate.kind == Kind::Tab && !InSight(window, widget, across.outside)))
                        continue;
                    const QPoint from = pixelOf(widget->mapToGlobal(across.outside));
                    const QPoint to = pixelOf(widget->mapToGlobal(across.inside));
                    if (!pixels.contains(from) || !pixels.contains(to))
                        continue;
                    Reading reading { candidate.kind,
                                      Name(widget, candidate.text),
                                      widget->isEnabled() && candidate.enabled,
                                      screen.pixelColor(from),
                                      {},
                                      screen.pixelColor(to),
                                      1.0,
                                      1.0 };
                    const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                                      (to.y() > from.y()) - (to.y() < from.y()));
                    for (QPoint at = from + step; at != to; at += step) {
                        const QColor pixel = screen.pixelColor(at);
                        const double against
                            = std::min(ColorExtensions::ContrastRatio(pixel, reading.outside),
                                       ColorExtensions::ContrastRatio(pixel, reading.inside));
                        if (!reading.edge.isValid() || against > reading.contrast) {
                            reading.edge = pixel;
                            reading.contrast = against;
                        }
                        reading.onGround = std::max(reading.onGround,
                                                    ColorExtensions::ContrastRatio(pixel, reading.outside));
                    }
                    if (!best || reading.contrast > best->contrast)
                        best = reading;
                }
                if (best)
                    readings.append(*best);
            }
        }
    }
    return readings;
}

QList<Reading> ReadPainted(QWidget *window)
{
    const QImage shot = window->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // The picture laid where the window stands, on a screen just large enough.
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    QImage screen(QSize(std::max(0, origin.x()) + window->width(), std::max(0, origin.y()) + window->height()) * ratio,
                  QImage::Format_ARGB32);
    screen.setDevicePixelRatio(ratio);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    painter.drawImage(QPointF(origin), shot);
    painter.end();
    return Read({ window }, screen);
}

QString Describe(const Reading &reading)
{
    return QStringLiteral("%1%2 %3:1 (on the ground %4:1) ground %5 edge %6 face %7 %8")
        .arg(QString::fromLatin1(KindName(reading.kind)),
             reading.enabled ? QString() : QStringLiteral(" (disabled)"))
        .arg(reading.contrast, 0, 'f', 2)
        .arg(reading.onGround, 0, 'f', 2)
        .arg(reading.outside.name(), reading.edge.isValid() ? reading.edge.name() : QStringLiteral("-"),
             reading.inside.name(), reading.control);
}

} // namespace EdgeReading
