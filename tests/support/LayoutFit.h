// Whether laid-out controls show as a person sees them: a text whole in its
// control, controls not drawn over one another. The page walk and the
// windows' own cases share these; run under QT_SCALE_FACTOR=2 they tell
// what a doubled screen cuts.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QRect>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <algorithm>

namespace LayoutFit {

inline QString Describe(const QWidget *widget)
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
inline bool Shown(const QWidget *widget)
{
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0 && !widget->visibleRegion().isEmpty();
}

// The width a plain label's text needs, or -1 for rich text, pictures and wrapped text.
inline int NeededWidth(const QLabel *label)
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

// The width a button's text and icon need, 0 without a text: a push button's
// text, icon and frame as the common style adds them, without the least width
// some styles wish for a text button (Fusion's 80).
inline int NeededWidth(QAbstractButton *button)
{
    if (button->text().isEmpty())
        return 0;
    auto *push = qobject_cast<QPushButton *>(button);
    if (!push)
        return button->minimumSizeHint().width();
    QStyleOptionButton option;
    option.initFrom(push);
    const QStyle *style = push->style();
    int needed = push->fontMetrics().horizontalAdvance(QString(push->text()).remove(u'&'))
                 + style->pixelMetric(QStyle::PM_ButtonMargin, &option, push)
                 + 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, push);
    if (!push->icon().isNull())
        needed += push->iconSize().width() + 4;
    if (push->menu())
        needed += style->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, push);
    return needed;
}

// The width a menu needs to show its widest row beside its arrow.
inline int NeededWidth(QComboBox *menu)
{
    int widest = 0;
    for (int i = 0; i < menu->count(); ++i)
        widest = std::max(widest, menu->fontMetrics().horizontalAdvance(menu->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(menu);
    option.editable = menu->isEditable();
    return menu->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, menu->fontMetrics().height()), menu).width();
}

// Joined controls share a frame line: one pixel over each other is their seam.
inline bool Covers(const QRect &a, const QRect &b)
{
    const QRect common = a.intersected(b);
    return common.width() > 1 && common.height() > 1;
}

// The shown labels, push buttons, boxes and menus among these whose text does not fit them.
inline QStringList CutTexts(const QList<QWidget *> &widgets)
{
    QStringList faults;
    for (QWidget *widget : widgets) {
        if (!Shown(widget))
            continue;
        int needed = 0;
        if (auto *label = qobject_cast<QLabel *>(widget))
            needed = NeededWidth(label);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            needed = NeededWidth(button);
        else if (auto *menu = qobject_cast<QComboBox *>(widget))
            needed = NeededWidth(menu);
        if (needed > widget->width())
            faults << QStringLiteral("cut: %1 is %2 wide, needs %3").arg(Describe(widget)).arg(widget->width()).arg(needed);
    }
    return faults;
}

// The shown labels, buttons and group titles among these with a word whose
// capitals slipped on ("Backup FIle": two capitals, then small letters).
inline QStringList CasingSlips(const QList<QWidget *> &widgets)
{
    static const QRegularExpression slip(QStringLiteral("(?<![A-Za-z])[A-Z]{2}[a-z]{2,}(?![A-Za-z])"));
    QStringList faults;
    for (QWidget *widget : widgets) {
        if (!Shown(widget))
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget))
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            text = group->title();
        const QRegularExpressionMatch found = slip.match(text);
        if (found.hasMatch())
            faults << QStringLiteral("casing: %1 reads \"%2\"").arg(Describe(widget), found.captured());
    }
    return faults;
}

// The pairs of these, all children of one parent, drawn over each other.
inline QStringList Overlaps(const QList<QWidget *> &widgets)
{
    QStringList faults;
    for (qsizetype i = 0; i < widgets.size(); ++i)
        for (qsizetype j = i + 1; j < widgets.size(); ++j)
            if (Shown(widgets[i]) && Shown(widgets[j]) && Covers(widgets[i]->geometry(), widgets[j]->geometry()))
                faults << QStringLiteral("overlap: %1 at %2,%3 and %4 at %5,%6")
                              .arg(Describe(widgets[i]))
                              .arg(widgets[i]->x())
                              .arg(widgets[i]->y())
                              .arg(Describe(widgets[j]))
                              .arg(widgets[j]->x())
                              .arg(widgets[j]->y());
    return faults;
}

// What is wrong with a shown window: a control's text cut or its capitals
// slipped, two controls of one parent over each other, a control outside the
// window.
inline QStringList Faults(QWidget *window)
{
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    QStringList faults = CutTexts(controls) + CasingSlips(controls);
    for (QWidget *parent : controls + QList<QWidget *> { window }) {
        QList<QWidget *> children;
        for (QObject *child : parent->children())
            if (auto *control = qobject_cast<QWidget *>(child); control && !control->isWindow())
                children << control;
        faults += Overlaps(children);
    }
    // Inside a scrolling view a control may lie past the window: the view shows it when scrolled to.
    const auto scrolled = [window](const QWidget *control) {
        for (const QWidget *up = control->parentWidget(); up && up != window; up = up->parentWidget())
            if (qobject_cast<const QAbstractScrollArea *>(up))
                return true;
        return false;
    };
    for (QWidget *control : controls) {
        if (control->isWindow() || !Shown(control) || scrolled(control))
            continue;
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!window->rect().contains(place))
            faults << QStringLiteral("outside: %1 at %2,%3 %4 x %5 in a window %6 x %7")
                          .arg(Describe(control))
                          .arg(place.x())
                          .arg(place.y())
                          .arg(place.width())
                          .arg(place.height())
                          .arg(window->width())
                          .arg(window->height());
    }
    return faults;
}

} // namespace LayoutFit
