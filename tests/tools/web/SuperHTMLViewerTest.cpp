// The base of every web view: a page of the web interface hears the colour
// scheme, any other page finishes without a script error; a page's script
// errors and its failed loads reach the debug log.
#include "TestSupport.h"
#include "controls/web/SuperHTMLViewer.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList &Logged()
{
    static QStringList lines;
    return lines;
}

// The debug log's lines while it lives.
class DebugLog
{
public:
    DebugLog()
    {
        Logged().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("ov.debug.debug=true"));
        mPrevious = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &text) {
            if (QLatin1String(context.category) == QLatin1String("ov.debug"))
                Logged() << text;
        });
    }
    ~DebugLog()
    {
        qInstallMessageHandler(mPrevious);
        QLoggingCategory::setFilterRules(QString());
    }
    QString text() const { return Logged().join(QLatin1Char('\n')); }

private:
    QtMessageHandler mPrevious;
};

// Shows the page, then waits for a script run after the page's own and the scheme's.
bool Show(SuperHTMLViewer &view, const QString &html)
{
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    view.ShowHTML(html);
    if (!TestSupport::waitForSignal(finished, 1, 15000))
        return false;
    bool done = false;
    view.page()->runJavaScript(QStringLiteral("0"), [&done](const QVariant &) { done = true; });
    return TestSupport::waitFor([&] { return done; }, 15000);
}

} // namespace

TEST(SuperHTMLViewer, OnlyWebInterfacePagesHearTheSchemeAndScriptErrorsAreLogged)
{
    struct Case
    {
        const char *name;
        QString html;
        QString title; // after the page loaded; empty: not checked
        QString logged; // a text the debug log holds; empty: no script error at all
    };
    const Case cases[] = {
        { "a page of its own", QStringLiteral("<html><body><p>Plain</p></body></html>"), {}, {} },
        { "a web interface page",
          QStringLiteral("<html><head><script>var WebLib = { handleMessage: (type, value) => "
                         "{ document.title = type + ':' + value; } };</script></head><body></body></html>"),
          QStringLiteral("colorScheme:light"), {} },
        { "a page whose script fails",
          QStringLiteral("<html><head><script>throw new Error('broken page');</script></head><body></body></html>"), {},
          QStringLiteral("broken page") },
    };
    for (const Case &c : cases) {
        DebugLog log;
        SuperHTMLViewer view;
        view.resize(300, 200);
        view.show();
        ASSERT_TRUE(Show(view, c.html)) << c.name;
        if (!c.title.isEmpty()) {
            EXPECT_TRUE(TestSupport::waitFor([&] { return view.title() == c.title; })) << c.name;
        }
        if (c.logged.isEmpty()) {
            EXPECT_FALSE(log.text().contains(QStringLiteral("Script error"))) << c.name << ": " << log.text().toStdString();
        } else {
            EXPECT_TRUE(log.text().contains(QStringLiteral("Script error in the page")) && log.text().contains(c.logged))
                << c.name << ": " << log.text().toStdString();
        }
    }
}

TEST(SuperHTMLViewer, AFailedLoadIsLoggedWithItsReason)
{
    DebugLog log;
    SuperHTMLViewer view;
    view.resize(300, 200);
    view.show();
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    view.LoadURL(QUrl(QStringLiteral("qrc:/no-such-folder/page.html")));
    ASSERT_TRUE(TestSupport::waitForSignal(finished, 1, 15000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_TRUE(TestSupport::waitFor([&] { return log.text().contains(QStringLiteral("could not be loaded")); }))
        << log.text().toStdString();
    EXPECT_TRUE(log.text().contains(QStringLiteral("qrc:/no-such-folder/page.html"))) << log.text().toStdString();
}
