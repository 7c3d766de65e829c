#include "controls/drawing/OutlineStyle.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {

// The interface colour of secondary texts, where every edge starts from.
constexpr int kSecondaryLabel = 28;
// What a control's edge needs against each of its sides.
constexpr double kEdgeContrast = 3.0;
constexpr char kGroundProperty[] = "ovGround";
constexpr char kFramedProperty[] = "ovFramed";

bool Enabled(const QStyleOption *option)
{
    return option->state & QStyle::State_Enabled;
}

// Fusion's button colour: the palette's button, lightened and paled.
QColor FusionButtonColor(const QPalette &palette)
{
    QColor face = palette.button().color();
    const int grey = qGray(face.rgb());
    face = face.lighter(100 + std::max(1, (180 - grey) / 6));
    face.setHsv(face.hue(), int(face.saturation() * 0.75), face.value());
    return face;
}

// Every shade Fusion fills a button's or a menu's face with from its colour:
// the gradient's ends at rest (from a shade 4 % darker) and under the pointer
// (from the colour itself), the pressed fill, and the top of the gradient
// under the faint white line it draws just inside the outline, the lightest
// of all (in the dark appearance the edge read 2.9:1 there).
QList<QColor> FacesFrom(const QColor &face)
{
    const QColor rest = face.darker(104);
    const QColor top = face.lighter(124);
    return { ColorExtensions::Mix(top, Qt::white, 30 / 255.0), top, rest.lighter(124), rest.lighter(102),
             face.lighter(102), face.darker(110) };
}

QList<QColor> ButtonFaces(const QPalette &palette)
{
    return FacesFrom(FusionButtonColor(palette));
}

// Fusion's outline colour of a focused or default control: the highlight a
// quarter darker, its lightness held to 160.
QColor FusionHighlightedOutline(const QPalette &palette)
{
    QColor outline = palette.highlight().color().darker(125);
    if (outline.value() > 160)
        outline.setHsl(outline.hue(), outline.saturation(), 160);
    return outline;
}

// The default button's face: Fusion mixes a tenth of the lightened focus
// colour into it, so in the dark appearance the face is bluer and lighter.
QList<QColor> DefaultButtonFaces(const QPalette &palette)
{
    const QColor face = FusionButtonColor(palette);
    const QColor tint = FusionHighlightedOutline(palette).lighter(130);
    const QColor mixed((face.red() * 90 + tint.red() * 10) / 100, (face.green() * 90 + tint.green() * 10) / 100,
                       (face.blue() * 90 + tint.blue() * 10) / 100);
    return FacesFrom(mixed);
}

// An unselected tab's fill, drawn or not on a tab widget's frame.
QList<QColor> TabFaces(const QStyleOptionTab *tab)
{
    QList<QColor> faces;
    const QColor window = tab->palette.window().color();
    for (const QColor &frame : { window, FusionButtonColor(tab->palette).lighter(104) })
        faces << frame.darker(108) << frame.darker(116);
    // A hovered tab is lighter.
    faces << window.lighter(104);
    return faces;
}

// Fusion's focus outline (the highlight, a quarter darker), at the edge's
// contrast: in the dark appearance it read 1.5:1 on the window.
QColor FocusEdgeColor(const QPalette &palette, const QList<QColor> &sides)
{
    return ColorExtensions::LegibleOn(palette.highlight().color().darker(125), sides, kEdgeContrast);
}

void StrokeRoundedRect(QPainter *painter, const QRectF &rect, const QColor &color)
{
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(color, 1));
    painter->drawRoundedRect(rect, 2.0, 2.0);
}

} // namespace

void OutlineStyle::Install()
{
    QStyle *current = QApplication::style();
    if (!current || qobject_cast<OutlineStyle *>(current))
        return;
    // A fresh instance of the platform's style to draw over: the current one
    // belongs to the application, which deletes it when a new one is set.
    QStyle *base = QStyleFactory::create(current->name());
    if (!base)
        return;
    QApplication::setStyle(new OutlineStyle(base));
}

void OutlineStyle::polish(QPalette &palette)
{
    QProxyStyle::polish(palette);
    for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
        const QColor base = palette.color(group, QPalette::Base);
        const QColor placeholder = palette.color(group, QPalette::PlaceholderText);
        // As drawn: over the field's background.
        const QColor shown = ColorExtensions::Mix(base, placeholder, placeholder.alphaF());
        if (ColorExtensions::ContrastRatio(shown, base) < 4.5)
            palette.setColor(group, QPalette::PlaceholderText, ColorExtensions::LegibleOn(shown, base, 4.5));
    }
}

namespace {
// Counts what ends every kept edge: a ground named anew, another appearance
// (the secondary label's grey follows it).
quint64 sEdgeGeneration = 1;
} // namespace

void OutlineStyle::SetGround(QWidget *widget, const QColor &ground)
{
    // A placard names its ground at every paint; only a change counts.
    const QVariant named = widget->property(kGroundProperty);
    if (named.isValid() && named.value<QColor>() == ground)
        return;
    widget->setProperty(kGroundProperty, ground);
    ++sEdgeGeneration;
}

QColor OutlineStyle::GroundBehind(const QWidget *widget)
{
    for (const QWidget *parent = widget ? widget->parentWidget() : nullptr; parent;
         parent = parent->parentWidget()) {
        if (const QVariant named = parent->property(kGroundProperty); named.isValid())
            return named.value<QColor>();
        // A field in a list's row stands on the list's rows.
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
            area && area->viewport() == parent)
            return parent->palette().color(parent->backgroundRole());
        if (parent->autoFillBackground() || parent->isWindow())
            return parent->palette().color(parent->backgroundRole());
    }
    return widget ? widget->palette().color(QPalette::Window) : QColor();
}

QColor OutlineStyle::EdgeColor(const QList<QColor> &sides)
{
    return ColorExtensions::LegibleOn(ColorExtensions::UIColor(kSecondaryLabel), sides, kEdgeContrast);
}

QColor OutlineStyle::EdgeOf(const QWidget *widget, const QList<QColor> &faces)
{
    QList<QColor> sides { GroundBehind(widget), widget->palette().color(QPalette::Window) };
    sides << faces;
    return EdgeColor(sides);
}

quint64 OutlineStyle::EdgeGeneration()
{
    static const bool heard = [] {
        QObject::connect(&Appearance::instance(), &Appearance::changed, [] { ++sEdgeGeneration; });
        return true;
    }();
    Q_UNUSED(heard);
    return sEdgeGeneration;
}

void OutlineStyle::SetFramed(QWidget *widget, bool framed)
{
    widget->setProperty(kFramedProperty, framed);
}

bool OutlineStyle::IsFramed(const QWidget *widget)
{
    return widget->property(kFramedProperty).toBool();
}

OutlineStyle::OutlineStyle(QStyle *base)
    : QProxyStyle(base)
{ }

void OutlineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    const auto groundOf = [option, widget] {
        return widget ? GroundBehind(widget) : option->palette.window().color();
    };
    if (element == PE_FrameFocusRect) {
        // The keys' focus around a box's or a radio button's caption:
        // Fusion's is a faint blue wash that changed the control by
        // 1.0-1.35:1. A line in the focus colour at 3:1 on the ground and on
        // the faces. A button or a menu doubles its edge instead.
        if (!Enabled(option) || !(option->state & State_KeyboardFocusChange)
            || qobject_cast<const QPushButton *>(widget) || qobject_cast<const QComboBox *>(widget)
            || qobject_cast<const QToolButton *>(widget))
            return;
        QList<QColor> sides { groundOf(), option->palette.window().color() };
        sides << ButtonFaces(option->palette);
        // A view's current cell: the frame stands on the cell alone (on the
        // selection's blue the focus colour read 1.5:1).
        if (qobject_cast<const QAbstractItemView *>(widget))
            sides = { (option->state & State_Selected) ? option->palette.highlight().color()
                                                       : option->palette.base().color() };
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(0.5, 0.5);
        StrokeRoundedRect(painter, QRectF(option->rect).adjusted(0, 0, -1, -1),
                          FocusEdgeColor(option->palette, sides));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!Enabled(option)
        || (element != PE_FrameLineEdit && element != PE_Frame && element != PE_PanelButtonCommand))
        return;
    const QColor ground = groundOf();
    switch (element) {
    case PE_FrameLineEdit: {
        // Fusion's outline of a field; one with the cursor keeps the focus
        // colour, taken to the same contrast.
        const QList<QColor> sides { ground, option->palette.window().color(),
                                    option->palette.base().color() };
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(0.5, 0.5);
        const bool focused = option->state & State_HasFocus;
        const QColor edge = focused ? FocusEdgeColor(option->palette, sides) : EdgeColor(sides);
        StrokeRoundedRect(painter, option->rect.adjusted(0, 0, -1, -1), edge);
        // Doubled inside, over the field's own colour: the focus edge alone
        // differs from the plain one by its hue (an empty field shows no
        // selected text to tell it).
        if (focused)
            StrokeRoundedRect(painter, QRectF(option->rect).adjusted(1, 1, -2, -2), edge);
        painter->restore();
        return;
    }
    case PE_Frame: {
        // A list's or a text area's frame (QFrame's styled panel).
        auto *area = qobject_cast<const QAbstractScrollArea *>(widget);
        if (!area)
            return;
        const QWidget *viewport = area->viewport();
        const QColor face = viewport->palette().color(viewport->backgroundRole());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(EdgeColor({ ground, option->palette.window().color(), face }));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    case PE_PanelButtonCommand: {
        // A push button's face, and a menu's, drawn by Fusion with its
        // outline; the default button and one the keys reached keep the focus
        // colour, taken to the same contrast.
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (button && (button->features & QStyleOptionButton::Flat))
            return;
        const QStyle::State keyboardFocus = State_HasFocus | State_KeyboardFocusChange;
        const bool highlighted = (option->state & keyboardFocus) == keyboardFocus
            || (button && (button->features & QStyleOptionButton::DefaultButton));
        QList<QColor> sides { ground, option->palette.window().color() };
        sides << ButtonFaces(option->palette);
        if (button && (button->features & QStyleOptionButton::DefaultButton))
            sides << DefaultButtonFaces(option->palette);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        // Where Fusion puts the face's rounded outline.
        painter->translate(0.5, -0.5);
        const QColor edge = highlighted ? FocusEdgeColor(option->palette, sides) : EdgeColor(sides);
        StrokeRoundedRect(painter, option->rect.adjusted(0, 1, -1, 0), edge);
        // The keys' focus doubles the edge over the face, as a field's: the
        // focus edge alone differs from the plain one by its hue.
        if ((option->state & keyboardFocus) == keyboardFocus)
            StrokeRoundedRect(painter, QRectF(option->rect).adjusted(1, 2, -2, -1), edge);
        painter->restore();
        return;
    }
    default:
        return;
    }
}

void OutlineStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    const QStyle::State keyboardFocus = State_HasFocus | State_KeyboardFocusChange;
    if ((control != CC_ToolButton && control != CC_Slider) || !Enabled(option)
        || (option->state & keyboardFocus) != keyboardFocus)
        return;
    // A flat tool button (a picture over its caption, a disclosure triangle)
    // has a face only under the pointer, pressed or on, where the face's edge
    // shows the focus; at rest nothing did, as the focus frame is left to
    // the face. A slider's focus was its handle's edge turned blue (2.4:1
    // and 1.6:1 against the slider without it). The focus edge, doubled,
    // around either.
    if (control == CC_ToolButton
        && (!(option->state & State_AutoRaise) || (option->state & (State_MouseOver | State_Sunken | State_On))))
        return;
    QList<QColor> sides { widget ? GroundBehind(widget) : option->palette.window().color(),
                          option->palette.window().color() };
    sides << ButtonFaces(option->palette);
    const QColor edge = FocusEdgeColor(option->palette, sides);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    StrokeRoundedRect(painter, QRectF(option->rect).adjusted(0, 0, -1, -1), edge);
    StrokeRoundedRect(painter, QRectF(option->rect).adjusted(1, 1, -2, -2), edge);
    painter->restore();
}

void OutlineStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    const QStyle::State keyboardFocus = State_HasFocus | State_KeyboardFocusChange;
    if (element == CE_TabBarTab && Enabled(option) && (option->state & keyboardFocus) == keyboardFocus) {
        // The tab with the keys (a page's tabs, a segmented choice): Fusion
        // tinted it, 1.1:1 against it without, and the caption's frame is
        // left to buttons. The focus edge, doubled, just inside the tab.
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        QList<QColor> sides { widget ? GroundBehind(widget) : option->palette.window().color(),
                              option->palette.window().color() };
        if (tab)
            sides << TabFaces(tab);
        sides << ButtonFaces(option->palette);
        const QColor edge = FocusEdgeColor(option->palette, sides);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(0.5, 0.5);
        const QRectF inside = QRectF(option->rect).adjusted(3, 3, -4, -4);
        StrokeRoundedRect(painter, inside, edge);
        StrokeRoundedRect(painter, inside.adjusted(1, 1, -1, -1), edge);
        painter->restore();
        return;
    }
    if (element != CE_TabBarTabShape || !Enabled(option) || (option->state & State_Selected))
        return;
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (!tab || (tab->shape != QTabBar::RoundedNorth && tab->shape != QTabBar::RoundedSouth))
        return;
    // Fusion's unselected tab: its rounded outline, two units below the
    // selected one's top, its foot hidden under the bar's line.
    const bool last = tab->position == QStyleOptionTab::End || tab->position == QStyleOptionTab::OnlyOneTab;
    const QRect rect
        = option->rect.adjusted(0, 0, last ? 0 : pixelMetric(PM_TabBarTabOverlap, option, widget), 0);
    QList<QColor> sides { widget ? GroundBehind(widget) : option->palette.window().color(),
                          option->palette.window().color() };
    sides << TabFaces(tab);
    painter->save();
    if (tab->shape == QTabBar::RoundedSouth) {
        QTransform turn;
        turn.rotate(180);
        turn.translate(0, -rect.height() + 1);
        turn.scale(-1, 1);
        painter->setTransform(turn, true);
    }
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->translate(0.5, 0.5);
    painter->setClipRect(rect.adjusted(-1, -1, 1, -3));
    StrokeRoundedRect(painter, QRectF(rect.adjusted(0, 2, 0, 3)).adjusted(0, 0, -1, -1), EdgeColor(sides));
    painter->restore();
}
