/*
 * Keeps the device groups as text lines, each a name followed by its members with commas between,
 * and takes them apart only when asked. Read fills the lines from the file, Store edits them in
 * memory, and Write is needed to save them. Each change ends in Sort, so positions in the list may
 * shift. The member index holds such positions and is rebuilt when the lines differ from those it
 * was made from.
 */
#include "navigator/DeviceGroups.h"

#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "device/registry/DeviceListStore.h"

#include <QDir>
#include <QFile>
#include <algorithm>

DeviceGroups::DeviceGroups(const QString &folder)
    : mFolder(folder.isEmpty() ? DeviceListStore::DefaultFolder() : folder)
{ }

void DeviceGroups::setLines(const QStringList &lines)
{
    mLines = lines;
    Sort();
}

QString DeviceGroups::filePath() const
{
    return mFolder + QLatin1Char('/') + QLatin1String(kFileName);
}

// "Hall,A1,B2" gives "Hall"; a line without a comma is all name and has no members.
QString DeviceGroups::NameOf(const QString &line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    return comma < 0 ? line : line.left(comma);
}

QString DeviceGroups::MembersOf(const QString &line)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : line.mid(comma + 1);
}

// Compares whole fields, so part of an address does not match. In "Hall,A1,B2" the fields start at
// 5 and 8; after the second, start becomes 11, past the size of 10, and the loop ends.
bool DeviceGroups::IsMember(const QString &macAddress, const QString &line)
{
    // Without this an empty address would match the empty field in a line such as "Hall,".
    if (macAddress.isEmpty())
        return false;
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    // Field by field without splitting: this runs for every device and group.
    qsizetype start = comma + 1;
    while (start <= line.size()) {
        qsizetype end = line.indexOf(QLatin1Char(','), start);
        if (end < 0)
            end = line.size();
        if (QStringView(line).mid(start, end - start).compare(macAddress, Qt::CaseInsensitive) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The set holds case-folded addresses, so a look-up has to fold its address with
// StringExtensions::FoldCase first.
QSet<QString> DeviceGroups::MemberSet(const QString &line)
{
    const MemberIndex index = IndexMembers({ line });
    return QSet<QString>(index.keyBegin(), index.keyEnd());
}

DeviceGroups::MemberIndex DeviceGroups::IndexMembers(const QStringList &lines)
{
    // Field by field, without a set per line; room for every field at once.
    MemberIndex index;
    // The number of commas is the most fields there can be; empty and repeated ones only make the
    // reserve larger than needed.
    qsizetype fields = 0;
    for (const QString &line : lines)
        fields += line.count(QLatin1Char(','));
    index.reserve(fields);
    for (qsizetype g = 0; g < lines.size(); ++g) {
        const QString &line = lines[g];
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (comma < 0)
            continue;
        for (const QStringView field : QStringView(line).mid(comma + 1).tokenize(QLatin1Char(','))) {
            if (field.isEmpty())
                continue;
            // Lines are visited in rising order, so a repeat on the same line can only be the last
            // entry. "A,m1,m1" and "B,m1" give 0 and 1 for m1.
            QList<qsizetype> &groups = index[StringExtensions::FoldCase(field)];
            // A member written twice on one line counts once.
            if (groups.isEmpty() || groups.constLast() != g)
                groups.append(g);
        }
    }
    return index;
}

// The returned reference points at the cached index, whose contents are replaced by a later call
// once the lines have changed; do not hold on to it across an edit.
const DeviceGroups::MemberIndex &DeviceGroups::memberIndex() const
{
    // Equal at once while the copy still shares the lines.
    if (mIndexedLines != mLines) {
        mMemberIndex = IndexMembers(mLines);
        mIndexedLines = mLines;
    }
    return mMemberIndex;
}

QStringList DeviceGroups::Names() const
{
    QStringList names;
    names.reserve(mLines.size());
    for (const QString &line : mLines)
        names.append(NameOf(line));
    return names;
}

// Ignores case and returns the first match, or -1 when there is none.
qsizetype DeviceGroups::IndexOf(const QString &name) const
{
    for (qsizetype i = 0; i < mLines.size(); ++i) {
        if (NameOf(mLines[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool DeviceGroups::Read(QString *error)
{
    if (!QDir().mkpath(mFolder)) {
        if (error)
            *error = QStringLiteral("Could not create the folder ") + mFolder;
        return false;
    }
    // A missing file counts as success and leaves the present lines as they are.
    QFile file(filePath());
    if (!file.exists())
        return true;
    if (!FileExtensions::OpenForReading(file))
        return true;
    const QByteArray contents = file.readAll();
    // Lines end in CR LF, LF or CR alike; the first is the header. Cut by
    // hand: a regular expression split cost more than the rest of the read.
    const QString text = QString::fromUtf8(contents);
    // Cleared only once the contents have been read, so the returns above keep the old lines.
    mLines.clear();
    bool header = true;
    qsizetype start = 0;
    // For "H\r\nA\n" the first pass skips H as the header and steps over both line end characters
    // to 3, the second keeps A, and the third finds nothing at 5 and ends the loop. Blank lines
    // are dropped.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        if (!header && end > start)
            mLines.append(text.mid(start, end - start));
        header = false;
        if (end + 1 < text.size() && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
    Sort();
    return true;
}

bool DeviceGroups::Write(QString *error) const
{
    if (!QDir().mkpath(mFolder)) {
        if (error)
            *error = QStringLiteral("Could not create the folder ") + mFolder;
        return false;
    }
    // The header has to come first, because Read discards the first line whatever it holds.
    QByteArray contents = QByteArray(kHeader) + "\r\n";
    for (const QString &line : mLines)
        contents += line.toUtf8() + "\r\n";
    return FileExtensions::WriteFileAtomically(filePath(), contents, error);
}

// An empty old name adds a line, and a known one replaces its line. An empty new name with empty
// members removes it, or does nothing if the old name is not found. An unknown old name with new
// content is appended.
void DeviceGroups::Store(const QString &oldName, const QString &newName, const QString &members)
{
    const bool removing = newName.isEmpty() && members.isEmpty();
    const QString line = newName + QLatin1Char(',') + members;
    const qsizetype index = oldName.isEmpty() ? -1 : IndexOf(oldName);
    if (index >= 0) {
        if (removing)
            mLines.removeAt(index);
        else
            mLines[index] = line;
    } else if (!removing) {
        mLines.append(line);
    }
    Sort();
}

// Whole lines are compared, members included, and lines that differ only in case keep their
// relative order.
void DeviceGroups::Sort()
{
    std::stable_sort(mLines.begin(), mLines.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}
