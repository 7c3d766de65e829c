// A pill-shaped button showing named indicator colours, each a swatch that
// blinks with its flash pattern followed by its name. A click opens the colour
// and flash-pattern window on the entry clicked; every change the window makes
// is already in propertyColors and is announced with UserChanged.
#pragma once

#include "controls/drawing/EdgeMemo.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

class ColorPropertyWindow;
class QPainter;

class ColorPropertyButton : public QWidget
{
    Q_OBJECT

public:
    explicit ColorPropertyButton(QWidget *parent = nullptr);
    ~ColorPropertyButton() override;

    // Filled by the owner; the window edits propertyColors in place.
    QStringList propertyNames;
    QList<qint64> propertyIndices;
    QList<QColor> propertyColors;
    bool allowsDefault = false;
    bool disableFlash = false;
    QColor offColor = QColor(0, 0, 0);
    // With the internal timer the button follows the one blink clock; an owner
    // that sets it false calls IndicatorUpdateAction every 120 ms itself.
    bool useInternalTimer() const { return mUseInternalTimer; }
    void setUseInternalTimer(bool use);

    // One animation step.
    virtual void IndicatorUpdateAction();

    // The control's own coordinates; true takes the press.
    bool MouseDown(int x, int y);
    void MouseExit();
    void MouseUp(int x, int y);

    void Paint(QPainter &g);

    bool highlighted() const { return mHighlighted; }
    qint64 flashStep() const { return mFlashStep; }
    qint64 preferredWidth() const { return mPreferredWidth; }
    bool blink(qint64 index) const { return mBlink.value(index); }
    const QList<qint64> &xOrigins() const { return mXOrigin; }
    // The window opened last, while it is shown.
    ColorPropertyWindow *colorWindow() const;

signals:
    void UserChanged();

protected:
    virtual void ChangeColorsHandler(const QList<QColor> &colors);
    virtual void ColorEditorClosingHandler(ColorPropertyWindow *window);

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // What the face looks like, and its picture.
    struct Face
    {
        QSize size;
        qreal pixelRatio = 1.0;
        QFont font;
        QStringList names;
        // The popup face, outline and "Default" colours, then the names'.
        std::array<QRgb, 4> colours {};
        // Each entry's swatch fill (0 for a hidden entry) and place.
        QList<QRgb> fills;
        QList<qint64> swatchX;
        QPixmap picture;
    };
    void DrawFace(QPainter &g, const Face &look) const;
    void DrawFocus(QPainter &g, const QColor &face) const;
    void OpenColorEditor(qint64 entry);
    void StepTo(qint64 step);
    bool Visible(qint64 entry) const;

    QList<bool> mBlink;
    QPointer<ColorPropertyWindow> mColorWindow;
    bool mColorWindowVisible = false;
    qint64 mFlashStep = 0;
    bool mHighlighted = false;
    qint64 mPreferredWidth = 0;
    QList<qint64> mXOrigin;
    // Left edge of each entry's swatch at the last paint, -1 when hidden: a
    // blink step repaints only the swatches whose phase changed.
    QList<qint64> mSwatchX;
    QStringList mMeasuredNames;
    QFont mMeasuredFont;
    QList<qint64> mNameWidths;
    qint64 mDefaultWidth = 0;
    // The latest looks drawn, newest first, and the one asked for (kept to
    // reuse its storage).
    QList<Face> mFaces;
    Face mLook;
    EdgeMemo mEdge;
    bool mUseInternalTimer = true;
    bool mPressTaken = false;
};
