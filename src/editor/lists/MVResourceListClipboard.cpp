// The resource list's Copy, Cut and Paste through a ResourceBundle, the Edit
// menu's enabling, the Delete keys and the overwrite questions.
#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "controls/actions/ActionRegistry.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/ResourceBundle.h"
#include "show/records/CueResource.h"

#include <QAction>

namespace {

// The user data of a record load that Copy or Cut waits for.
QVariant CopyTag(bool cut, qint64 id)
{
    // The three parts come back unchanged in the load's answer: a marker, whether the copy is a
    // cut, and the record's number. IsCopyTag, FILE_ReceiveObjectData and CopyLoadFailed read them
    // by position, so their order and count must stay in step.
    return QVariantList { QStringLiteral("copy"), cut, id };
}

bool IsCopyTag(const QVariant &userData)
{
    const QVariantList list = userData.toList();
    return list.size() == 3 && list[0].toString() == u"copy";
}

SystemHooks::Message Caution(const QString &text, const QString &explanation, const QStringList &buttons)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = text;
    message.explanation = explanation;
    message.buttons = buttons;
    // The last button is the one that cancels: index 2 of Replace, Paste as New and Cancel. An
    // empty list gives -1, no button of the list.
    message.cancelButton = int(buttons.size()) - 1;
    return message;
}

} // namespace

bool MVResourceListBox::PasteResourceEvent(ResourcePtr &res)
{
    // The record is passed by reference, so the owner may exchange or clear it even when it
    // answers false. Without a handler the list goes on with its own paste.
    return resourceHandlers.PasteResource && resourceHandlers.PasteResource(res);
}

bool MVResourceListBox::EnableMenuItems()
{
    return resourceHandlers.EnableMenuItems && resourceHandlers.EnableMenuItems();
}

bool MVResourceListBox::KeyDown(const QString &key)
{
    // 8 is Backspace and 127 is Delete. The list removes nothing itself, it only emits the signal
    // and reports the key as used.
    if (key == QChar(8) || key == QChar(127)) {
        emit DeleteSelectedItems();
        return true;
    }
    return MVFileListbox::KeyDown(key);
}

bool MVResourceListBox::HandleEditCopy()
{
    return CopyResource(false);
}

bool MVResourceListBox::HandleEditCut()
{
    return CopyResource(true);
}

// ---- copy and cut

bool MVResourceListBox::CopyResource(bool cut)
{
    // A missing selection or record only beeps. Every path here answers true, which means the
    // command was handled and not that something was copied.
    const MVResourceListRowDataRef data = rowData(selectedRow());
    if (!data || !data->res) {
        SystemHooks::Beep();
        return true;
    }
    if (data->res->PartiallyLoaded()) {
        SystemHooks::Beep();
        SystemHooks::ShowWindowMessage(Caution(QStringLiteral("Copying large streaming cues is not currently implemented."),
                                               QString(), {}),
                                       window(), [](int) {});
        return true;
    }
    // A loaded record is copied at once. For one still loading, the copy is finished by
    // FILE_ReceiveObjectData when the data arrives, or given up by CopyLoadFailed.
    if (!data->loading) {
        FinishCopy(data->res, data->resID, cut);
        return true;
    }
    // Its empty placeholder would be copied, and a cut would then delete the file.
    EditorHost *host = editorWindow();
    if (!host || !host->RequestLoadResource(data->res, this, CopyTag(cut, data->resID)))
        CopyFailed(data->res);
    return true;
}

void MVResourceListBox::FinishCopy(const ResourcePtr &res, qint64 id, bool cut)
{
    ResourceBundle bundle;
    bundle.AddResource(res, id, res->resType);
    // The clipboard is filled before a cut asks for the deletion, so the record is already held
    // there when its file goes. The row itself is not removed here.
    bundle.CopyToClipboard();
    if (cut)
        if (EditorHost *host = editorWindow())
            host->RequestDeletePath(res->Path(), this, QVariant());
}

void MVResourceListBox::CopyFailed(const ResourcePtr &res)
{
    SystemHooks::Beep();
    SystemHooks::ShowWindowMessage(
        Caution(resourceName + QLatin1Char(' ') + res->IDString() + QStringLiteral(" could not be copied."),
                QStringLiteral("It could not be read from the show. Nothing was copied or deleted."), {}),
        window(), [](int) {});
}

void MVResourceListBox::FILE_ReceiveObjectData(const QVariant &, const QVariant &userData)
{
    // Answers to loads that were not started by Copy or Cut are left alone.
    if (!IsCopyTag(userData))
        return;
    const QVariantList tag = userData.toList();
    // The record is found again by its number, because rows may have moved or gone while it was
    // loading. If it is gone, nothing is copied and, for a cut, nothing deleted.
    const int row = RowWithID(tag[2].toLongLong(), QString(), resourceType);
    const MVResourceListRowDataRef data = rowData(row);
    if (!data || !data->res)
        return;
    RowLoaded(data->res);
    // Cut or copy is decided by the tag, so a selection changed in the meantime has no effect.
    FinishCopy(data->res, data->resID, tag[1].toBool());
}

bool MVResourceListBox::CopyLoadFailed(const QVariant &userData)
{
    // False leaves the failure to the caller. A copy's own failure answers true even when its row
    // has gone and there is nothing left to report.
    if (!IsCopyTag(userData))
        return false;
    const MVResourceListRowDataRef data
        = rowData(RowWithID(userData.toList()[2].toLongLong(), QString(), resourceType));
    if (data && data->res)
        CopyFailed(data->res);
    return true;
}

// ---- paste

bool MVResourceListBox::HandleEditPaste()
{
    const std::unique_ptr<ResourceBundle> bundle = ResourceBundle::GetFromClipboard();
    if (!bundle)
        return false;
    // Every record is offered to the owner, whatever its class.
    QList<ResourcePtr> queue;
    for (const ResourcePtr &res : bundle->res)
        if (res)
            queue << res;
    // The records go one after another, since each may open a question. With three records of
    // which the second already exists, the first is stored, the second asks, and the third waits
    // for the answer.
    PasteNext(queue);
    return true;
}

void MVResourceListBox::PasteNext(QList<ResourcePtr> queue)
{
    if (queue.isEmpty())
        return;
    const ResourcePtr res = queue.takeFirst();
    // The list can be destroyed while a question is open. The guarded pointer then reads null and
    // the rest of the queue is dropped.
    QPointer<MVResourceListBox> self(this);
    PasteResource(res, [self, queue] {
        if (self)
            self->PasteNext(queue);
    });
}

void MVResourceListBox::PasteResource(ResourcePtr res, std::function<void()> done)
{
    // Each way out of this method has to call this once, because it starts the next record of the
    // queue. A path that forgot it would leave the remaining records unpasted.
    const auto finish = [done] {
        if (done)
            done();
    };
    // The order matters: the owner is asked only about an existing record, and the pointer is
    // tested again afterwards because the owner may have cleared it.
    if (!res || PasteResourceEvent(res) || !res) {
        finish();
        return;
    }
    // The list's own paste takes only records of its class.
    const QString name = ResourceBundle::ClassNameOf(*res);
    // A list without a class name takes no record by itself, so there only the owner's handler can
    // paste.
    if (className.isEmpty() || name.compare(className, Qt::CaseInsensitive) != 0) {
        DebugExtensions::Log(QStringLiteral("Paste: a %1 is no record of this list (%2)").arg(name, className));
        finish();
        return;
    }
    // A number that is still free needs no question.
    if (RowWithID(res->resID, QString(), resourceType) < 0) {
        AddAndStore(res);
        finish();
        return;
    }
    const SystemHooks::Message question = Caution(
        resourceName + QLatin1Char(' ') + res->IDString() + QStringLiteral(" already exists."),
        QStringLiteral("Do you want to replace it with the one being pasted, or paste as a new ")
            + (pasteAsNewName.isEmpty() ? resourceName.toLower() : pasteAsNewName) + QLatin1Char('?'),
        { QStringLiteral("Replace"), QStringLiteral("Paste as New"), QStringLiteral("Cancel") });
    QPointer<MVResourceListBox> self(this);
    SystemHooks::ShowWindowMessage(question, window(), [self, res, finish](int answer) {
        if (!self) {
            finish();
            return;
        }
        // The answers are button positions: 0 replaces, 1 pastes as new. Any other skips this
        // record only, and the queue still goes on.
        if (answer == 0) {
            // Looked up again: the rows may have changed while the question was open.
            const MVResourceListRowDataRef data
                = self->rowData(self->RowWithID(res->resID, QString(), self->resourceType));
            if (data) {
                // The row takes over the pasted record, and a separate clone becomes the copy that
                // Revert goes back to, so later edits do not reach it.
                data->res = res;
                data->resCopy = res->Clone();
            }
            self->AddAndStore(res);
        } else if (answer == 1) {
            qint64 id = self->HighestID(QString()) + 1;
            const auto *cue = dynamic_cast<const CueResource *>(res.get());
            // Cues other than presets are moved up to a full hundred: a highest number of 1250
            // gives 1251 and then 1300, while 1299 gives 1300, which stays. Presets and records
            // that are no cues take the plain next number.
            if (cue && cue->type != CueResource::Preset)
                id = (id + 99) / 100 * 100;
            // The number must be set before AddAndStore, which reads it from the record for the
            // row, the store and the selection.
            res->resID = id;
            self->AddAndStore(res);
        }
        finish();
    });
}

void MVResourceListBox::AddAndStore(const ResourcePtr &res)
{
    const qint64 id = res->resID;
    AddResourceWithID(id, res, QString(), resourceType, QDateTime());
    if (EditorHost *host = editorWindow())
        host->RequestStoreResource(res, pasteListener ? pasteListener : this, QVariant());
    // The row is looked up by number, as its position is not known here. The number is also kept
    // so that the selection can be restored after a refresh.
    setSelectedRow(RowWithID(id, QString(), resourceType));
    selectIDAfterRefresh = id;
}

// ---- numbers and questions

qint64 MVResourceListBox::HighestID(const QString &category)
{
    // -1 stands for no matching row, so that adding one gives 0.
    qint64 highest = -1;
    for (int row = 0; row < RowCount(); ++row) {
        const MVResourceListRowDataRef data = rowData(row);
        // In a hierarchical list an empty category counts the folder rows only, and a given one
        // counts the rows of that category, ignoring case. A flat list counts every row and
        // ignores the category.
        if (showHierarchical
            && (category.isEmpty() ? !data->folder : data->category.compare(category, Qt::CaseInsensitive) != 0))
            continue;
        highest = qMax(highest, data->resID);
    }
    return highest;
}

void MVResourceListBox::AskOverwrite(const QString &message, std::function<void(bool)> done)
{
    SystemHooks::ShowWindowMessage(Caution(message, QStringLiteral("This operation cannot be undone."),
                                           { QStringLiteral("Overwrite"), QStringLiteral("Cancel") }),
                                   window(), [done](int answer) { done(answer == 0); });
}

void MVResourceListBox::VerifyResourceCopy(qint64 id, const QString &sourceText, const QString &targetText,
                                           const QString &category, std::function<void(bool)> done)
{
    // With no row in the way, the caller gets its answer before this method returns. Otherwise it
    // comes only after the question is closed, so callers must put what follows into done.
    if (RowWithID(id, category, resourceType) < 0) {
        done(true);
        return;
    }
    AskOverwrite(QStringLiteral("Are you sure you want to copy ") + sourceText + QStringLiteral(" to ") + targetText
                     + QStringLiteral(" which will overwrite the existing ") + targetText + QLatin1Char('?'),
                 std::move(done));
}

void MVResourceListBox::VerifyResourceMove(const ResourcePtr &res, const QString &sourceText,
                                           const QString &targetText, const QString &category,
                                           std::function<void(bool)> done)
{
    // An unchanged number has to be let through first, since the lookup would find the record's
    // own row and ask about overwriting it. Changing 5 to 8 asks only if a row 8 exists.
    if (!res || res->resID == res->newResID || RowWithID(res->newResID, category, resourceType) < 0) {
        done(true);
        return;
    }
    AskOverwrite(QStringLiteral("Are you sure you want to change the number of ") + sourceText + QStringLiteral(" to ")
                     + targetText + QStringLiteral(" which will overwrite the existing ") + targetText
                     + QLatin1Char('?'),
                 std::move(done));
}

// ---- the Edit menu

bool MVResourceListBox::HandlesCommand(const QString &name) const
{
    // These names must match the ones RunCommand handles.
    return name == u"EditCopy" || name == u"EditCut" || name == u"EditPaste";
}

bool MVResourceListBox::RunCommand(const QString &name, int)
{
    if (name == u"EditCopy")
        return MenuEditCopy();
    if (name == u"EditCut")
        return MenuEditCut();
    if (name == u"EditPaste")
        return MenuEditPaste();
    return false;
}

void MVResourceListBox::MenuBarSelected()
{
    // An owner that answers true has taken over the enabling of all three actions.
    if (EnableMenuItems())
        return;
    const bool selected = selectedRow() >= 0;
    if (QAction *cut = ActionRegistry::Action(QStringLiteral("EditCut")))
        cut->setEnabled(selected);
    if (QAction *copy = ActionRegistry::Action(QStringLiteral("EditCopy")))
        copy->setEnabled(selected);
    // Paste depends on the class the clipboard offers and not on the selection, so it can be
    // enabled in an empty list.
    if (QAction *paste = ActionRegistry::Action(QStringLiteral("EditPaste")))
        paste->setEnabled(ResourceBundle::IsClassAvailable(className));
}
