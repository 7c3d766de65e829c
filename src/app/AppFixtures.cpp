// The application's side of the fixture library: publishing a built library
// and looking modes up in it.
#include "app/App.h"

#include "app/GDTFThread.h"
#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"

void App::PublishFixtureLibrary(std::shared_ptr<const FixtureLibrary> library)
{
    mFixtureLibrary = std::move(library);
}

void App::LoadAvailableFixtures()
{
    // A loader still reading would otherwise publish its older library over this one.
    ++mFixtureLibraryGeneration;
    if (mFixtureLoader && mFixtureLoader->isRunning())
        mFixtureLoader->Stop();
    PublishFixtureLibrary(FixtureLibrary::Build());
}

GDTFThread *App::FixtureLoader()
{
    if (!mFixtureLoader)
        mFixtureLoader = new GDTFThread(this);
    return mFixtureLoader;
}

const DMXMode *App::AvailableFixtureModeWithUUID(quint32 uuid) const
{
    return mFixtureLibrary ? mFixtureLibrary->ModeWithUUID(uuid) : nullptr;
}
