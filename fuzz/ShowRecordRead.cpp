// Record files come from devices, disks and the clipboard: every record class
// reads any bytes without looking past them, and a record it may store writes
// bytes that read back to the same record.
#include "show/records/CueResource.h"
#include "show/records/DMXTrigResource.h"
#include "show/records/GroupResource.h"
#include "show/records/MIDIResource.h"
#include "show/records/MacroResource.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/RuleResource.h"
#include "show/records/ScriptResource.h"
#include "show/records/SerialResource.h"
#include "show/records/StationResource.h"
#include "show/records/TimecodeResource.h"
#include "show/records/TimerResource.h"
#include "show/records/TriggerResource.h"
#include "show/records/ZoneResource.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <typeinfo>

namespace {

void Check(bool condition, const Resource &resource, const char *what)
{
    if (condition)
        return;
    std::fprintf(stderr, "%s: %s\n", typeid(resource).name(), what);
    std::abort();
}

void ReadWriteRead(const ResourcePtr &resource, const QByteArray &bytes)
{
    resource->setStringValue(bytes);
    // The reader accepts exactly the class's tag; a station has none.
    if (!resource->valid && !std::dynamic_pointer_cast<StationResource>(resource))
        return;
    if (!resource->StoreRefusal().isEmpty())
        return;
    const QByteArray written = resource->StringValue();
    const ResourcePtr again = resource->NewInstance();
    again->resID = resource->resID;
    again->setStringValue(written);
    Check(again->StoreRefusal().isEmpty(), *resource, "refused after a write");
    Check(again->StringValue() == written, *resource, "unstable");
    const ResourcePtr clone = again->Clone();
    Check(clone->StringValue() == written, *resource, "clone differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // No copy: a read past the end lands outside the input itself.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    static const std::function<ResourcePtr()> makers[] = {
        [] { return std::make_shared<CueResource>(1); },
        [] { return std::make_shared<ZoneResource>(); },
        [] { return std::make_shared<TimerResource>(); },
        [] { return std::make_shared<TriggerResource>(); },
        [] { return std::make_shared<PageResource>(); },
        [] { return std::make_shared<OutputResource>(); },
        [] { return std::make_shared<PortResource>(); },
        [] { return std::make_shared<StationResource>(); },
        [] { return std::make_shared<MacroResource>(); },
        [] { return std::make_shared<ScriptResource>(); },
        [] { return std::make_shared<RuleResource>(); },
        [] { return std::make_shared<GroupResource>(); },
        [] { return std::make_shared<DMXTrigResource>(); },
        [] { return std::make_shared<MIDIResource>(); },
        [] { return std::make_shared<SerialResource>(); },
        [] {
            auto event = std::make_shared<TimecodeResource>();
            event->resID = 1020304;
            return event;
        },
    };
    for (const auto &make : makers)
        ReadWriteRead(make(), bytes);
    // The same bytes behind each tag, so that every reader sees its own layout.
    if (size >= 2) {
        static const char tags[] = { 'C', 'Z', 'T', 'G', 'O', 'P', 'M', 'S', 'R', 'D', 'I', 'E', 'L' };
        QByteArray tagged(bytes.constData(), bytes.size());
        for (const char tag : tags) {
            tagged[0] = tag;
            tagged[1] = (tag == 'T' && (data[1] & 1)) ? '1' : (tag == 'T' ? '2' : '1');
            for (const auto &make : makers)
                ReadWriteRead(make(), tagged);
        }
    }
    return 0;
}
