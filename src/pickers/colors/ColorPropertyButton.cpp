#include "pickers/colors/ColorPropertyButton.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "pickers/colors/ColorPropertyWindow.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace {

QColor Opaque(const QColor &color)
{
    return QColor(color.red(), color.green(), color.blue());
}

} // namespace

ColorPropertyButton::ColorPropertyButton(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Indicator colours"));
}

ColorPropertyButton::~ColorPropertyButton()
{
    BlinkClock::instance().Unlisten(this);
}

ColorPropertyWindow *ColorPropertyButton::colorWindow() const
{
    return mColorWindowVisible ? mColorWindow.data() : nullptr;
}

void ColorPropertyButton::setUseInternalTimer(bool use)
{
    mUseInternalTimer = use;
    if (!use)
        BlinkClock::instance().Unlisten(this);
    else if (isVisible())
        BlinkClock::instance().Listen(this, [this](int phase) { StepTo(phase); });
}

// Opening and closing: the one blink clock stands in for the button's own
// 120 ms timer, and like it keeps stepping while the window is shown.
void ColorPropertyButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (mUseInternalTimer)
        BlinkClock::instance().Listen(this, [this](int phase) { StepTo(phase); });
}

void ColorPropertyButton::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    BlinkClock::instance().Unlisten(this);
}

void ColorPropertyButton::IndicatorUpdateAction()
{
    StepTo((mFlashStep + 1) % FlashPatterns::kPhases);
}

void ColorPropertyButton::StepTo(qint64 step)
{
    mFlashStep = step;
    while (mBlink.size() < propertyColors.size())
        mBlink << false;
    mBlink.resize(propertyColors.size());
    QRegion dirty;
    bool unplaced = false;
    const int a = height() - 6;
    for (qsizetype i = 0; i < propertyColors.size(); ++i) {
        const bool off = !FlashPatterns::IsLit(propertyColors[i], int(mFlashStep));
        if (off == mBlink[i])
            continue;
        mBlink[i] = off;
        if (mColorWindowVisible && mColorWindow)
            mColorWindow->IndicatorUpdate(i, off);
        for (qsizetype j = 0; j < propertyIndices.size(); ++j) {
            if (propertyIndices[j] != i)
                continue;
            if (j >= mSwatchX.size())
                unplaced = true;
            else if (mSwatchX[j] >= 0)
                dirty += QRect(int(mSwatchX[j]) - 1, 2, a + 2, a + 2);
        }
    }
    if (unplaced)
        update();
    else if (!dirty.isEmpty())
        update(dirty);
}

bool ColorPropertyButton::Visible(qint64 entry) const
{
    const qint64 i = propertyIndices.value(entry, -1);
    return i >= 0 && i < propertyColors.size()
           && FlashPatterns::PatternOf(propertyColors[i]) != FlashPatterns::kDefaultByte;
}

void ColorPropertyButton::Paint(QPainter &g)
{
    const int h = height();
    const int a = h - 6;
    mBlink.resize(propertyColors.size());
    mXOrigin.resize(propertyColors.size() + 1);
    if (mXOrigin.size() < propertyNames.size() + 1)
        mXOrigin.resize(propertyNames.size() + 1);

    const QFontMetricsF metrics(g.font());
    qint64 u = 0;
    for (qsizetype j = 0; j < propertyNames.size(); ++j)
        if (Visible(j))
            u += a + 16 + qint64(metrics.horizontalAdvance(propertyNames[j]));
    u = u == 0 ? qint64(metrics.horizontalAdvance(QStringLiteral("Default")) + 20) : u + 5;
    mPreferredWidth = u;

    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(MorvantisUIHelpers::GetPopupButtonColor(0, -1, true, mHighlighted, QString()));
    g.drawRoundedRect(QRectF(0, 0, double(u), h), h / 2.0, h / 2.0);
    g.setBrush(Qt::NoBrush);
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(1, -1, true, mHighlighted, QString()));
    g.drawRoundedRect(QRectF(0.5, 0.5, double(u) - 1, h - 1), h / 2.0, h / 2.0);

    qint64 x = 5;
    int count = 0;
    mSwatchX = QList<qint64>(propertyNames.size(), -1);
    const int baseline = 15;
    for (qsizetype j = 0; j < propertyNames.size(); ++j) {
        mXOrigin[j] = x > 10 ? x : -1;
        if (!Visible(j))
            continue;
        const qint64 i = propertyIndices[j];
        mSwatchX[j] = x;
        const QColor fill = mBlink.value(i) ? offColor : Opaque(propertyColors[i]);
        g.setBrush(fill);
        g.setPen(QColor(fill.red() / 2, fill.green() / 2, fill.blue() / 2));
        g.drawEllipse(QRectF(double(x) + 0.5, 3.5, a - 1, a - 1));
        g.setBrush(Qt::NoBrush);
        g.setPen(ColorExtensions::UIColor(mHighlighted ? 15 : 13));
        g.drawText(QPointF(double(x + a + 4), baseline), propertyNames[j]);
        x += a + 4 + qint64(metrics.horizontalAdvance(propertyNames[j])) + 12;
        ++count;
    }
    mXOrigin[propertyNames.size()] = mPreferredWidth;
    if (count == 0) {
        QFont italic = g.font();
        italic.setItalic(true);
        g.setFont(italic);
        g.setPen(MorvantisUIHelpers::GetPopupButtonColor(2, -1, true, mHighlighted, QString()));
        g.drawText(QPointF(double(x + 4), baseline), QStringLiteral("Default"));
        if (!mXOrigin.isEmpty())
            mXOrigin[0] = width();
    }
}

void ColorPropertyButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}

bool ColorPropertyButton::MouseDown(int x, int)
{
    if (x > mPreferredWidth)
        return false;
    if (!mColorWindowVisible) {
        mHighlighted = true;
        update();
    }
    return true;
}

void ColorPropertyButton::MouseExit()
{
    if (mHighlighted && !mColorWindowVisible) {
        mHighlighted = false;
        update();
    }
}

void ColorPropertyButton::MouseUp(int x, int)
{
    if (!mHighlighted || mColorWindowVisible)
        return;
    qint64 entry = 0;
    for (qsizetype i = 0; i < mXOrigin.size(); ++i) {
        if (x < mXOrigin[i]) {
            entry = qMax<qint64>(i - 1, 0);
            break;
        }
    }
    OpenColorEditor(entry);
    update();
}

void ColorPropertyButton::OpenColorEditor(qint64 entry)
{
    if (mColorWindow)
        mColorWindow->deleteLater();
    auto *window = new ColorPropertyWindow(this, propertyNames, propertyColors, propertyIndices, allowsDefault,
                                           disableFlash);
    connect(window, &ColorPropertyWindow::WillBeClosing, this, [this, window] { ColorEditorClosingHandler(window); });
    connect(window, &ColorPropertyWindow::ChangeColors, this, &ColorPropertyButton::ChangeColorsHandler);
    window->SelectProperty(entry);
    window->offColor = offColor;
    mColorWindow = window;
    mColorWindowVisible = true;
    // Shown window-modal; the blink clock keeps stepping meanwhile.
    connect(window, &QDialog::finished, this, [this, window] {
        if (mColorWindow != window)
            return;
        mColorWindowVisible = false;
        mHighlighted = false;
        update();
    });
    window->open();
}

void ColorPropertyButton::ChangeColorsHandler(const QList<QColor> &)
{
    // The window wrote into propertyColors itself.
    update();
    emit UserChanged();
}

void ColorPropertyButton::ColorEditorClosingHandler(ColorPropertyWindow *)
{
}

void ColorPropertyButton::mousePressEvent(QMouseEvent *event)
{
    mPressTaken = event->button() == Qt::LeftButton && MouseDown(int(event->position().x()), int(event->position().y()));
    event->setAccepted(mPressTaken);
}

void ColorPropertyButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!mPressTaken)
        return;
    mPressTaken = false;
    // A release outside the control follows a leave: nothing opens.
    if (!rect().contains(event->position().toPoint())) {
        MouseExit();
        return;
    }
    MouseUp(int(event->position().x()), int(event->position().y()));
}

void ColorPropertyButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseExit();
}
