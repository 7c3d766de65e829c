/*
 * Converts between a group's bit mask and its member text, and applies the wizard's change to a
 * copy of the mask that is stored back only at the end.
 */
#include "editors/groups/GroupMembers.h"

#include "common/bytes/MemoryBlockExtensions.h"
#include "common/text/StringConversions.h"
#include "show/records/GroupResource.h"

#include <limits>

namespace GroupMembers {

QString MemberText(const QByteArray &mask)
{
    return StringConversions::GroupString(mask, 1);
}

QByteArray MaskFromText(const QString &text)
{
    return StringConversions::GroupFromString(text);
}

QString MembersCellText(const GroupResource &group)
{
    return (group.groupType != 0 ? QStringLiteral("F: ") : QStringLiteral("C: ")) + MemberText(group.mask());
}

bool ModifyMask(GroupResource &group, qint64 operation, qint64 from, qint64 to, const QList<qint64> &pattern)
{
    if (operation != Add && operation != Subtract && operation != Replace)
        return false;
    if (from < 1 || to < 1 || to > kHighestWizardMember)
        return false;
    QByteArray mask = group.mask();
    // Replace starts from maskBytes zero bytes, so no old member survives.
    if (operation == Replace)
        mask = QByteArray(group.maskBytes, '\0');
    // Rounds up to whole bytes: member 8 still fits in (8 + 7) / 8 = 1 byte, while member 9 needs
    // (9 + 7) / 8 = 2.
    const qsizetype needed = qsizetype((to + 7) / 8);
    if (mask.size() < needed)
        mask.append(needed - mask.size(), '\0');

    const bool value = operation != Subtract;
    GroupPattern::Walk(from, to, pattern,
                       [&mask, value](qint64 member) { MemoryBlockExtensions::BitSet(mask, member - 1, value); });
    group.setMask(mask);
    return true;
}

} // namespace GroupMembers
