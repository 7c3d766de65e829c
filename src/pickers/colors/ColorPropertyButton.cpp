/*
 * Paints a pill with one swatch and name per property whose colour is not the default, blinks the
 * swatches, and opens a colour window on the entry that was clicked. Paint lays everything out and
 * leaves the swatch positions and click ranges in members; StepTo uses them to repaint just what
 * changed, and MouseUp to find the entry. propertyIndices maps an entry to its place in
 * propertyColors, so several names can share one colour. The blink clock drives StepTo while the
 * button is shown, and an open window is told of the same changes.
 */
#include "pickers/colors/ColorPropertyButton.h"

#include "common/colors/ColorExtensions.h"
#include "controls/PaintedButtonAccessible.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/OutlineStyle.h"
#include "pickers/colors/ColorPropertyWindow.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace {

// Builds the colour from red, green and blue alone, so a swatch is filled opaque whatever alpha
// the property colour carries.
QColor Opaque(const QColor &color)
{
    return QColor(color.red(), color.green(), color.blue());
}

} // namespace

namespace {

// Its entries' names are painted: readers get them from here, always the
// current ones. A click's entry depends on where it lands, so there is no
// single press.
QAccessibleInterface *ColorButtonInterface(const QString &, QObject *object)
{
    // Qt asks an installed factory about objects of other classes too; nullptr leaves those to the
    // other factories.
    auto *button = qobject_cast<ColorPropertyButton *>(object);
    if (!button)
        return nullptr;
    return new PaintedButtonAccessible(button, { [button] {
                                                     const QString names = button->propertyNames.join(QStringLiteral(", "));
                                                     return names.isEmpty() ? QStringLiteral("Indicator colours") : names;
                                                 },
                                                 nullptr, nullptr });
}

} // namespace

ColorPropertyButton::ColorPropertyButton(QWidget *parent) : QWidget(parent)
{
    // The factory list belongs to the whole process. The static local installs this one with the
    // first button and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(ColorButtonInterface);
        return true;
    }();
    Q_UNUSED(installed);
    OutlineStyle::SetFramed(this);
    // The keys open the colours too; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

ColorPropertyButton::~ColorPropertyButton()
{
    // The clock's callback captures this button, so it has to be removed before the button is
    // gone.
    BlinkClock::instance().Unlisten(this);
}

ColorPropertyWindow *ColorPropertyButton::colorWindow() const
{
    // mColorWindow may still point to a closed window, which is kept until the next opening, so
    // the flag decides.
    return mColorWindowVisible ? mColorWindow.data() : nullptr;
}

// Switching it on while hidden only stores the choice, and showEvent starts listening. The clock
// passes its own phase, so a button shown late joins at the current step rather than starting from
// its own.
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
    // Steps by hand and wraps round: after phase kPhases - 1 comes 0.
    StepTo((mFlashStep + 1) % FlashPatterns::kPhases);
}

// Works out which colours are dark in this phase and acts only on those that changed. Steady
// colours therefore cost no repaint.
void ColorPropertyButton::StepTo(qint64 step)
{
    mFlashStep = step;
    // Colours added since the last step start as lit (false); the resize below drops states left
    // over from removed colours.
    while (mBlink.size() < propertyColors.size())
        mBlink << false;
    mBlink.resize(propertyColors.size());
    QRegion dirty;
    bool unplaced = false;
    // The same diameter as in Paint. At height 22 it is 16, and a swatch at x 5 dirties the square
    // from (4, 2) with side 18, one pixel more on each side.
    const int a = height() - 6;
    for (qsizetype i = 0; i < propertyColors.size(); ++i) {
        const bool off = !FlashPatterns::IsLit(propertyColors[i], int(mFlashStep));
        if (off == mBlink[i])
            continue;
        mBlink[i] = off;
        if (mColorWindowVisible && mColorWindow)
            mColorWindow->IndicatorUpdate(i, off);
        // No break after a match, because several entries may show this colour and each has its
        // own swatch.
        for (qsizetype j = 0; j < propertyIndices.size(); ++j) {
            if (propertyIndices[j] != i)
                continue;
            // The entry was added after the last layout and has no position yet, so the whole
            // button is repainted, which lays it out.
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

// An entry without an index, or with one outside propertyColors, counts as hidden. Code that has
// found an entry visible may therefore index propertyColors with it.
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
    // A paint can come before the first blink step, so the states are sized here as well.
    mBlink.resize(propertyColors.size());
    // One slot more than there are entries: the last one holds the right end of the final click
    // range.
    mXOrigin.resize(propertyColors.size() + 1);
    if (mXOrigin.size() < propertyNames.size() + 1)
        mXOrigin.resize(propertyNames.size() + 1);

    // The names are measured again only when they or the font change.
    if (mNameWidths.size() != propertyNames.size() || mMeasuredNames != propertyNames
        || mMeasuredFont != g.font()) {
        const QFontMetricsF metrics(g.font());
        mMeasuredNames = propertyNames;
        mMeasuredFont = g.font();
        mNameWidths.clear();
        for (const QString &name : propertyNames)
            mNameWidths << qint64(metrics.horizontalAdvance(name));
        mDefaultWidth = qint64(metrics.horizontalAdvance(QStringLiteral("Default")) + 20);
    }
    qint64 u = 0;
    // At height 22, where a is 16, names 40 and 30 wide add 72 and 62; with the left margin of 5
    // the pill is 139 wide.
    for (qsizetype j = 0; j < propertyNames.size(); ++j)
        if (Visible(j))
            u += a + 16 + mNameWidths[j];
    u = u == 0 ? mDefaultWidth : u + 5;
    mPreferredWidth = u;

    qint64 x = 5;
    mSwatchX.fill(-1, propertyNames.size());
    for (qsizetype j = 0; j < propertyNames.size(); ++j) {
        // With those names the origins are -1, 77 and 139. The first is -1 so that no click falls
        // before it, and a hidden entry shares its origin with the next one, which leaves it no
        // click range.
        mXOrigin[j] = x > 10 ? x : -1;
        if (!Visible(j))
            continue;
        mSwatchX[j] = x;
        x += a + 4 + mNameWidths[j] + 12;
    }
    mXOrigin[propertyNames.size()] = mPreferredWidth;
    const bool none = std::all_of(mSwatchX.cbegin(), mSwatchX.cend(), [](qint64 at) { return at < 0; });
    // With nothing but "Default" on show, a click anywhere on the pill is below this value and
    // opens the first entry.
    if (none && !mXOrigin.isEmpty())
        mXOrigin[0] = width();

    // A blink step repaints a swatch with the face already drawn for the
    // same colours: the face is drawn once per look, not on every step.
    Face &look = mLook;
    // One pixel wider than the pill, but not wider than the control, so a long list of names is
    // cut off at the edge.
    look.size = QSize(int(qMin<qint64>(u + 1, width())), h);
    look.pixelRatio = g.device() ? g.device()->devicePixelRatioF() : 1.0;
    look.font = g.font();
    look.names = propertyNames;
    look.swatchX = mSwatchX;
    const QColor face = MorvantisUIHelpers::GetPopupButtonColor(0, -1, true, mHighlighted, QString());
    // The pill's edge as every framed button's: the popup grey read 1.0-1.25:1
    // on the page.
    look.colours = { face.rgba(), mEdge.Of(this, { face }).rgba(),
                     MorvantisUIHelpers::GetPopupButtonColor(2, -1, true, mHighlighted, QString()).rgba(),
                     ColorExtensions::UIColor(mHighlighted ? 15 : 13).rgba() };
    look.fills.clear();
    for (qsizetype j = 0; j < propertyNames.size(); ++j) {
        // A hidden entry still adds a 0, which keeps fills aligned with propertyNames for
        // DrawFace.
        if (mSwatchX[j] < 0) {
            look.fills << 0;
            continue;
        }
        // A position of 0 or more was given only to visible entries, so both lookups here stay in
        // range.
        const qint64 i = propertyIndices[j];
        look.fills << (mBlink.value(i) ? offColor : Opaque(propertyColors[i])).rgba();
    }
    if (look.size.isEmpty())
        return;
    // Compares whatever affects the picture. A new input to DrawFace has to be added here and to
    // Face, or an outdated picture would be drawn.
    const auto same = [&look](const Face &face) {
        return face.size == look.size && face.pixelRatio == look.pixelRatio && face.colours == look.colours
               && face.fills == look.fills && face.swatchX == look.swatchX && face.font == look.font
               && face.names == look.names;
    };
    auto found = std::find_if(mFaces.begin(), mFaces.end(), same);
    if (found == mFaces.end()) {
        // A few looks: a blinking button alternates between two or so.
        if (mFaces.size() >= 4)
            mFaces.removeLast();
        Face drawn = look;
        // Created in device pixels and then given the ratio: a look of 140 by 22 at ratio 2
        // becomes 280 by 44 pixels, still drawn in the control's units.
        drawn.picture = QPixmap((QSizeF(look.size) * look.pixelRatio).toSize());
        drawn.picture.setDevicePixelRatio(look.pixelRatio);
        drawn.picture.fill(Qt::transparent);
        QPainter face(&drawn.picture);
        face.setFont(look.font);
        DrawFace(face, look);
        face.end();
        // New faces go to the front and a full list drops its last, so the oldest drawn goes
        // first; finding a face does not move it.
        mFaces.prepend(drawn);
        found = mFaces.begin();
    }
    g.drawPixmap(QPointF(0, 0), found->picture);
    // Drawn over the cached picture and not into it, so a change of focus needs no new face.
    if (hasFocus())
        DrawFocus(g, face);
}

// The keys' focus: the pill's edge in the focus colour, widened inside over
// the face, as a push button's is doubled (a ring over the edge read 1.6:1
// against the dark edge it covered).
void ColorPropertyButton::DrawFocus(QPainter &g, const QColor &face) const
{
    const double u = double(mPreferredWidth);
    const int h = height();
    if (u < 4 || h < 4)
        return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setBrush(Qt::NoBrush);
    // Three units wide from the outside in: along the round ends a thinner
    // line's smoothed pixels fell short of 3:1.
    g.setPen(QPen(GraphicsExtensions::FocusOutlineColor(
                      { face, OutlineStyle::GroundBehind(this), palette().color(QPalette::Window) }),
                  3));
    // The inset is half the pen's width, so the 3-unit line covers exactly the outer 3 units of
    // the pill and is not clipped.
    g.drawRoundedRect(QRectF(1.5, 1.5, u - 3, h - 3), h / 2.0 - 1.5, h / 2.0 - 1.5);
    g.restore();
}

// Colours come from look, but positions, names and width come from the members, so it has to run
// right after Paint has laid them out.
void ColorPropertyButton::DrawFace(QPainter &g, const Face &look) const
{
    const int h = height();
    const int a = h - 6;
    const double u = double(mPreferredWidth);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgba(look.colours[0]));
    g.drawRoundedRect(QRectF(0, 0, u, h), h / 2.0, h / 2.0);
    g.setBrush(Qt::NoBrush);
    g.setPen(QColor::fromRgba(look.colours[1]));
    g.drawRoundedRect(QRectF(0.5, 0.5, u - 1, h - 1), h / 2.0, h / 2.0);

    const int baseline = 15;
    bool none = true;
    for (qsizetype j = 0; j < propertyNames.size(); ++j) {
        const qint64 x = mSwatchX[j];
        if (x < 0)
            continue;
        none = false;
        const QColor fill = QColor::fromRgba(look.fills[j]);
        g.setBrush(fill);
        // The outline is the fill at half strength: (200, 100, 50) gets (100, 50, 25), and it
        // darkens along with a blinking swatch.
        g.setPen(QColor(fill.red() / 2, fill.green() / 2, fill.blue() / 2));
        g.drawEllipse(QRectF(double(x) + 0.5, 3.5, a - 1, a - 1));
        g.setBrush(Qt::NoBrush);
        g.setPen(QColor::fromRgba(look.colours[3]));
        g.drawText(QPointF(double(x + a + 4), baseline), propertyNames[j]);
    }
    if (none) {
        QFont italic = g.font();
        italic.setItalic(true);
        g.setFont(italic);
        g.setPen(QColor::fromRgba(look.colours[2]));
        g.drawText(QPointF(9, baseline), QStringLiteral("Default"));
    }
}

void ColorPropertyButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}

bool ColorPropertyButton::MouseDown(int x, int)
{
    // The width from the last paint; a press to the right of the pill is declined and passes on.
    if (x > mPreferredWidth)
        return false;
    // With the window open the press is still taken but starts nothing, and MouseUp returns early.
    if (!mColorWindowVisible) {
        mHighlighted = true;
        update();
    }
    return true;
}

void ColorPropertyButton::MouseExit()
{
    // The highlight stays while the colour window is open; its finished signal ends it.
    if (mHighlighted && !mColorWindowVisible) {
        mHighlighted = false;
        update();
    }
}

void ColorPropertyButton::MouseUp(int x, int)
{
    if (!mHighlighted || mColorWindowVisible)
        return;
    // The first origin right of x closes the clicked range, and the entry is the one before it.
    // With origins -1, 77 and 139, x 50 stops at index 1 and gives entry 0, while x 100 stops at
    // index 2 and gives entry 1.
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
    // The window of the previous opening was only hidden by its close, so it is released here
    // before the pointer is replaced.
    if (mColorWindow)
        mColorWindow->deleteLater();
    auto *window = new ColorPropertyWindow(this, propertyNames, propertyColors, propertyIndices, allowsDefault,
                                           disableFlash);
    connect(window, &ColorPropertyWindow::WillBeClosing, this, [this, window] { ColorEditorClosingHandler(window); });
    connect(window, &ColorPropertyWindow::ChangeColors, this, &ColorPropertyButton::ChangeColorsHandler);
    window->SelectProperty(entry);
    window->offColor = offColor;
    // Set before open(), which returns at once. From here on StepTo passes blink changes to the
    // window and further presses open no second one.
    mColorWindow = window;
    mColorWindowVisible = true;
    // Shown window-modal; the blink clock keeps stepping meanwhile.
    connect(window, &QDialog::finished, this, [this, window] {
        // A late signal from a window already replaced must not clear the state of the current
        // one.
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
    // The flag links press and release: a release whose press was declined or came from another
    // button is ignored.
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

// Space or Return opens the window on the first entry, as a click on it does.
void ColorPropertyButton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad modifier is masked out because the keypad's Enter carries it. Auto-repeat is left
    // out so that holding the key does not open the window again.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!mColorWindowVisible) {
            // No press came before, so the highlight is set here; the window's finished handler
            // clears it as it does after a click.
            mHighlighted = true;
            OpenColorEditor(0);
            update();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void ColorPropertyButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    MouseExit();
}
