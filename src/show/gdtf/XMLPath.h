// The two path forms through which GDTF descriptions are read: "A/B" (children
// named B of children named A, in document order) and "//Name" (every element
// of that name in the element's document, in document order). Names compare
// exactly, as XML names do.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QList>

namespace XMLPath {

// Deeper documents are refused before the tree is built: walks over the tree
// (ours and Qt's own) recurse once per level.
constexpr int kMaxDepth = 256;

QList<QDomElement> Select(const QDomElement &from, const QString &path);
// The first element Select gives, or a null element.
QDomElement First(const QDomElement &from, const QString &path);

// Parses well-formed XML of at most kMaxDepth levels; false otherwise.
bool Parse(const QByteArray &bytes, QDomDocument *document);

} // namespace XMLPath
