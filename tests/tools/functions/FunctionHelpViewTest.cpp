// The help view shows a plug-in's description without running it or loading
// anything: script stays off, outside requests and navigations are refused,
// and only example links are reported.
#include "DeviceDouble.h"
#include "TestSupport.h"
#include "tools/functions/FunctionHelpPage.h"
#include "tools/web/FunctionHelpView.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <gtest/gtest.h>

namespace {

bool Load(FunctionHelpView &view, const QString &html)
{
    QSignalSpy finished(&view, &QWebEngineView::loadFinished);
    view.ShowPage(html);
    return TestSupport::waitForSignal(finished, 1);
}

QString PlainText(FunctionHelpView &view)
{
    QString text;
    bool done = false;
    view.page()->toPlainText([&](const QString &result) {
        text = result;
        done = true;
    });
    TestSupport::waitFor([&] { return done; });
    return text;
}

} // namespace

TEST(FunctionHelpView, ADescriptionRunsNothingAndLoadsNothing)
{
    DeviceDouble device;
    ASSERT_TRUE(device.start());
    const QString outside = device.baseUrl().toString() + QStringLiteral("get.cgi?req=cpu");
    const QJsonObject description = QJsonDocument::fromJson(
        QStringLiteral(R"J({"name":"evil","params":"\"a\"","help":[
            {"text":"<script>document.title='ran';</script>A *bold* and _em_ word."},
            {"text":"<img src='%1' onerror=\"document.title='error ran'\"><link rel='stylesheet' href='%1'>"},
            {"example":"go(\"x\")","text":"<iframe src='%1'></iframe>"}]})J")
            .arg(outside)
            .toUtf8())
                                           .object();
    ASSERT_FALSE(description.isEmpty());
    QStringList examples;
    const QString page = FunctionHelpPage::Build(description, FunctionHelpPage::CurrentColors(), examples);
    EXPECT_TRUE(page.contains("A <b>bold</b> and <i>em</i> word."));

    FunctionHelpView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(Load(view, page));
    EXPECT_TRUE(PlainText(view).contains("A bold and em word."));
    EXPECT_TRUE(PlainText(view).contains("go(\"x\")"));
    EXPECT_NE(view.title(), "ran");
    EXPECT_NE(view.title(), "error ran");

    // A navigation to any other address goes nowhere.
    QSignalSpy chosen(&view, &FunctionHelpView::ExampleChosen);
    view.load(QUrl(outside));
    QSignalSpy settled(&view, &QWebEngineView::loadFinished);
    TestSupport::waitForSignal(settled, 1, 3000);
    EXPECT_TRUE(chosen.isEmpty());
    // Nothing of the page or the navigation reached the peer.
    EXPECT_TRUE(device.recordOf("http").isEmpty());
}

TEST(FunctionHelpView, AFollowedExampleLinkIsReportedAndNotLoaded)
{
    FunctionHelpView view;
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(Load(view, "<html><body style='margin:0'><a href='example2' "
                           "style='display:block;width:300px;height:200px'>Add</a></body></html>"));
    QSignalSpy chosen(&view, &FunctionHelpView::ExampleChosen);
    ASSERT_TRUE(TestSupport::waitFor([&] { return view.focusProxy() != nullptr; }));
    // The render process may take a click only once it has drawn the page, and
    // a loaded machine draws late: click again until the link answers.
    for (int tries = 0; tries < 10 && chosen.isEmpty(); ++tries) {
        QTest::mouseClick(view.focusProxy(), Qt::LeftButton, {}, QPoint(150, 100));
        TestSupport::waitForSignal(chosen, 1, 2000);
    }
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 2);
    EXPECT_EQ(view.url(), FunctionHelpView::BaseUrl());
}
