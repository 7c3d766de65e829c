// The firmware files the application carries, one per device kind, in the
// folder "Firmware" of the resources folder. A file's name is a prefix, the
// version and the kind's extension: "morvantis5.0.0b3.m2f".
#pragma once

#include <QString>

namespace FirmwareExtensions {

// The firmware folder (not tested for existence), or none when the resources
// folder is unknown. Kept while it exists.
QString GetFirmwareFolder();

// The first item of the firmware folder, by name, whose name begins with prefix
// and ends with extension, letter case ignored; links stand for what they lead
// to. None, with a warning logged, when there is no folder or no such item.
QString GetFirmwareFile(const QString &prefix, const QString &extension);

// The version in a firmware file name ("5.0.0b3"), or the empty text when the
// name does not have the form.
QString GetVersionStrFromFileName(const QString &name);

} // namespace FirmwareExtensions
