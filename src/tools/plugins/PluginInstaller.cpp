/*
 * Takes a plug-in package or folder through a fixed sequence: Install makes a working copy,
 * ReadPackage checks its meta.json, QuestionFor words the question from the version already
 * listed, and the upload is then queued on the host. Up to the answer Install runs straight
 * through and can still stop with false; what follows the upload happens in callbacks. Those
 * callbacks carry their own copies of the names and a QPointer to the host's QObject, which they
 * test before they use the raw host pointer. ReadPackage, QuestionFor and the command builders
 * need no host, so they can be called on their own.
 */
#include "tools/plugins/PluginInstaller.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "show/archive/MorvantisProjectArchiver.h"
#include "show/resources/PluginResource.h"
#include "show/resources/PluginResourceManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace PluginInstaller {

namespace {

// The slash belongs to the constant, so a name is appended directly: with "abc" and a closing
// slash the path is "plugins/abc/".
const QString kPlugins = QStringLiteral("plugins/");

// A JavaScript string literal's content: quotes, backslashes and control
// characters can never end the argument.
QString EscapedForScript(const QString &text)
{
    // One pass over the source text, so a backslash added here is not escaped a second time: a'b
    // becomes a\'b, and a\b becomes a\\b.
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('\'') || c == QLatin1Char('"'))
            escaped += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029 || c.unicode() == 0x7f)
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped;
}

// The explanation stays empty where the caller has no sentence of its own, as when the working
// folder can not be made.
void ShowRefusal(const QString &itemName, const QString &why = {})
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Stop;
    message.text = QStringLiteral("Could not process the plugin \"%1\".").arg(itemName);
    message.explanation = why;
    SystemHooks::ShowMessage(message);
}

void RemoveWorkingCopy(const QString &working)
{
    // A working copy that can not be deleted is only logged: by then the installation's outcome is
    // settled, and one of the callers is the upload's callback, which should not be left by this
    // exception.
    try {
        FileExtensions::DeleteEntireFolder(working);
    } catch (const RuntimeException &error) {
        DebugExtensions::Log(QStringLiteral("PluginInstaller: ") + QString::fromUtf8(error.what()));
    }
}

// Matches without regard to case, so "foo" finds an installed "Foo"; the caller must compare the
// spelling itself to learn whether the folder name changes. Without a plug-in manager, the plug-in
// counts as not installed.
std::shared_ptr<PluginResource> InstalledNamed(EditorHost *host, const QString &name)
{
    PluginResourceManager *manager = host->plugins();
    if (!manager)
        return nullptr;
    for (const ResourcePtr &resource : manager->List()) {
        auto plugin = std::dynamic_pointer_cast<PluginResource>(resource);
        if (plugin && plugin->name.compare(name, Qt::CaseInsensitive) == 0)
            return plugin;
    }
    return nullptr;
}

// After a replacement under another letter case: where the card keeps both
// names apart, the old folder goes and its instances follow the new name. A
// card that ignores case lists one entry, which is the new plug-in itself.
void QueueOldNameCleanUp(EditorHost *host, const QString &oldName, const QString &newName)
{
    struct Seen
    {
        QSet<QString> names;
    };
    // The listing calls the lambda once for an entry and again at the end, so the names collected
    // must outlive a single call; the shared pointer held by the lambda does that.
    auto seen = std::make_shared<Seen>();
    QPointer<QObject> guard(EditorHostObject(host));
    host->AsyncAdd(
        AsyncItem::GetDirectory(
            kPlugins,
            [seen, guard, host, oldName, newName](const QString &entry, const QDateTime &, qint64, bool,
                                                  const QVariant &, qint64 status) {
                // Status 0 delivers one entry and -1 ends the listing. Any other status is a
                // failure, and then nothing is deleted, since the names seen may be incomplete.
                if (status == 0) {
                    QString name = entry;
                    // An entry may carry a closing slash; without it the name compares equal to
                    // oldName and newName.
                    if (name.endsWith(QLatin1Char('/')))
                        name.chop(1);
                    seen->names.insert(name);
                    return;
                }
                if (status != -1 || !guard)
                    return;
                // The set compares case-sensitively. With "Foo" replaced by "foo", only a card
                // that lists both spellings gets past this line; deleting on the strength of one
                // entry could remove the plug-in just uploaded.
                if (!seen->names.contains(oldName) || !seen->names.contains(newName))
                    return;
                host->AsyncAdd(AsyncItem::DeleteFile(kPlugins + oldName + QLatin1Char('/'), {}, {}), true);
                const QString oldConf = oldName + QStringLiteral(".conf");
                const QString newConf = newName + QStringLiteral(".conf");
                // The settings file moves only when the new name has none yet, so an existing one
                // is not replaced by the older.
                if (seen->names.contains(oldConf) && !seen->names.contains(newConf))
                    host->AsyncAdd(AsyncItem::MovePath(kPlugins + oldConf, kPlugins + newConf), false);
            },
            QVariant()),
        false);
}

} // namespace

QString ReloadCommand(const QString &name)
{
    return QStringLiteral("[_pluginReload('") + EscapedForScript(name) + QStringLiteral("');]");
}

QString RemovedCommand(const QString &name)
{
    return QStringLiteral("[_pluginRemoved('") + EscapedForScript(name) + QStringLiteral("');]");
}

// The rule on leading dots also catches "." and "..", which in a path mean the folder itself and
// its parent.
bool IsAcceptablePluginName(const QString &name)
{
    return FileExtensions::IsAcceptableName(name) && !name.startsWith(QLatin1Char('.'))
        && !name.contains(QLatin1Char('\''));
}

// The package's fields are filled before the name is checked, so they may hold refused values; use
// them only after a true result.
bool ReadPackage(const QString &working, Package &package, QString *why)
{
    // Returns false itself, so that each check can store its sentence and leave in one statement;
    // why may be null.
    auto refuse = [why](const QString &sentence) {
        if (why)
            *why = sentence;
        return false;
    };
    QFile file(QDir(working).filePath(QStringLiteral("meta.json")));
    if (!QFileInfo(file.fileName()).isFile())
        return refuse(QStringLiteral("It holds no meta.json at its top: a plugin is a package or folder whose "
                                     "meta.json names it."));
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Its meta.json can not be read: ") + file.errorString() + QLatin1Char('.'));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(QStringLiteral("Its meta.json is no JSON object."));
    // A missing value, or one that is no string, reads as an empty string: a version written as
    // the number 1.2 instead of "1.2" counts as no version.
    const QJsonObject meta = document.object();
    package.name = meta.value(QStringLiteral("name")).toString();
    package.version = meta.value(QStringLiteral("version")).toString();
    package.author = meta.value(QStringLiteral("author")).toString();
    if (!IsAcceptablePluginName(package.name))
        return refuse(QStringLiteral("The name its meta.json gives can not be a plugin's folder: it is empty or "
                                     "holds a quote, a slash or a control character, or starts with a dot."));
    return true;
}

Question QuestionFor(const Package &package, const QString &installedName, const QString &installedVersion,
                     bool installed)
{
    Question question;
    const QString quoted = QLatin1Char('"') + package.name + QLatin1Char('"');
    // The flag decides, not an empty installedVersion, because an installed plug-in may have no
    // version text either.
    if (!installed) {
        question.action = QStringLiteral("Install");
        question.text = QStringLiteral("Do you want to install the plugin %1?").arg(quoted);
        QString who = package.author.isEmpty() ? QStringLiteral("an unnamed author") : package.author;
        // Both values go in with a single arg call. Chained calls would search the inserted
        // version for placeholders too, so a version text containing "%2" would swallow the
        // author.
        question.explanation = QStringLiteral("Version %1 by %2. A plugin is code that runs on the show controller.")
                                   .arg(package.version.isEmpty() ? QStringLiteral("(none)") : package.version, who);
        return question;
    }
    // The comparison uses the converted numbers, not the texts: two differently written versions
    // that convert to the same number end in the Replace branch.
    const quint32 current = StringConversions::VersionStringToUInt32(installedVersion);
    const quint32 next = StringConversions::VersionStringToUInt32(package.version);
    if (current < next) {
        question.action = QStringLiteral("Update");
        question.text = QStringLiteral("An older version of %1 already exists. Do you want to update this plugin?")
                            .arg(quoted);
        question.explanation = QStringLiteral("Version ") + installedVersion
            + QStringLiteral(" is currently installed. You are updating to version ") + package.version
            + QLatin1Char('.');
    } else if (next < current) {
        question.action = QStringLiteral("Downgrade");
        question.text = QStringLiteral("A newer version of %1 already exists. Do you want to downgrade this plugin?")
                            .arg(quoted);
        question.explanation = QStringLiteral("Version ") + installedVersion
            + QStringLiteral(" is currently installed. You are downgrading to version ") + package.version
            + QLatin1Char('.');
    } else {
        question.action = QStringLiteral("Replace");
        question.text = QStringLiteral("The plugin %1 already exists. Do you want to replace it?").arg(quoted);
        question.explanation = QStringLiteral("Version ") + installedVersion + QStringLiteral(" is being replaced.");
    }
    if (!package.author.isEmpty())
        question.explanation += QStringLiteral(" By ") + package.author + QLatin1Char('.');
    // InstalledNamed ignores case, so in an install the two names differ in letter case only, such
    // as "Foo" and "foo".
    if (installedName != package.name)
        question.explanation += QStringLiteral(" The folder \"%1\" is removed.").arg(installedName);
    return question;
}

bool Install(EditorHost *host, const QString &item)
{
    if (!host)
        return false;
    // The item's last path part serves as the working copy's folder name and as the name shown in
    // refusals and in the progress title. The plug-in's own name comes later, from meta.json.
    const QString leaf = StringExtensions::PathLeaf(QDir::toNativeSeparators(item));
    // Only a file goes through the archiver's check; a folder is copied as it is.
    if (!QFileInfo(item).isDir()) {
        if (const QString unreadable = MorvantisProjectArchiver::WhyUnreadable(item); !unreadable.isEmpty()) {
            ShowRefusal(leaf, unreadable);
            return false;
        }
    }
    QString working;
    try {
        working = QDir(FileExtensions::GetTemporaryFolder()).filePath(leaf);
        // Files left from an earlier item of the same name would otherwise mix with the new ones
        // and be uploaded too.
        FileExtensions::DeleteEntireFolder(working);
        if (!QDir().mkpath(working)) {
            ShowRefusal(leaf);
            return false;
        }
    } catch (const RuntimeException &error) {
        DebugExtensions::Log(QStringLiteral("PluginInstaller: ") + QString::fromUtf8(error.what()));
        ShowRefusal(leaf);
        return false;
    }

    QString why;
    const bool filled = QFileInfo(item).isDir() ? FileExtensions::CopyFolderTo(item, working, false)
                                                 : MorvantisProjectArchiver::UnpackProject(item, working, &why);
    Package package;
    // ReadPackage runs only on a filled copy. After a failed folder copy why is still empty, and
    // the refusal appears without an explanation.
    if (!filled || !ReadPackage(working, package, &why)) {
        RemoveWorkingCopy(working);
        ShowRefusal(leaf, why);
        return false;
    }

    const std::shared_ptr<PluginResource> installed = InstalledNamed(host, package.name);
    const Question question = QuestionFor(package, installed ? installed->name : QString(),
                                          installed ? installed->version : QString(), installed != nullptr);
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = question.text;
    message.explanation = question.explanation;
    message.buttons = { question.action, QStringLiteral("Cancel") };
    message.cancelButton = 1;
    // The answer is an index into the buttons: 0 is the action, and anything else counts as
    // Cancel.
    if (SystemHooks::ShowMessage(message) != 0) {
        RemoveWorkingCopy(working);
        return false;
    }

    const QString name = package.name;
    // Empty unless the replacement changes the spelling; the upload's callback takes a non-empty
    // value as the order to clean up.
    const QString oldName = installed && installed->name != name ? installed->name : QString();
    QPointer<QObject> guard(EditorHostObject(host));
    // A show without plug-ins may have no "plugins/" yet; one that has answers no harm.
    host->AsyncAdd(AsyncItem::CreateDirectory(kPlugins, {}, {}), false);
    host->AsyncUpload(working, kPlugins + name + QLatin1Char('/'),
                      [guard, host, working, name, oldName](const QVariant &status) {
                          // Comes before the guard, so that the copy is removed even when the host
                          // has gone and also when the upload failed.
                          RemoveWorkingCopy(working);
                          if (!guard)
                              return;
                          if (status.toLongLong() != 0) {
                              DebugExtensions::Log(QStringLiteral("PluginInstaller: \"%1\" not installed (%2)")
                                                       .arg(name)
                                                       .arg(status.toLongLong()));
                              return;
                          }
                          if (!oldName.isEmpty())
                              QueueOldNameCleanUp(host, oldName, name);
                          host->AsyncAdd(AsyncItem::Callback(
                                             [guard, host, name](const QVariant &) {
                                                 // Tested again because this item runs later from the
                                                 // queue, and the host may have gone since the
                                                 // upload's callback.
                                                 if (!guard)
                                                     return;
                                                 if (Morvantis *device = host->morvantis())
                                                     device->SendDravish(ReloadCommand(name), nullptr, QVariant(), -1);
                                                 if (PluginResourceManager *manager = host->plugins())
                                                     manager->Refresh();
                                             },
                                             QVariant()),
                                         false);
                      });
    host->AsyncOpenProgressModal(QStringLiteral("Uploading ") + leaf, nullptr);
    // True means that the upload is queued, not that it succeeded; a later failure is only logged.
    return true;
}

} // namespace PluginInstaller
