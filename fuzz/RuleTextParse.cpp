// A stored rule text, as a record from any firmware or any editor may hold it.
#include "FuzzSupport.h"
#include "rules/model/MVRule.h"

#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));

    // Every text makes a rule, and the rule a sentence, without throwing.
    const MVRule rule(input);
    (void)rule.Text();
    for (const MVRulePhrasePtr &phrase : rule.conditions + rule.actions)
        (void)phrase->Text();

    // What the rule writes reads again to the same rule text: nothing is
    // lost or gained by a store.
    const QString written = rule.StringValue();
    const MVRule again(written);
    FuzzSupport::Check(again.isUnreadable() == rule.isUnreadable());
    FuzzSupport::Check(again.StringValue() == written);
    FuzzSupport::Check(again.conditions.size() == rule.conditions.size());
    FuzzSupport::Check(again.actions.size() == rule.actions.size());
    // An unreadable text is kept byte for byte.
    if (rule.isUnreadable())
        FuzzSupport::Check(written == input);
    return 0;
}
