/*
 * Handlers that capture this object record each hook call and answer from queues the test filled,
 * until the destructor resets the hooks.
 */
#include "RecordingHooks.h"

RecordingHooks::RecordingHooks()
    : mNow(QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC))
{
    SystemHooks::SetMessageHandler([this](const SystemHooks::Message &message) {
        messages.append(message);
        // Answers are used up in order: after { 2, 1 }, three messages get 2, 1 and then 0.
        return mAnswers.isEmpty() ? 0 : mAnswers.takeFirst();
    });
    SystemHooks::SetBeepHandler([this] { ++beeps; });
    SystemHooks::SetUrlOpener([this](const QUrl &url) {
        openedUrls.append(url);
        return mUrlResult;
    });
    SystemHooks::SetFileChooser([this](const SystemHooks::FileChooser &chooser) {
        fileChoosers.append(chooser);
        return mFiles.isEmpty() ? QString() : mFiles.takeFirst();
    });
    SystemHooks::SetColorChooser([this](const QColor &initial, const QString &prompt) -> std::optional<QColor> {
        colorChoosers.append({ initial, prompt });
        if (mColors.isEmpty())
            return std::nullopt;
        return mColors.takeFirst();
    });
    // Reads mNow at each call, so setNow and advanceMs take effect without installing the clock
    // again.
    SystemHooks::SetClock([this] { return mNow; });
}

RecordingHooks::~RecordingHooks()
{
    SystemHooks::ResetAll();
}

void RecordingHooks::recordAssertions()
{
    // Left out of the constructor: until this call, nothing here fills assertions.
    SystemHooks::SetAssertHandler([this](const QString &message) { assertions.append(message); });
}
