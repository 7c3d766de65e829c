// What the web interface host's tests share: a bridge over a plain view, its
// replies and log lines recorded, and a show editor window (the editor tests'
// stand-in) with a fixture profile list and a source list that knows a few
// items, over the device double's WebDAV or an offline show folder.
#pragma once

#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "TestSupport.h"
#include "async/ShowFixture.h"

#include "controls/sourcelist/SourceListItem.h"
#include "show/resources/FixtureResourceManager.h"
#include "tools/webui/WebLibBridge.h"
#include "tools/webui/WebLibDispatch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRectF>
#include <QStringList>
#include <QWebEnginePage>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace WebLibTest {

// The lines the program writes to its debug log while one lives.
class LogLines
{
public:
    LogLines()
    {
        Current() = this;
        QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=true"));
        mPrevious = qInstallMessageHandler(&Handle);
    }
    ~LogLines()
    {
        qInstallMessageHandler(mPrevious);
        QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=false"));
        Current() = nullptr;
    }
    QStringList lines;

private:
    static LogLines *&Current()
    {
        static LogLines *current = nullptr;
        return current;
    }
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (Current() && context.category && QLatin1String(context.category) == QLatin1String("ov.debug"))
            Current()->lines << text;
        else if (Current() && Current()->mPrevious)
            Current()->mPrevious(type, context, text);
    }
    QtMessageHandler mPrevious = nullptr;
};

// Runs script in the page and waits for its value.
inline QVariant Evaluate(QWebEnginePage *page, const QString &script)
{
    bool done = false;
    QVariant result;
    page->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    EXPECT_TRUE(TestSupport::waitFor([&] { return done; })) << script.toStdString();
    return result;
}

inline QString Json(QWebEnginePage *page, const QString &expression)
{
    return Evaluate(page, QStringLiteral("JSON.stringify(%1)").arg(expression)).toString();
}

// The box of the page's element with that id, in the page's own points.
inline QRectF BoxOf(QWebEnginePage *page, const QString &id)
{
    const QStringList box = Evaluate(page, QStringLiteral("(() => { const r = document.getElementById('%1')"
                                                          ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height].join(); })()")
                                               .arg(id))
                                .toString()
                                .split(QLatin1Char(','));
    return box.size() == 4 ? QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble())
                           : QRectF();
}

// A reply as the page receives it: its type and its arguments as JSON text.
inline QString Shown(const QString &type, const QJsonArray &arguments)
{
    return arguments.isEmpty() ? type
                               : type + QLatin1Char(' ')
            + QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact));
}

// The editor window's stand-in with what the bridge asks beyond it.
class WebHost : public TestEditorHost
{
public:
    using TestEditorHost::TestEditorHost;

    FixtureResourceManager *fixtures() const override { return fixtureList.get(); }
    // Selects an item whose name the source list holds.
    void NavigateTo(const QString &path) override
    {
        TestEditorHost::NavigateTo(path);
        const QString name = path == QLatin1String("Layouts")
            ? QStringLiteral("Stage Layouts")
            : path.section(QLatin1Char('/'), path.count(QLatin1Char('/')) ? 1 : 0, 1);
        mSelected = items.contains(name) ? SourceListItem::Create(name) : nullptr;
    }
    SourceListItem *SelectedSourceListItem() const override { return mSelected.get(); }

    std::unique_ptr<FixtureResourceManager> fixtureList;
    QStringList items { QStringLiteral("Cues"), QStringLiteral("DMX"), QStringLiteral("Stage Layouts") };

private:
    SourceListItem::Ptr mSelected;
};

// A bridge over a plain view, with the host the test gives it.
class BridgeFixture
{
public:
    BridgeFixture()
        : bridge(&view)
    {
        view.resize(640, 400);
        QObject::connect(&bridge, &WebLibBridge::message, &bridge,
                         [this](const QString &type, const QJsonArray &arguments) {
                             replies << Shown(type, arguments);
                             replyArguments << arguments;
                         });
        // As the page does: each piece taken after it arrived, then the reply with them joined.
        QObject::connect(&bridge, &WebLibBridge::piece, &bridge, [this](int serial, const QString &text) {
            pieces << text;
            mostAhead = std::max(mostAhead, ++ahead);
            untaken << text.size();
            textAhead += text.size();
            mostTextAhead = std::max(mostTextAhead, textAhead);
            if (takesPieces)
                Take(serial);
            else
                held << serial;
        });
        QObject::connect(&bridge, &WebLibBridge::messageWithPieces, &bridge,
                         [this](int, const QString &type, QJsonArray arguments, int at) {
                             arguments.replace(at, pieces.mid(joined).join(QString()));
                             joined = pieces.size();
                             replies << Shown(type, arguments);
                             replyArguments << arguments;
                         });
        QObject::connect(&bridge, &WebLibBridge::WebLibMessage, &bridge,
                         [this](const QString &type, const QJsonObject &data) {
                             owner << type + QLatin1Char(' ')
                                     + QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
                         });
        bridge.setHostFinder([this] { return host; });
    }

    // The page takes the pieces it held and those that follow.
    void TakeHeldPieces()
    {
        takesPieces = true;
        for (int serial : std::exchange(held, {}))
            Take(serial);
    }

    // The page's request with one JSON object text.
    QString Ask(const QString &method, const QJsonObject &data)
    {
        return bridge.request(method, { QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)) });
    }

    QWidget view;
    WebLibBridge bridge;
    EditorHost *host = nullptr;
    QStringList replies;
    QList<QJsonArray> replyArguments;
    // The pieces of large replies, and the most the page held untaken at once
    // (pieces, and their text).
    QStringList pieces;
    qsizetype joined = 0;
    int ahead = 0;
    int mostAhead = 0;
    QList<qsizetype> untaken;
    qsizetype textAhead = 0;
    qsizetype mostTextAhead = 0;
    // False: a page that has stopped taking its pieces (they are held).
    bool takesPieces = true;
    QList<int> held;
    QStringList owner;
    RecordingHooks hooks;
    LogLines log;

private:
    void Take(int serial)
    {
        QMetaObject::invokeMethod(
            &bridge,
            [this, serial] {
                --ahead;
                textAhead -= untaken.takeFirst();
                bridge.pieceTaken(serial);
            },
            Qt::QueuedConnection);
    }
};

} // namespace WebLibTest
