/*
 * Creates the nodes of the sidebar tree, searches them and works out what their count badges show.
 * Searches, sums and expansion recurse down through Children, while IndexInParent and MySection
 * climb through Parent. Nothing here keeps the two links in step: whoever fills Children has to
 * set Parent too, or the climbing methods return -1 and null. Pictures and nodes are matched by
 * identity, names without regard to case.
 */
#include "controls/sourcelist/SourceListItem.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

SourceListItem::Ptr SourceListItem::Create(const QString &name)
{
    auto item = std::make_shared<SourceListItem>();
    item->Name = name;
    return item;
}

QColor SourceListItem::BadgeColor() const
{
    if (mBadgeColor.rgba() == qRgb(0, 0, 0))
        return QColor(0x99, 0xAA, 0xC5);
    return mBadgeColor;
}

qint64 SourceListItem::BadgeWidth() const
{
    const qint64 total = TotalBadgeCount();
    if (total == 0)
        return 0;
    // An expanded node shows its own count, a collapsed one the sum of its subtree. With 2 of its
    // own and 3 below, it measures "2" expanded and "5" collapsed.
    if (Expanded() && BadgeCount == 0)
        return 0;
    const qint64 shown = Expanded() && BadgeCount > 0 ? BadgeCount : total;
    // A fresh 1 × 1 picture's painter, no font set: its default font measures.
    QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    const double width = QFontMetricsF(painter.font()).horizontalAdvance(QString::number(shown));
    return qint64(width + 15);
}

qint64 SourceListItem::NumberOfChildren() const
{
    qint64 count = 0;
    for (const Ptr &child : Children)
        count += 1 + child->NumberOfChildren();
    return count;
}

bool SourceListItem::BadgeAdd(const QPixmap &picture, bool atStart)
{
    // Copies of one pixmap share a cache key; the same image loaded twice has two keys and counts
    // as two pictures.
    for (const QPixmap &p : BadgeList)
        if (p.cacheKey() == picture.cacheKey())
            return false;
    if (atStart)
        BadgeList.prepend(picture);
    else
        BadgeList.append(picture);
    return true;
}

bool SourceListItem::BadgeRemove(const QPixmap &picture)
{
    for (qsizetype i = 0; i < BadgeList.size(); ++i) {
        if (BadgeList[i].cacheKey() == picture.cacheKey()) {
            BadgeList.removeAt(i);
            return true;
        }
    }
    return false;
}

SourceListItem::Ptr SourceListItem::ChildWithName(const QString &name) const
{
    for (const Ptr &child : Children)
        if (child->Name.compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

SourceListItem::Ptr SourceListItem::ChildWithParent(const QString &name, const QString &parentName) const
{
    if (parentName.isEmpty() || parentName.compare(Name, Qt::CaseInsensitive) == 0) {
        // A miss here doesn't end the search: the same pair of names is tried in every child's
        // subtree. An empty parentName matches at each node, so the whole subtree is searched.
        if (Ptr hit = ChildWithName(name))
            return hit;
    }
    for (const Ptr &child : Children)
        if (Ptr hit = child->ChildWithParent(name, parentName))
            return hit;
    return nullptr;
}

void SourceListItem::CollapseChildren()
{
    for (const Ptr &child : Children) {
        child->setExpanded(false);
        child->CollapseChildren();
    }
}

void SourceListItem::ExpandChildren()
{
    for (const Ptr &child : Children) {
        child->setExpanded(true);
        child->ExpandChildren();
    }
}

qint64 SourceListItem::IndexInParent() const
{
    const Ptr parent = Parent.lock();
    if (!parent)
        return -1;
    for (size_t i = 0; i < parent->Children.size(); ++i)
        if (parent->Children[i].get() == this)
            return qint64(i);
    return -1;
}

SourceListItem::Ptr SourceListItem::MySection() const
{
    if (Section)
        return nullptr;
    Ptr node = Parent.lock();
    if (!node || Level < 1 || Level > 3)
        return nullptr;
    // Level 1 returns the direct parent; level 3 climbs two steps further. A chain that breaks off
    // early gives null.
    for (qint64 step = 1; step < Level && node; ++step)
        node = node->Parent.lock();
    return node;
}

qint64 SourceListItem::RemoveChild(const Ptr &child)
{
    if (!child)
        return 5;
    if (Children.empty())
        return 13;
    for (auto it = Children.begin(); it != Children.end(); ++it) {
        if (*it == child) {
            // The erase invalidates the iterator, so the method returns at once. The removed
            // node's Parent is left as it was.
            Children.erase(it);
            return 0;
        }
        // Any code but 0 from a child means "not in there", so the loop goes on; 13 reaches the
        // caller just when this node itself is childless.
        if ((*it)->RemoveChild(child) == 0)
            return 0;
    }
    return 14;
}

qint64 SourceListItem::TotalBadgeCount() const
{
    qint64 total = BadgeCount;
    for (const Ptr &child : Children)
        total += child->TotalBadgeCount();
    return total;
}
