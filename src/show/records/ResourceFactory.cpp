// The one factory of empty record resources by class name, as resource lists
// and the clipboard name them.
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MacroResource.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/Resource.h"
#include "show/records/RuleResource.h"
#include "show/records/ScriptResource.h"
#include "show/records/StationResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "show/records/ZoneResource.h"

#include <functional>
#include <utility>

// Turns a class name into a new, empty record by scanning a fixed table of names and maker
// functions. The table is a function-local static, so it is built on the first call and shared by
// later ones, while each match runs its maker and hands out a separate object. The compare covers
// the whole name but ignores case: "cueresource" finds CueResource, "Cue" finds nothing. A name
// outside the table yields a null pointer, which the caller must test for.
ResourcePtr Resource::FromClassName(const QString &className)
{
    // In this order; MIDI and serial events are not made by name.
    static const std::pair<QLatin1String, std::function<ResourcePtr()>> table[] = {
        { QLatin1String("ScriptResource"),
          [] {
              return std::make_shared<ScriptResource>(-1);
          } },
        { QLatin1String("CueResource"),
          [] {
              return std::make_shared<CueResource>(-1);
          } },
        { QLatin1String("DMXTrigResource"),
          [] {
              return std::make_shared<DMXTrigResource>();
          } },
        { QLatin1String("GroupResource"),
          [] {
              return std::make_shared<GroupResource>(-1);
          } },
        { QLatin1String("MacroResource"),
          [] {
              return std::make_shared<MacroResource>(-1);
          } },
        { QLatin1String("OutputResource"),
          [] {
              return std::make_shared<OutputResource>(-1);
          } },
        { QLatin1String("PageResource"),
          [] {
              return std::make_shared<PageResource>();
          } },
        { QLatin1String("PortResource"),
          [] {
              return std::make_shared<PortResource>(-1);
          } },
        { QLatin1String("RuleResource"),
          [] {
              // The constructor without an id is needed here: it fills in the starting rule text,
              // which RuleResource(-1) would leave out.
              return std::make_shared<RuleResource>();
          } },
        { QLatin1String("StationResource"),
          [] {
              // This constructor creates the configuration tree at once; the one taking an id
              // leaves that to the first use.
              return std::make_shared<StationResource>();
          } },
        { QLatin1String("TimecodeResource"),
          [] {
              return std::make_shared<TimecodeResource>();
          } },
        { QLatin1String("TimerResource"),
          [] {
              // Passing -1 would pick the id constructor, which skips the starting values of
              // enabled and the first action's function.
              return std::make_shared<TimerResource>();
          } },
        { QLatin1String("TriggerResource"),
          [] {
              return std::make_shared<TriggerResource>(-1);
          } },
        { QLatin1String("ZoneResource"),
          [] {
              return std::make_shared<ZoneResource>(-1);
          } },
    };
    for (const auto &[name, make] : table)
        if (className.compare(name, Qt::CaseInsensitive) == 0)
            return make();
    return nullptr;
}
