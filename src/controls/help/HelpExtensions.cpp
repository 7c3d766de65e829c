/*
 * Loads the help texts from a tab-separated file into an in-memory dictionary and serves them as
 * HTML fragments. Init only empties the dictionary and marks a read as pending; the first lookup
 * then reads, decodes and parses the file, and later lookups use the result. Lookups go through
 * HelpTextDatabase, which is what triggers that read. The dictionary and the pending flag are
 * shared static state without a lock.
 */
#include "controls/help/HelpExtensions.h"

#include "common/colors/ColorExtensions.h"
#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace HelpExtensions {

namespace {

Dictionary sDatabase;
// Set by the start-up's init: the file is read when a topic is first asked for.
bool sReadPending = false;

const QString kFileName = QStringLiteral("Help Text.tsv");

QString LinkList(const QStringList &links)
{
    QString list = QStringLiteral("<ul>");
    for (const QString &link : links) {
        // Only the first two parts are used: "a:b:c" links to a under the title b, and without a
        // colon the title is empty.
        const QStringList parts = link.split(QLatin1Char(':'));
        const QString address = parts.value(0);
        const QString title = parts.value(1);
        list += QStringLiteral("<li><a href=https://") + address + QStringLiteral(" target=_blank>") + title
                + QStringLiteral("</a></li>");
    }
    return list + QStringLiteral("</ul>");
}

QString Web(qint64 index)
{
    return ColorExtensions::MakeWebColor(ColorExtensions::UIColor(index), false);
}

} // namespace

QString Unquote(const QString &field)
{
    QString text = field;
    // Only the opening quote is checked; the last character goes with it, whatever it is. The
    // field "say ""hi""" with its outer quotes becomes say "hi".
    if (text.startsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    text.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return text;
}

QString EncodeEntities(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Going through UCS-4 keeps a character outside the basic plane whole: U+1F600 becomes the one
    // reference &#128512; and not two for its surrogate halves.
    for (char32_t code : text.toUcs4()) {
        if (code < 128)
            out += QChar(char16_t(code));
        else
            out += QStringLiteral("&#") + QString::number(quint32(code)) + QLatin1Char(';');
    }
    return out;
}

Dictionary ParseHelpText(const QByteArray &data)
{
    Dictionary database;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(data);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // CRLF is the first alternative, so it counts as one line end; matched as CR and LF apart it
    // would put an empty line after each record.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // A final line end ends the last record; it opens no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QStringList fields = lines.at(n).split(QLatin1Char('\t'));
        if (fields.size() < 2) {
            DebugExtensions::Log(QStringLiteral("Error in reading Help Text file"));
            continue;
        }
        const QString help = EncodeEntities(Unquote(fields.at(1)));
        QStringList links;
        for (qsizetype f = 2; f < fields.size(); ++f) {
            const QString link = Unquote(fields.at(f));
            if (link.isEmpty())
                break;
            links << EncodeEntities(link);
        }
        // The topic is used as it stands in the file, without unquoting or encoding.
        database.insert(fields.at(0), help + QLatin1Char(' ') + (links.isEmpty() ? QString() : LinkList(links)));
    }
    return database;
}

void HelpTextDatabaseInitFromFile(const QString &path)
{
    // Cleared first, also when the file turns out to be missing: a read still pending would
    // otherwise replace this content at the next lookup.
    sReadPending = false;
    sDatabase = Dictionary();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QFile file(path);
    QString reason;
    if (!FileExtensions::OpenForReading(file, &reason)) {
        // Start-up must go on: an unreadable help file is a missing one.
        DebugExtensions::Log(QStringLiteral("HelpTextDatabaseInit: ") + reason);
        return;
    }
    sDatabase = ParseHelpText(file.readAll());
}

void HelpTextDatabaseInit()
{
    sDatabase = Dictionary();
    sReadPending = true;
}

const Dictionary &HelpTextDatabase()
{
    if (sReadPending) {
        // Cleared before the attempt, so a missing folder or file is tried once and not at each
        // lookup. Only another init makes it try again. The reference returned is to the static
        // dictionary, whose content a later init replaces.
        sReadPending = false;
        const QString folder = FileExtensions::GetResourcesFolder();
        if (!folder.isEmpty())
            HelpTextDatabaseInitFromFile(folder + QLatin1Char('/') + kFileName);
    }
    return sDatabase;
}

bool HasTopic(const QString &topic)
{
    return HelpTextDatabase().hasKey(topic);
}

QString TopicText(const QString &topic, const QString &defaultText)
{
    const Dictionary &database = HelpTextDatabase();
    return database.hasKey(topic) ? database.value(topic).toString() : defaultText;
}

// The fragment goes in unescaped, since it is HTML itself; plain text with "<" or "&" has to be
// escaped by the caller.
QString HelpTextTemplate(const QString &fragment)
{
    return QStringLiteral("<html><head>    <style>      html, body { background:") + Web(25)
           + QStringLiteral("; color:") + Web(22)
           + QStringLiteral("; overflow:hidden; overscroll-behavior:none; -webkit-user-select:none; "
                            "font-family: system-ui; font-size:10pt; }")
           + QStringLiteral("      a { color:") + Web(23) + QStringLiteral("; }")
           + QStringLiteral("      div { padding:10px; }") + QStringLiteral("      code { color:") + Web(40)
           + QStringLiteral("; font-family: Monaco,monospace; }")
           + QStringLiteral("      li { margin-bottom:6px; margin-left:-10px; }") + QStringLiteral("    </style>")
           + QStringLiteral("</head>") + QStringLiteral("<body>") + QStringLiteral("    <div class='wrapper'>")
           + fragment + QStringLiteral("</div>") + QStringLiteral("</body>") + QStringLiteral("</html>");
}

} // namespace HelpExtensions
