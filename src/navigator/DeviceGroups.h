// The user's named device groups: one line per group, the name, a comma and
// the members' MAC addresses joined by commas, kept sorted on the whole line
// ignoring case, and stored in "Groups.csv" beside the device list.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class DeviceGroups
{
public:
    static constexpr const char *kFileName = "Groups.csv";
    static constexpr const char *kHeader = "name,members()";

    // folder: where "Groups.csv" lies; empty for the device list's folder.
    explicit DeviceGroups(const QString &folder = QString());

    const QStringList &lines() const { return mLines; }
    void setLines(const QStringList &lines);
    QString filePath() const;

    static QString NameOf(const QString &line);
    static QString MembersOf(const QString &line);
    // A device belongs to a group when its MAC equals, ignoring case, one of
    // the member fields after the name. An empty MAC belongs to no group.
    // The one rule for the filter, the counts and the group dialog.
    static bool IsMember(const QString &macAddress, const QString &line);
    // The member fields case-folded, for many devices against one line: a
    // device belongs when its case-folded MAC is in the set (IsMember's rule).
    static QSet<QString> MemberSet(const QString &line);
    // The line numbers of each member's groups, by case-folded MAC, each
    // line once: one look-up per device counts it in all its groups.
    using MemberIndex = QHash<QString, QList<qsizetype>>;
    static MemberIndex IndexMembers(const QStringList &lines);
    // IndexMembers of the lines, built again only after they change.
    const MemberIndex &memberIndex() const;
    QStringList Names() const;
    // The first line whose name equals name ignoring case; -1 when none.
    qsizetype IndexOf(const QString &name) const;

    // Replaces the lines with the file's, skipping its first line and empty
    // lines. No file leaves the lines as they are; a read error keeps what
    // was read so far. Returns false only when the folder cannot be made.
    bool Read(QString *error = nullptr);
    // Writes the header and the lines, CR LF after each, atomically.
    bool Write(QString *error = nullptr) const;

    // Create (old empty), delete (new name and members empty) or replace the
    // first line named old; a replace of a missing name appends. Sorts.
    void Store(const QString &oldName, const QString &newName, const QString &members);

private:
    void Sort();

    QString mFolder;
    QStringList mLines;
    // The lines the index was built from: a copy that shares them until they change.
    mutable QStringList mIndexedLines;
    mutable MemberIndex mMemberIndex;
};
