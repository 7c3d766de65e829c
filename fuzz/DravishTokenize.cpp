// Dravish scripts come from users and show files: any text reads into tokens
// and a rest, the same each time; the rest is the text's trimmed tail; every
// token lands in exactly one command; printing and the layout pass end.
#include "FuzzSupport.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/DravishDrawing.h"
#include "dravish/Dravish.h"

namespace {

QString Describe(const Dravish &script)
{
    QString text;
    for (const DravishToken &token : script.tokens) {
        text += QString::number(token.type) + QLatin1Char(':') + QString::number(token.line)
            + (token.valueWarning() ? QLatin1Char('!') : QLatin1Char(' '));
        text += token.IsNestedScript() ? QLatin1Char('(') + Describe(*token.nestedScript) + QLatin1Char(')') : token.ToStr();
        text += QLatin1Char('\x1f');
    }
    return text + QLatin1Char('\x1e') + script.unparsedStr;
}

// text: what the script was read from, when known (a nested script's inner text is not kept).
void Check(const Dravish &script, const QString *text)
{
    const QString blanks = QStringLiteral(" \t");
    FuzzSupport::Check(StringExtensions::Trim(script.unparsedStr, blanks) == script.unparsedStr);
    if (text)
        FuzzSupport::Check(StringExtensions::Trim(*text, blanks).endsWith(script.unparsedStr));

    qsizetype taken = 0;
    const DravishDrawing::Measure measure = [](const QString &run, bool bold, bool) {
        return qint64(run.size()) * (bold ? 8 : 7);
    };
    for (const DravishCommand &command : script.GetCommands()) {
        for (const DravishToken &param : command.params) {
            if (!(param.type == DravishToken::String && param.strType == QLatin1String("#")))
                ++taken;
        }
        DravishDrawing::Runs runs;
        const qint64 width = DravishDrawing::AddTokensForCommand(measure, command, runs);
        FuzzSupport::Check(width >= 0 && runs.texts.size() == runs.widths.size());
    }
    FuzzSupport::Check(taken == script.tokens.size());
    for (const DravishToken &token : script.tokens) {
        if (token.IsNestedScript())
            Check(*token.nestedScript, nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const Dravish first(text);
    Check(first, &text);
    FuzzSupport::Check(Describe(Dravish(text)) == Describe(first));
    return 0;
}
