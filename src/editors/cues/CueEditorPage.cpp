#include "editors/cues/CueEditorPage.h"

namespace {

CueEditorPage::Maker &InstalledMaker()
{
    // Built on first use, so it is ready however early SetMaker is called.
    static CueEditorPage::Maker maker;
    return maker;
}

} // namespace

CueEditorPage::CueEditorPage(QWidget *parent)
    : QWidget(parent)
{ }

CueEditorPage *CueEditorPage::Make(QWidget *parent)
{
    if (InstalledMaker())
        return InstalledMaker()(parent);
    return new RecordingCueEditorPage(parent);
}

void CueEditorPage::SetMaker(Maker maker)
{
    InstalledMaker() = std::move(maker);
}

RecordingCueEditorPage::RecordingCueEditorPage(QWidget *parent)
    : CueEditorPage(parent)
{
    setObjectName(QStringLiteral("WebLibView"));
}

void RecordingCueEditorPage::Launch(const QString &address, const QString &route)
{
    // An empty address with route "cue-editor" is recorded as "0#cue-editor".
    launches << (address.isEmpty() ? QStringLiteral("0") : address) + QLatin1Char('#') + route;
}

void RecordingCueEditorPage::SendMessage(const QString &type, const std::optional<QJsonObject> &data)
{
    sent.append({ type, data });
}

QList<CueEditorPage::Message> RecordingCueEditorPage::sentOf(const QString &type) const
{
    QList<Message> of;
    for (const Message &message : sent) {
        if (message.type == type)
            of.append(message);
    }
    return of;
}
