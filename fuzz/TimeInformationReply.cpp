// A controller's time information (the answer to get.cgi?req=ti) as any
// device may send it, read by a second- and a third-generation controller:
// nothing crashes, each part is read or not known, what is read is what the
// page can hold, reading it again changes nothing, and a list read whole
// comes back as the same reading. An answer without its "|" is none.
#include "FuzzSupport.h"
#include "common/values/Variant.h"
#include "device/ReplyField.h"
#include "device/controller/Morvantis.h"
#include "device/registry/DeviceFactory.h"
#include "device/values/ValueController.h"

#include <cstdint>

using FuzzSupport::Check;

namespace {

QVariantList Parts(const Morvantis &controller)
{
    return { controller.ntpMode->value(), controller.ntpSource->value(), controller.ntpInterval->value() };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray reply(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<ReplyField::TimeInformation> answer = ReplyField::ReadTimeInformation(reply);
    Check(answer.has_value() == reply.contains('|'));
    if (!answer)
        return 0;
    if (!Variant::IsNil(answer->zone)) {
        const QString zone = answer->zone.toString();
        Check(!zone.isEmpty());
        for (const QChar c : zone)
            Check(!c.isSpace());
    }
    for (const qint64 model : { qint64(200), qint64(0x2000) }) {
        const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(model);
        auto *controller = dynamic_cast<Morvantis *>(device.get());
        Check(controller != nullptr);
        controller->setNtpSourceListValue(answer->sources);
        const QVariantList first = Parts(*controller);
        const QVariant &mode = first[0];
        Check(Variant::IsNil(mode) || (Variant::ToInt64(mode) >= 0 && Variant::ToInt64(mode) <= 2));
        Check(Variant::IsNil(first[1]) || ValueController::ValidateIPOrFQDN(first[1]));
        Check(Variant::IsNil(first[2])
              || (Variant::ToInt64(first[2]) >= Morvantis::kFirstMaxPoll
                  && Variant::ToInt64(first[2]) <= Morvantis::kLastMaxPoll));
        controller->setNtpSourceListValue(answer->sources);
        Check(Parts(*controller) == first);
        // Read whole: written back in the controller's own form, it reads the same.
        if (!Variant::IsNil(mode) && Variant::ToInt64(mode) == 2 && !Variant::IsNil(first[1])
            && !Variant::IsNil(first[2])) {
            const QString written = controller->ntpSourceListValue();
            controller->setNtpSourceListValue(written);
            Check(Parts(*controller) == first);
        }
    }
    return 0;
}
