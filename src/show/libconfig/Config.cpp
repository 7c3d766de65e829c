/*
 * Reads libconfig text into a tree of nodes, answers and changes values by path, and writes the
 * tree back as text. Parsing works on views into one buffer, and a state shared by every level
 * carries the first error and the depth stop. Path operations take off the first component, pick a
 * child by name or index and hand it the rest; the typed getters and setters convert on top of
 * GetValue and SetValue. No flag says that a node is a list: it follows from mList holding
 * elements, so filling or emptying that changes how the next path component is read.
 */
#include "show/libconfig/Config.h"

#include "common/Exception.h"
#include "common/text/IntegerExtensions.h"
#include "show/libconfig/LibConfig.h"
#include "show/libconfig/NumberText.h"

#include <charconv>
#include <cmath>
#include <typeinfo>

namespace LibConfig {

QByteArray Value::text() const
{
    const QByteArray *text = std::get_if<QByteArray>(&mData);
    return text ? *text : QByteArray();
}

ConfigPtr Value::node() const
{
    const ConfigPtr *node = std::get_if<ConfigPtr>(&mData);
    return node ? *node : ConfigPtr();
}

namespace {

// Names are ASCII in every file the program reads; bytes outside ASCII compare exactly.
bool NameMatches(QByteArrayView name, QByteArrayView key)
{
    if (name.size() != key.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char a = name[i];
        char b = key[i];
        if (a >= 'A' && a <= 'Z')
            a = char(a + 32);
        if (b >= 'A' && b <= 'Z')
            b = char(b + 32);
        if (a != b)
            return false;
    }
    return true;
}

// A component read as a list index: the whole text one decimal number, its
// fraction cut off. A negative index is an error of the caller.
bool ListIndex(QByteArrayView component, qint64 *index)
{
    if (!NumberText::WholeInteger(component, index))
        return false;
    if (*index < 0)
        throw RuntimeException(QStringLiteral("Index out of range: %1").arg(*index), Config::kOutOfRange);
    return true;
}

// A path cut at its first comma: "dmx,universes,3" gives head "dmx" and rest "universes,3".
// hasRest tells "a" from "a,", whose rest is empty too but still asks for a descent.
struct PathParts
{
    QByteArray head;
    QString rest;
    bool hasRest = false;
};

PathParts Split(const QString &path)
{
    PathParts parts;
    const qsizetype comma = path.indexOf(QLatin1Char(','));
    if (comma < 0) {
        parts.head = path.toUtf8();
        return parts;
    }
    parts.head = QStringView(path).first(comma).toUtf8();
    parts.rest = path.mid(comma + 1);
    parts.hasRest = true;
    return parts;
}

// The view between the first and last byte, still pointing into the same buffer. A lone bracket at
// the end of the text has no inside and gives an empty view.
QByteArrayView Inner(QByteArrayView block)
{
    return block.size() < 2 ? QByteArrayView() : block.sliced(1, block.size() - 2);
}

void AppendIndent(QByteArray &out, qint64 level)
{
    for (qint64 i = 0; i < level; ++i)
        out += "    ";
}

} // namespace

// ---- Parsing

bool Config::IsComment(QByteArrayView token) const
{
    return IsCommentToken(token);
}

// Shared by all levels of one read. known holds block ends as pointers into the text, so a nested
// scanner reuses what the outer scan found; this works only because each level parses a slice of
// the same buffer, not a copy.
struct Config::ParseState
{
    qsizetype failedAt = -1;
    // Set at a block nested too deep: every level stops reading there.
    bool stopped = false;
    BlockEnds known;

    // The first error wins. Returning false lets a caller report and leave in one statement.
    bool Fail(qsizetype offset)
    {
        if (failedAt < 0)
            failedAt = offset;
        return false;
    }
};

// Offsets count from the start of this call's text. A mark left by an earlier call stays, even
// when this text reads without error.
bool Config::AddDataToConfig(const QByteArray &text)
{
    ParseState state;
    const bool complete = ParseGroup(text, 0, 0, state);
    // A list cut short at a bad element reads as true, but is just as incomplete.
    if (state.failedAt >= 0 && mIncompleteAt < 0)
        mIncompleteAt = state.failedAt;
    return complete;
}

// Nothing is returned, so a failure shows only through isIncomplete().
void Config::AddListToConfig(const QByteArray &text)
{
    ParseState state;
    ParseList(text, 0, 0, state);
    if (state.failedAt >= 0 && mIncompleteAt < 0)
        mIncompleteAt = state.failedAt;
}

// The child lies at depth + 1: a block met at depth 63 is read as level 64, one met at depth 64 is
// refused. A group that fails is dropped with the entries it had read, while a list comes back
// with the elements before the failure.
ConfigPtr Config::ParseBlock(QByteArrayView token, qsizetype base, int depth, ParseState &state)
{
    if (depth >= kMaxDepth) {
        state.stopped = true;
        state.Fail(base);
        return {};
    }
    auto child = std::make_shared<Config>();
    if (token.startsWith('{')) {
        // Inner drops the opening bracket, hence base + 1: for a block at offset 10, a token at 3
        // of its body is reported at 14.
        if (!child->ParseGroup(Inner(token), base + 1, depth + 1, state))
            return {};
    } else {
        // A list keeps what it read before a failure, as at a bad group.
        child->ParseList(Inner(token), base + 1, depth + 1, state);
    }
    return child;
}

// Reads "name = value;" entries until the text ends, which is the only way to return true.
// Comments between entries are skipped and not stored, so they are gone when the tree is written.
bool Config::ParseGroup(QByteArrayView text, qsizetype base, int depth, ParseState &state)
{
    TokenScanner scanner(text, &state.known);
    const auto fail = [&] { return state.Fail(base + scanner.tokenStart()); };
    for (;;) {
        QByteArrayView token = scanner.Next();
        if (token.isEmpty())
            return true;
        if (IsCommentToken(token))
            continue;
        if (IsUnterminatedString(token))
            return fail();
        // Copied, because the token is a view into the caller's text and the tree outlives it.
        const QByteArray name = token.toByteArray();
        if (scanner.Next() != "=")
            return fail();
        token = scanner.Next();
        // A comment where the value belongs fails the entry: kept as the value,
        // it would be written back before the ";" and never read again.
        if (IsCommentToken(token) || IsUnterminatedString(token))
            return fail();
        Value value;
        if (token.startsWith('{') || token.startsWith('(')) {
            ConfigPtr child = ParseBlock(token, base + scanner.tokenStart(), depth, state);
            if (!child)
                return false;
            // Only a list can come back after a depth stop. It is kept without looking for its
            // ";", and returning false ends the levels above as well.
            if (state.stopped) {
                mEntries.push_back({ name, Value(std::move(child)) });
                return false;
            }
            value = Value(std::move(child));
        } else {
            value = Value(token.toByteArray());
        }
        // For a string this is only the first candidate: the loop below moves on to the first
        // token that is neither a comment nor a string, and that one must be the ";".
        QByteArrayView after = scanner.Next();
        if (IsStringToken(token)) {
            // Strings that follow, comments between them, are one string.
            for (;; after = scanner.Next()) {
                if (IsCommentToken(after))
                    continue;
                if (!IsStringToken(after))
                    break;
                if (IsUnterminatedString(after))
                    return fail();
                value = Value(JoinStrings(value.text(), after));
            }
        }
        // The entry is stored only after its ";" is seen, so a text ending in "a = 1" fails at its
        // end offset and leaves no entry a.
        if (after != ";")
            return fail();
        // Most groups of a show hold a few entries: room for them in one go.
        if (mEntries.empty())
            mEntries.reserve(4);
        mEntries.push_back({ name, std::move(value) });
    }
}

void Config::ParseList(QByteArrayView text, qsizetype base, int depth, ParseState &state)
{
    TokenScanner scanner(text, &state.known);
    // True at the start and after a comma, when a further comma means an empty slot. "1,,2" gives
    // three elements with an empty group in the middle, while "1," gives one, since the end of the
    // text adds nothing.
    bool separated = true;
    // The last element is a string that a following string joins.
    bool joinable = false;
    for (;;) {
        const QByteArrayView token = scanner.Next();
        if (token.isEmpty())
            return;
        if (IsCommentToken(token))
            continue;
        if (IsUnterminatedString(token)) {
            state.Fail(base + scanner.tokenStart());
            return;
        }
        // Comments are skipped before this point and leave joinable alone, so strings with a
        // comment between them still join; a comma clears it. "a" "b", "c" makes two elements,
        // "ab" and "c".
        const bool joins = joinable && IsStringToken(token);
        joinable = IsStringToken(token);
        if (joins) {
            mList.back() = Value(JoinStrings(mList.back().text(), token));
        } else if (token.startsWith('{') || token.startsWith('(')) {
            ConfigPtr child = ParseBlock(token, base + scanner.tokenStart(), depth, state);
            // A bad group ends the list; a block too deep ends the whole read.
            if (!child)
                return;
            mList.emplace_back(std::move(child));
            if (state.stopped)
                return;
            separated = false;
        } else if (token == ",") {
            if (separated) {
                // The empty slot is written back as "{ }", a level deeper.
                if (depth >= kMaxDepth) {
                    state.stopped = true;
                    state.Fail(base + scanner.tokenStart());
                    return;
                }
                mList.emplace_back(std::make_shared<Config>());
            }
            separated = true;
        } else {
            mList.emplace_back(token.toByteArray());
            separated = false;
        }
    }
}

// ---- Entries

qsizetype Config::FindEntryIndex(QByteArrayView name) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (NameMatches(mEntries[i].name, name))
            return qsizetype(i);
    return -1;
}

// The pointer goes into mEntries and is good only until an entry is added or removed.
Config::Entry *Config::FindEntry(QByteArrayView name)
{
    const qsizetype index = FindEntryIndex(name);
    return index < 0 ? nullptr : &mEntries[size_t(index)];
}

// ---- Reading

Value Config::GetValue(const QString &path, bool raw)
{
    const PathParts parts = Split(path);
    if (parts.hasRest) {
        if (!isList()) {
            // Entries of that name holding text are passed over: with "a = 1; a = { b = 2; };" the
            // path "a,b" reaches the group.
            for (const Entry &entry : mEntries)
                if (entry.value.isNode() && NameMatches(entry.name, parts.head))
                    return entry.value.node()->GetValue(parts.rest, raw);
            return {};
        }
        qint64 index = 0;
        if (!ListIndex(parts.head, &index) || index >= listCount())
            return {};
        const Value &element = mList[size_t(index)];
        return element.isNode() ? element.node()->GetValue(parts.rest, raw) : Value();
    }
    if (!isList()) {
        const Entry *entry = FindEntry(parts.head);
        return entry ? entry->value : Value();
    }
    qint64 index = 0;
    if (!ListIndex(parts.head, &index) || index >= listCount())
        return {};
    const Value &element = mList[size_t(index)];
    return raw ? element : Value(VariantStringValue(element, 0));
}

// Reads raw, since otherwise a node in a list would arrive as text and throw. A missing value
// gives a null pointer.
ConfigPtr Config::GetConfigValue(const QString &path)
{
    const Value value = GetValue(path, true);
    if (value.isText())
        throw RuntimeException(QStringLiteral("Invalid cast: %1 holds no group or list").arg(path),
                               kInvalidCast);
    return value.node();
}

// The default stands in for a missing value or a group entry that holds a node. Any text but a
// bare "true" is false, "1" and a quoted "true" included.
bool Config::GetBoolValue(const QString &path, bool defaultValue)
{
    const Value value = GetValue(path, false);
    if (!value.isText())
        return defaultValue;
    return value.text().compare("true", Qt::CaseInsensitive) == 0;
}

qint64 Config::GetIntValue(const QString &path, qint64 defaultValue)
{
    const Value value = GetValue(path, false);
    return value.isText() ? NumberText::LeadingInteger(value.text()) : defaultValue;
}

double Config::GetDoubleValue(const QString &path, double defaultValue)
{
    const Value value = GetValue(path, false);
    return value.isText() ? NumberText::LeadingNumber(value.text()) : defaultValue;
}

// Quoted text loses its quotes and has its escapes decoded; a bare word is returned as it stands.
QString Config::GetStringValue(const QString &path, const QString &defaultValue)
{
    const Value value = GetValue(path, false);
    if (!value.isText())
        return defaultValue;
    const QByteArray text = value.text();
    if (text.startsWith('"') || text.startsWith('\''))
        return DecodeString(text);
    return QString::fromUtf8(text);
}

// ---- Strings

QByteArray Config::EncodeString(const QString &text)
{
    return EncodeBytes(text.toUtf8());
}

QByteArray Config::EncodeBytes(QByteArrayView bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() + 2);
    out += '"';
    for (const char c : bytes) {
        switch (c) {
        case '\0':
            break;
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // The cast matters where char is signed: bytes from 0x80 up would be negative and pass
            // for control characters, breaking UTF-8 text. Byte 0x1B is written as "\x1B", one
            // digit from each half.
            if (uchar(c) < 0x20) {
                out += "\\x";
                out += kHex[uchar(c) >> 4];
                out += kHex[uchar(c) & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

QString Config::DecodeString(QByteArrayView token)
{
    return QString::fromUtf8(DecodeBytes(token));
}

QByteArray Config::DecodeBytes(QByteArrayView token)
{
    const auto hexDigit = [](char c) { return IntegerExtensions::HexDigitValue(QLatin1Char(c)); };
    const QByteArrayView body = Inner(token);
    QByteArray out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body[i];
        // A backslash that is the last byte has nothing to escape and is kept.
        if (c != '\\' || i + 1 >= body.size()) {
            out += c;
            continue;
        }
        const char next = body[i + 1];
        const char *simple = nullptr;
        switch (next) {
        case '\\':
            simple = "\\";
            break;
        case '"':
            simple = "\"";
            break;
        case 'n':
            simple = "\n";
            break;
        case 'r':
            simple = "\r";
            break;
        case 't':
            simple = "\t";
            break;
        case 'f':
            simple = "\f";
            break;
        default:
            break;
        }
        if (simple) {
            out += *simple;
            ++i;
            continue;
        }
        // The bound makes sure both digits lie inside the body. "\x41" gives 4 * 16 + 1 = 65, the
        // letter A; the loop's own step then passes the fourth byte. With fewer digits the
        // backslash is kept and the "x" follows as an ordinary byte.
        if (next == 'x' && i + 3 < body.size() && hexDigit(body[i + 2]) >= 0 && hexDigit(body[i + 3]) >= 0) {
            const char byte = char(hexDigit(body[i + 2]) * 16 + hexDigit(body[i + 3]));
            if (byte != '\0')
                out += byte;
            i += 3;
            continue;
        }
        // Not an escape: the backslash stands for itself.
        out += c;
    }
    return out;
}

// Both sides are decoded before joining, because splicing the raw bodies could form a new escape:
// "\x4" and "1" would become "\x41", an A, instead of the four characters that they spell.
QByteArray Config::JoinStrings(QByteArrayView first, QByteArrayView second)
{
    return EncodeBytes(DecodeBytes(first) + DecodeBytes(second));
}

// ---- Changing

bool Config::SetValue(const QString &path, const Value &value)
{
    const PathParts parts = Split(path);
    if (parts.hasRest) {
        // What a failed or refused descent made on the way is taken back.
        const auto descend = [&](const ConfigPtr &child, const auto &undo) {
            bool stored = false;
            try {
                stored = child->SetValue(parts.rest, value);
            } catch (...) {
                // A negative index further down throws: setting "a,-1" on an empty node has
                // already added the group a, which must go before the exception travels on.
                undo();
                throw;
            }
            if (!stored)
                undo();
            return stored;
        };
        if (!isList()) {
            if (Entry *entry = FindEntry(parts.head)) {
                const ConfigPtr child = entry->value.node();
                return child ? child->SetValue(parts.rest, value) : false;
            }
            qint64 index = 0;
            // Only an empty node may turn into a list. Once a group has entries, "3" is an
            // ordinary name, and "-1" does not throw either.
            if (mEntries.empty() && ListIndex(parts.head, &index)) {
                // Checked before the resize, so a huge index in a path cannot make the list
                // allocate that much; 65535 is the last index accepted.
                if (index >= kMaxListElements)
                    return false;
                auto child = std::make_shared<Config>();
                mList.resize(size_t(index) + 1);
                mList[size_t(index)] = Value(child);
                return descend(child, [this] { mList.clear(); });
            }
            auto child = std::make_shared<Config>();
            mEntries.push_back({ parts.head, Value(child) });
            return descend(child, [this] { mEntries.pop_back(); });
        }
        qint64 index = 0;
        if (!ListIndex(parts.head, &index))
            return false;
        const size_t before = mList.size();
        if (index >= listCount()) {
            if (index >= kMaxListElements)
                return false;
            while (qint64(mList.size()) <= index)
                mList.emplace_back(std::make_shared<Config>());
        }
        // Slots added just above hold nodes, so only an element that was there before can fail
        // this test, and nothing needs undoing.
        const ConfigPtr child = mList[size_t(index)].node();
        if (!child)
            return false;
        if (mList.size() == before)
            return child->SetValue(parts.rest, value);
        return descend(child, [this, before] { mList.resize(before); });
    }

    qint64 index = 0;
    // The same choice as for a longer path: the first key set on an empty node decides its kind,
    // "0" making a list and "name" a group.
    const bool asList = isList() || (mEntries.empty() && ListIndex(parts.head, &index));
    if (asList) {
        if (!ListIndex(parts.head, &index))
            return false;
        if (index >= listCount()) {
            if (index >= kMaxListElements)
                return false;
            mList.resize(size_t(index) + 1);
        }
        mList[size_t(index)] = value;
        return true;
    }
    // An entry that is found keeps its place and the spelling of its name; a new one goes to the
    // end.
    if (Entry *entry = FindEntry(parts.head))
        entry->value = value;
    else
        mEntries.push_back({ parts.head, value });
    return true;
}

bool Config::SetBoolValue(const QString &path, bool value)
{
    return SetValue(path, Value(QByteArray(value ? "true" : "false")));
}

bool Config::SetIntValue(const QString &path, qint64 value)
{
    return SetValue(path, Value(QByteArray::number(value)));
}

bool Config::SetDoubleValue(const QString &path, double value)
{
    // Neither infinity nor NaN reads back as a number.
    if (!std::isfinite(value))
        return false;
    char buffer[64];
    // Gives the shortest digits that read back to the same double, with "." in any locale. 1e21
    // comes out as "1e+21"; left so, it would be read as "1e" and "21", and the entry would fail
    // for want of its ";".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QByteArray text(buffer, result.ptr - buffer);
    // A "+" in the exponent would split the token in two.
    text.replace("e+", "e");
    return SetValue(path, Value(text));
}

bool Config::SetStringValue(const QString &path, const QString &value, bool removeIfEmpty)
{
    // On this branch false means that there was nothing to remove.
    if (removeIfEmpty && value.isEmpty())
        return RemoveValue(path);
    return SetValue(path, Value(EncodeString(value)));
}

bool Config::RemoveValue(const QString &path)
{
    const PathParts parts = Split(path);
    if (parts.hasRest) {
        if (!isList()) {
            const Entry *entry = FindEntry(parts.head);
            const ConfigPtr child = entry ? entry->value.node() : ConfigPtr();
            return child ? child->RemoveValue(parts.rest) : false;
        }
        qint64 index = 0;
        if (!ListIndex(parts.head, &index) || index >= listCount())
            return false;
        const ConfigPtr child = mList[size_t(index)].node();
        return child ? child->RemoveValue(parts.rest) : false;
    }
    if (!isList()) {
        const qsizetype found = FindEntryIndex(parts.head);
        if (found < 0)
            return false;
        // Only the first match goes; a later entry of the same name is what lookups find from then
        // on.
        mEntries.erase(mEntries.begin() + found);
        return true;
    }
    qint64 index = 0;
    if (!ListIndex(parts.head, &index) || index >= listCount())
        return false;
    // Later elements move down by one index. Removing the last one left makes the node an empty
    // group, which can then take names.
    mList.erase(mList.begin() + index);
    return true;
}

// ---- Writing

QByteArray Config::StringValue(qint64 level)
{
    QByteArray out;
    AppendTo(out, level);
    return out;
}

QByteArray Config::VariantStringValue(const Value &value, qint64 level)
{
    QByteArray out;
    AppendValue(out, value, level);
    return out;
}

// Writes the body without brackets, which AppendValue adds around a child; the root therefore has
// none.
void Config::AppendTo(QByteArray &out, qint64 level)
{
    if (isList()) {
        for (size_t i = 0; i < mList.size(); ++i) {
            AppendIndent(out, level);
            // An empty slot writes nothing before its comma, and the parser turns that bare comma
            // into an empty group, so the elements after it keep their indexes.
            AppendValue(out, mList[i], level);
            if (i + 1 < mList.size())
                out += ',';
            out += '\n';
        }
        return;
    }
    for (const Entry &entry : mEntries) {
        AppendIndent(out, level);
        out += entry.name;
        out += " = ";
        AppendValue(out, entry.value, level);
        out += ";\n";
    }
}

// Text goes out verbatim, as it is already in token form. A child written at level 1 has its lines
// indented by 8 spaces and its closing bracket by 4.
void Config::AppendValue(QByteArray &out, const Value &value, qint64 level)
{
    if (value.isText()) {
        out += value.text();
        return;
    }
    const ConfigPtr child = value.node();
    if (!child)
        return;
    // An empty node counts as a group, so a list that has lost its elements is written with
    // braces.
    const bool list = child->isList();
    out += list ? "(\n" : "{\n";
    // A node of a subclass writes itself; plain nodes append in place.
    if (typeid(*child) == typeid(Config))
        child->AppendTo(out, level + 1);
    else
        out += child->StringValue(level + 1);
    AppendIndent(out, level);
    out += list ? ')' : '}';
}

} // namespace LibConfig
