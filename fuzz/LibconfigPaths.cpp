// Paths as callers build them from file contents: the first line of the input
// is a list of paths separated by "|", the rest a configuration text. Every
// operation ends in a result or the two documented errors, a value set is read
// back at the same path (without its NULs), and no list grows past its limit.
#include "FuzzSupport.h"
#include "common/Exception.h"
#include "show/libconfig/Config.h"

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

void Guarded(const std::function<void()> &call)
{
    try {
        call();
    } catch (const RuntimeException &error) {
        if (error.errorNumber() != LibConfig::Config::kOutOfRange
            && error.errorNumber() != LibConfig::Config::kInvalidCast)
            std::abort();
    }
}

qint64 LargestList(LibConfig::Config &node, int depth)
{
    qint64 largest = node.listCount();
    if (depth > 32)
        return largest;
    for (qint64 i = 0; i < node.listCount(); ++i)
        if (const auto child = node.elementAt(i).node())
            largest = std::max(largest, LargestList(*child, depth + 1));
    for (qint64 i = 0; i < node.entryCount(); ++i)
        if (const auto child = node.valueAt(i).node())
            largest = std::max(largest, LargestList(*child, depth + 1));
    return largest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QString paths = QString::fromUtf8(newline < 0 ? input : input.left(newline));
    LibConfig::Config tree;
    tree.AddDataToConfig(newline < 0 ? QByteArray() : input.mid(newline + 1));
    const qint64 parsedLargest = LargestList(tree, 0);

    int count = 0;
    for (const QString &path : paths.split(QLatin1Char('|'))) {
        if (++count > 16)
            break;
        Guarded([&] { tree.GetValue(path, false); });
        Guarded([&] { tree.GetValue(path, true); });
        Guarded([&] { tree.GetConfigValue(path); });
        Guarded([&] { tree.GetBoolValue(path, false); });
        Guarded([&] { tree.GetDoubleValue(path, 0); });
        Guarded([&] { tree.GetStringValue(path, QString()); });
        Guarded([&] {
            if (tree.SetIntValue(path, 4242) && tree.GetIntValue(path, -1) != 4242)
                std::abort();
        });
        Guarded([&] {
            const QString text = QStringLiteral("q\"\\\t\n") + path;
            // No libconfig string holds a NUL: the writer leaves it out.
            const QString stored = QString(text).remove(QChar(0));
            if (tree.SetStringValue(path, text, false) && tree.GetStringValue(path, QString()) != stored)
                std::abort();
        });
        Guarded([&] { tree.RemoveValue(path); });
    }
    if (LargestList(tree, 0) > std::max(parsedLargest, LibConfig::Config::kMaxListElements))
        std::abort();
    tree.StringValue(0);
    return 0;
}
