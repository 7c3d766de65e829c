#include "ReaderListening.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

QStringList gHeard;
QStringList gDescribed;
bool gListening = false;
QAccessible::UpdateHandler gBefore = nullptr;

QPlatformAccessibility *Platform()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

// The web engine's objects carry no type information that the sanitizer's
// type check could follow.
__attribute__((no_sanitize("vptr"))) void Hear(QAccessibleEvent *event)
{
    if (gListening && event->type() == QAccessible::Focus) {
        QAccessibleInterface *face = event->accessibleInterface();
        gHeard << (face ? face->text(QAccessible::Name) : QStringLiteral("nothing"));
        gDescribed << (face ? face->text(QAccessible::Description) : QStringLiteral("nothing"));
    }
    // On to what stood before, as if this were not here.
    if (gBefore) {
        gBefore(event);
        return;
    }
    const QAccessible::UpdateHandler standing = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(standing);
}

} // namespace

void ReaderListening::StandWhereThePlatformDoes()
{
    // Once for the process, and kept: it stands where the platform does, so a
    // handler installed after it (the web views') passes its events on to it.
    static const bool installed = [] {
        gBefore = QAccessible::installUpdateHandler(&Hear);
        return true;
    }();
    Q_UNUSED(installed);
}

ReaderListening::ReaderListening()
{
    gHeard.clear();
    gDescribed.clear();
    gListening = true;
    StandWhereThePlatformDoes();
    if (QPlatformAccessibility *platform = Platform()) {
        mWasActive = platform->isActive();
        platform->setActive(true);
    }
}

ReaderListening::~ReaderListening()
{
    gListening = false;
    if (QPlatformAccessibility *platform = Platform())
        platform->setActive(mWasActive);
}

const QStringList &ReaderListening::heard()
{
    return gHeard;
}

void ReaderListening::clear()
{
    gHeard.clear();
    gDescribed.clear();
}

QString ReaderListening::last()
{
    return gHeard.isEmpty() ? QStringLiteral("nothing heard") : gHeard.last();
}

QString ReaderListening::lastDescription()
{
    return gDescribed.isEmpty() ? QStringLiteral("nothing heard") : gDescribed.last();
}
