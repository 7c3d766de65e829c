/*
 * Checks the names typed or listed in the functions editor and builds the texts it shows, inserts
 * and sends, all without widgets or state of its own. The name checks for duplicates and listed
 * entries apply the typed-name rule to each part. The notice builders place names between quotes
 * exactly as given, so a caller has to run IsAcceptedListedName first. Language 1 selects the
 * JavaScript forms of header and footer, while the inserted call gets its square brackets only for
 * language 0.
 */
#include "editors/functions/FunctionTexts.h"

#include "common/text/StringExtensions.h"
#include "show/resources/FunctionResource.h"

#include <QRegularExpression>
#include <iterator>
#include <QStringList>

namespace FunctionTexts {

namespace {

// The separator of the examples' lines: the platform's line end.
const QString kLineEnd = QStringLiteral("\n");

// Only an absent key gives missing. A key that is present but null gives an empty string, and a
// number gives its digits.
QString Entry(const QJsonObject &description, const char *key, const QString &missing)
{
    const QJsonValue value = description.value(QLatin1String(key));
    return value.isUndefined() ? missing : value.toVariant().toString();
}

} // namespace

bool IsAcceptedTypedName(const QString &name)
{
    return FunctionResource::IsValidFunctionName(name);
}

bool IsAcceptedParameters(const QString &text)
{
    return StringExtensions::OnlyContainsChars(text, QStringLiteral("0-9A-Za-z_ ,.=-"));
}

bool IsAcceptedCellKey(int column, const QString &key)
{
    if (column < 0 || column > 2)
        return true;
    // Backspace, Delete, Return, Enter, the arrows, Home, End, Escape and Tab.
    static constexpr char16_t editing[] = { 8, 127, 13, 3, 30, 31, 29, 28, 1, 4, 27, 9 };
    // Holds lower-case letters only, since the search below ignores case. A space passes in column
    // 1 but is refused in columns 0 and 2.
    const QString allowed = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789_")
        + (column == 1 ? QStringLiteral(" ,.=-") : QString()) + QString::fromUtf16(editing, std::size(editing));
    return key.size() == 1 && allowed.contains(key, Qt::CaseInsensitive);
}

// "Lamp1.onStart" splits into two parts, which event mode takes and function mode refuses. A
// single part without a dot passes in both modes.
bool IsAcceptedDuplicateName(const QString &text, bool eventMode)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() > (eventMode ? 2 : 1))
        return false;
    for (const QString &part : parts)
        if (!IsAcceptedTypedName(part))
            return false;
    return true;
}

bool IsAcceptedListedName(const QString &className, const QString &name)
{
    return IsAcceptedTypedName(name) && (className.isEmpty() || IsAcceptedTypedName(className));
}

QString QualifiedName(const QString &className, const QString &name)
{
    return className.isEmpty() ? name : className + QLatin1Char('.') + name;
}

QString ReloadNotice(bool eventMode, const QString &className, const QString &name)
{
    return eventMode ? QStringLiteral("[_handlerReload('%1');]").arg(QualifiedName(className, name))
                     : QStringLiteral("[_functionReload('%1');]").arg(name);
}

QString RemovedNotice(bool eventMode, const QString &className, const QString &name)
{
    return eventMode ? QStringLiteral("[_handlerRemoved('%1');]").arg(QualifiedName(className, name))
                     : QStringLiteral("[_functionRemoved('%1');]").arg(name);
}

namespace {
QString ReturnsSuffix(const FunctionResource &f)
{
    return f.returns.isEmpty() ? QString() : QStringLiteral(" \u2192 ") + f.returns;
}
} // namespace

// With name Fade and parameters "a, b", language 1 gives "Fade = function(a, b) {" and any other
// language gives "[Fade(a, b)] = ".
QString HeaderText(const FunctionResource *f)
{
    if (!f)
        return QStringLiteral("{");
    const QString qualified = QualifiedName(f->className, f->name);
    if (f->language == 1)
        return qualified + QStringLiteral(" = function(") + f->parameters + QStringLiteral(") {");
    return QLatin1Char('[') + qualified + QLatin1Char('(') + f->parameters + QStringLiteral(")] = ");
}

// Only language 1 closes a brace here, because only its header opened one. Otherwise the footer is
// just the return suffix, and empty when returns is empty.
QString FooterText(const FunctionResource *f)
{
    if (!f)
        return QStringLiteral("}");
    return f->language == 1 ? QStringLiteral("}") + ReturnsSuffix(*f) : ReturnsSuffix(*f);
}

QString ListCaption(bool eventMode, int count)
{
    if (count <= 0)
        return eventMode ? QStringLiteral("No Event Handlers (Click \"+\" to add a new Event Handler)")
                         : QStringLiteral("No Functions (Click \"+\" to add a new Function)");
    const QString one = eventMode ? QStringLiteral(" event handler") : QStringLiteral(" function");
    return QString::number(count) + (count == 1 ? one : one + QLatin1Char('s'));
}

// Tests the bare base before any number. The loop ends only when taken returns false, so taken
// must refuse some candidate.
QString FirstFreeName(const QString &base, const std::function<bool(const QString &)> &taken)
{
    QString candidate = base;
    for (qint64 n = 2; taken(candidate); ++n)
        candidate = base + QString::number(n);
    return candidate;
}

QString DuplicateProposal(const QString &source, const std::function<bool(const QString &)> &taken)
{
    static const QRegularExpression trailing(QStringLiteral("([0-9]*)$"));
    QString base = source;
    qint64 n = 1;
    const QRegularExpressionMatch match = trailing.match(source);
    bool numeric = false;
    const qint64 value = match.hasMatch() ? match.captured(1).toLongLong(&numeric) : 0;
    // For "Fade007" the digits read as 7 and the base is "Fade", so counting starts at 8. Without
    // digits, or with more digits than a qint64 holds, the conversion fails: the whole source
    // stays the base and 2 is the first number tried.
    if (numeric && !match.captured(1).isEmpty()) {
        n = value;
        base = source.left(source.size() - match.captured(1).size());
    }
    QString candidate;
    // The number moves on before the first test, so the source's own name is not proposed even if
    // taken would allow it.
    do
        candidate = base + QString::number(++n);
    while (taken(candidate));
    return candidate;
}

NewFunctionKind NewFunctionOfKind(int kind)
{
    const QString comment = QStringLiteral("// This function copies a channel value from one channel number to another");
    switch (kind) {
    case 1:
        return { QStringLiteral("Example"), 0, QStringLiteral("srcChannel, dstChannel"),
                 QStringList { comment, QStringLiteral("Channel 'dstChannel' At ((Channel 'srcChannel' ?) / 2.55)") }
                     .join(kLineEnd) };
    case 2:
        return { QStringLiteral("Example"), 1, QStringLiteral("srcChannel, dstChannel"),
                 QStringList { comment, QStringLiteral("var playback = 1;"),
                               QStringLiteral("var value = getChannelLevel(playback, srcChannel);"),
                               QStringLiteral("setChannelLevel(playback, dstChannel, value);") }
                     .join(kLineEnd) };
    // Kind 0 and any unknown kind give the empty function.
    default:
        return { QStringLiteral("Untitled"), 0, QString(), QString() };
    }
}

QString ParameterPlaceholders(const QString &parameters)
{
    // "level=50, b-2" becomes "__level__=__50__, __b-2__": numbers are wrapped like names, and a
    // hyphen does not end a run.
    static const QRegularExpression run(QStringLiteral("([a-z0-9_-]+)"), QRegularExpression::CaseInsensitiveOption);
    QString text = parameters;
    return text.replace(run, QStringLiteral("__\\1__"));
}

// Module Lamp, name fade and params "x, y" give "[Lamp.fade(__x__, __y__);]" for language 0 and
// the same text without the square brackets for any other. A description without a name shows "?"
// in its place.
QString CallText(qint64 language, const QJsonObject &description, const QString &module)
{
    const QString prefix = module.isEmpty() ? QString() : module + QLatin1Char('.');
    const QString call = prefix + Entry(description, "name", QStringLiteral("?")) + QLatin1Char('(')
        + ParameterPlaceholders(Entry(description, "params", QString())) + QStringLiteral(");");
    return language == 0 ? QLatin1Char('[') + call + QLatin1Char(']') : call;
}

NewHandler HandlerFromDescription(const QJsonObject &description, const QString &module)
{
    NewHandler handler;
    handler.baseName = module + QLatin1Char('.') + Entry(description, "name", QStringLiteral("?"));
    handler.parameters = Entry(description, "params", QString());
    handler.returns = Entry(description, "returns", QString());
    handler.code = Entry(description, "default", QString());
    // The language follows from the code: a description with a "default" body makes a JavaScript
    // handler, one without makes an empty Dravish handler.
    handler.language = handler.code.isEmpty() ? 0 : 1;
    return handler;
}

} // namespace FunctionTexts
