/*
 * Keeps one script function as a JSON file and tracks its edits against a stored copy. Load queues
 * the read, whose answer reaches RequestLoadJSONCallback; that fills the fields, and
 * JSONFileLoad::Take then makes the stored copy. Touched compares the fields and the path with
 * this copy, Store skips the write when nothing differs, Revert copies back from it and Delete
 * prefers its path. Reads, writes and deletions are queued on the window, so their results arrive
 * through callbacks.
 */
#include "show/resources/FunctionResource.h"

#include "common/Exception.h"
#include "common/text/StringExtensions.h"
#include "show/async/AsyncItem.h"
#include "show/async/ShowFileHost.h"
#include "show/resources/JSONFileLoad.h"
#include "show/resources/JSONMembers.h"

#include <QJsonDocument>
#include <QJsonObject>

FunctionResource::FunctionResource(ShowFileHost *editorWindow)
    : Resource(ShowFileHostObject(editorWindow))
{ }

bool FunctionResource::IsValidFunctionName(const QString &name)
{
    // The empty test comes first because front() must not be called on an empty string. "fade_2"
    // passes, while "2fade" fails on its first character.
    return !name.isEmpty() && !name.front().isDigit()
        && StringExtensions::OnlyContainsChars(name, QStringLiteral("0-9A-Za-z_"));
}

QString FunctionResource::FileExtension() const
{
    return QStringLiteral(".code");
}

ResourcePtr FunctionResource::NewInstance() const
{
    auto instance = std::make_shared<FunctionResource>();
    instance->mEditorWindow = mEditorWindow;
    return instance;
}

ResourcePtr FunctionResource::Clone() const
{
    // The unchecked cast needs the base clone to be a FunctionResource, which is what NewInstance
    // makes. A field added to the class belongs here and also in Touched and Revert, or its edits
    // go unnoticed or cannot be undone.
    const auto copy = std::static_pointer_cast<FunctionResource>(Resource::Clone());
    copy->className = className;
    copy->code = code;
    copy->language = language;
    copy->name = name;
    copy->parameters = parameters;
    copy->returns = returns;
    return copy;
}

std::shared_ptr<FunctionResource> FunctionResource::mOriginalResource() const
{
    // Null when there is no stored copy; the callers in this class test for that before using it.
    return std::dynamic_pointer_cast<FunctionResource>(mOriginal);
}

QString FunctionResource::oldName() const
{
    const auto original = mOriginalResource();
    return original ? original->name : QString();
}

// ---- Loading

void FunctionResource::Load(ResourceLoadedDelegate delegate)
{
    JSONFileLoad::Load(*this, std::move(delegate), QStringLiteral("The function"));
}

void FunctionResource::RequestLoadJSONCallback(const QString &, const QByteArray &data, const QVariant &,
                                               qint64)
{
    JSONFileLoad::Take(*this, data, [this](const QJsonObject &file) {
        const QString keys[] = { QStringLiteral("class"), QStringLiteral("code"), QStringLiteral("name"),
                                 QStringLiteral("params"), QStringLiteral("returns") };
        // Runs parallel to keys: the same index must mean the same member in both, and the loop's
        // 5 must follow their length. Text throws on an array or object, which leaves the later
        // fields and the language as they were.
        QString *fields[] = { &className, &code, &name, &parameters, &returns };
        for (int i = 0; i < 5; ++i)
            *fields[i] = JSONMembers::Text(file, keys[i]);
        // A file without the member counts as Dravish. Letter case is ignored, so "dravish" gives
        // 0, and a different text such as "JavaScript" gives 1.
        const QString kind = file.contains(QStringLiteral("language"))
            ? JSONMembers::Text(file, QStringLiteral("language"))
            : QStringLiteral("Dravish");
        language = kind.compare(QLatin1String("Dravish"), Qt::CaseInsensitive) == 0 ? 0 : 1;
    });
}

// ---- Change detection, storing, reverting

bool FunctionResource::Touched() const
{
    if (Resource::Touched())
        return true;
    // With no stored copy there is nothing to compare with, so a new function counts as touched
    // and Store writes it.
    const auto original = mOriginalResource();
    if (!original)
        return true;
    // With letter case: a case-only edit is an edit, and a file that moved
    // (another folder, or a name differing only in case) is written anew.
    return Path() != original->Path() || code != original->code || language != original->language
        || name != original->name || className != original->className || parameters != original->parameters
        || returns != original->returns;
}

QByteArray FunctionResource::JSONText() const
{
    QJsonObject file;
    file.insert(QStringLiteral("class"), className);
    file.insert(QStringLiteral("code"), code);
    file.insert(QStringLiteral("language"),
                language == 1 ? QStringLiteral("JavaScript") : QStringLiteral("Dravish"));
    file.insert(QStringLiteral("name"), name);
    file.insert(QStringLiteral("params"), parameters);
    file.insert(QStringLiteral("returns"), returns);
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

void FunctionResource::Store(StoreCompletion completion)
{
    // Nothing to write: the stored copy is renewed and the completion runs with 0 before Store
    // returns, not later from the queue. This path comes before the window is asked for, so it
    // works without one.
    if (!Touched()) {
        mOriginal = Clone();
        if (completion)
            completion(0);
        return;
    }
    ShowFileHost *window = RequiredShowFileHost(mEditorWindow, QStringLiteral("The function"));
    const auto outcome = std::make_shared<StoreOutcome>();
    // Whatever moved the file (a new name, owner or folder, also in letter case
    // only), the file under the old path goes first.
    const auto original = mOriginalResource();
    // The order matters most when only letter case changed: where storage ignores case,
    // "Fade.code" and "fade.code" are one file, and a deletion queued after the write would remove
    // the new text.
    if (original && original->Path() != Path())
        window->AsyncAdd(
            AsyncItem::DeleteFile(original->Path(), QVariant(), StoreOutcome::NoteDelete(outcome)), false);
    window->AsyncAdd(AsyncItem::StoreFile(Path(), JSONText(), QVariant(), StoreOutcome::NoteStore(outcome)),
                     false);
    // shared_from_this needs the function to be owned by a shared_ptr; on one held otherwise it
    // throws.
    StoreOutcome::Finish(window, outcome, shared_from_this(), std::move(completion));
}

void FunctionResource::Revert()
{
    const auto original = mOriginalResource();
    if (!original)
        return;
    // original holds its own reference, so the fields can still be copied from it whatever the
    // base class does with mOriginal.
    Resource::Revert();
    className = original->className;
    code = original->code;
    language = original->language;
    name = original->name;
    parameters = original->parameters;
    returns = original->returns;
}

void FunctionResource::Delete(StoreCompletion completion)
{
    ShowFileHost *window = RequiredShowFileHost(mEditorWindow, QStringLiteral("The function"));
    const auto original = mOriginalResource();
    const QString path = original ? original->Path() : Path();
    // Stays empty when nobody waits for the result. Otherwise it captures only the completion, not
    // this, so the answer may arrive after the function object is gone.
    AsyncItem::DeleteFileDelegate delegate;
    if (completion)
        delegate = [completion](const QString &, qint64 status, const QVariant &) {
            // A file that is already missing meets the aim of the deletion: 404 is passed on as 0,
            // while a status such as 500 goes through unchanged.
            completion(status == 404 ? 0 : status);
        };
    window->AsyncAdd(AsyncItem::DeleteFile(path, QVariant(), std::move(delegate)), false);
}
