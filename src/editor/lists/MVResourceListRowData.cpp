/*
 * Reads record numbers from file names and texts, updates a row's marks when a load ends, and
 * packs and unpacks the user data of listings. The functions keep no state: what lasts is in the
 * row data passed in. A listing's tag goes out with the request and is taken apart again when the
 * answers arrive.
 */
#include "editor/lists/MVResourceListRowData.h"

#include "common/DebugExtensions.h"
#include "common/text/StringExtensions.h"

#include <QVariantList>
#include <limits>

namespace ResourceListing {

std::optional<qint64> NumberFromFileName(const QString &path)
{
    QString text = StringExtensions::PathFileNoExtension(path);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text.remove(dot, 1);
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    bool digits = false;
    // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
    // value, hence the ASCII limit.
    for (; i < n && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        digits = true;
        // A number past 18 digits names no record.
        if (value > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    // A fraction is truncated toward zero: ".5" still begins with a number.
    if (!digits && i + 1 < n && text[i] == u'.' && text[i + 1].isDigit())
        digits = true;
    if (!digits)
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<qint64> LeadingDigits(const QString &text)
{
    qint64 value = 0;
    qsizetype i = 0;
    // Stopping after 18 digits keeps the value within 64 bits. Further digits are ignored, not
    // refused.
    for (; i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9' && i < 18; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    if (i == 0)
        return std::nullopt;
    return value;
}

bool MarkLoaded(MVResourceListRowData &data, const Resource &res)
{
    data.resCopy = res.Clone();
    data.dirty = false;
    data.loading = false;
    // The old mark is read before it is cleared, because the answer tells whether a warning has to
    // go.
    const bool hadFailed = data.loadFailed;
    data.loadFailed = false;
    return hadFailed;
}

ResourcePtr RevertCopy(const MVResourceListRowData &data)
{
    // A clone is handed out so that edits after a Revert leave the saved copy intact for the next
    // one.
    if (data.resCopy)
        return data.resCopy->Clone();
    return data.blank ? data.blank->Clone() : nullptr;
}

bool MarkLoadFailed(MVResourceListRowData &data, const Resource &res, qint64 code)
{
    DebugExtensions::Log(QStringLiteral("The record %1 could not be loaded (%2)").arg(res.Path()).arg(code));
    data.dirty = false;
    // A repeated failure is logged again but answers false, as the warning is already shown.
    const bool newly = !data.loadFailed;
    data.loadFailed = true;
    return newly;
}

bool ModifiedChanged(const QDateTime &stored, const QDateTime &listed)
{
    if (!stored.isValid() || !listed.isValid())
        return stored.isValid() != listed.isValid();
    // Whole seconds are compared, so 10:00:00.200 and 10:00:00.900 count as the same time.
    return stored.toSecsSinceEpoch() != listed.toSecsSinceEpoch();
}

QVariant ListingTag(quint64 generation, const QString &folder)
{
    return QVariantList { QStringLiteral("listing"), generation, folder };
}

bool IsListingTag(const QVariant &userData)
{
    const QVariantList list = userData.toList();
    return list.size() == 3 && list[0].toString() == u"listing";
}

quint64 ListingGeneration(const QVariant &userData)
{
    return IsListingTag(userData) ? userData.toList()[1].toULongLong() : 0;
}

QString ListingFolder(const QVariant &userData)
{
    return IsListingTag(userData) ? userData.toList()[2].toString() : QString();
}

} // namespace ResourceListing
