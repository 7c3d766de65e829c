// The application's side of the fixture library: publishing a built library
// and looking modes up in it.
#include "app/App.h"

#include "show/gdtf/AvailableFixtureDefinition.h"
#include "show/gdtf/FixtureLibrary.h"

void App::PublishFixtureLibrary(std::shared_ptr<const FixtureLibrary> library)
{
    mFixtureLibrary = std::move(library);
}

void App::LoadAvailableFixtures()
{
    PublishFixtureLibrary(FixtureLibrary::Build());
}

const DMXMode *App::AvailableFixtureModeWithUUID(quint32 uuid) const
{
    return mFixtureLibrary ? mFixtureLibrary->ModeWithUUID(uuid) : nullptr;
}
