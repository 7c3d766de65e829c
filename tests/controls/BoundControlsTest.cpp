// The bound controls on the value controllers of a real device class.
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/colors/Appearance.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/fields/SuperTextArea.h"
#include "device/Touchscreen.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class TouchscreenInspector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(&dhcpBox);
        layout->addWidget(&menu);
        layout->addWidget(&dhcpButton);
        layout->addWidget(&staticButton);
        dhcpButton.selectedValue = 1;
        staticButton.selectedValue = 0;
        group.addButton(&dhcpButton);
        group.addButton(&staticButton);
        window.show();
    }

    void click(QAbstractButton &button) { QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2)); }

    Touchscreen device;
    QWidget window;
    SuperCheckbox dhcpBox { QStringLiteral("DHCP") };
    SuperPopupMenu menu;
    SuperRadioButton dhcpButton { QStringLiteral("DHCP") };
    SuperRadioButton staticButton { QStringLiteral("Static") };
    SuperRadioGroup group;
};

} // namespace

// A pushed true is no user edit, even with no press before it (a rule that
// compared with the state at the last press would hand it back).
TEST_F(TouchscreenInspector, CheckboxCountsOnlyClicksAsUserChanges)
{
    QSignalSpy user(&dhcpBox, &SuperCheckbox::UserChanged);
    device.dhcpA->setValue(true);
    device.dhcpA->LinkToControl(&dhcpBox, nullptr);
    device.dhcpA->UpdateValue();
    EXPECT_TRUE(dhcpBox.isChecked());
    EXPECT_EQ(user.count(), 0);
    EXPECT_FALSE(device.dhcpA->changed());

    dhcpBox.setSelected(false);
    EXPECT_EQ(user.count(), 0);
    EXPECT_FALSE(device.dhcpA->changed());

    click(dhcpBox);
    EXPECT_EQ(user.count(), 1);
    EXPECT_FALSE(device.dhcpA->changed()); // back to the device value
    click(dhcpBox);
    EXPECT_EQ(user.count(), 2);
    EXPECT_TRUE(device.dhcpA->changed());
    EXPECT_EQ(device.dhcpA->userValue().toBool(), false);

    SuperCheckbox loose;
    QSignalSpy looseUser(&loose, &SuperCheckbox::UserChanged);
    loose.show();
    click(loose);
    EXPECT_EQ(looseUser.count(), 1);
}

// Assistive tools: a Toggle is the user's click (the controller takes it and
// UserChanged is raised), a state the program sets still reaches nobody.
TEST_F(TouchscreenInspector, ACheckboxToggledByAssistiveToolsIsAUserChange)
{
    QSignalSpy user(&dhcpBox, &SuperCheckbox::UserChanged);
    device.dhcpA->setValue(false);
    device.dhcpA->LinkToControl(&dhcpBox, nullptr);
    device.dhcpA->UpdateValue();
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&dhcpBox);
    ASSERT_NE(reader, nullptr);
    QAccessibleActionInterface *actions = reader->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(dhcpBox.isChecked());
    EXPECT_TRUE(reader->state().checked);
    EXPECT_EQ(user.count(), 1);
    EXPECT_TRUE(device.dhcpA->changed());
    EXPECT_EQ(device.dhcpA->userValue().toBool(), true);

    dhcpBox.setSelected(false);
    EXPECT_FALSE(reader->state().checked);
    EXPECT_EQ(user.count(), 1);
    dhcpBox.setEnabled(false);
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(dhcpBox.isChecked());
    EXPECT_EQ(user.count(), 1);
}

// A name read out is the caption shown now: a caption changed later is not
// announced as the first one.
TEST(AssistiveNames, ButtonsAndBoxesReadTheirCurrentCaption)
{
    SuperPushButton push(QStringLiteral("Create"));
    SuperCheckbox box(QStringLiteral("&Local"));
    SuperRadioButton radio(QStringLiteral("DHCP"));
    const struct
    {
        QAbstractButton *button;
        const char *first, *later, *laterRead;
    } cases[] = {
        { &push, "Create", "Rename", "Rename" },
        { &box, "Local", "&Remote", "Remote" },
        { &radio, "DHCP", "Static", "Static" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(c.button);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->text(QAccessible::Name), QString::fromUtf8(c.first));
        c.button->setText(QString::fromUtf8(c.later));
        EXPECT_EQ(reader->text(QAccessible::Name), QString::fromUtf8(c.laterRead));
    }

    // A box without a caption reads the one beside it, as it stands now.
    QLabel caption(QStringLiteral("I/O 1"));
    SuperCheckbox bare;
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&bare);
    EXPECT_EQ(reader->text(QAccessible::Name), "Check box");
    bare.setCaptionLabel(&caption, QStringLiteral(" enabled"));
    EXPECT_EQ(reader->text(QAccessible::Name), "I/O 1 enabled");
    caption.setText(QStringLiteral("Relay 2"));
    EXPECT_EQ(reader->text(QAccessible::Name), "Relay 2 enabled");

    // A form's label that names a box without a caption (its buddy) is what
    // it reads, without the label's colon.
    QWidget form;
    auto *label = new QLabel(QStringLiteral("&Disable LTP:"), &form);
    auto *named = new SuperCheckbox(QString(), &form);
    label->setBuddy(named);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name), "Disable LTP");
    label->setText(QStringLiteral("User Access:"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(named)->text(QAccessible::Name), "User Access");

    // A menu too reads as its label, not as its kind.
    auto *menuLabel = new QLabel(QStringLiteral("Zone:"), &form);
    auto *menu = new SuperPopupMenu(&form);
    menuLabel->setBuddy(menu);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(menu)->text(QAccessible::Name), "Zone:");
}

// A press on the unticked box, then the device's true arrives before the
// release: the write is the device's, not the user's.
TEST_F(TouchscreenInspector, ATruePushedDuringAPressThatCapturedFalseIsNoUserEdit)
{
    device.dhcpA->setValue(false);
    device.dhcpA->LinkToControl(&dhcpBox, nullptr);
    device.dhcpA->UpdateValue();
    QSignalSpy user(&dhcpBox, &SuperCheckbox::UserChanged);
    const QPoint inside(6, dhcpBox.height() / 2);
    for (const bool releaseInside : { false, true }) {
        SCOPED_TRACE(releaseInside ? "released on the box" : "released off the box");
        device.dhcpA->setValue(false);
        device.dhcpA->UpdateValue();
        ASSERT_FALSE(dhcpBox.isChecked());
        user.clear();

        QTest::mousePress(&dhcpBox, Qt::LeftButton, {}, inside);
        device.dhcpA->setValue(true);
        device.dhcpA->UpdateValue();
        EXPECT_TRUE(dhcpBox.isChecked());
        EXPECT_EQ(user.count(), 0);
        EXPECT_FALSE(device.dhcpA->changed());

        // Only a release on the box is a click, which unticks it.
        QTest::mouseRelease(&dhcpBox, Qt::LeftButton, {}, releaseInside ? inside : QPoint(-50, -50));
        EXPECT_EQ(dhcpBox.isChecked(), !releaseInside);
        EXPECT_EQ(user.count(), releaseInside ? 1 : 0);
        EXPECT_EQ(device.dhcpA->changed(), releaseInside);
        EXPECT_EQ(device.dhcpA->userValue().toBool(), !releaseInside);
    }
}

TEST(SuperPopupMenu, ItemListRowsAndTags)
{
    SuperPopupMenu menu;
    const QStringList lines { "2.9|Two", "-2.5|Minus", "ab|Letters", "|Lead", "1|a|b", "", "5|-", "9999| ", "Plain" };
    menu.BuildMenu(lines.join(QChar(13)));
    struct Row
    {
        const char *label;
        qint64 tag;
    };
    const QList<Row> rows { { "Two", 2 }, { "Minus", -2 }, { "Letters", 2 }, { "Lead", 3 }, { "a|b", 1 },
                            { "", 5 }, { "-", SuperPopupMenu::kSeparatorTag }, { " ", 9999 }, { "Plain", 8 } };
    ASSERT_EQ(menu.count(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(menu.itemText(i), QString::fromLatin1(rows[i].label)) << i;
        EXPECT_EQ(menu.RowTag(i), rows[i].tag) << i;
    }
    EXPECT_EQ(menu.currentIndex(), -1);
    EXPECT_EQ(menu.itemIndex(), -1);

    // -1 (the special separator value) selects the first separator row.
    menu.setItemIndex(-1);
    EXPECT_EQ(menu.itemIndex(), SuperPopupMenu::kSeparatorTag);

    // An empty list is no rows; an empty line inside a list stays a row.
    menu.BuildMenu(QString());
    EXPECT_EQ(menu.count(), 0);
    menu.RebuildMenu(QString(), QString());
    EXPECT_EQ(menu.count(), 0);
    menu.BuildMenu(QString(QChar(13)));
    EXPECT_EQ(menu.count(), 2);
}

TEST_F(TouchscreenInspector, APopupWithASeparatorShowsNoRowForASettingNotKnown)
{
    // The separator row is what setItemIndex(-1) picks by default: a setting
    // not known must not read as it, before or after a value was known.
    menu.BuildMenu(QStringLiteral("1|One\r-\r2|Two"));
    device.stationID->forgetValue();
    device.stationID->LinkToControl(&menu, nullptr);
    device.stationID->UpdateValue();
    EXPECT_EQ(menu.currentIndex(), -1);
    EXPECT_EQ(menu.itemIndex(), -1);

    device.stationID->setValue(2);
    device.stationID->UpdateValue();
    EXPECT_EQ(menu.currentText(), QStringLiteral("Two"));
    device.stationID->forgetValue();
    device.stationID->UpdateValue();
    EXPECT_EQ(menu.currentIndex(), -1);

    menu.showPopup();
    EXPECT_EQ(menu.itemText(0), QStringLiteral("One")) << "no undefined entry for a value not known";
    menu.hidePopup();
}

TEST_F(TouchscreenInspector, PopupOffersAnUndefinedValueAndWritesTags)
{
    menu.BuildMenu(QStringLiteral("1|One\r2|Two\r-\r3|Three"));
    device.stationID->setValue(12);
    device.stationID->LinkToControl(&menu, nullptr);
    device.stationID->UpdateValue();
    EXPECT_EQ(menu.currentIndex(), -1);
    EXPECT_EQ(menu.unknownValue(), 12);

    QSignalSpy user(&menu, &SuperPopupMenu::UserChanged);
    menu.showPopup();
    EXPECT_EQ(menu.itemText(0), QStringLiteral("* Undefined * (12)"));
    EXPECT_EQ(menu.rowOffset(), 2);
    menu.hidePopup();

    // Choosing the undefined entry writes nothing.
    menu.setCurrentIndex(0);
    emit menu.activated(0);
    EXPECT_EQ(menu.currentIndex(), -1);
    EXPECT_EQ(user.count(), 0);

    menu.setCurrentIndex(3);
    emit menu.activated(3);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(device.stationID->userValue().toLongLong(), 2);
    menu.showPopup();
    menu.hidePopup();
    EXPECT_EQ(menu.rowOffset(), 0);
    EXPECT_EQ(menu.currentText(), QStringLiteral("Two"));

    // A separator is refused: the row chosen before comes back.
    menu.showPopup();
    menu.hidePopup();
    menu.setCurrentIndex(2);
    emit menu.activated(2);
    EXPECT_EQ(menu.currentText(), QStringLiteral("Two"));
    EXPECT_EQ(user.count(), 1);

    // While change events are disabled a choice raises nothing.
    menu.setDisableChangeEvents(1);
    menu.setCurrentIndex(3);
    emit menu.activated(3);
    EXPECT_EQ(user.count(), 1);
    menu.setDisableChangeEvents(0);
}

TEST_F(TouchscreenInspector, PopupWritesTheTextOfATextValue)
{
    menu.BuildMenu(QStringLiteral("Foyer\rStage"));
    device.deviceName->setValue(QStringLiteral("stage"));
    device.deviceName->LinkToControl(&menu, nullptr);
    device.deviceName->UpdateValue();
    EXPECT_EQ(menu.currentText(), QStringLiteral("Stage"));
    menu.showPopup();
    menu.hidePopup();
    menu.setCurrentIndex(0);
    emit menu.activated(0);
    EXPECT_EQ(device.deviceName->userValue().toString(), QStringLiteral("Foyer"));
}

TEST(SuperPopupMenu, SelectItemByNameAddsAfterASeparator)
{
    SuperPopupMenu menu;
    menu.BuildMenu(QStringLiteral("0|None\r1|One"));
    menu.SelectItemByName(QStringLiteral("Extra"), 2, true);
    menu.SelectItemByName(QStringLiteral("More"), 2, true);
    menu.SelectItemByName(QStringLiteral("Last"), 2, true);
    QStringList texts;
    for (int row = 0; row < menu.count(); ++row)
        texts << menu.itemText(row);
    EXPECT_EQ(texts, (QStringList { "None", "One", "-", "Extra", "-", "Last" }));
    EXPECT_EQ(menu.currentText(), QStringLiteral("Last"));
    menu.SelectItemByName(QStringLiteral("one"), 0, false);
    EXPECT_EQ(menu.currentIndex(), 1);
}

// Each bound control says to a reader what its caption shows: "Edited"
// while its setting waits to be applied, nothing once it is cancelled.
TEST_F(TouchscreenInspector, EachControlIsDescribedByItsCaptionsState)
{
    SuperTextField field;
    window.layout()->addWidget(&field);
    menu.BuildMenu(QStringLiteral("1|One\r2|Two"));
    const auto described = [](QWidget *control) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        return face ? face->text(QAccessible::Description) : QStringLiteral("no interface");
    };
    const struct
    {
        const char *name;
        ValueController *setting;
        QObject *control;
        QList<QWidget *> heard;
        QVariant initial, typed;
    } cases[] = {
        { "a text field", device.deviceName.get(), &field, { &field }, QStringLiteral("Foyer"), QStringLiteral("Stage") },
        { "a check box", device.dhcpA.get(), &dhcpBox, { &dhcpBox }, qint64(0), qint64(1) },
        { "a menu", device.stationID.get(), &menu, { &menu }, qint64(1), qint64(2) },
        { "a radio group", device.dhcpA.get(), &group, { &dhcpButton, &staticButton }, qint64(0), qint64(1) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CaptionLabel caption(QStringLiteral("Setting:"), &window);
        c.setting->setValue(c.initial);
        c.setting->LinkToControl(c.control, &caption);
        c.setting->UpdateValue();
        c.setting->setUserValue(true, c.typed);
        c.setting->UpdateValue();
        ASSERT_EQ(caption.accessibleDescription(), "Edited");
        for (QWidget *control : c.heard)
            EXPECT_EQ(described(control), "Edited") << "the caption's state, heard on the control";
        device.InspectorCancel();
        ValueController::UpdateAllValues(&device, false, 0);
        ASSERT_EQ(caption.accessibleDescription(), "");
        for (QWidget *control : c.heard)
            EXPECT_EQ(described(control), "") << "nothing once cancelled";
        c.setting->LinkToControl(nullptr, nullptr);
    }
}

TEST_F(TouchscreenInspector, RadioGroupReportsOnlyANewSelection)
{
    device.dhcpA->setValue(1);
    device.dhcpA->LinkToControl(&group, nullptr);
    device.dhcpA->UpdateValue();
    EXPECT_TRUE(dhcpButton.isChecked());
    QSignalSpy user(&group, &SuperRadioGroup::UserChanged);
    QSignalSpy selected(&staticButton, &SuperRadioButton::UserSelected);

    click(dhcpButton);
    EXPECT_EQ(user.count(), 0);
    click(staticButton);
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(device.dhcpA->userValue().toLongLong(), 0);
    click(staticButton);
    EXPECT_EQ(user.count(), 1);

    group.setValue(5);
    EXPECT_FALSE(dhcpButton.isChecked());
    EXPECT_FALSE(staticButton.isChecked());
    EXPECT_EQ(group.value(), -1);

    staticButton.selectedValue = 1;
    group.setValue(1);
    EXPECT_TRUE(dhcpButton.isChecked());
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(selected.count(), 1);
}

// Texts shown by key keep their lines: showing one again reuses them, unless
// its text differs now; edits stay with their key; nothing is raised; the
// selection last made comes back; only the last few keys are kept.
TEST(SuperTextArea, TextsShownByKeyAreKeptAndCheckedAgainstTheirText)
{
    SuperTextArea area;
    area.show();
    QSignalSpy changed(&area, &SuperTextArea::TextChanged);
    QSignalSpy selected(&area, &SuperTextArea::SelectionChanged);
    area.setMText(QStringLiteral("alpha\nbeta"), 1);
    const QTextDocument *first = area.document();
    QTextCursor cursor = area.textCursor();
    cursor.setPosition(2);
    area.setTextCursor(cursor); // the user's caret
    QTest::keyClicks(&area, QStringLiteral("X"));
    EXPECT_EQ(changed.count(), 1);
    area.setMText(QStringLiteral("gamma"), 2);
    EXPECT_EQ(area.mText(), "gamma");
    EXPECT_NE(area.document(), first);

    area.setMText(QStringLiteral("alXpha\nbeta"), 1);
    EXPECT_EQ(area.document(), first) << "the edited text is the kept one";
    EXPECT_EQ(area.textCursor().position(), 3);
    area.setMText(QStringLiteral("other"), 2);
    area.setMText(QStringLiteral("Alpha"), 1);
    EXPECT_EQ(area.mText(), "Alpha") << "a text changed since is written";
    for (quintptr key = 3; key <= 6; ++key)
        area.setMText(QString::number(key), key);
    area.setMText(QStringLiteral("Alpha"), 1);
    EXPECT_EQ(area.mText(), "Alpha");
    area.setMText(QStringLiteral("plain"));
    EXPECT_EQ(area.mText(), "plain");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(selected.count(), 2) << "only the user's caret and key";
}

// A text shown by key leaves the area as the plain setter leaves it: the
// text, the selection put back and in view, and the scroll bar's range; for
// long and short texts, new ones, kept ones and kept ones changed since.
TEST(SuperTextArea, TextsShownByKeyStandAsThePlainSetterLeavesThem)
{
    const auto lines = [](int count, const QString &word) {
        QStringList text;
        for (int line = 1; line <= count; ++line)
            text << word + QLatin1Char(' ') + QString::number(line);
        return text.join(QLatin1Char('\n'));
    };
    const QString alpha = lines(3000, QStringLiteral("alpha")), beta = lines(2500, QStringLiteral("beta"));
    const QString gamma = lines(40, QStringLiteral("gamma"));
    const struct
    {
        const char *what;
        QString text;
        quintptr key;
    } steps[] = {
        { "a long text", alpha, 1 },
        { "another long text after the scrolled one", beta, 2 },
        { "a kept text", alpha, 1 },
        { "a kept text changed since", beta + QStringLiteral("\nmore"), 1 },
        { "a short text", gamma, 3 },
        { "a kept text after a short one", beta, 2 },
        { "a long text replacing a short one", alpha, 4 },
    };
    SuperTextArea keyed, plain;
    for (SuperTextArea *area : { &keyed, &plain }) {
        area->resize(300, 200);
        area->show();
        area->setMText(alpha, 9);
        // The user's selection deep inside, put back by every setter.
        QTextCursor cursor = area->textCursor();
        cursor.setPosition(int(alpha.indexOf(QStringLiteral("alpha 2000"))));
        cursor.setPosition(cursor.position() + 5, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
    }
    plain.setMText(QString());
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        keyed.setMText(step.text, step.key);
        plain.setMText(step.text);
        QCoreApplication::processEvents();
        EXPECT_EQ(keyed.mText(), step.text);
        EXPECT_EQ(keyed.textCursor().anchor(), plain.textCursor().anchor());
        EXPECT_EQ(keyed.textCursor().position(), plain.textCursor().position());
        EXPECT_EQ(keyed.verticalScrollBar()->maximum(), plain.verticalScrollBar()->maximum());
        EXPECT_TRUE(keyed.viewport()->rect().contains(keyed.cursorRect()));
    }
}

// A change of letter case alone is written, silently (change detection is
// case-sensitive).
TEST(SuperTextArea, SilentSetterWritesCaseOnlyChangesWithoutEvents)
{
    SuperTextArea area;
    area.setPlainText(QStringLiteral("a\rb"));
    QSignalSpy opening(&area, &SuperTextArea::Opening);
    area.show();
    EXPECT_EQ(area.toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(opening.count(), 1);

    QSignalSpy changed(&area, &SuperTextArea::TextChanged);
    area.setMText(QStringLiteral("abc"));
    area.setMText(QStringLiteral("ABC"));
    EXPECT_EQ(area.mText(), QStringLiteral("ABC"));
    EXPECT_EQ(changed.count(), 0);
    QTest::keyClicks(&area, QStringLiteral("x"));
    EXPECT_EQ(changed.count(), 1);

    area.setAllowAutomaticTextSubstitution(false);
    EXPECT_FALSE(area.allowAutomaticTextSubstitution());
    for (bool on : area.substitutionSwitches())
        EXPECT_FALSE(on);
    EXPECT_FALSE(area.MenuEditCopy());
    area.EditCopy = [] { return true; };
    EXPECT_TRUE(area.MenuEditCopy());
}

TEST(CaptionLabel, AValueColourLeavesTheDisabledTextToThePalette)
{
    const QPalette before = QApplication::palette();
    for (const QPalette &palette : { before, Appearance::DarkPalette() }) {
        QApplication::setPalette(palette);
        QWidget form;
        auto *caption = new CaptionLabel(QStringLiteral("Name"), &form);
        // An edit state's colour: the palette's link colour stands in for it.
        const QColor edited = palette.color(QPalette::Link);
        caption->setValueTextColor(edited);
        EXPECT_EQ(caption->palette().color(QPalette::Active, QPalette::WindowText), edited);
        EXPECT_EQ(caption->palette().color(QPalette::Inactive, QPalette::WindowText), edited);
        caption->setEnabled(false);
        EXPECT_EQ(caption->palette().color(QPalette::Disabled, QPalette::WindowText),
                  palette.color(QPalette::Disabled, QPalette::WindowText));
        EXPECT_NE(caption->palette().color(caption->foregroundRole()), edited) << "a disabled caption dims";
        caption->setValueTextColor(QColor());
        EXPECT_EQ(caption->palette().color(QPalette::Active, QPalette::WindowText),
                  palette.color(QPalette::Active, QPalette::WindowText));
    }
    QApplication::setPalette(before);
}

// A form's unticked boxes on their page, one of them disabled.
class CheckboxesOnAForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->addWidget(&loop);
        layout->addWidget(&locked);
        layout->addWidget(&unknown);
        locked.setEnabled(false);
        unknown.setValueStateNotKnown();
        page.show();
    }

    // The lowest contrast of the middle of the square's four sides against
    // the page just left of the box, in the picture's pixels.
    double EdgeContrast(const QImage &shot, SuperCheckbox &box) const
    {
        QStyleOptionButton option;
        option.initFrom(&box);
        option.text = box.text();
        const QRect square = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
        const QPoint at = box.mapTo(&page, square.topLeft());
        const qreal ratio = shot.devicePixelRatio();
        const auto pixel = [&](int x, int y) { return shot.pixelColor(QPoint(int(x * ratio), int(y * ratio))); };
        const QColor ground = pixel(at.x() - 4, at.y() + square.height() / 2);
        const int left = at.x(), top = at.y(), right = at.x() + square.width() - 1,
                  bottom = at.y() + square.height() - 1, midX = at.x() + square.width() / 2,
                  midY = at.y() + square.height() / 2;
        double lowest = 21;
        for (const QPoint &side : { QPoint(left, midY), QPoint(right, midY), QPoint(midX, top), QPoint(midX, bottom) })
            lowest = std::min(lowest, TestSupport::contrastRatio(pixel(side.x(), side.y()), ground));
        return lowest;
    }

    QWidget page;
    SuperCheckbox loop { QStringLiteral("Loop") };
    SuperCheckbox locked { QStringLiteral("Locked") };
    SuperCheckbox unknown { QStringLiteral("Not known") };
};

// An unticked box's edge stands out from its page as a control must (3:1) in
// both appearances; a disabled one's stays dimmer.
TEST_F(CheckboxesOnAForm, AnUntickedBoxShowsItsEdgeOnThePageAndADisabledOneStaysDimmed)
{
    TestSupport::inEachAppearance([&](const QString &look) {
        const QImage shot = page.grab().toImage();
        const double enabled = EdgeContrast(shot, loop);
        EXPECT_GE(enabled, 3.0) << look.toStdString();
        EXPECT_LT(EdgeContrast(shot, locked), enabled) << look.toStdString() << ": the disabled box looks dimmed";
    });
}

// A box whose setting is not known shows its mark (no choice) against the
// box's inside as a control must (3:1), and the edge every box has, in both
// appearances.
TEST_F(CheckboxesOnAForm, ABoxNotKnownShowsItsMarkAndItsEdge)
{
    ASSERT_EQ(unknown.checkState(), Qt::PartiallyChecked);
    TestSupport::inEachAppearance([&](const QString &look) {
        const QImage shot = page.grab().toImage();
        EXPECT_GE(EdgeContrast(shot, unknown), 3.0) << look.toStdString();
        const auto centre = [&](SuperCheckbox &box) {
            QStyleOptionButton option;
            option.initFrom(&box);
            option.text = box.text();
            const QRect square = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
            const QPoint at = box.mapTo(&page, square.center());
            const qreal ratio = shot.devicePixelRatio();
            return shot.pixelColor(QPoint(int(at.x() * ratio), int(at.y() * ratio)));
        };
        // The unticked box's inside is the ground the mark stands on.
        EXPECT_GE(TestSupport::contrastRatio(centre(unknown), centre(loop)), 3.0) << look.toStdString();
    });
}
