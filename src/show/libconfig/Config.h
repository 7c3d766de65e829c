// One node of a configuration tree in the show files' libconfig syntax: a group
// of named entries (names may repeat; a lookup takes the first match, letter
// case ignored) or a list of elements. A node whose list holds elements is a
// list, any other node (the empty one too) a group. Values are token text
// exactly as read or stored (strings keep their quotes and escapes; adjacent
// strings are stored as the one string they make), child
// nodes (shared: a child handed out is the tree's own), or nothing (an empty
// list slot).
//
// Paths join keys and list indexes with commas ("dmx,universes,3,channels").
// Reads never fail for a missing value; a negative index throws (kOutOfRange),
// and GetConfigValue on token text throws (kInvalidCast). No set grows a list
// past kMaxListElements.
//
// A parse that stops at an error keeps what it read before it and marks the
// node incomplete with the error's byte offset; whoever would write such a tree
// back refuses, so a half-read file never replaces the whole one. A group or
// list nested deeper than kMaxDepth is such an error, and nothing after it is
// read: the parser recurses once a level, and a few kilobytes of brackets
// would otherwise end the program.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

namespace LibConfig {

class Config;
struct BlockEnds;
using ConfigPtr = std::shared_ptr<Config>;

// Nothing, token text, or a child node.
class Value
{
public:
    Value() = default;
    Value(const QByteArray &text)
        : mData(text)
    { }
    Value(const char *text)
        : mData(QByteArray(text))
    { }
    Value(ConfigPtr node)
        : mData(std::move(node))
    { }

    bool isNothing() const { return std::holds_alternative<std::monostate>(mData); }
    bool isText() const { return std::holds_alternative<QByteArray>(mData); }
    bool isNode() const { return std::holds_alternative<ConfigPtr>(mData); }
    // The token text; empty for nothing and nodes.
    QByteArray text() const;
    // The node; none for nothing and text.
    ConfigPtr node() const;

private:
    std::variant<std::monostate, QByteArray, ConfigPtr> mData;
};

class Config
{
public:
    // Error numbers of the RuntimeExceptions the path operations throw.
    static constexpr int kOutOfRange = 9;
    static constexpr int kInvalidCast = 31;
    // The most elements a set may grow a list to.
    static constexpr qint64 kMaxListElements = 65536;
    // The deepest level a parsed group or list may lie at (the root is 0).
    static constexpr int kMaxDepth = 64;

    Config() = default;
    virtual ~Config() = default;
    Config(const Config &) = delete;
    Config &operator=(const Config &) = delete;

    // ---- Parsing (appends to what the node holds)
    // Reads text as a group body; false at the first error, which marks the node.
    virtual bool AddDataToConfig(const QByteArray &text);
    // Reads text as a list body; a bad group element ends the list silently.
    virtual void AddListToConfig(const QByteArray &text);

    // ---- Reading by path
    virtual Value GetValue(const QString &path, bool raw);
    virtual ConfigPtr GetConfigValue(const QString &path);
    virtual bool GetBoolValue(const QString &path, bool defaultValue);
    virtual qint64 GetIntValue(const QString &path, qint64 defaultValue);
    virtual double GetDoubleValue(const QString &path, double defaultValue);
    virtual QString GetStringValue(const QString &path, const QString &defaultValue);

    // ---- Changing by path (missing groups and lists on the way are made)
    virtual bool SetValue(const QString &path, const Value &value);
    virtual bool SetBoolValue(const QString &path, bool value);
    virtual bool SetIntValue(const QString &path, qint64 value);
    virtual bool SetDoubleValue(const QString &path, double value);
    // removeIfEmpty with an empty text removes the entry instead.
    virtual bool SetStringValue(const QString &path, const QString &value, bool removeIfEmpty);
    virtual bool RemoveValue(const QString &path);

    // Adds an entry at the end of a group (even one whose name is taken) or an
    // element at the end of a list, as the parser does.
    void AppendEntry(const QByteArray &name, const Value &value) { mEntries.push_back({ name, value }); }
    void AppendElement(const Value &value) { mList.push_back(value); }

    // ---- Writing
    // The node's entries or elements as lines at that indentation level.
    virtual QByteArray StringValue(qint64 level);
    // One value as it stands after "=" or in a list line.
    QByteArray VariantStringValue(const Value &value, qint64 level);

    // ---- The node itself
    bool IsComment(QByteArrayView token) const;
    qint64 listCount() const { return qint64(mList.size()); }
    bool isList() const { return !mList.empty(); }
    qint64 entryCount() const { return qint64(mEntries.size()); }
    QByteArray nameAt(qint64 index) const { return mEntries[size_t(index)].name; }
    Value valueAt(qint64 index) const { return mEntries[size_t(index)].value; }
    Value elementAt(qint64 index) const { return mList[size_t(index)]; }

    // ---- Parse failures
    bool isIncomplete() const { return mIncompleteAt >= 0; }
    // Byte offset of the token where reading stopped; -1 for a complete tree.
    qint64 incompleteAt() const { return mIncompleteAt; }
    // For a tree standing in for a file that could not be read at all.
    void MarkIncomplete(qint64 offset) { mIncompleteAt = offset < 0 ? 0 : offset; }

    // String values in the files' form, as libconfig reads and writes them.
    // Read: "\\", "\"", "\n", "\r", "\t", "\f" and "\x" with two hex digits
    // ("\x00" gives nothing, as there); any other backslash stands for itself.
    // Written: quoted, "\\", "\"", "\t", every other control character as
    // "\x" and two upper-case hex digits (line feed "\x0A"); a NUL, which no
    // libconfig string holds, is left out.
    static QByteArray EncodeString(const QString &text);
    static QString DecodeString(QByteArrayView token);
    static QByteArray EncodeBytes(QByteArrayView bytes);
    // The bytes of a quoted token's body, escapes decoded.
    static QByteArray DecodeBytes(QByteArrayView token);
    // Adjacent strings are one ("a" "b" is "ab"): the token of their joined bytes.
    static QByteArray JoinStrings(QByteArrayView first, QByteArrayView second);

private:
    struct Entry
    {
        QByteArray name;
        Value value;
    };

    struct ParseState;
    bool ParseGroup(QByteArrayView text, qsizetype base, int depth, ParseState &state);
    void ParseList(QByteArrayView text, qsizetype base, int depth, ParseState &state);
    // The child read from a block token at depth + 1; none past kMaxDepth or
    // when its group failed (state holds the failure).
    static ConfigPtr ParseBlock(QByteArrayView token, qsizetype base, int depth, ParseState &state);
    Entry *FindEntry(QByteArrayView name);
    qsizetype FindEntryIndex(QByteArrayView name) const;
    void AppendTo(QByteArray &out, qint64 level);
    void AppendValue(QByteArray &out, const Value &value, qint64 level);

    std::vector<Value> mList;
    std::vector<Entry> mEntries;
    qint64 mIncompleteAt = -1;
};

} // namespace LibConfig
