// What a device's model ID tells: family and generation, and what windows show
// for the model. Pure functions: no state, no errors.
//
// A model ID holds the family in bits 12-15, the hardware revision in bits 8-11
// and the model group in bits 4-7; -1 means no model is known, 0 an unknown model.
#pragma once

#include <QString>
#include <QtGlobal>

namespace DeviceExtensions {

// Anything that points at a device with a `model` field: Device *, a shared_ptr
// or QPointer to one. A missing device passes no test.
template<typename P>
concept DeviceLike = requires(const P &device)
{
    static_cast<bool>(device);
    static_cast<qint64>(device->model);
};

// ---- Family tests
bool IsMorvantis(qint64 id); // 0 < id < 0x1000, or 0x2000 <= id < 0x3000
bool IsMorvantis1(qint64 id); // id < 100, 0 and negative values included
bool IsMorvantis2(qint64 id); // 100 <= id < 0x1000
bool IsMorvantis2or3(qint64 id);
bool IsMorvantis3(qint64 id); // family 2
bool IsVeyra(qint64 id); // family 1: the touchscreen
bool IsQuelbox(qint64 id); // family 3: the node

template<DeviceLike P> bool IsMorvantis1(const P &device)
{
    return device && IsMorvantis1(qint64(device->model));
}
template<DeviceLike P> bool IsMorvantis2(const P &device)
{
    return device && IsMorvantis2(qint64(device->model));
}
template<DeviceLike P> bool IsMorvantis2or3(const P &device)
{
    return device && IsMorvantis2or3(qint64(device->model));
}
template<DeviceLike P> bool IsMorvantis3(const P &device)
{
    return device && IsMorvantis3(qint64(device->model));
}
template<DeviceLike P> bool IsVeyra(const P &device)
{
    return device && IsVeyra(qint64(device->model));
}
template<DeviceLike P> bool IsQuelbox(const P &device)
{
    return device && IsQuelbox(qint64(device->model));
}

// ---- Lookups
QString GetModelFromID(qint64 id); // "MV-200", "Morvantis 2 (4095)", ...
QString GetNameFromID(qint64 id); // "Morvantis 2 Atlas", ...
QString GetDescriptionFromID(qint64 id); // the generic description for unlisted models
QString GetRevisionFromID(qint64 id); // "A" to "P" from bits 8-11
qint64 GetPortCountFromID(qint64 id); // fixed connectors and module slots, or -1
// The name of the small product picture ("MV_200_Tiny", "Unknown_Tiny"), which
// the picture registry turns into the image.
QString GetThumbnailFromID(qint64 id);

} // namespace DeviceExtensions
