/*
 * Adds the fixture picked in the chooser to the show and tells the page the outcome. ChooseFixture
 * opens the chooser and passes its answer to AddFixture, which builds a resource from the profile,
 * queues its folder, registers it and stores its files. A reply holding the identifier alone means
 * success; a second parameter is an error code.
 */
#include "tools/webui/WebLibFixtures.h"

#include "common/DebugExtensions.h"
#include "common/text/StringConversions.h"
#include "editor/EditorHost.h"
#include "show/async/AsyncItem.h"
#include "show/resources/FixtureResource.h"
#include "show/resources/FixtureResourceManager.h"
#include "tools/FixtureChooserHook.h"
#include "tools/webui/WebLibBridge.h"

#include <QPointer>

namespace WebLibFixtures {

namespace {

const QString kReply = QStringLiteral("handleChooseFixture");

// Lower-case digits without padding: 0x00001A2B gives "1a2b", while the folder's name keeps all
// eight digits.
QString Identifier(quint32 uuid)
{
    return QString::number(uuid, 16);
}

} // namespace

QString ProfileFolder(quint32 uuid)
{
    return QStringLiteral("fixtures/") + StringConversions::Hex32(uuid) + QLatin1Char('/');
}

void ChooseFixture(WebLibBridge &bridge)
{
    // The chooser is open for as long as the user likes, and the bridge may be gone when it
    // answers.
    QPointer<WebLibBridge> guard(&bridge);
    FixtureChooserHook::Open(bridge.view(), [guard](const ChosenFixture &choice) {
        if (guard)
            AddFixture(*guard, choice);
    });
}

void AddFixture(WebLibBridge &bridge, const ChosenFixture &choice)
{
    EditorHost *host = bridge.host();
    if (!host) {
        bridge.Reply(kReply, { QString(), QStringLiteral("-2") });
        return;
    }
    FixtureResourceManager *fixtures = host->fixtures();
    if (!fixtures || !fixtures->IsValid()) {
        bridge.Reply(kReply, { QString(), QStringLiteral("-1") });
        return;
    }
    const QString identifier = Identifier(choice.uuid);
    if (fixtures->FixtureWithUUID(choice.uuid)) {
        bridge.Reply(kReply, { identifier });
        return;
    }
    auto resource = std::make_shared<FixtureResource>(host);
    try {
        QStringList media;
        // Thrown inside the try so that a missing profile is logged and answered like one that
        // fails to build. Nothing has joined the show yet, so there is nothing to undo.
        if (!choice.profile)
            throw RuntimeException(QStringLiteral("The chosen fixture has no profile"));
        resource->json = choice.profile(&media);
        resource->mediaList = media;
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("An error occurred in WebLibViewer.AddFixture: ")
                             + QString::fromUtf8(error.what()));
        bridge.Reply(kReply, { identifier, QStringLiteral("-1") });
        return;
    }
    resource->directory = ProfileFolder(choice.uuid);
    resource->resName = StringConversions::Hex32(choice.uuid);
    resource->uuid = choice.uuid;
    resource->sourceDirectory = choice.sourceDirectory;
    // Queued ahead of Store, whose files belong in this folder.
    host->AsyncAdd(AsyncItem::CreateDirectory(resource->directory, {}, QVariant()), false);
    fixtures->AddResource(resource, false);
    QPointer<WebLibBridge> guard(&bridge);
    // The device reloads its patch only once every file is stored.
    const auto stored = [guard, identifier](qint64 status) {
        if (!guard)
            return;
        // The window is asked for again, since storing ends later and the one used above may have
        // gone.
        EditorHost *window = guard->host();
        if (!window)
            return;
        if (status != 0) {
            guard->Reply(kReply, { identifier, QString::number(status) });
            return;
        }
        window->SendDravish(QStringLiteral("LOAD PATCH"));
        guard->Reply(kReply, { identifier });
    };
    try {
        resource->Store(stored);
    } catch (const std::exception &error) {
        DebugExtensions::Log(QStringLiteral("An error occurred in WebLibViewer.AddFixture: ")
                             + QString::fromUtf8(error.what()));
        // The resource was added before Store; left in place, it would make the next choice of
        // this fixture answer at once as already present.
        fixtures->RemoveResource(resource);
        bridge.Reply(kReply, { identifier, QStringLiteral("-1") });
    }
}

} // namespace WebLibFixtures
