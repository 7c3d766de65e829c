// The member work of a group, free of widgets: the member text of a mask and
// back, the text of the list's members cell, the number field's reading and
// the member wizard's operation (add, subtract or replace over from..to with
// a set/skip pattern). Member n, counted from 1, is bit n - 1 of the mask.
#pragma once

#include "editors/fixtures/GroupPattern.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class GroupResource;

namespace GroupMembers {

// What 65,535 mask bytes hold: the highest member the wizard may reach.
constexpr qint64 kHighestWizardMember = GroupPattern::kHighestMember;

enum Operation : qint64 { Add = 0, Subtract = 1, Replace = 2 };

// "1-3, 5"; empty for an empty mask.
QString MemberText(const QByteArray &mask);
// Reads members 1 to 16384 up to the first character that is not a number,
// blank, "," "+" "-" or ">"; one zero byte when none was read.
QByteArray MaskFromText(const QString &text);
// "C: 1-4, 9" for a channel group, "F: ..." for any other type.
QString MembersCellText(const GroupResource &group);

// Applies the wizard's result to the group's mask: Replace empties it first,
// the mask grows (never shrinks) to hold member to, then every member from..to
// that the pattern's change runs cover is set (Subtract: cleared), by the
// wizard's own walk (GroupPattern::Walk).
// False, and the group unchanged, for an unknown operation, from or to below 1
// or to past kHighestWizardMember.
bool ModifyMask(GroupResource &group, qint64 operation, qint64 from, qint64 to, const QList<qint64> &pattern);

} // namespace GroupMembers
