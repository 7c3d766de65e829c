// The shared rule of a window and its questions: while a question is open
// over a window (any of SystemHooks', or a modal sheet of its own) and once
// it has closed, a reader's Press (the bus's, which no modality holds back)
// on any button in it (the program's, Qt's push, radio, check and tool
// buttons, any other) and on a tool button's menu is refused; elsewhere and
// afterwards it is taken; so is every other action the bus offers, a list
// row's selection and its cell's Toggle among them. A tool button reads as
// Qt's own. While a question
// answers inside its call, no widget is freed.
#include "CaseNames.h"
#include "ReaderPress.h"
#include "RecordingHooks.h"
#include "TestSupport.h"

#include "common/SystemHooks.h"
#include "controls/ButtonAccessible.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/TabBarAccessible.h"
#include "controls/TextFieldAccessible.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/actions/CommandChain.h"
#include "controls/actions/CommandTarget.h"
#include "controls/actions/MenuItemAccessible.h"
#include "controls/buttons/RibbonButton.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/InertWindows.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// A button of a kind Qt gives no interface of its own (as a tab's close
// button): it reads at QAbstractButton's name.
class BareButton : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override { }
};

QToolButton *ToolButton(const QString &text)
{
    auto *button = new QToolButton;
    button->setText(text);
    return button;
}

// The kinds of button a window may hold, each a row: every class the bus
// can press, as the program makes it.
const std::function<QAbstractButton *()> kKinds[] = {
    [] { return new SuperPushButton(QStringLiteral("Go")); },
    [] { return new SuperRadioButton(QStringLiteral("Pick")); },
    [] { return new SuperCheckbox(QStringLiteral("Tick")); },
    // The up/down arrows', the inspectors', the colour window's and the
    // plug-in views' tool buttons.
    [] { return ToolButton(QStringLiteral("Step")); },
    [] {
        QToolButton *button = ToolButton(QStringLiteral("More"));
        button->setMenu(new QMenu(button));
        button->menu()->addAction(QStringLiteral("One"));
        return button;
    },
    [] {
        auto *button = new BareButton;
        button->setText(QStringLiteral("Close"));
        return button;
    },
};

// A window of a button of each kind, shown.
std::unique_ptr<QWidget> Window(const QString &title)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    auto *layout = new QVBoxLayout(window.get());
    for (const auto &make : kKinds)
        layout->addWidget(make());
    window->show();
    return window;
}

// A reader's Show Menu on a tool button: whether its menu opened (it is
// closed again at once).
bool ReaderShowsMenu(QToolButton *button)
{
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
    if (!reader || !reader->actionInterface())
        return false;
    QMenu *menu = button->menu();
    bool shown = false;
    const QMetaObject::Connection opened = QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
        shown = true;
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    reader->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QObject::disconnect(opened);
    return shown;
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
          ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet, TestSupport::kProgramWaitMs));
          probe();
          sheet->reject();
      } },
    { "ModalSheetOverAnotherWindow", true,
      [](QWidget *, QWidget *other, const auto &probe) {
          auto *sheet = new QDialog(other, Qt::Sheet);
          sheet->setAttribute(Qt::WA_DeleteOnClose);
          sheet->setWindowModality(Qt::WindowModal);
          sheet->open();
          ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet, TestSupport::kProgramWaitMs));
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestSupport::kProgramWaitMs) && QTest::qWaitForWindowExposed(other.get(), TestSupport::kProgramWaitMs));
    const QList<QPointer<QAbstractButton>> buttons = TestSupport::PressableButtons(window.get());
    ASSERT_EQ(buttons.size(), std::size(kKinds));
    QToolButton *withMenu = nullptr;
    for (QToolButton *tool : window->findChildren<QToolButton *>())
        if (tool->menu())
            withMenu = tool;
    ASSERT_TRUE(withMenu);
    QStringList took;
    bool probed = false;
    GetParam().run(window.get(), other.get(), [&] {
        probed = true;
        took = TestSupport::PressEach(buttons);
        if (ReaderShowsMenu(withMenu))
            took.append(QStringLiteral("More's menu"));
    });
    ASSERT_TRUE(probed);
    EXPECT_EQ(took.join(u", ").toStdString(),
              GetParam().takes ? "Go, Pick, Tick, Step, More, Close, More's menu" : "");
}

INSTANTIATE_TEST_SUITE_P(Ways, InertWindowsTest, ::testing::ValuesIn(kWays),
                         TestSupport::NamedBy<&Way::name>());

// Every other kind of action the bus offers a window, each a row: the
// painted buttons (sprite, ribbon), a tab bar's tab, an item of the window's
// menu bar (the registry's shared action, its command run by the window),
// and text set, inserted, deleted and replaced in the program's field and in
// a plain line edit. Each probe returns whether the window took it.
class EveryKindWindow : public QWidget, public CommandTarget
{
public:
    EveryKindWindow()
    {
        auto *layout = new QVBoxLayout(this);
        bar = ActionRegistry::BuildMainMenuBar(this);
        layout->setMenuBar(bar);
        sprite = new SuperSpriteButton;
        QObject::connect(sprite, &SuperSpriteButton::Action, sprite, [this] { took = true; });
        ribbon = new RibbonButton;
        QObject::connect(ribbon, &RibbonButton::Action, ribbon, [this] { took = true; });
        tabs = new QTabBar;
        tabs->addTab(QStringLiteral("One"));
        tabs->addTab(QStringLiteral("Two"));
        name = new SuperTextField;
        name->setAccessibleName(QStringLiteral("Name:"));
        plain = new QLineEdit;
        // A context menu of the window's, as the editors make theirs.
        context = new QMenu(tabs);
        QObject::connect(context->addAction(QStringLiteral("Delete")), &QAction::triggered, context,
                         [this] { took = true; });
        menu = new SuperPopupMenu;
        menu->addItem(QStringLiteral("12-hour"));
        menu->addItem(QStringLiteral("24-hour"));
        slider = new SuperSlider(Qt::Horizontal);
        slider->setRange(0, 10);
        note = new SuperTextArea;
        list = new SuperListBox;
        list->AddRow(QStringLiteral("Morning"));
        list->AddRow(QStringLiteral("Evening"));
        // What a window question may stand over.
        auto *tick = new SuperCheckbox(QStringLiteral("Tick"));
        for (QWidget *control :
             std::initializer_list<QWidget *> { sprite, ribbon, tabs, name, plain, menu, slider, note, list, tick })
            layout->addWidget(control);
    }

    bool HandlesCommand(const QString &command) const override
    {
        return command == QLatin1String("FileClose");
    }
    bool RunCommand(const QString &command, int) override
    {
        took = HandlesCommand(command);
        return took;
    }

    QMenuBar *bar = nullptr;
    SuperSpriteButton *sprite = nullptr;
    RibbonButton *ribbon = nullptr;
    QTabBar *tabs = nullptr;
    SuperTextField *name = nullptr;
    QLineEdit *plain = nullptr;
    QMenu *context = nullptr;
    SuperPopupMenu *menu = nullptr;
    SuperSlider *slider = nullptr;
    SuperTextArea *note = nullptr;
    SuperListBox *list = nullptr;
    bool took = false;
};

QAccessibleActionInterface *BusActions(QObject *object)
{
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(object);
    return bus ? bus->actionInterface() : nullptr;
}

// The item of the File menu that carries action, as the bus finds it below
// the window's bar (the menu need not be open).
QAccessibleActionInterface *BusItem(QMenuBar *bar, QAction *action)
{
    QAccessibleInterface *menu
        = QAccessible::queryAccessibleInterface(ActionRegistry::ChildMenu(bar, QStringLiteral("File")));
    for (int i = 0; menu && i < menu->childCount(); ++i)
        if (QAccessibleInterface *item = menu->child(i); item && item->object() == action)
            return item->actionInterface();
    return nullptr;
}

// Evening's row chosen through the bus's table (Morning's chosen by the
// program first); whether the list took any of it (the row, or a change
// told as the user's).
bool BusChoosesRow(SuperListBox *list, const std::function<void(QAccessibleTableInterface *)> &choose)
{
    list->setSelectedRow(0);
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(list);
    if (!bus || !bus->tableInterface())
        return false;
    QSignalSpy user(list, &SuperListBox::UserChanged);
    choose(bus->tableInterface());
    const bool took = list->selectedRow() == 1 || !user.isEmpty();
    list->setSelectedRow(0);
    return took;
}

// Whether open opened the menu's list (it is closed again at once).
bool PopupOpens(SuperPopupMenu *menu, const std::function<void(SuperPopupMenu *)> &open)
{
    if (!BusActions(menu))
        return false;
    open(menu);
    const bool took = menu->view()->isVisible();
    menu->hidePopup();
    return took;
}

// Text written into field through its editable-text or value interface.
bool BusWrites(QLineEdit *field, const std::function<void(QAccessibleInterface *)> &write)
{
    field->setText(QStringLiteral("Old"));
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(field);
    if (!bus)
        return false;
    write(bus);
    const bool took = field->text() != QLatin1String("Old");
    field->setText(QStringLiteral("Old"));
    return took;
}

struct Kind
{
    const char *name;
    std::function<bool(EveryKindWindow *)> probe;
};

// Text written into the program's text area through the bus; whether the
// area kept it or told its owner.
bool BusWritesNote(SuperTextArea *note, const std::function<void(QAccessibleInterface *)> &write)
{
    note->setMText(QStringLiteral("Old"));
    bool heard = false;
    const QMetaObject::Connection told
        = QObject::connect(note, &SuperTextArea::TextChanged, note, [&] { heard = true; });
    if (QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(note))
        write(bus);
    QObject::disconnect(told);
    const bool took = heard || note->toPlainText() != QLatin1String("Old");
    note->setMText(QStringLiteral("Old"));
    return took;
}

const Kind kEveryKind[] = {
    { "Sprite",
      [](EveryKindWindow *w) {
          BusActions(w->sprite)->doAction(QAccessibleActionInterface::pressAction());
          return w->took;
      } },
    { "Ribbon",
      [](EveryKindWindow *w) {
          BusActions(w->ribbon)->doAction(QAccessibleActionInterface::pressAction());
          return w->took;
      } },
    { "Tab",
      [](EveryKindWindow *w) {
          w->tabs->setCurrentIndex(0);
          QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w->tabs);
          bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
          const bool took = w->tabs->currentIndex() == 1;
          w->tabs->setCurrentIndex(0);
          return took;
      } },
    { "MenuBarItem",
      [](EveryKindWindow *w) {
          // Its window has the keys, as a click on its bar gives them, and
          // the item is enabled, as the bus finds it then: the gate, not the
          // enabling, refuses it.
          QApplication::setActiveWindow(w);
          w->name->setFocus();
          QAction *close = ActionRegistry::FindItem(w->bar, QStringLiteral("FileClose"));
          close->setEnabled(true);
          QAccessibleActionInterface *item = BusItem(w->bar, close);
          if (!item)
              return false;
          item->doAction(QAccessibleActionInterface::pressAction());
          return w->took;
      } },
    { "CheckableMenuBarItem",
      [](EveryKindWindow *w) {
          // A checkable shared item (View › Groups, Device › Tag › Red): taken
          // when its command ran or its mark changed, which a refusal leaves.
          QApplication::setActiveWindow(w);
          w->name->setFocus();
          QAction *close = ActionRegistry::FindItem(w->bar, QStringLiteral("FileClose"));
          close->setEnabled(true);
          close->setCheckable(true);
          close->setChecked(false);
          QAccessibleActionInterface *item = BusItem(w->bar, close);
          if (item)
              item->doAction(QAccessibleActionInterface::pressAction());
          const bool took = w->took || close->isChecked();
          close->setChecked(false);
          close->setCheckable(false);
          return took;
      } },
    { "ContextMenuItem",
      [](EveryKindWindow *w) {
          QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(w->context);
          QAccessibleInterface *item = menu ? menu->child(0) : nullptr;
          if (!item || !item->actionInterface())
              return false;
          item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
          return w->took;
      } },
    { "MenuBarTitle",
      [](EveryKindWindow *w) {
          // Its Show Menu opens the menu.
          QMenu *file = ActionRegistry::ChildMenu(w->bar, QStringLiteral("File"));
          QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(w->bar);
          for (int i = 0; bar && i < bar->childCount(); ++i) {
              QAccessibleInterface *title = bar->child(i);
              if (!title || title->object() != file->menuAction() || !title->actionInterface())
                  continue;
              title->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
              const bool took = file->isVisible();
              file->hide();
              return took;
          }
          return false;
      } },
    { "PopupMenuShown",
      [](EveryKindWindow *w) {
          return PopupOpens(w->menu, [](SuperPopupMenu *menu) {
              BusActions(menu)->doAction(QAccessibleActionInterface::showMenuAction());
          });
      } },
    { "PopupMenuPressed",
      [](EveryKindWindow *w) {
          return PopupOpens(w->menu, [](SuperPopupMenu *menu) {
              BusActions(menu)->doAction(QAccessibleActionInterface::pressAction());
          });
      } },
    // The mouse and the keys reach the menu past a question of the program's
    // own (no modal window of the platform's holds them).
    { "PopupMenuClicked",
      [](EveryKindWindow *w) {
          return PopupOpens(w->menu, [](SuperPopupMenu *menu) { QTest::mouseClick(menu, Qt::LeftButton); });
      } },
    { "PopupMenuKeyed",
      [](EveryKindWindow *w) {
          return PopupOpens(w->menu, [](SuperPopupMenu *menu) { QTest::keyClick(menu, Qt::Key_Space); });
      } },
    { "SliderSet",
      [](EveryKindWindow *w) {
          w->slider->setValue(0);
          QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(w->slider);
          if (!bus || !bus->valueInterface())
              return false;
          bus->valueInterface()->setCurrentValue(5);
          const bool took = w->slider->value() == 5;
          w->slider->setValue(0);
          return took;
      } },
    { "TextSet",
      [](EveryKindWindow *w) {
          return BusWrites(w->name, [](QAccessibleInterface *bus) {
              bus->setText(QAccessible::Value, QStringLiteral("New"));
          });
      } },
    { "TextInserted",
      [](EveryKindWindow *w) {
          return BusWrites(w->name, [](QAccessibleInterface *bus) {
              bus->editableTextInterface()->insertText(0, QStringLiteral("New"));
          });
      } },
    { "TextDeleted",
      [](EveryKindWindow *w) {
          return BusWrites(w->name,
                           [](QAccessibleInterface *bus) { bus->editableTextInterface()->deleteText(0, 1); });
      } },
    { "TextReplaced",
      [](EveryKindWindow *w) {
          return BusWrites(w->name, [](QAccessibleInterface *bus) {
              bus->editableTextInterface()->replaceText(0, 3, QStringLiteral("New"));
          });
      } },
    { "AreaTextSet",
      [](EveryKindWindow *w) {
          return BusWritesNote(w->note, [](QAccessibleInterface *bus) {
              bus->setText(QAccessible::Value, QStringLiteral("New"));
          });
      } },
    { "AreaTextInserted",
      [](EveryKindWindow *w) {
          return BusWritesNote(w->note, [](QAccessibleInterface *bus) {
              if (bus->editableTextInterface())
                  bus->editableTextInterface()->insertText(0, QStringLiteral("New"));
          });
      } },
    { "ListRowSelected",
      [](EveryKindWindow *w) {
          return BusChoosesRow(w->list, [](QAccessibleTableInterface *table) { table->selectRow(1); });
      } },
    { "ListCellToggled",
      [](EveryKindWindow *w) {
          return BusChoosesRow(w->list, [](QAccessibleTableInterface *table) {
              table->cellAt(1, 0)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
          });
      } },
    { "PlainTextSet",
      [](EveryKindWindow *w) {
          return BusWrites(w->plain, [](QAccessibleInterface *bus) {
              bus->setText(QAccessible::Value, QStringLiteral("New"));
          });
      } },
    { "PlainTextInserted",
      [](EveryKindWindow *w) {
          return BusWrites(w->plain, [](QAccessibleInterface *bus) {
              bus->editableTextInterface()->insertText(0, QStringLiteral("New"));
          });
      } },
};

QString EveryKindName()
{
    QStringList names;
    for (const Kind &kind : kEveryKind)
        names.append(QString::fromLatin1(kind.name));
    return names.join(u", ");
}

class EveryKindOfAction : public InertWindowsTest
{
protected:
    EveryKindOfAction()
    {
        TabBarAccessible::Install();
        TextFieldAccessible::Install();
        MenuItemAccessible::Install();
    }
};

TEST_P(EveryKindOfAction, AReadersActionOfEachKindInTheWindow)
{
    auto window = std::make_unique<EveryKindWindow>();
    window->setWindowTitle(QStringLiteral("asked"));
    window->show();
    const std::unique_ptr<QWidget> other = Window(QStringLiteral("other"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestSupport::kProgramWaitMs) && QTest::qWaitForWindowExposed(other.get(), TestSupport::kProgramWaitMs));
    // The window has the keys: its bar's commands go to it.
    QApplication::setActiveWindow(window.get());
    window->name->setFocus();
    ASSERT_TRUE(TestSupport::waitFor([&] { return QApplication::focusWidget() == window->name; }));
    ASSERT_TRUE(BusItem(window->bar, ActionRegistry::FindItem(window->bar, QStringLiteral("FileClose"))));
    QStringList took;
    bool probed = false;
    GetParam().run(window.get(), other.get(), [&] {
        probed = true;
        for (const Kind &kind : kEveryKind) {
            window->took = false;
            if (kind.probe(window.get()))
                took.append(QString::fromLatin1(kind.name));
        }
    });
    ASSERT_TRUE(probed);
    EXPECT_EQ(took.join(u", ").toStdString(), GetParam().takes ? EveryKindName().toStdString() : "");
}

INSTANTIATE_TEST_SUITE_P(Ways, EveryKindOfAction, ::testing::ValuesIn(kWays),
                         TestSupport::NamedBy<&Way::name>());

// A menu's list already open when a question comes over its window (raised
// by a timer, as a device's answer raises one): no row chosen on the list,
// by the mouse, the keys or the bus, changes the menu's value or tells a
// user's change; Escape still closes it. A modal window of the platform's
// closes the list as it comes. Where the window may act, the mouse and the keys choose; the bus's
// selection of a row (the table's, the cell's Toggle and Press) only marks
// it, as Qt's menu takes its value from a press or Return on its list alone.
struct OpenListChoice
{
    const char *name;
    bool chooses;
    std::function<void(SuperPopupMenu *)> choose;
};

void OnBusTable(SuperPopupMenu *menu, const std::function<void(QAccessibleTableInterface *)> &choose)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(menu->view());
    ASSERT_TRUE(list && list->tableInterface());
    choose(list->tableInterface());
}

void OnBusCell(SuperPopupMenu *menu, const QString &action)
{
    OnBusTable(menu, [&](QAccessibleTableInterface *table) {
        QAccessibleInterface *cell = table->cellAt(1, 0);
        ASSERT_TRUE(cell && cell->actionInterface());
        cell->actionInterface()->doAction(action);
    });
}

const OpenListChoice kOpenListChoices[] = {
    { "BusRowSelected", false,
      [](SuperPopupMenu *menu) {
          OnBusTable(menu, [](QAccessibleTableInterface *table) { table->selectRow(1); });
      } },
    { "BusCellToggled", false,
      [](SuperPopupMenu *menu) {
          OnBusCell(menu, QAccessibleActionInterface::toggleAction());
      } },
    { "BusCellPressed", false,
      [](SuperPopupMenu *menu) {
          OnBusCell(menu, QAccessibleActionInterface::pressAction());
      } },
    { "RowClicked", true,
      [](SuperPopupMenu *menu) {
          QAbstractItemView *view = menu->view();
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                            view->visualRect(view->model()->index(1, 0)).center());
      } },
    { "RowHoveredThenReturn", true,
      [](SuperPopupMenu *menu) {
          QAbstractItemView *view = menu->view();
          QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(1, 0)).center());
          QTest::keyClick(view, Qt::Key_Return);
      } },
    { "RowKeyed", true,
      [](SuperPopupMenu *menu) {
          QTest::keyClick(menu->view(), Qt::Key_Down);
          QTest::keyClick(menu->view(), Qt::Key_Return);
      } },
};

class OpenPopupList : public InertWindowsTest
{
};

TEST_P(OpenPopupList, ARowChosenOnTheListOpenWhenTheQuestionCame)
{
    QStringList took, expected;
    bool probed = false;
    for (const OpenListChoice &choice : kOpenListChoices) {
        SCOPED_TRACE(choice.name);
        // A window of its own each time: a way may close it.
        auto window = std::make_unique<EveryKindWindow>();
        window->setWindowTitle(QStringLiteral("asked"));
        window->show();
        const std::unique_ptr<QWidget> other = Window(QStringLiteral("other"));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestSupport::kProgramWaitMs)
                    && QTest::qWaitForWindowExposed(other.get(), TestSupport::kProgramWaitMs));
        SuperPopupMenu *menu = window->menu;
        QSignalSpy user(menu, &SuperPopupMenu::UserChanged);
        menu->showPopup();
        ASSERT_TRUE(TestSupport::waitFor([&] { return menu->view()->isVisible(); }))
            << "waited for the list to open";
        bool asked = false;
        QTimer::singleShot(0, menu, [&] {
            GetParam().run(window.get(), other.get(), [&] {
                probed = true;
                if (!menu->view()->isVisible())
                    return;
                if (choice.chooses && GetParam().takes)
                    expected.append(QString::fromLatin1(choice.name));
                choice.choose(menu);
                // A question answered on a deferred call while the choice was
                // made (a mouse move runs the loop) leaves nothing to judge.
                if (!GetParam().takes && !InertWindows::Inert(menu))
                    return;
                const auto chosen = [&] {
                    return menu->currentIndex() != 0 || !user.isEmpty();
                };
                bool chose = chosen();
                // What Qt defers of the choice comes before this marker; a
                // question answered meanwhile lets what comes after it through.
                bool marker = false;
                QTimer::singleShot(0, menu, [&] { marker = true; });
                ASSERT_TRUE(TestSupport::waitFor([&] { return marker; }));
                if (GetParam().takes || InertWindows::Inert(menu))
                    chose = chose || chosen();
                if (chose)
                    took.append(QString::fromLatin1(choice.name));
                // Escape, which chooses nothing, still closes a list left open.
                if (menu->view()->isVisible()) {
                    QTest::keyClick(menu->view(), Qt::Key_Escape);
                    EXPECT_TRUE(TestSupport::waitFor([&] { return !menu->view()->isVisible(); }))
                        << "waited for Escape to close the list";
                }
            });
            asked = true;
        });
        ASSERT_TRUE(TestSupport::waitFor([&] { return asked; })) << "waited for the question to come and go";
        menu->hidePopup();
    }
    ASSERT_TRUE(probed);
    EXPECT_EQ(took.join(u", ").toStdString(), expected.join(u", ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Ways, OpenPopupList, ::testing::ValuesIn(kWays), TestSupport::NamedBy<&Way::name>());

// A tool button as the bus reads it, made as the program makes each (the
// arrows', named and kept from the keys; the inspectors', raised, text under
// the picture; the flash button; one with a menu, one that toggles, one
// disabled): the interface that gates its actions reads as Qt's own.
struct ToolReading
{
    const char *name;
    std::function<void(QToolButton *)> make;
    QAccessible::Role role;
    const char *readName;
    const char *actions;
    bool hasPopup;
    bool hotTracked;
    bool checkable;
};

void PrintTo(const ToolReading &reading, std::ostream *out)
{
    *out << reading.name;
}

const ToolReading kToolReadings[] = {
    { "Plain", [](QToolButton *b) { b->setText(QStringLiteral("Step")); }, QAccessible::Button, "Step",
      "Press, SetFocus", false, false, false },
    { "ArrowNamedWithoutTheKeys",
      [](QToolButton *b) {
          b->setArrowType(Qt::UpArrow);
          b->setAccessibleName(QStringLiteral("Up"));
          b->setAutoRepeat(true);
          b->setFocusPolicy(Qt::NoFocus);
      },
      QAccessible::Button, "Up", "Press", false, false, false },
    { "RaisedPicture",
      [](QToolButton *b) {
          b->setText(QStringLiteral("Edit"));
          b->setAccessibleDescription(QStringLiteral("Edit the show"));
          b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
          b->setAutoRaise(true);
          b->setFocusPolicy(Qt::TabFocus);
      },
      QAccessible::Button, "Edit", "Press, SetFocus", false, true, false },
    { "WithAMenu",
      [](QToolButton *b) {
          b->setText(QStringLiteral("More"));
          b->setMenu(new QMenu(b));
      },
      QAccessible::ButtonDropDown, "More", "ShowMenu, Press, SetFocus", true, false, false },
    { "WithAMenuAtOnce",
      [](QToolButton *b) {
          b->setText(QStringLiteral("More"));
          b->setMenu(new QMenu(b));
          b->setPopupMode(QToolButton::InstantPopup);
      },
      QAccessible::ButtonMenu, "More", "ShowMenu", true, false, false },
    { "Toggling",
      [](QToolButton *b) {
          b->setText(QStringLiteral("Flash"));
          b->setCheckable(true);
      },
      QAccessible::CheckBox, "Flash", "Toggle, SetFocus", false, false, true },
    { "Disabled",
      [](QToolButton *b) {
          b->setText(QStringLiteral("Step"));
          b->setEnabled(false);
      },
      QAccessible::Button, "Step", "", false, false, false },
};

class ToolButtonReading : public ::testing::TestWithParam<ToolReading>
{
protected:
    ToolButtonReading() { ButtonAccessible::Install(); }
};

TEST_P(ToolButtonReading, RoleNameStateAndActionsAreQtsOwn)
{
    const ToolReading &reading = GetParam();
    QWidget window;
    auto *button = new QToolButton(&window);
    reading.make(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestSupport::kProgramWaitMs));
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(button);
    ASSERT_TRUE(bus && bus->actionInterface());
    EXPECT_EQ(bus->role(), reading.role);
    EXPECT_EQ(bus->text(QAccessible::Name).toStdString(), reading.readName);
    EXPECT_EQ(bus->actionInterface()->actionNames().join(u", ").toStdString(), reading.actions);
    const QAccessible::State state = bus->state();
    EXPECT_EQ(bool(state.hasPopup), reading.hasPopup);
    EXPECT_EQ(bool(state.hotTracked), reading.hotTracked);
    EXPECT_EQ(bool(state.checkable), reading.checkable);
    EXPECT_EQ(bool(state.disabled), !button->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ToolButtonReading, ::testing::ValuesIn(kToolReadings),
                         TestSupport::NamedBy<&ToolReading::name>());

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
