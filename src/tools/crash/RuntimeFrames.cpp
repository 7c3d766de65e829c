/*
 * Turns return addresses into readable symbols of the form name%returned%parameters, with types
 * shortened to codes. Symbols looks up each address, and Demangle and SymbolFor turn the C++ name
 * found into that form; SymbolFor cuts the text apart with ArgumentsStart and SplitTopLevel and
 * leaves the pieces to Dotted and TypeCode. Each of these steps reports failure as an empty
 * string, upon which Symbols falls back to the raw backtrace line. TypeName uses the same
 * demangling for the class of an exception.
 */
#include "tools/crash/RuntimeFrames.h"

#include <QHash>
#include <QRegularExpression>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <memory>
#include <typeinfo>

namespace RuntimeFrames {

namespace {

QString Demangle(const char *mangled)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter. A name it cannot
    // read gives an empty string.
    std::unique_ptr<char, void (*)(void *)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && text ? QString::fromUtf8(text.get()) : QString();
}

// The text between the outermost brackets that closes the name, and where it opens.
qsizetype ArgumentsStart(const QString &text)
{
    // The scan runs from the end, so brackets within the arguments are matched first: in
    // "Foo::bar(void (*)(int))" it returns 8. In "operator()(int)" it finds the second pair, not
    // the one in the name.
    int depth = 0;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text[i];
        if (c == QLatin1Char(')'))
            ++depth;
        else if (c == QLatin1Char('(') && --depth == 0)
            return i;
    }
    return -1;
}

// Splits at the commas that are not inside <>, () or [].
QStringList SplitTopLevel(const QString &text)
{
    QStringList parts;
    int depth = 0;
    QString current;
    for (const QChar c : text) {
        if (c == QLatin1Char('<') || c == QLatin1Char('(') || c == QLatin1Char('['))
            ++depth;
        else if (c == QLatin1Char('>') || c == QLatin1Char(')') || c == QLatin1Char(']'))
            --depth;
        // "QHash<int, char>, bool" gives two parts, since the first comma is met at depth 1. Empty
        // text gives an empty list.
        if (c == QLatin1Char(',') && depth == 0) {
            parts << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        parts << current.trimmed();
    return parts;
}

QString Dotted(QString name)
{
    // This has to come first, because the later replacements would change the brackets, the space
    // and the colons it looks for. "Map<int, char>::at" becomes "Map[int__char].at".
    name.replace(QStringLiteral("(anonymous namespace)::"), QString());
    name.replace(QStringLiteral("::"), QStringLiteral("."));
    // Template arguments and lambdas would read as codes or markers.
    name.replace(QLatin1Char('<'), QLatin1Char('[')).replace(QLatin1Char('>'), QLatin1Char(']'));
    static const QRegularExpression markers(QStringLiteral("[%$=*#&,() ]"));
    name.replace(markers, QStringLiteral("_"));
    return name;
}

} // namespace

// Reduces a type to its code by peeling off references, const and pointers, then looking up what
// is left. "int&" gives "&i4", while "QString const&" gives "s" and "char const*" gives "i1".
QString TypeCode(const QString &type)
{
    QString t = type.trimmed();
    bool byReference = false;
    if (t.endsWith(QLatin1Char('&'))) {
        while (t.endsWith(QLatin1Char('&')))
            t.chop(1);
        t = t.trimmed();
        // A const reference is read as the value itself.
        byReference = !t.endsWith(QStringLiteral(" const")) && !t.startsWith(QStringLiteral("const "));
    }
    t.remove(QRegularExpression(QStringLiteral("\\bconst\\b")));
    t = t.trimmed();
    while (t.endsWith(QLatin1Char('*')))
        t = t.chopped(1).trimmed();
    static const QHash<QString, QString> codes = {
        { QStringLiteral("bool"), QStringLiteral("b") },
        { QStringLiteral("char"), QStringLiteral("i1") },
        { QStringLiteral("signed char"), QStringLiteral("i1") },
        { QStringLiteral("unsigned char"), QStringLiteral("u1") },
        { QStringLiteral("short"), QStringLiteral("i2") },
        { QStringLiteral("unsigned short"), QStringLiteral("u2") },
        { QStringLiteral("int"), QStringLiteral("i4") },
        { QStringLiteral("unsigned int"), QStringLiteral("u4") },
        { QStringLiteral("long"), QStringLiteral("i8") },
        { QStringLiteral("long long"), QStringLiteral("i8") },
        { QStringLiteral("unsigned long"), QStringLiteral("u8") },
        { QStringLiteral("unsigned long long"), QStringLiteral("u8") },
        { QStringLiteral("float"), QStringLiteral("f4") },
        { QStringLiteral("double"), QStringLiteral("f8") },
        { QStringLiteral("QString"), QStringLiteral("s") },
        { QStringLiteral("QColor"), QStringLiteral("c") },
        { QStringLiteral("QStringList"), QStringLiteral("A1s") },
        { QStringLiteral("QList<QString>"), QStringLiteral("A1s") },
    };
    QString code;
    if (t.isEmpty() || t == QLatin1String("void"))
        return QString();
    if (const auto found = codes.constFind(t); found != codes.constEnd()) {
        code = *found;
    } else if (t.startsWith(QStringLiteral("QList<")) || t.startsWith(QStringLiteral("std::vector<"))) {
        const qsizetype open = t.indexOf(QLatin1Char('<'));
        // Only the first template argument counts, so a vector's allocator is ignored. Nested
        // lists recurse: "QList<QList<int> >" gives "A1A1i4".
        const QString inner = SplitTopLevel(t.mid(open + 1, t.size() - open - 2)).value(0);
        code = QStringLiteral("A1") + TypeCode(inner);
    } else if (t.startsWith(QStringLiteral("std::shared_ptr<")) || t.startsWith(QStringLiteral("QPointer<"))) {
        const qsizetype open = t.indexOf(QLatin1Char('<'));
        // The smart pointer is dropped like a raw pointer's star: "QPointer<QWidget>" gives
        // "o<QWidget>".
        return TypeCode(t.mid(open + 1, t.size() - open - 2));
    } else {
        code = QStringLiteral("o<") + Dotted(t) + QLatin1Char('>');
    }
    return byReference ? QLatin1Char('&') + code : code;
}

// "QList<int> Foo::make<int>(QString const&, int)" becomes "Foo.make[int]%A1i4%si4". A plain
// function's demangled name has no return type, so "Foo::bar(int)" becomes "Foo.bar%%i4".
QString SymbolFor(const QString &demangled)
{
    QString text = demangled.trimmed();
    // The clone suffix stands after a trailing const, so it goes first. Both must be gone, because
    // the parameters are cut out below on the assumption that the closing bracket is the last
    // character.
    text.remove(QRegularExpression(QStringLiteral(" \\[clone [^\\]]*\\]$")));
    if (text.endsWith(QStringLiteral(" const")))
        text.chop(6);
    const qsizetype open = ArgumentsStart(text);
    if (open <= 0)
        return QString();
    // A template's return type comes before its name.
    QString head = text.left(open);
    QString returned;
    int depth = 0;
    for (qsizetype i = head.size() - 1; i >= 0; --i) {
        const QChar c = head[i];
        if (c == QLatin1Char('>') || c == QLatin1Char(')'))
            ++depth;
        else if (c == QLatin1Char('<') || c == QLatin1Char('('))
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0 && !head.left(i).endsWith(QLatin1String("operator"))) {
            returned = TypeCode(head.left(i));
            head = head.mid(i + 1);
            break;
        }
    }
    const QString name = Dotted(head);
    QString params;
    for (const QString &type : SplitTopLevel(text.mid(open + 1, text.size() - open - 2)))
        params += TypeCode(type);
    return name + QLatin1Char('%') + returned + QLatin1Char('%') + params;
}

QStringList Symbols(const std::vector<void *> &innermostFirst)
{
    QStringList symbols;
    // backtrace_symbols returns a single block, so one free releases the array and its strings
    // together. It can be null, which the loop below allows for.
    std::unique_ptr<char *, void (*)(void *)> raw(
        backtrace_symbols(innermostFirst.data(), static_cast<int>(innermostFirst.size())), std::free);
    // Counting down puts the outermost call first in the result; testing before the decrement
    // keeps the unsigned index from wrapping at 0.
    for (size_t i = innermostFirst.size(); i-- > 0;) {
        Dl_info info {};
        QString symbol;
        if (dladdr(innermostFirst[i], &info) && info.dli_sname) {
            if (qstrcmp(info.dli_sname, "main") == 0)
                symbol = QStringLiteral("main%%i4o<char>");
            else if (info.dli_sname[0] == '_' && info.dli_sname[1] == 'Z')
                symbol = SymbolFor(Demangle(info.dli_sname));
        }
        if (symbol.isEmpty())
            symbol = raw ? QString::fromLocal8Bit(raw.get()[i]) : QStringLiteral("?");
        symbols << symbol;
    }
    return symbols;
}

QString TypeName(const std::exception &error)
{
    // The reference is to a polymorphic class, so typeid gives the type actually thrown: a
    // std::runtime_error yields "std.runtime_error".
    const QString name = Demangle(typeid(error).name());
    return name.isEmpty() ? QString::fromLatin1(typeid(error).name()) : Dotted(name);
}

} // namespace RuntimeFrames
