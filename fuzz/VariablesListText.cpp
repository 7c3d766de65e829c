// A "VARL" message and its list text as any controller may send them: every
// variable read has a name, no record is read twice, and every assignment
// made from what was read keeps its name and value inside their quotes.
#include "FuzzSupport.h"
#include "device/controller/messages/VariablesListMesage.h"
#include "editors/variables/VariablesTexts.h"

#include <cstdint>

using FuzzSupport::Check;

namespace {

// The quotes a Dravish string reader would see: those without a backslash before them.
QList<qsizetype> UnescapedQuotes(const QString &text)
{
    QList<qsizetype> quotes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\'))
            ++i;
        else if (text[i] == QLatin1Char('"'))
            quotes.append(i);
    }
    return quotes;
}

void CheckList(const QList<VariablesTexts::Reported> &variables, qsizetype bytes)
{
    // Each record takes four bytes at least, the last one may be cut short.
    Check(variables.size() <= bytes / 4 + 1);
    for (const VariablesTexts::Reported &variable : variables) {
        Check(!variable.name.isEmpty());
        Check(!(variable.name == QLatin1String("*") && variable.value == QLatin1String("*")));
        const QString assignment
            = VariablesTexts::Assignment(variable.name, variable.value, variable.nonVolatile);
        Check(assignment.isEmpty() == !VariablesTexts::Sendable(variable.name));
        if (!assignment.isEmpty()) {
            const QList<qsizetype> quotes = UnescapedQuotes(assignment);
            Check(quotes.size() == 4 && quotes.first() == 0 && quotes.last() == assignment.size() - 1);
            Check(assignment.at(quotes.at(1) + 1) == QLatin1Char('=') && quotes.at(2) == quotes.at(1) + 2);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<VariablesTexts::Reported> variables = VariablesTexts::DecodeListText(bytes);
    CheckList(variables, bytes.size());
    Check(VariablesTexts::DecodeListText(bytes) == variables);

    // The same bytes as a whole message, header and length included.
    VariablesListMesage message;
    message.SetStringValue(false, bytes);
    const std::optional<QList<VariablesTexts::Reported>> listed = VariablesTexts::DecodeMessage(message);
    Check(listed.has_value() == (message.length() >= quint32(VariablesListMesage::ListTextOffset)));
    if (listed)
        CheckList(*listed, VariablesListMesage::ListTextLength);
    return 0;
}
