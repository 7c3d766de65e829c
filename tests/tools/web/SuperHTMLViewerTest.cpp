// The base of every web view: a page of the web interface hears the colour
// scheme, any other page finishes without a script error; a page's script
// errors and its failed loads reach the debug log; a page whose process ends
// says so in the page's place and comes back by Load Again or a new load.
#include "controls/web/SuperHTMLViewer.h"
#include "ProcessHandle.h"
#include "TestSupport.h"
#include "controls/web/PageStoppedNotice.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <signal.h>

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
    if (!TestSupport::waitForSignal(finished, 1))
        return false;
    bool done = false;
    view.page()->runJavaScript(QStringLiteral("0"), [&done](const QVariant &) { done = true; });
    return TestSupport::waitFor([&] { return done; });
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
    ASSERT_TRUE(TestSupport::waitForSignal(finished, 1));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_TRUE(TestSupport::waitFor([&] { return log.text().contains(QStringLiteral("could not be loaded")); }))
        << log.text().toStdString();
    EXPECT_TRUE(log.text().contains(QStringLiteral("qrc:/no-such-folder/page.html"))) << log.text().toStdString();
}

namespace {

// The view between two fields, its window active, showing a page whose title says it runs.
class ViewInAWindow
{
public:
    ViewInAWindow()
        : before(new QLineEdit(&window))
        , view(new SuperHTMLViewer(&window))
        , after(new QLineEdit(&window))
    {
        before->setObjectName(QStringLiteral("before"));
        after->setObjectName(QStringLiteral("after"));
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(view, 1);
        layout->addWidget(after);
        window.resize(500, 360);
        window.show();
        window.activateWindow();
    }
    static QString Page()
    {
        return QStringLiteral("<html><head><title>Runs</title></head><body><input></body></html>");
    }
    // The Tab order as the window lays the page out: the field before, the
    // page, the field after (the owners of a view keep it so).
    void KeepTabOrder()
    {
        if (QWidget *engine = view->focusProxy())
            QWidget::setTabOrder(engine, after);
    }
    // The page's script answers: its process lives.
    bool PageAnswers()
    {
        QVariant title;
        bool done = false;
        view->page()->runJavaScript(QStringLiteral("document.title"), [&](const QVariant &value) {
            title = value;
            done = true;
        });
        return TestSupport::waitFor([&] { return done; }) && title.toString() == QLatin1String("Runs");
    }
    // Ends the page's process as a crash or the system would.
    bool EndThePagesProcess()
    {
        const qint64 pid = view->page()->renderProcessPid();
        QSignalSpy stopped(view, &SuperHTMLViewer::PageStopped);
        return pid > 0 && TestSupport::SignalOwnDescendant(pid, SIGKILL)
            && TestSupport::waitForSignal(stopped, 1);
    }

    QWidget window;
    QLineEdit *before;
    SuperHTMLViewer *view;
    QLineEdit *after;
};

} // namespace

TEST(SuperHTMLViewer, APageWhoseProcessEndsSaysSoInItsPlaceAndComesBackInANewOne)
{
    struct Case
    {
        const char *name;
        std::function<void(SuperHTMLViewer &, QPushButton &)> bringBack;
    };
    const Case cases[] = {
        { "Load Again by the keyboard",
          [](SuperHTMLViewer &, QPushButton &button) {
              QTest::keyClick(&button, Qt::Key_Space);
          } },
        { "Load Again through assistive tools",
          [](SuperHTMLViewer &, QPushButton &button) {
              QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&button);
              ASSERT_TRUE(reader && reader->actionInterface());
              reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
          } },
        { "a new page from the view's owner",
          [](SuperHTMLViewer &view, QPushButton &) {
              view.ShowHTML(ViewInAWindow::Page());
          } },
    };
    for (const Case &c : cases) {
        ViewInAWindow shown;
        SuperHTMLViewer &view = *shown.view;
        view.setPageName(QStringLiteral("The function help"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window, TestSupport::kProgramWaitMs)) << c.name;
        ASSERT_TRUE(Show(view, ViewInAWindow::Page())) << c.name;
        shown.KeepTabOrder();
        view.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(TestSupport::waitFor([&] { return view.focusProxy() && view.focusProxy()->hasFocus(); }))
            << c.name;
        ASSERT_TRUE(shown.EndThePagesProcess()) << c.name;

        PageStoppedNotice *notice = view.stoppedNotice();
        ASSERT_TRUE(notice && view.pageStopped()) << c.name;
        EXPECT_TRUE(notice->isVisible()) << c.name;
        EXPECT_EQ(notice->mapTo(&shown.window, QPoint()), view.mapTo(&shown.window, QPoint())) << c.name;
        EXPECT_EQ(notice->size(), view.size()) << c.name;
        EXPECT_EQ(notice->label()->text(), "The function help stopped unexpectedly.") << c.name;
        QPushButton *button = notice->loadAgainButton();
        // The keys that were in the page are on Load Again, and Tab comes back to it.
        EXPECT_TRUE(button->hasFocus()) << c.name;
        const auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        shown.before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(shown.before, Qt::Key_Tab);
        EXPECT_TRUE(button->hasFocus()) << c.name << ": Tab reached " << qPrintable(focused());
        QTest::keyClick(button, Qt::Key_Tab);
        EXPECT_TRUE(shown.after->hasFocus())
            << c.name << ": Tab from Load Again reached " << qPrintable(focused());
        QTest::keyClick(shown.after, Qt::Key_Backtab);
        EXPECT_TRUE(button->hasFocus()) << c.name << ": Shift+Tab reached " << qPrintable(focused());
        // Readers find the text and the button among the window's own objects.
        for (QWidget *shownPart :
             { static_cast<QWidget *>(notice->label()), static_cast<QWidget *>(button) }) {
            QAccessibleInterface *part = QAccessible::queryAccessibleInterface(shownPart);
            ASSERT_TRUE(part) << c.name;
            EXPECT_FALSE(part->state().invisible) << c.name;
            QAccessibleInterface *up = part;
            while (up && up->object() != &shown.window) {
                // The engine's accessible view lists only its page (and carries
                // no type information for the sanitizer: nothing is asked of it).
                ASSERT_FALSE(qobject_cast<QWebEngineView *>(up->object()->parent()))
                    << c.name << ": " << qPrintable(shownPart->objectName()) << " is inside the web view";
                QAccessibleInterface *parent = up->parent();
                ASSERT_TRUE(parent) << c.name;
                EXPECT_GE(parent->indexOfChild(up), 0) << c.name << ": listed by its parent";
                up = parent;
            }
            EXPECT_TRUE(up) << c.name << ": reached from the window";
        }
        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(notice->label());
        EXPECT_EQ(text->role(), QAccessible::StaticText) << c.name;
        EXPECT_EQ(text->text(QAccessible::Name), notice->label()->text()) << c.name;
        QAccessibleInterface *press = QAccessible::queryAccessibleInterface(button);
        EXPECT_EQ(press->role(), QAccessible::Button) << c.name;
        EXPECT_EQ(press->text(QAccessible::Name), "Load Again") << c.name;
        EXPECT_TRUE(press->state().focusable && press->state().focused) << c.name;

        QSignalSpy finished(&view, &QWebEngineView::loadFinished);
        c.bringBack(view, *button);
        ASSERT_TRUE(TestSupport::waitForSignal(finished, 1)) << c.name;
        EXPECT_FALSE(view.pageStopped()) << c.name;
        EXPECT_FALSE(notice->isVisible()) << c.name;
        EXPECT_TRUE(shown.PageAnswers()) << c.name;
        EXPECT_NE(view.focusProxy(), button) << c.name << ": the keys go to the page again";
    }
}

TEST(SuperHTMLViewer, TheStoppedNoticeReadsInBothAppearances)
{
    ViewInAWindow shown;
    ASSERT_TRUE(Show(*shown.view, ViewInAWindow::Page()));
    ASSERT_TRUE(shown.EndThePagesProcess());
    PageStoppedNotice *notice = shown.view->stoppedNotice();
    ASSERT_TRUE(notice);
    TestSupport::inEachAppearance([&](const QString &look) {
        for (QWidget *part :
             { static_cast<QWidget *>(notice->label()), static_cast<QWidget *>(notice->loadAgainButton()) }) {
            const QImage shot = part->grab().toImage();
            EXPECT_GE(TestSupport::strongestContrast(shot, shot.rect()), 4.5)
                << qPrintable(look) << ": " << qPrintable(part->objectName());
        }
    });
}

// A page's process that ends as it should (the program closing) leaves no notice.
TEST(SuperHTMLViewer, ANormalEndOfThePagesProcessShowsNoNotice)
{
    ViewInAWindow shown;
    ASSERT_TRUE(Show(*shown.view, ViewInAWindow::Page()));
    emit shown.view->renderProcessTerminated(QWebEnginePage::NormalTerminationStatus, 0);
    EXPECT_FALSE(shown.view->pageStopped());
    EXPECT_FALSE(shown.view->stoppedNotice());
}

namespace {

// The documents a reader finds below the window, walking its tree as a
// reader does, that say they are showing, by their views' names. The
// engine's objects carry no type information for the sanitizer's type check.
__attribute__((no_sanitize("vptr"))) void ShowingDocuments(QAccessibleInterface *face, QStringList &found,
                                                           int depth = 0)
{
    if (!face || depth > 40)
        return;
    if (face->role() == QAccessible::WebDocument && !face->state().invisible)
        if (QAccessibleInterface *view = face->parent(); view && view->object())
            found << view->object()->objectName();
    for (int i = 0; i < face->childCount(); ++i)
        ShowingDocuments(face->child(i), found, depth + 1);
}

QString ShowingDocuments(QWidget *window)
{
    QStringList found;
    ShowingDocuments(QAccessible::queryAccessibleInterface(window), found);
    found.sort();
    return found.join(QStringLiteral(", "));
}

} // namespace

// Two pages in one window, one shown at a time, as the editor keeps the cue's
// and the preset's Contents pages: a reader finds the shown page's document
// and not the hidden one's, whichever was shown last, and finds nothing of
// a view hidden by itself either.
TEST(SuperHTMLViewer, AHiddenPageIsNotFoundByAReader)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *panels[2];
    SuperHTMLViewer *views[2];
    const char *names[] = { "Cue", "Preset" };
    for (int i = 0; i < 2; ++i) {
        panels[i] = new QWidget(&window);
        auto *inside = new QVBoxLayout(panels[i]);
        views[i] = new SuperHTMLViewer(panels[i]);
        views[i]->setObjectName(QString::fromLatin1(names[i]));
        inside->addWidget(views[i]);
        layout->addWidget(panels[i]);
    }
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    QAccessible::setActive(true);
    const auto inactive = qScopeGuard([] { QAccessible::setActive(false); });
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(Show(
            *views[i],
            QStringLiteral("<html><body><p>%1 levels</p></body></html>").arg(QString::fromLatin1(names[i]))));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ShowingDocuments(&window) == "Cue, Preset"; }))
        << "both pages shown: " << ShowingDocuments(&window).toStdString();

    // The cue's page, then the preset's, as the editor's page host shows them.
    panels[1]->hide();
    EXPECT_EQ(ShowingDocuments(&window).toStdString(), "Cue");
    panels[0]->hide();
    panels[1]->show();
    EXPECT_EQ(ShowingDocuments(&window).toStdString(), "Preset");
    panels[1]->hide();
    panels[0]->show();
    EXPECT_TRUE(TestSupport::waitFor([&] { return ShowingDocuments(&window) == "Cue"; }))
        << "shown again, the page is found again: " << ShowingDocuments(&window).toStdString();
    views[0]->hide();
    EXPECT_EQ(ShowingDocuments(&window).toStdString(), "");
    views[0]->show();
    EXPECT_TRUE(TestSupport::waitFor([&] { return ShowingDocuments(&window) == "Cue"; }));
}
