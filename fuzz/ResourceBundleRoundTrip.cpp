// A clipboard bundle comes from any program: what its reading keeps is written
// so that it reads back as it was read, record for record (class, number,
// type and record bytes), and a record read as valid never comes back as
// nothing or as another record.
#include "FuzzSupport.h"
#include "editor/lists/ResourceBundle.h"

#include <cstdint>

using FuzzSupport::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    ResourceBundle read;
    read.setStringValue(text);
    const QByteArray written = read.StringValue();
    ResourceBundle again;
    again.setStringValue(written);
    Check(again.res.size() == read.res.size());
    Check(again.resID == read.resID);
    Check(again.resType == read.resType);
    for (qsizetype i = 0; i < read.res.size(); ++i) {
        const Resource &before = *read.res[i];
        const Resource &after = *again.res[i];
        Check(ResourceBundle::ClassNameOf(after) == ResourceBundle::ClassNameOf(before));
        Check(after.resID == before.resID && after.resType == before.resType);
        Check(!before.valid || after.valid);
        Check(after.StringValue() == before.StringValue());
    }
    Check(again.StringValue() == written);
    return 0;
}
