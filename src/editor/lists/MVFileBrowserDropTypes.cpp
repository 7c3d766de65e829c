/*
 * Keeps one FileType in a function-local static, built empty on first use; _Initialize fills it in
 * place, so references from Any see the values, while All needs no set-up.
 */
#include "editor/lists/MVFileBrowserDropTypes.h"

namespace {

FileType &TheAny()
{
    static FileType any;
    return any;
}

} // namespace

namespace MVFileBrowserDropTypes {

void _Initialize()
{
    FileType &any = TheAny();
    any.name = QStringLiteral("special/any");
    any.macType = QStringLiteral("????");
    any.macCreator = QStringLiteral("????");
    any.imported = false;
    any.conformsTo = QStringLiteral("public.data");
}

const FileType &Any()
{
    return TheAny();
}

QString All()
{
    return QStringLiteral("special/any");
}

} // namespace MVFileBrowserDropTypes
