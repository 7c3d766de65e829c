#include "controls/deviceviews/ModulePushbutton.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/PaintedButtonAccessible.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/IndicatorCore.h"
#include "controls/drawing/OutlineStyle.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/MorvantisDeviceExtensions.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

QString Fit(const QString &text, const QFont &font, qint64 width)
{
    const QFontMetricsF metrics(font);
    return StringExtensions::Truncate(text, [&metrics](const QString &t) { return metrics.horizontalAdvance(t); }, width);
}

// A push button for readers, whose Press acts as Space does.
QAccessibleInterface *ModuleInterface(const QString &, QObject *object)
{
    auto *button = qobject_cast<ModulePushbutton *>(object);
    if (!button)
        return nullptr;
    return new PaintedButtonAccessible(button, { [button] { return button->label(); }, nullptr,
                                                 [button] { button->Click(); } });
}

} // namespace

ModulePushbutton::ModulePushbutton(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(ModuleInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setAccessibleName(tr("Module"));
    // The keys reach every module too: the node's modules past the first
    // were the mouse's alone, on the Overview and the Modules pane.
    setFocusPolicy(Qt::StrongFocus);
    OutlineStyle::SetFramed(this);
}

void ModulePushbutton::setLabel(const QString &label)
{
    mLabel = label;
    setAccessibleDescription(mLabel);
    update();
}

void ModulePushbutton::setSummary(const QString &summary)
{
    mSummary = summary;
    update();
}

void ModulePushbutton::setModuleType(quint8 type)
{
    mModuleType = type;
    update();
}

void ModulePushbutton::setLEDColor(const QColor &color)
{
    mLEDColor = color;
    update();
}

void ModulePushbutton::setPressed(bool pressed)
{
    mPressed = pressed;
    update();
}

void ModulePushbutton::setSelected(bool selected)
{
    mSelected = selected;
    update();
}

QString ModulePushbutton::functionText() const
{
    const QString name = MorvantisDeviceExtensions::GetPortFunctionLabel(fn);
    const QString arrow(QChar(0x2192));
    if (fn == 1 && fnArrow)
        return name + QLatin1Char(' ') + arrow;
    if (fn == 2 && fnArrow)
        return arrow + QLatin1Char(' ') + name;
    return name;
}

void ModulePushbutton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const bool dark = Appearance::IsDark();
    const int w = width();
    const int cx = w / 2;
    const QRectF body(0, 0, w, height());

    g.setPen(Qt::NoPen);
    const QColor face = mPressed ? ColorExtensions::UIColor(30)
        : dark                   ? QColor(24, 24, 24)
                                 : QColor(248, 248, 248);
    g.setBrush(face);
    g.drawRoundedRect(body, 6, 6);
    // The chosen module's ring, the interface blue, read 2.07:1 on the dark
    // face: taken to 3:1 on the face and the ground around it.
    const QColor chosen = ColorExtensions::LegibleOn(ColorExtensions::UIColor(35),
                                                     QList<QColor> { face, OutlineStyle::GroundBehind(this) }, 3.0);
    // An unchosen tile's edge as every framed button's: the interface grey
    // read 1.6-2.3:1 on the placard and the face.
    QPen pen = mSelected ? QPen(chosen, 2) : QPen(mEdge.Of(this, { face }), 1);
    g.setPen(pen);
    g.setBrush(Qt::NoBrush);
    const qreal inset = pen.widthF() / 2;
    g.drawRoundedRect(body.adjusted(inset, inset, -inset, -inset), 6, 6);

    QFont font = g.font();
    font.setBold(false);
    font.setPixelSize(10);
    g.setFont(font);
    const QString label = Fit(mLabel, font, w - 28);
    const int pillWidth = int(g.fontMetrics().horizontalAdvance(label)) + 20;
    const QRectF pill(cx - pillWidth / 2.0, 8, pillWidth, 16);
    const QColor toward = dark ? QColor(Qt::black) : QColor(Qt::white);
    g.setBrush(mPressed ? ColorExtensions::Mix(ColorExtensions::UIColor(30), toward, 0.1) : dark ? QColor(51, 51, 51) : QColor(204, 204, 204));
    pen.setColor(mPressed ? ColorExtensions::Mix(ColorExtensions::UIColor(30), toward, 0.25) : dark ? QColor(68, 68, 68) : QColor(187, 187, 187));
    g.setPen(pen);
    g.drawRoundedRect(pill, 8, 8);

    const QColor ink = mPressed && !dark ? QColor(Qt::white) : ColorExtensions::UIColor(22);
    g.setPen(ink);
    GraphicsExtensions::DrawFullyCenteredString(g, label, cx, 16);

    font.setBold(true);
    font.setPixelSize(20);
    g.setFont(font);
    GraphicsExtensions::DrawFullyCenteredString(g, QString(QChar(char16_t(u'A' + moduleIndex))), cx - 32, 50);

    const QPixmap picture = Pictures::Get(MorvantisDeviceExtensions::GetPortTypeThumbnail(mModuleType), this);
    if (!picture.isNull()) {
        const QSizeF size = picture.deviceIndependentSize();
        g.drawPixmap(QPointF(cx - size.width() / 2, 50 - size.height() / 2), picture);
    }
    IndicatorCore::DrawLED(g, mLEDColor, cx + 32, 50, 9);

    font.setPixelSize(10);
    g.setFont(font);
    g.setPen(ink);
    const int functionY = functionAboveSummary() ? 80 : 95;
    GraphicsExtensions::DrawFullyCenteredString(g, functionText(), cx, functionY);
    font.setBold(false);
    g.setFont(font);
    GraphicsExtensions::DrawFullyCenteredString(g, Fit(mSummary, font, w - 12), cx, functionY == 80 ? 95 : 80);

    // Inside the selection's edge, on the tile's own face.
    if (hasFocus())
        GraphicsExtensions::DrawFocusOutline(g, rect().adjusted(3, 3, -3, -3), { face });
}

void ModulePushbutton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModulePushbutton::Click()
{
    if (!selectorMode)
        emit Pressed(moduleIndex);
    else if (!mSelected) {
        setSelected(true);
        emit SelectionChanged(moduleIndex);
    }
}

void ModulePushbutton::mousePressEvent(QMouseEvent *event)
{
    if (selectorMode) {
        // Not claimed: no release follows.
        event->ignore();
        if (!mSelected) {
            setSelected(true);
            emit SelectionChanged(moduleIndex);
        }
        return;
    }
    event->accept();
    setPressed(true);
}

void ModulePushbutton::mouseReleaseEvent(QMouseEvent *event)
{
    if (selectorMode || !mPressed) {
        event->ignore();
        return;
    }
    event->accept();
    emit Pressed(moduleIndex);
    setPressed(false);
}
