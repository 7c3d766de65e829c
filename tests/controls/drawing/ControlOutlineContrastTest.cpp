// A control's outline tells where it is: it reads at 3:1 against the page and
// against its own face in either appearance, each control drawn by the
// program's own style (OutlineStyle, as the start-up installs it) and
// palettes, without the focus (a focused field or button shows the focus
// colour, which the real pages' controls mostly do not). The program's own
// pages are read from the screen by the walk (tests/smoke).
#include "CaseNames.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/OutlineStyle.h"
#include "controls/display/RoundedPlacard.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/lists/SuperListBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct OutlineCase
{
    const char *name;
    // The control, made on the page.
    QWidget *(*build)(QWidget *page);
    // Where its outline crosses the row read: the indicator of a box or a
    // button of a group, else the control itself.
    QRect (*edge)(QWidget *control);
    bool enabled;
};

QRect Whole(QWidget *control)
{
    return control->geometry();
}

template<typename Button> QRect Indicator(QWidget *control)
{
    auto *button = static_cast<Button *>(control);
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement element = std::is_base_of_v<QRadioButton, Button>
        ? QStyle::SE_RadioButtonIndicator
        : QStyle::SE_CheckBoxIndicator;
    return button->style()->subElementRect(element, &option, button).translated(button->pos());
}

QWidget *Radio(QWidget *page)
{
    return new SuperRadioButton(QStringLiteral("Static"), page);
}

QWidget *Box(QWidget *page)
{
    return new SuperCheckbox(QStringLiteral("DHCP"), page);
}

QWidget *Field(QWidget *page)
{
    auto *field = new SuperTextField(page);
    field->setText(QStringLiteral("Stage"));
    return field;
}

QWidget *PlainField(QWidget *page)
{
    return new QLineEdit(QStringLiteral("Stage"), page);
}

QWidget *Area(QWidget *page)
{
    auto *area = new SuperTextArea(page);
    area->setPlainText(QStringLiteral("Two\nlines"));
    area->setFixedSize(120, 60);
    return area;
}

QWidget *Menu(QWidget *page)
{
    auto *menu = new SuperPopupMenu(page);
    menu->AddRow(QStringLiteral("Europe"));
    menu->setItemIndex(0);
    return menu;
}

QWidget *Push(QWidget *page)
{
    return new SuperPushButton(QStringLiteral("Apply"), page);
}

// The default button (a question's OK) keeps the focus colour on a face
// Fusion tints with it.
QWidget *DefaultPush(QWidget *page)
{
    auto *button = new SuperPushButton(QStringLiteral("OK"), page);
    button->setDefault(true);
    return button;
}

QWidget *List(QWidget *page)
{
    auto *list = new SuperListBox(page);
    list->setFixedSize(120, 60);
    return list;
}

#define BOTH(label, build, edge)                                                                             \
    OutlineCase { label, build, edge, true }, OutlineCase                                                    \
    {                                                                                                        \
        label "Disabled", build, edge, false                                                                 \
    }

const OutlineCase kCases[] = {
    BOTH("RadioButton", Radio, Indicator<QRadioButton>),
    BOTH("CheckBox", Box, Indicator<QCheckBox>),
    BOTH("TextField", Field, Whole),
    BOTH("PlainTextField", PlainField, Whole),
    BOTH("TextArea", Area, Whole),
    BOTH("Menu", Menu, Whole),
    BOTH("PushButton", Push, Whole),
    BOTH("DefaultPushButton", DefaultPush, Whole),
    BOTH("ListFrame", List, Whole),
};

// Along the middle row of edge, from 3 units outside its left side (the
// page) to 2 inside (the control's face): the pixel between that stands out
// best from both, by its contrast against the weaker of the two.
double LeftEdgeContrast(const QImage &shot, const QRect &edge, qreal ratio)
{
    const int y = int((edge.top() + edge.height() / 2) * ratio);
    const int outside = int((edge.left() - 3) * ratio), inside = int((edge.left() + 2) * ratio);
    const QColor page = shot.pixelColor(outside, y), face = shot.pixelColor(inside, y);
    double strongest = 1.0;
    for (int x = outside + 1; x < inside; ++x)
        strongest = std::max(strongest,
                             std::min(TestSupport::contrastRatio(page, shot.pixelColor(x, y)),
                                      TestSupport::contrastRatio(face, shot.pixelColor(x, y))));
    return strongest;
}

void PrintTo(const OutlineCase &c, std::ostream *out)
{
    *out << c.name;
}

class ControlOutline : public ::testing::TestWithParam<OutlineCase>
{
protected:
    static void SetUpTestSuite() { OutlineStyle::Install(); }
};

} // namespace

TEST_P(ControlOutline, ReadsAtThreeToOneOnThePage)
{
    const OutlineCase &c = GetParam();
    TestSupport::inEachAppearance([&](const QString &look) {
        // The window's colour, and the inspectors' placards (#181818 in the
        // dark appearance, where a radio button's ring read 1.1:1).
        for (const bool placard : { false, true }) {
            SCOPED_TRACE(look.toStdString() + (placard ? " on a placard" : " on the window"));
            std::unique_ptr<QWidget> page(placard ? new RoundedPlacard : new QWidget);
            page->setAutoFillBackground(!placard);
            auto *layout = new QHBoxLayout(page.get());
            layout->setContentsMargins(12, 12, 12, 12);
            QWidget *control = c.build(page.get());
            control->setEnabled(c.enabled);
            layout->addWidget(control);
            layout->addStretch(1);
            page->resize(page->sizeHint() + QSize(20, 0));
            page->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get(), TestSupport::kProgramWaitMs));
            // The page's one control took the focus when shown.
            control->clearFocus();
            QCoreApplication::processEvents();
            const QImage shot = page->grab().toImage();
            const double contrast = LeftEdgeContrast(shot, c.edge(control), shot.devicePixelRatio());
            ::testing::Test::RecordProperty(look.toStdString() + (placard ? "OnPlacard" : "OnWindow"),
                                            QString::number(contrast, 'f', 2).toStdString());
            if (c.enabled) {
                EXPECT_GE(contrast, 3.0);
            } else {
                // Dimmed, as its caption is, yet still drawn.
                EXPECT_GT(contrast, 1.1);
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Table, ControlOutline, ::testing::ValuesIn(kCases),
                         TestSupport::NamedBy<&OutlineCase::name>());

// A field's placeholder tells what is there ("Not read" where the device gave
// nothing, "None", "Unlimited"): read as text, at 4.5:1 on the field, as the
// program's style and palette draw it in either appearance.
TEST(FieldPlaceholder, ReadsAtFourAndAHalfToOneOnTheField)
{
    OutlineStyle::Install();
    TestSupport::inEachAppearance([&](const QString &look) {
        const QPalette palette = QApplication::palette("QLineEdit");
        for (const QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
            SCOPED_TRACE(look.toStdString() + (group == QPalette::Active ? " active" : " inactive"));
            const QColor base = palette.color(group, QPalette::Base);
            const QColor placeholder = palette.color(group, QPalette::PlaceholderText);
            const QColor shown = ColorExtensions::Mix(base, placeholder, placeholder.alphaF());
            EXPECT_GE(TestSupport::contrastRatio(shown, base), 4.5)
                << qPrintable(shown.name()) << " on " << qPrintable(base.name());
            // Still fainter than what is typed.
            EXPECT_LT(TestSupport::contrastRatio(shown, base),
                      TestSupport::contrastRatio(palette.color(group, QPalette::Text), base));
        }
    });
}
