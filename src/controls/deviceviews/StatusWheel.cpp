#include "controls/deviceviews/StatusWheel.h"

#include "common/colors/Appearance.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/Pictures.h"

#include <QPainter>

StatusWheel::StatusWheel(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Searching"));
    setFixedSize(16, 16);
}

StatusWheel::~StatusWheel()
{
    BlinkClock::instance().Unlisten(this);
}

void StatusWheel::paintEvent(QPaintEvent *)
{
    // The spinner's dark twins carry no "_" before "Dark", so they are named here.
    const QString name = QStringLiteral("Spinner%1%2").arg(mStep).arg(Appearance::IsDark() ? QStringLiteral("Dark")
                                                                                        : QString());
    const QPixmap picture = Pictures::Get(name, this);
    if (picture.isNull())
        return;
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawPixmap(rect(), picture);
}

void StatusWheel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    mSpinning = true;
    BlinkClock::instance().Listen(this, [this](int) {
        mStep = (mStep + 1) % BlinkClock::kPhases;
        update();
    });
}

void StatusWheel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    mSpinning = false;
    BlinkClock::instance().Unlisten(this);
}
