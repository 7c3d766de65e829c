// Configuration text as a show file may carry it: the tokenizer always moves
// on, the parser keeps what it read, and the written tree reads back.
#include "FuzzSupport.h"
#include "common/Exception.h"
#include "show/libconfig/Config.h"
#include "show/libconfig/LibConfig.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The parser as the syntax describes it, over GetNextToken and copies of the
// text, written plainly: the tree must come out the same. The program's own
// rules on top: a comment where a value belongs fails the entry, and a block
// past Config::kMaxDepth ends the whole read (a list keeps what it read).
struct Reference
{
    bool stopped = false;

    static QByteArray Inner(const QByteArray &block)
    {
        return block.size() < 2 ? QByteArray() : block.mid(1, block.size() - 2);
    }

    // The child of a block token at depth + 1, or none.
    LibConfig::ConfigPtr Block(const QByteArray &token, int depth)
    {
        if (depth >= LibConfig::Config::kMaxDepth) {
            stopped = true;
            return {};
        }
        auto child = std::make_shared<LibConfig::Config>();
        if (token.startsWith('{')) {
            if (!Group(Inner(token), *child, depth + 1))
                return {};
        } else {
            List(Inner(token), *child, depth + 1);
        }
        return child;
    }

    void List(QByteArray text, LibConfig::Config &node, int depth)
    {
        bool separated = true;
        QByteArray lastString; // the last element, while a string may join it
        for (;;) {
            const QByteArray token = LibConfig::GetNextToken(text);
            if (token.isEmpty())
                return;
            if (LibConfig::IsCommentToken(token))
                continue;
            if (LibConfig::IsUnterminatedString(token))
                return;
            if (!lastString.isEmpty() && token.startsWith('"')) {
                // Adjacent strings are one element.
                lastString = LibConfig::Config::JoinStrings(lastString, token);
                node.SetValue(QString::number(node.listCount() - 1), LibConfig::Value(lastString));
                continue;
            }
            lastString = token.startsWith('"') ? token : QByteArray();
            if (token.startsWith('{') || token.startsWith('(')) {
                const LibConfig::ConfigPtr child = Block(token, depth);
                if (!child)
                    return;
                node.AppendElement(child);
                if (stopped)
                    return;
                separated = false;
            } else if (token == ",") {
                if (separated) {
                    // An empty slot is a group one level deeper.
                    if (depth >= LibConfig::Config::kMaxDepth) {
                        stopped = true;
                        return;
                    }
                    node.AppendElement(std::make_shared<LibConfig::Config>());
                }
                separated = true;
            } else {
                node.AppendElement(token);
                separated = false;
            }
        }
    }

    bool Group(QByteArray text, LibConfig::Config &node, int depth)
    {
        for (;;) {
            const QByteArray name = LibConfig::GetNextToken(text);
            if (name.isEmpty())
                return true;
            if (LibConfig::IsCommentToken(name))
                continue;
            if (LibConfig::IsUnterminatedString(name) || LibConfig::GetNextToken(text) != "=")
                return false;
            const QByteArray token = LibConfig::GetNextToken(text);
            if (LibConfig::IsCommentToken(token) || LibConfig::IsUnterminatedString(token))
                return false;
            LibConfig::Value value(token);
            if (token.startsWith('{') || token.startsWith('(')) {
                const LibConfig::ConfigPtr child = Block(token, depth);
                if (!child)
                    return false;
                if (stopped) {
                    node.AppendEntry(name, child);
                    return false;
                }
                value = LibConfig::Value(child);
            }
            QByteArray after = LibConfig::GetNextToken(text);
            // Strings that follow a string (comments between them) join it.
            while (token.startsWith('"') && (LibConfig::IsCommentToken(after) || after.startsWith('"'))) {
                if (LibConfig::IsUnterminatedString(after))
                    return false;
                if (after.startsWith('"'))
                    value = LibConfig::Value(LibConfig::Config::JoinStrings(value.text(), after));
                after = LibConfig::GetNextToken(text);
            }
            if (after != ";")
                return false;
            node.AppendEntry(name, value);
        }
    }
};

// False when the tree holds a name or text the writer cannot give back as it
// was read: a quoted name (written on one line with its value, the two quoted
// parts would read as one greedy string) or a text with a bare quote inside
// (the block cutter and the tokenizer end such a string at different quotes).
bool WritesBackAsRead(const LibConfig::Config &node)
{
    const auto plainText = [](const QByteArray &text) {
        for (qsizetype i = 1; i + 1 < text.size(); ++i) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                return false;
        }
        return true;
    };
    const auto plainValue = [&](const LibConfig::Value &value) {
        return value.isNode() ? WritesBackAsRead(*value.node()) : plainText(value.text());
    };
    for (qint64 i = 0; i < node.entryCount(); ++i)
        if (node.nameAt(i).contains('"') || !plainValue(node.valueAt(i)))
            return false;
    for (qint64 i = 0; i < node.listCount(); ++i)
        if (!plainValue(node.elementAt(i)))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));

    QByteArray rest = text;
    for (;;) {
        const qsizetype before = rest.size();
        const QByteArray token = LibConfig::GetNextToken(rest);
        if (token.isEmpty())
            break;
        if (rest.size() >= before)
            std::abort(); // every token consumes text
    }

    LibConfig::Config tree;
    const bool complete = tree.AddDataToConfig(text);
    // A complete parse may still be marked (a list cut short); a failed one always is.
    if (!complete && !tree.isIncomplete())
        std::abort();
    if (tree.incompleteAt() > qint64(size))
        std::abort();

    const QByteArray written = tree.StringValue(0);
    LibConfig::Config reference;
    if (Reference().Group(text, reference, 0) != complete || reference.StringValue(0) != written)
        std::abort();
    // What the writer gives reads back whole, as the same tree.
    if (WritesBackAsRead(tree)) {
        LibConfig::Config again;
        if (!again.AddDataToConfig(written) || again.isIncomplete() || again.StringValue(0) != written)
            std::abort();
    }

    LibConfig::Config list;
    list.AddListToConfig(text);
    list.StringValue(1);
    for (qint64 i = 0; i < list.listCount() && i < 64; ++i) {
        try {
            list.GetStringValue(QString::number(i), QString());
            list.GetIntValue(QString::number(i) + QStringLiteral(",a"), 0);
        } catch (const RuntimeException &) {
            std::abort(); // indexes here are never negative
        }
    }
    return 0;
}
