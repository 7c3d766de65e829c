#include "common/colors/Appearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace {

QPointer<Appearance> sInstance;

bool PaletteIsDark()
{
    // A core application (fuzz replays, tools) has no palette: light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

Appearance &Appearance::instance()
{
    if (!sInstance)
        sInstance = new Appearance(QCoreApplication::instance());
    return *sInstance;
}

Appearance::Appearance(QObject *parent)
    : QObject(parent)
{
    const QByteArray pinned = qgetenv("OV_APPEARANCE").trimmed().toLower();
    if (pinned == "dark")
        mMode = Mode::Dark;
    else if (pinned == "light")
        mMode = Mode::Light;
    mDark = mMode == Mode::Dark || (mMode == Mode::FollowPalette && PaletteIsDark());
    // The palette change event goes to the application object itself.
    if (parent)
        parent->installEventFilter(this);
}

void Appearance::setOverride(Mode mode)
{
    mMode = mode;
    reread();
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ApplicationPaletteChange && watched == parent())
        reread();
    return false;
}

void Appearance::reread()
{
    const bool dark = mMode == Mode::Dark || (mMode == Mode::FollowPalette && PaletteIsDark());
    if (dark == mDark)
        return;
    mDark = dark;
    emit changed(dark);
}
