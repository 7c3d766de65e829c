// A line edit and a slider as the bus reads them once the program's
// interface stands in Qt's place (a write or a value set asks the window
// first): role, state, value, description and the text interface's reading,
// as Qt's own reads, for Qt's line edit and the program's field alike; only
// a read-only field is not editable (Qt 6.4 calls it both).
#include "CaseNames.h"

#include "controls/SliderAccessible.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/TextFieldAccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct FieldReading
{
    const char *name;
    std::function<void(QLineEdit *)> make;
    const char *value;
    const char *description;
    // The text interface's characters 0 to 3.
    const char *firstThree;
    bool editable;
    bool passwordEdit;
};

void PrintTo(const FieldReading &reading, std::ostream *out)
{
    *out << reading.name;
}

const FieldReading kReadings[] = {
    { "Typed", [](QLineEdit *f) { f->setText(QStringLiteral("Stage V")); }, "Stage V", "", "Sta", true,
      false },
    { "Password",
      [](QLineEdit *f) {
          f->setEchoMode(QLineEdit::Password);
          f->setText(QStringLiteral("secret"));
      },
      "******", "", "", true, true },
    { "NoEcho",
      [](QLineEdit *f) {
          f->setEchoMode(QLineEdit::NoEcho);
          f->setText(QStringLiteral("secret"));
      },
      "", "", "", true, true },
    { "ReadOnly",
      [](QLineEdit *f) {
          f->setText(QStringLiteral("10.0.0.1"));
          f->setReadOnly(true);
      },
      "10.0.0.1", "", "10.", false, false },
    { "EmptyWithAHint", [](QLineEdit *f) { f->setPlaceholderText(QStringLiteral("Name")); }, "", "Name", "",
      true, false },
};

struct Field
{
    const char *name;
    std::function<QLineEdit *(QWidget *)> make;
};

void PrintTo(const Field &field, std::ostream *out)
{
    *out << field.name;
}

const Field kFields[] = {
    { "QLineEdit",
      [](QWidget *parent) {
          return new QLineEdit(parent);
      } },
    { "SuperTextField",
      [](QWidget *parent) {
          return new SuperTextField(parent);
      } },
};

class TextFieldReading : public ::testing::TestWithParam<std::tuple<Field, FieldReading>>
{
protected:
    TextFieldReading() { TextFieldAccessible::Install(); }
};

TEST_P(TextFieldReading, RoleStateValueAndTextAreQtsOwn)
{
    const auto &[kind, reading] = GetParam();
    QWidget window;
    QLineEdit *field = kind.make(&window);
    field->setAccessibleName(QStringLiteral("Name:"));
    reading.make(field);
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(field);
    ASSERT_TRUE(bus && bus->textInterface() && bus->editableTextInterface());
    EXPECT_EQ(bus->role(), QAccessible::EditableText);
    EXPECT_EQ(bus->text(QAccessible::Name).toStdString(), "Name:");
    EXPECT_EQ(bus->text(QAccessible::Value).toStdString(), reading.value);
    EXPECT_EQ(bus->text(QAccessible::Description).toStdString(), reading.description);
    EXPECT_EQ(bus->textInterface()->text(0, 3).toStdString(), reading.firstThree);
    EXPECT_EQ(bus->textInterface()->characterCount(), field->text().size());
    const QAccessible::State state = bus->state();
    EXPECT_EQ(bool(state.editable), reading.editable);
    EXPECT_EQ(bool(state.readOnly), !reading.editable);
    EXPECT_EQ(bool(state.passwordEdit), reading.passwordEdit);
    EXPECT_TRUE(state.selectableText);
}

std::string FieldCaseName(const ::testing::TestParamInfo<std::tuple<Field, FieldReading>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, TextFieldReading,
                         ::testing::Combine(::testing::ValuesIn(kFields), ::testing::ValuesIn(kReadings)),
                         FieldCaseName);

// A read-only field takes no text from the bus, set or inserted.
TEST(TextFieldWrites, AReadOnlyFieldTakesNoTextFromTheBus)
{
    TextFieldAccessible::Install();
    QWidget window;
    auto *field = new SuperTextField(&window);
    field->setText(QStringLiteral("10.0.0.1"));
    field->setReadOnly(true);
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(field);
    ASSERT_TRUE(bus && bus->editableTextInterface());
    bus->setText(QAccessible::Value, QStringLiteral("x"));
    bus->editableTextInterface()->insertText(0, QStringLiteral("x"));
    bus->editableTextInterface()->deleteText(0, 2);
    bus->editableTextInterface()->replaceText(0, 2, QStringLiteral("x"));
    EXPECT_EQ(field->text().toStdString(), "10.0.0.1");
}

} // namespace

namespace {

// A slider as the bus reads it once the program's interface stands in Qt's
// place (its value set asks the slider's window first): as Qt's own reads.
TEST(SliderReading, RoleValueRangeAndStepAreQtsOwn)
{
    SliderAccessible::Install();
    QWidget window;
    auto *slider = new SuperSlider(Qt::Horizontal, &window);
    slider->setAccessibleName(QStringLiteral("Level"));
    slider->setRange(-5, 40);
    slider->setSingleStep(5);
    slider->setValue(15);
    QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(slider);
    ASSERT_TRUE(bus && bus->valueInterface());
    EXPECT_EQ(bus->role(), QAccessible::Slider);
    EXPECT_EQ(bus->text(QAccessible::Name).toStdString(), "Level");
    EXPECT_EQ(bus->text(QAccessible::Value).toStdString(), "15");
    EXPECT_EQ(bus->valueInterface()->currentValue().toInt(), 15);
    EXPECT_EQ(bus->valueInterface()->minimumValue().toInt(), -5);
    EXPECT_EQ(bus->valueInterface()->maximumValue().toInt(), 40);
    EXPECT_EQ(bus->valueInterface()->minimumStepSize().toInt(), 5);
    bus->valueInterface()->setCurrentValue(20);
    EXPECT_EQ(slider->value(), 20) << "a window that takes actions takes the value";
}

} // namespace
