/*
 * Finds elements of a DOM tree by short paths and builds such trees from bytes. A lookup goes down
 * one step at a time from a start element, or searches the whole owning document. One that finds
 * nothing gives an empty list or a null element, and a null start does the same, so lookups chain
 * without checks in between.
 */
#include "show/gdtf/XMLPath.h"

#include <QXmlStreamReader>

namespace XMLPath {

namespace {

QList<QDomElement> ChildrenNamed(const QDomElement &parent, const QString &name)
{
    QList<QDomElement> found;
    for (QDomElement child = parent.firstChildElement(name); !child.isNull();
         child = child.nextSiblingElement(name))
        found.append(child);
    return found;
}

// Streams through the bytes without building a tree, so the nesting is known before anything
// recurses over it: 256 open elements pass, the start of a 257th returns false.
bool WithinDepth(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return !reader.hasError();
}

} // namespace

QList<QDomElement> Select(const QDomElement &from, const QString &path)
{
    if (from.isNull())
        return {};
    // Here from only tells which document to search; matches outside its subtree count too.
    if (path.startsWith(QLatin1String("//"))) {
        QList<QDomElement> found;
        const QDomNodeList nodes = from.ownerDocument().elementsByTagName(path.mid(2));
        for (int i = 0; i < nodes.size(); ++i)
            found.append(nodes.at(i).toElement());
        return found;
    }
    QList<QDomElement> level { from };
    for (const QString &step : path.split(QLatin1Char('/'))) {
        QList<QDomElement> next;
        for (const QDomElement &element : level)
            next += ChildrenNamed(element, step);
        level = next;
    }
    return level;
}

QDomElement First(const QDomElement &from, const QString &path)
{
    const QList<QDomElement> found = Select(from, path);
    return found.isEmpty() ? QDomElement() : found.first();
}

bool Parse(const QByteArray &bytes, QDomDocument *document)
{
    if (!WithinDepth(bytes))
        return false;
    return bool(document->setContent(bytes));
}

} // namespace XMLPath
