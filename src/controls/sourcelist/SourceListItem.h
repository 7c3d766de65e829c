// One node of the sidebar tree: the invisible root, a section or an item of
// level 1 to 3. A node owns its children; Parent is a back reference that does
// not keep the parent alive, so a node taken out of the tree stays valid for
// whoever still holds it (the list's last pressed or dragged item).
#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class SourceListItem
{
public:
    using Ptr = std::shared_ptr<SourceListItem>;

    static Ptr Create(const QString &name = {});

    bool AllowChildDragReordering = true;
    qint64 BadgeCount = 0;
    QList<QPixmap> BadgeList;
    bool Button = false;
    bool ButtonActive = true;
    QPixmap ButtonHoverImage;
    QPixmap ButtonImage;
    std::vector<Ptr> Children;
    bool Collapsible = false;
    QPixmap DarkButtonHoverImage;
    QPixmap DarkButtonImage;
    QPixmap Icon;
    qint64 Level = 0;
    QString Name;
    std::weak_ptr<SourceListItem> Parent;
    bool Section = false;
    bool ShowBadge = true;
    QVariant Tag;

    // Opaque black stands for "no colour set" and reads as 99AAC5.
    QColor BadgeColor() const;
    void setBadgeColor(const QColor &color) { mBadgeColor = color; }
    // Width of the count badge in whole pixels, measured in the default font.
    qint64 BadgeWidth() const;
    bool EjectButton() const { return mEjectButton; }
    void setEjectButton(bool on) { mEjectButton = on; }
    bool Expanded() const { return mExpanded; }
    // A node that cannot collapse stores true whatever is written.
    void setExpanded(bool expanded) { mExpanded = Collapsible ? expanded : true; }
    // All descendants, not only the direct children.
    qint64 NumberOfChildren() const;

    // False when that very picture is already in the list.
    bool BadgeAdd(const QPixmap &picture, bool atStart);
    bool BadgeRemove(const QPixmap &picture);
    Ptr ChildWithName(const QString &name) const;
    Ptr ChildWithParent(const QString &name, const QString &parentName) const;
    // Every descendant collapsed (a node that cannot collapse stays expanded).
    void CollapseChildren();
    void ExpandChildren();
    qint64 IndexInParent() const;
    Ptr MySection() const;
    // 0 removed, 5 no item, 13 no children, 14 not in this subtree.
    qint64 RemoveChild(const Ptr &child);
    qint64 TotalBadgeCount() const;

private:
    QColor mBadgeColor = QColor(0, 0, 0);
    bool mEjectButton = false;
    bool mExpanded = false;
};
