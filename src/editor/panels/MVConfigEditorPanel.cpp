/*
 * Edits one configuration file through two parsed trees: the one the page changes and the stored
 * copy it is compared with. An activation requests the file, and the answer fills both trees and
 * then the fields. Apply goes the other way, from fields to tree to text, and queues the store and
 * the reload on the window, where they may run after the panel is gone. The stored copy is
 * replaced before the device answers, so a generation number tells a late failure whether it may
 * still undo its own replacement.
 */
#include "editor/panels/MVConfigEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "show/async/AsyncItem.h"
#include "show/config/ShowConfig.h"

#include <utility>

namespace {

std::unique_ptr<ShowConfig> Parse(const QByteArray &text)
{
    auto tree = std::make_unique<ShowConfig>();
    tree->AddDataToConfig(text);
    return tree;
}

// The first place where the parser stopped, anywhere in the tree; -1 when none.
qint64 FirstIncomplete(LibConfig::Config &node)
{
    // Depth first: the node itself, then its entries, then its list elements; values without a
    // node are skipped. A stop at byte 0 counts as damage too, hence the tests for at least 0.
    if (node.isIncomplete())
        return node.incompleteAt();
    for (qint64 i = 0; i < node.entryCount(); ++i)
        if (const LibConfig::ConfigPtr child = node.valueAt(i).node())
            if (const qint64 at = FirstIncomplete(*child); at >= 0)
                return at;
    for (qint64 i = 0; i < node.listCount(); ++i)
        if (const LibConfig::ConfigPtr child = node.elementAt(i).node())
            if (const qint64 at = FirstIncomplete(*child); at >= 0)
                return at;
    return -1;
}

// The answer of a show without the file, on the device and offline.
constexpr qint64 kNoFile = 404;

QString FileName(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
}

} // namespace

MVConfigEditorPanel::MVConfigEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
{ }

MVConfigEditorPanel::~MVConfigEditorPanel() = default;

void MVConfigEditorPanel::PanelDidBecomeActive()
{
    // Nothing can be typed that a late first answer would overwrite.
    if (!mLoaded)
        setEnabled(false);
    LoadConfig();
    ConfigPanelDidBecomeActive();
}

void MVConfigEditorPanel::ConfigPanelDidBecomeActive() { }

void MVConfigEditorPanel::PanelMayLeave(std::function<void(bool)> done)
{
    if (touched())
        ApplyChanges();
    // ApplyChanges clears touched once the store is queued and leaves it set when it refuses, so
    // this answers without waiting for the device. A store that fails later is reported by
    // storeFailed.
    done(!touched());
}

void MVConfigEditorPanel::LoadConfig()
{
    EditorHost *window = editorWindow();
    if (!window || !window->RequestLoadFile(path, this, QVariant()))
        DebugExtensions::Assert(QStringLiteral("Failed to load ") + path);
}

void MVConfigEditorPanel::FILE_ReceiveObjectData(const QVariant &data, const QVariant &)
{
    if (closed())
        return;
    const QByteArray text = data.metaType().id() == QMetaType::QString ? data.toString().toUtf8() : data.toByteArray();
    // Each activation loads again, so an answer can meet pending edits. Both sides are compared as
    // serialised trees; if they match, the device's file is unchanged and the user is told
    // nothing.
    if (touched() && mConfig) {
        // The user's edits stay; the stored copy becomes the device's file.
        if (mConfigBackup && mBackupText == Parse(text)->StringValue(0))
            return;
        SetBackup(text);
        // Keeps a store still under way from putting its older copy back over this one if it
        // fails.
        ++mBackupGeneration;
        TellUser(QStringLiteral("“%1” changed on the device while you were editing it.").arg(FileName(path)),
                 QStringLiteral("Your changes are kept. Apply stores them over the device's file; Revert "
                                "shows the device's file."));
        return;
    }
    // Two parses of the same text give separate trees, so edits to the working one leave the
    // stored copy alone.
    mConfig = Parse(text);
    SetBackup(text);
    ++mBackupGeneration;
    mDamagedAt = FirstIncomplete(*mConfig);
    if (mDamagedAt >= 0)
        DebugExtensions::Log(QStringLiteral("%1 is read only up to byte %2").arg(path).arg(mDamagedAt));
    const bool first = !mLoaded;
    mLoaded = true;
    if (first)
        setEnabled(true);
    CopyToFields(QVariant(), false);
}

void MVConfigEditorPanel::FILE_ReceiveACK(const QString &, qint64, const QVariant &) { }
void MVConfigEditorPanel::FILE_ReceiveDirectoryItem(const QString &, const QDateTime &, qint64, bool,
                                                    const QVariant &)
{ }
void MVConfigEditorPanel::FILE_ReceiveError(qint64 code, const QString &, const QVariant &)
{
    // The answer came, without a file (a show without it): no later text can
    // overwrite what is typed now, and the page is edited from empty.
    if (closed() || mLoaded)
        return;
    // Any error ends the wait, but only a missing file gives the page an empty tree. After another
    // code mLoaded stays false, so the next activation disables the page again until its load
    // answers.
    setEnabled(true);
    // No file is an empty one: the edits go into a tree, count as touched
    // against the empty text, and Apply makes the file.
    if (code == kNoFile && !mConfig) {
        mConfig = std::make_unique<ShowConfig>();
        SetBackup(QByteArray());
        ++mBackupGeneration;
        mLoaded = true;
        CopyToFields(QVariant(), false);
    }
}

void MVConfigEditorPanel::SetBackup(const QByteArray &text)
{
    mConfigBackup = Parse(text);
    // Keeps the tree's own serialisation, not the raw text, because it is compared with another
    // serialised tree; layout the parser drops would otherwise count as an edit.
    mBackupText = mConfigBackup->StringValue(0);
}

bool MVConfigEditorPanel::IsConfigTouched()
{
    if (!mConfig || !mConfigBackup)
        return false;
    return mBackupText != mConfig->StringValue(0);
}

void MVConfigEditorPanel::CheckTouched()
{
    setTouched(IsConfigTouched());
}

std::shared_ptr<MVConfigEditorPanel::ApplyPrerequisite> MVConfigEditorPanel::AddApplyPrerequisite(const QString &file)
{
    auto prerequisite = std::make_shared<ApplyPrerequisite>();
    prerequisite->file = file;
    // The list and the caller share this object: the caller's item fills in done and status, and
    // the callback queued by ApplyChanges reads them later.
    mPrerequisites.append(prerequisite);
    return prerequisite;
}

void MVConfigEditorPanel::ApplyChanges()
{
    EditorHost *window = editorWindow();
    // What a page queued belongs to this apply only.
    QList<std::shared_ptr<ApplyPrerequisite>> prerequisites = std::exchange(mPrerequisites, {});
    if (!mConfig || !touched() || !window)
        return;
    if (mDamagedAt >= 0) {
        TellUser(QStringLiteral("“%1” is damaged at byte %2 and was not stored.").arg(FileName(path)).arg(mDamagedAt),
                 QStringLiteral("The file could be read only up to that byte. Storing it would lose every entry "
                                "after it, so the device's file was left as it is."));
        return;
    }
    // The fields and then the delegate may still change the tree or add prerequisites, so both run
    // before the text is taken.
    CopyFromFields(QVariant());
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(this))
        delegate->DoApply();
    prerequisites += std::exchange(mPrerequisites, {});
    const QByteArray text = mConfig->StringValue(0);
    const QByteArray previous = mConfigBackup ? mBackupText : QByteArray();
    const quint64 generation = ++mBackupGeneration;
    // The reload is the device's, whatever becomes of the panel meanwhile.
    auto failed = std::make_shared<bool>(false);
    const QPointer<Morvantis> device = morvantis();
    const std::shared_ptr<bool> reload = mAutoReload;
    const QString file = path;
    const QPointer<QObject> windowObject = EditorHostObject(window);
    // The steps below can run after the panel has been deleted, so they use copies, shared flags
    // and guarded pointers, and reach the panel only through self.
    QPointer<MVConfigEditorPanel> self(this);
    const auto storeFailed = [=](const QString &name, qint64 status) {
        *failed = true;
        if (self) {
            self->StoreFailed(name, status, previous, generation);
            return;
        }
        SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution,
                                         QStringLiteral("“%1” could not be stored.").arg(name),
                                         QStringLiteral("The device answered with code %1.").arg(status), {}, -1 },
                                       windowObject, {});
    };
    const auto store = [=]() {
        return AsyncItem::StoreFile(file, text, QVariant(), [=](const QString &, qint64 status, const QVariant &) {
            if (status != 0)
                storeFailed(FileName(file), status);
        });
    };
    if (prerequisites.isEmpty()) {
        window->AsyncAdd(store(), false);
    } else {
        // Runs after the pages' files: the configuration follows only when they all arrived.
        window->AsyncAdd(AsyncItem::Callback(
                             [=](const QVariant &) {
                                 // Stops at the first file that is not both done and at status 0.
                                 // With statuses 0, 500, 0 the second is reported and the
                                 // configuration is not stored; a file that never completed is
                                 // reported with kNotStarted.
                                 for (const std::shared_ptr<ApplyPrerequisite> &before : prerequisites) {
                                     if (before->done && before->status == 0)
                                         continue;
                                     storeFailed(before->file, before->done ? before->status : AsyncItem::kNotStarted);
                                     return;
                                 }
                                 // The reload step already waits in the queue when this runs, and
                                 // the store has to come before it.
                                 if (EditorHost *host = EditorHostOf(windowObject))
                                     host->AsyncAdd(store(), true);
                             },
                             QVariant()),
                         false);
    }
    // Both flags are read when this step runs, not now: failed then holds the outcome of the
    // earlier steps, and a setAutoReloadConfig made after Apply still counts.
    window->AsyncAdd(AsyncItem::Callback(
                         [=](const QVariant &) {
                             if (!*failed && device && *reload)
                                 device->SendDravish(QStringLiteral("LOAD CONFIG"), nullptr, QVariant(), -1);
                         },
                         QVariant()),
                     false);
    // Later edits are compared with the text being sent, although the device has not answered yet;
    // StoreFailed can undo this.
    SetBackup(text);
    setTouched(false);
    if (path.compare(QStringLiteral("/show.cfg"), Qt::CaseInsensitive) == 0)
        window->UpdateShowConfig(text);
}

void MVConfigEditorPanel::StoreFailed(const QString &file, qint64 status, const QByteArray &previousText,
                                      quint64 generation)
{
    // Suppose an apply got generation 5. If it fails while the count is still 5, the copy from
    // before it returns and the page is touched again; if a load or a second apply has made it 6,
    // the newer copy stays.
    if (generation == mBackupGeneration) {
        SetBackup(previousText);
        setTouched(true);
    }
    TellUser(QStringLiteral("“%1” could not be stored.").arg(file),
             QStringLiteral("The device answered with code %1. Your changes are kept; Apply tries again.")
                 .arg(status));
}

void MVConfigEditorPanel::RevertConfig()
{
    // Parsed anew rather than moved, so the stored copy remains for later comparisons. The tree is
    // rebuilt before DoRevert and CopyToFields, so both work from the reverted one.
    mConfig = mConfigBackup ? Parse(mBackupText) : std::make_unique<ShowConfig>();
    if (auto *delegate = dynamic_cast<ApplyRevertDelegate *>(this))
        delegate->DoRevert();
    setTouched(false);
    CopyToFields(QVariant(), false);
}

void MVConfigEditorPanel::TellUser(const QString &text, const QString &explanation)
{
    EditorHost *window = editorWindow();
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution, text, explanation, {}, -1 },
                                   window ? EditorHostObject(window) : this->window(), {});
}
