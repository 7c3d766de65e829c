// The add-fixture preview's view: the page's own script runs and its page
// requests arrive, while the page fetches nothing; a page too large for one
// data address still shows and still answers.
#include "DeviceDouble.h"
#include "TestSupport.h"
#include "tools/web/FixturePreviewView.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <gtest/gtest.h>

namespace {

QString Grid(const QString &outside, const QString &padding = QString())
{
    return QStringLiteral("<html><head><script type='text/javascript'>function handleClick(event) { "
                          "var cell = event.target; while (cell && cell.nodeName != 'TD') cell = cell.parentNode; "
                          "if (!cell) return; ")
        + HTMLView::PageRequestScript(QStringLiteral("selectFixture"), QStringLiteral("cell.id"))
        + QStringLiteral(" }</script></head><body><!--") + padding
        + QStringLiteral("--><table id='grid' onclick='handleClick(event);' style='border-spacing:20px'><tr>"
                         "<td id='0'>a</td><td id='1'><span id='inner'>b</span></td><td id='2'>c</td></tr></table>"
                         "<img src='%1'><iframe src='%1'></iframe></body></html>")
              .arg(outside);
}

bool Show(FixturePreviewView &view, const QString &html)
{
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    view.ShowHTML(html);
    return TestSupport::waitForSignal(finished, 1);
}

void Click(FixturePreviewView &view, const QString &id)
{
    view.page()->runJavaScript(QStringLiteral("document.getElementById('%1').click();").arg(id));
}

} // namespace

TEST(FixturePreviewView, AClickedCellSendsItsIdAndThePageFetchesNothing)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    const QString outside = device.baseUrl().toString() + QStringLiteral("get.cgi?req=cpu");
    FixturePreviewView view;
    QStringList requests;
    view.OnPageRequest([&](const QString &name, const QStringList &arguments) {
        requests << name + QLatin1Char(':') + arguments.join(QLatin1Char(','));
    });
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(Show(view, Grid(outside)));

    Click(view, "inner"); // the enclosing cell's id
    ASSERT_TRUE(TestSupport::waitFor([&] { return !requests.isEmpty(); }));
    EXPECT_EQ(requests, QStringList({ "selectFixture:1" }));
    // A click outside every cell sends nothing; the page stays.
    Click(view, "grid");
    Click(view, "2");
    ASSERT_TRUE(TestSupport::waitFor([&] { return requests.size() == 2; }));
    EXPECT_EQ(requests.last(), "selectFixture:2");
    EXPECT_TRUE(device.recordOf("http").isEmpty());

    // Past one data address's size the page is written in, and still answers.
    // The written page is clicked once it is there whole (the page before it
    // has a cell "0" too).
    ASSERT_TRUE(Show(view, Grid(outside, QString(1200 * 1024, QLatin1Char('x')))));
    ASSERT_TRUE(TestSupport::waitFor(
        [&] {
            bool ready = false, done = false;
            view.page()->runJavaScript(QStringLiteral("document.readyState == 'complete' "
                                                      "&& document.documentElement.outerHTML.length > 1200 * 1024 "
                                                      "&& document.getElementById('0') != null"),
                                       [&](const QVariant &result) {
                                           ready = result.toBool();
                                           done = true;
                                       });
            TestSupport::waitFor([&] { return done; });
            return ready;
        }));
    Click(view, "0");
    ASSERT_TRUE(TestSupport::waitFor([&] { return requests.size() == 3; }));
    EXPECT_EQ(requests.last(), "selectFixture:0");
    EXPECT_TRUE(device.recordOf("http").isEmpty());
}
