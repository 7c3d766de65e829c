// The shared rule of a window and its questions: while a question is open
// over a window (any of SystemHooks', or a modal sheet of its own) and once
// it has closed, a reader's Press (the bus's, which no modality holds back)
// on any of the program's buttons in it is refused; elsewhere and afterwards
// it is taken. While a question answers inside its call, no widget is freed.
#include "CaseNames.h"
#include "ReaderPress.h"
#include "RecordingHooks.h"
#include "TestSupport.h"

#include "common/SystemHooks.h"
#include "controls/ButtonAccessible.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperRadioButton.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/InertWindows.h"

#include <QDialog>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// A window of the program's buttons, shown.
std::unique_ptr<QWidget> Window(const QString &title)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(new SuperPushButton(QStringLiteral("Go")));
    layout->addWidget(new SuperRadioButton(QStringLiteral("Pick")));
    layout->addWidget(new SuperCheckbox(QStringLiteral("Tick")));
    window->show();
    return window;
}

struct Way
{
    const char *name;
    // Whether the window's buttons take a Press in it.
    bool takes;
    // Runs probe with the window in that state; other is a second window.
    std::function<void(QWidget *window, QWidget *other, const std::function<void()> &probe)> run;
};

void PrintTo(const Way &way, std::ostream *out)
{
    *out << way.name;
}

SystemHooks::Message Question()
{
    SystemHooks::Message question;
    question.text = QStringLiteral("Go on?");
    question.buttons = { QStringLiteral("OK"), QStringLiteral("Cancel") };
    question.cancelButton = 1;
    return question;
}

// A window question held open until the test answers it.
struct HeldWindowQuestion
{
    HeldWindowQuestion()
    {
        SystemHooks::SetWindowMessageHandler([this](const SystemHooks::Message &, QObject *,
                                                    SystemHooks::MessageDone given) { done = given; });
    }
    SystemHooks::MessageDone done;
};

const Way kWays[] = {
    { "NoQuestion", true,
      [](QWidget *, QWidget *, const auto &probe) {
          probe();
      } },
    { "InsideAMessage", false,
      [](QWidget *, QWidget *, const auto &probe) {
          SystemHooks::SetMessageHandler([&](const SystemHooks::Message &) {
              probe();
              return 0;
          });
          SystemHooks::ShowMessage(Question());
      } },
    { "InsideAFileChooser", false,
      [](QWidget *, QWidget *, const auto &probe) {
          SystemHooks::SetFileChooser([&](const SystemHooks::FileChooser &) {
              probe();
              return QString();
          });
          SystemHooks::ChooseFile(SystemHooks::OpenFileRequest("Open", "Open a file", "Open"));
      } },
    { "InsideAColorChooser", false,
      [](QWidget *, QWidget *, const auto &probe) {
          SystemHooks::SetColorChooser([&](const QColor &, const QString &) -> std::optional<QColor> {
              probe();
              return std::nullopt;
          });
          SystemHooks::ChooseColor(Qt::red, QStringLiteral("Colour"));
      } },
    { "WindowQuestionOverIt", false,
      [](QWidget *window, QWidget *, const auto &probe) {
          HeldWindowQuestion held;
          SystemHooks::ShowWindowMessage(Question(), window, {});
          probe();
          held.done(1);
      } },
    { "WindowQuestionOverOneOfItsControls", false,
      [](QWidget *window, QWidget *, const auto &probe) {
          HeldWindowQuestion held;
          SystemHooks::ShowWindowMessage(Question(), window->findChild<SuperCheckbox *>(), {});
          probe();
          held.done(1);
      } },
    { "WindowQuestionOverASheetOfIt", false,
      [](QWidget *window, QWidget *, const auto &probe) {
          QWidget sheet(window, Qt::Sheet);
          HeldWindowQuestion held;
          SystemHooks::ShowWindowMessage(Question(), &sheet, {});
          probe();
          held.done(1);
      } },
    { "WindowQuestionOverAnotherWindow", true,
      [](QWidget *, QWidget *other, const auto &probe) {
          HeldWindowQuestion held;
          SystemHooks::ShowWindowMessage(Question(), other, {});
          probe();
          held.done(1);
      } },
    { "WindowQuestionAnswered", true,
      [](QWidget *window, QWidget *, const auto &probe) {
          HeldWindowQuestion held;
          SystemHooks::ShowWindowMessage(Question(), window, {});
          held.done(0);
          probe();
      } },
    { "WindowQuestionDropped", true,
      [](QWidget *window, QWidget *, const auto &probe) {
          {
              HeldWindowQuestion held;
              SystemHooks::ShowWindowMessage(Question(), window, {});
          }
          probe();
      } },
    { "WindowQuestionAnsweredAfterItsCall", false,
      [](QWidget *window, QWidget *, const auto &probe) {
          // Without a window handler the message handler answers at once and
          // the answer comes on a deferred call: open until then.
          bool answered = false;
          SystemHooks::ShowWindowMessage(Question(), window, [&](int) { answered = true; });
          probe();
          EXPECT_TRUE(TestSupport::waitFor([&] { return answered; }));
      } },
    { "ModalSheetOverIt", false,
      [](QWidget *window, QWidget *, const auto &probe) {
          auto *sheet = new QDialog(window, Qt::Sheet);
          sheet->setAttribute(Qt::WA_DeleteOnClose);
          sheet->setWindowModality(Qt::WindowModal);
          sheet->open();
          ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
          probe();
          sheet->reject();
      } },
    { "ModalSheetOverAnotherWindow", true,
      [](QWidget *, QWidget *other, const auto &probe) {
          auto *sheet = new QDialog(other, Qt::Sheet);
          sheet->setAttribute(Qt::WA_DeleteOnClose);
          sheet->setWindowModality(Qt::WindowModal);
          sheet->open();
          ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
          probe();
          sheet->reject();
      } },
    { "Closed", false,
      [](QWidget *window, QWidget *, const auto &probe) {
          window->close();
          probe();
      } },
    { "ClosedAndShownAgain", true,
      [](QWidget *window, QWidget *, const auto &probe) {
          window->close();
          window->show();
          probe();
      } },
};

class InertWindowsTest : public ::testing::TestWithParam<Way>
{
protected:
    InertWindowsTest() { ButtonAccessible::Install(); }
    RecordingHooks hooks;
};

TEST_P(InertWindowsTest, AReadersPressOnEachButtonOfTheWindow)
{
    const std::unique_ptr<QWidget> window = Window(QStringLiteral("asked"));
    const std::unique_ptr<QWidget> other = Window(QStringLiteral("other"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()) && QTest::qWaitForWindowExposed(other.get()));
    const QList<QPointer<QAbstractButton>> buttons = TestSupport::PressableButtons(window.get());
    ASSERT_EQ(buttons.size(), 3);
    QStringList took;
    bool probed = false;
    GetParam().run(window.get(), other.get(), [&] {
        probed = true;
        took = TestSupport::PressEach(buttons);
    });
    ASSERT_TRUE(probed);
    EXPECT_EQ(took.join(u", ").toStdString(), GetParam().takes ? "Go, Pick, Tick" : "");
}

INSTANTIATE_TEST_SUITE_P(Ways, InertWindowsTest, ::testing::ValuesIn(kWays),
                         TestSupport::NamedBy<&Way::name>());

// A window's deferred deletion that comes inside a question's own loop (its
// Cancel pressed meanwhile) waits for the question to end: the handler that
// asked, on the window's stack, still has it when the answer returns.
TEST(HeldDeletions, AWindowFreedInsideAQuestionsLoopGoesOnlyOnceItEnds)
{
    RecordingHooks hooks;
    QPointer<QWidget> window = Window(QStringLiteral("asked")).release();
    QPointer<QObject> plain = new QObject;
    bool aliveAfterTheLoop = false;
    SystemHooks::SetMessageHandler([&](const SystemHooks::Message &) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            window->deleteLater();
            plain->deleteLater();
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        aliveAfterTheLoop = window;
        return 0;
    });
    SystemHooks::ShowMessage(Question());
    EXPECT_TRUE(aliveAfterTheLoop) << "freed under the question";
    EXPECT_FALSE(plain) << "an object that is no widget goes as before";
    EXPECT_TRUE(TestSupport::waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window;
    })) << "freed once the question ended";
}

} // namespace
