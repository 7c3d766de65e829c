// Pasted text through the timecode field's paste rule: no crash, a refused
// paste changes nothing, and the field ends with a timecode text it accepts.
#include "common/text/StringConversions.h"
#include "controls/fields/TimecodeTyping.h"

#include <QRegularExpression>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    TimecodeTyping::State state;
    state.text = StringConversions::LTCString(quint32(data[0]) * 0x01010101u % 0x64646464u);
    state.selStart = data[1] % 13;
    state.selLength = data[2] % 13;
    const QString pasted = QString::fromUtf8(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    const TimecodeTyping::State before = state;
    if (!TimecodeTyping::Paste(state, pasted)) {
        if (state.text != before.text || state.selStart != before.selStart || state.selLength != before.selLength)
            std::abort();
        return 0;
    }
    if (state.text.size() != before.text.size())
        std::abort();
    // What the field shows after the paste: the text rebuilt from its value.
    const quint32 timecode = TimecodeTyping::StringToTimecode(state.text);
    const QString shown = StringConversions::LTCString(timecode);
    static const QRegularExpression form(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d$"));
    if (!form.match(shown).hasMatch() || TimecodeTyping::StringToTimecode(shown) != timecode)
        std::abort();
    return 0;
}
