// The program's style: the platform's own (Fusion), with the edge of every
// text field, text area, list's frame, push button, menu and unselected tab
// drawn again where a person can see it. Fusion's edges are a shade of the
// window colour (2:1 on a light page, 1.1:1 to 1.4:1 on a dark one); these
// hold 3:1 against the ground the control stands on and against its own
// face, in either appearance. A disabled control keeps the style's dimmed
// edge, a focused one (a field with the cursor, a button the keys reached or
// the default one) the style's focus edge; the keys' focus adds a line in the
// focus colour over the face or around the caption, so it reads 3:1 against
// the control without it.
#pragma once

#include <QProxyStyle>

class OutlineStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // The application's style from here on: this over the one it had.
    static void Install();
    // A widget that paints its own ground (a placard) names its colour, for
    // the controls standing on it.
    static void SetGround(QWidget *widget, const QColor &ground);
    // The colour behind widget: the nearest parent that names or fills its
    // ground, else its window's.
    static QColor GroundBehind(const QWidget *widget);
    // The edge's colour, at 3:1 against each of sides.
    static QColor EdgeColor(const QList<QColor> &sides);

    // The edge of a button that paints itself, at 3:1 against the ground
    // behind widget, the window and each of its faces.
    static QColor EdgeOf(const QWidget *widget, const QList<QColor> &faces);
    // Steps at every change that ends an edge kept by EdgeMemo: a ground
    // named anew, an appearance flip.
    static quint64 EdgeGeneration();
    // A button that paints its own edge with EdgeOf says so, and the edge
    // reading reads it as it reads a push button's.
    static void SetFramed(QWidget *widget, bool framed = true);
    static bool IsFramed(const QWidget *widget);

    explicit OutlineStyle(QStyle *base);

    // The placeholder of a field at 4.5:1 on its background: it says what is
    // there ("Not read", "None"), where the platform's light one read 4:1.
    void polish(QPalette &palette) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
