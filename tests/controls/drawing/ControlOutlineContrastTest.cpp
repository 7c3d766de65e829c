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
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/deviceviews/ModulePushbutton.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/OutlineStyle.h"
#include "controls/display/ListControlFillerBar.h"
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
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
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

// A list's bar button, as the list panels make it: a framed picture the
// button draws its edge over (the picture's light grey read 1.4-1.9:1).
QWidget *ListBarButton(QWidget *page)
{
    auto *button = new SuperSpriteButton(page);
    button->setFixedSize(26, 21);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFramed(true);
    button->setSprite(Pictures::Get(QStringLiteral("List_Add_Sprite"), button));
    button->setDarkSprite(Pictures::Get(QStringLiteral("List_Add_Sprite_Dark"), button));
    return button;
}

// A tool button the style frames (the timecode view's Clear, Stop, Start).
QWidget *FramedToolButton(QWidget *page)
{
    auto *button = new QToolButton(page);
    button->setAutoRaise(false);
    button->setFixedSize(44, 44);
    return button;
}

// A node's module tile, not chosen.
QWidget *ModuleTile(QWidget *page)
{
    auto *module = new ModulePushbutton(page);
    module->setFixedSize(120, 100);
    module->setLabel(QStringLiteral("DMX"));
    return module;
}

// The framed strip under a list, beside its bar's buttons: its edge lies
// over the list's bottom edge and against the buttons'.
QWidget *ListCaptionBar(QWidget *page)
{
    auto *bar = new ListControlFillerBar(page);
    bar->setText(QStringLiteral("4 ports"));
    bar->setFixedSize(160, 21);
    return bar;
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
    BOTH("ToolButton", FramedToolButton, Whole),
    OutlineCase { "ListBarButton", ListBarButton, Whole, true },
    OutlineCase { "ModuleTile", ModuleTile, Whole, true },
    OutlineCase { "ListCaptionBar", ListCaptionBar, Whole, true },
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

namespace {

// The keys' focus tells where the keys are by more than a hue: the control
// with it differs from the same control without it by 3:1 over a good part
// of its outline, as a field's selected text does (the focus edge alone, a
// blue where a grey was, changed menus, boxes, radio buttons and an empty
// field by 1.03-1.35:1).
struct FocusCase
{
    const char *name;
    QWidget *(*build)(QWidget *page);
};

QWidget *SearchField(QWidget *page)
{
    auto *field = new SuperTextField(page);
    field->setPlaceholderText(QStringLiteral("Search"));
    field->setMinimumWidth(140);
    return field;
}

// A flat picture button over its caption, as the inspectors' toolbars make
// it: no face until the pointer is over it.
QWidget *FlatPictureButton(QWidget *page)
{
    auto *button = new QToolButton(page);
    button->setText(QStringLiteral("Download"));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(75, 60);
    button->setIconSize(QSize(32, 32));
    Pictures::SetIcon(button, QStringLiteral("Show_Download"));
    return button;
}

// A disclosure triangle before its caption, closed and open.
QWidget *Disclosure(QWidget *page)
{
    auto *button = new QToolButton(page);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setArrowType(Qt::RightArrow);
    button->setFixedSize(18, 18);
    return button;
}

QWidget *OpenDisclosure(QWidget *page)
{
    auto *button = static_cast<QToolButton *>(Disclosure(page));
    button->setChecked(true);
    button->setArrowType(Qt::DownArrow);
    return button;
}

QWidget *Slider(QWidget *page)
{
    auto *slider = new SuperSlider(Qt::Horizontal, page);
    slider->setRange(0, 100);
    slider->setValue(40);
    slider->setFixedWidth(160);
    return slider;
}

// A segmented choice, as the Fixture Patch page's "View by".
QWidget *Segments(QWidget *page)
{
    auto *bar = new QTabBar(page);
    bar->setDrawBase(false);
    bar->setExpanding(false);
    for (const char *segment : { "Channel", "Fixture", "Type" })
        bar->addTab(QString::fromLatin1(segment));
    bar->setFocusPolicy(Qt::TabFocus);
    return bar;
}

const FocusCase kFocusCases[] = {
    { "Menu", Menu },
    { "CheckBox", Box },
    { "RadioButton", Radio },
    { "EmptySearchField", SearchField },
    { "PushButton", Push },
    { "ListBarButton", ListBarButton },
    { "FramedToolButton", FramedToolButton },
    { "FlatPictureButton", FlatPictureButton },
    { "ClosedDisclosure", Disclosure },
    { "OpenDisclosure", OpenDisclosure },
    { "TextArea", Area },
    { "Slider", Slider },
    { "Segments", Segments },
};

void PrintTo(const FocusCase &c, std::ostream *out)
{
    *out << c.name;
}

class KeysFocus : public ::testing::TestWithParam<FocusCase>
{
protected:
    static void SetUpTestSuite() { OutlineStyle::Install(); }
};

} // namespace

TEST_P(KeysFocus, ReadsAtThreeToOneAgainstTheControlWithout)
{
    const FocusCase &c = GetParam();
    TestSupport::inEachAppearance([&](const QString &look) {
        SCOPED_TRACE(look.toStdString());
        QWidget page;
        page.setAutoFillBackground(true);
        auto *layout = new QHBoxLayout(&page);
        layout->setContentsMargins(12, 12, 12, 12);
        QWidget *control = c.build(&page);
        auto *other = new SuperPushButton(QStringLiteral("Other"), &page);
        layout->addWidget(control);
        layout->addWidget(other);
        layout->addStretch(1);
        page.resize(page.sizeHint() + QSize(20, 0));
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page, TestSupport::kProgramWaitMs));
        other->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QImage without = control->grab().toImage();
        // Tab, as a person moves the keys (the style shows the keys' focus
        // once they moved it).
        QTest::keyClick(other, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(control->hasFocus());
        const QImage with = control->grab().toImage();
        ASSERT_EQ(with.size(), without.size());
        int changed = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                changed += TestSupport::contrastRatio(with.pixelColor(x, y), without.pixelColor(x, y)) >= 3.0;
        // Half the control's outline, in the picture's pixels.
        const int half = int((control->width() + control->height()) * with.devicePixelRatio());
        ::testing::Test::RecordProperty(look.toStdString() + "Changed", changed);
        EXPECT_GE(changed, half) << changed << " pixels changed by 3:1 of the " << half
                                 << " that half the control's outline holds";
    });
}

INSTANTIATE_TEST_SUITE_P(Table, KeysFocus, ::testing::ValuesIn(kFocusCases), TestSupport::NamedBy<&FocusCase::name>());

// The node's chosen module is ringed in the interface blue, at 3:1 on the
// tile's face and on the placard around it in either appearance (2.07:1 on
// the dark face).
TEST(ModuleRing, TheChosenModulesRingReadsAtThreeToOne)
{
    OutlineStyle::Install();
    TestSupport::inEachAppearance([&](const QString &look) {
        SCOPED_TRACE(look.toStdString());
        RoundedPlacard placard;
        auto *layout = new QHBoxLayout(&placard);
        layout->setContentsMargins(12, 12, 12, 12);
        auto *module = new ModulePushbutton(&placard);
        module->setFixedSize(120, 100);
        layout->addWidget(module);
        placard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&placard, TestSupport::kProgramWaitMs));
        module->setSelected(true);
        QCoreApplication::processEvents();
        const QImage shot = placard.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QPoint left = module->geometry().topLeft() + QPoint(0, module->height() / 2);
        const QColor ground = shot.pixelColor(int((left.x() - 3) * ratio), int(left.y() * ratio));
        const QColor face = shot.pixelColor(int((left.x() + 6) * ratio), int(left.y() * ratio));
        const QColor ring = shot.pixelColor(int((left.x() + 1) * ratio), int(left.y() * ratio));
        EXPECT_GE(TestSupport::contrastRatio(ring, face), 3.0)
            << qPrintable(ring.name()) << " on the face " << qPrintable(face.name());
        EXPECT_GE(TestSupport::contrastRatio(ring, ground), 3.0)
            << qPrintable(ring.name()) << " on the ground " << qPrintable(ground.name());
    });
}

// A button's and a menu's edge reads at 3:1 against the top of the face's
// gradient too, where Fusion lightens the face most and lays a faint white
// line just inside the edge (2.93-2.97:1 in the dark appearance), under the
// pointer or not.
TEST(ButtonFaceTop, TheEdgeReadsAtThreeToOneAgainstTheTopOfTheFace)
{
    OutlineStyle::Install();
    for (QWidget *(*build)(QWidget *) : { Push, Menu }) {
        TestSupport::inEachAppearance([&](const QString &look) {
            for (const bool hovered : { false, true }) {
                QWidget page;
                page.setAutoFillBackground(true);
                auto *layout = new QHBoxLayout(&page);
                layout->setContentsMargins(12, 12, 12, 12);
                QWidget *control = build(&page);
                layout->addWidget(control);
                page.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&page, TestSupport::kProgramWaitMs));
                control->clearFocus();
                control->setAttribute(Qt::WA_UnderMouse, hovered);
                QCoreApplication::processEvents();
                SCOPED_TRACE(look.toStdString() + " " + control->metaObject()->className()
                             + (hovered ? " under the pointer" : ""));
                const QImage shot = page.grab().toImage();
                const qreal ratio = shot.devicePixelRatio();
                const QRect edge = control->geometry();
                // Down the middle of the top side: the page above, the edge, then
                // the top of the face, past the white line.
                const int x = int((edge.left() + edge.width() / 2) * ratio);
                const int above = int((edge.top() - 2) * ratio), below = int((edge.top() + 4) * ratio);
                const QColor face = shot.pixelColor(x, below);
                const QColor ground = shot.pixelColor(x, above);
                double strongest = 1.0;
                for (int y = above + 1; y < below; ++y)
                    strongest = std::max(strongest, std::min(TestSupport::contrastRatio(ground, shot.pixelColor(x, y)),
                                                             TestSupport::contrastRatio(face, shot.pixelColor(x, y))));
                EXPECT_GE(strongest, 3.0) << "face " << qPrintable(face.name());
            }
        });
    }
}

// A table's current cell with the keys (the variables' table): the style's
// focus frame inside the cell reads at 3:1 on the cell's own ground, chosen
// or not, in either appearance (the focus colour on the selection's blue
// read 1.5:1).
TEST(CellFocus, TheCurrentCellsFrameReadsAtThreeToOneOnTheCell)
{
    OutlineStyle::Install();
    for (const bool selected : { false, true }) {
        TestSupport::inEachAppearance([&](const QString &look) {
            SCOPED_TRACE(look.toStdString() + (selected ? " chosen" : " not chosen"));
            QWidget page;
            auto *layout = new QHBoxLayout(&page);
            auto *other = new QPushButton(QStringLiteral("Other"), &page);
            QStandardItemModel model(2, 2);
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column)
                    model.setItem(row, column, new QStandardItem(QStringLiteral("x")));
            auto *table = new QTableView(&page);
            table->setModel(&model);
            table->setFixedSize(240, 120);
            layout->addWidget(other);
            layout->addWidget(table);
            page.show();
            page.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&page, TestSupport::kProgramWaitMs));
            other->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(other, Qt::Key_Tab);
            ASSERT_TRUE(table->hasFocus());
            const QModelIndex cell = model.index(1, 1);
            table->selectionModel()->setCurrentIndex(cell, selected ? QItemSelectionModel::ClearAndSelect
                                                                    : QItemSelectionModel::Clear);
            QCoreApplication::processEvents();
            const QImage shot = table->viewport()->grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            const QRect place = table->visualRect(cell);
            const int y = int(place.center().y() * ratio);
            // Across the cell's left side: the strongest pixel against the
            // cell's middle, the frame's.
            const QColor ground = shot.pixelColor(int((place.left() + place.width() / 2) * ratio), int((place.top() + 2) * ratio));
            double strongest = 1.0;
            for (int x = int(place.left() * ratio); x < int((place.left() + 6) * ratio); ++x)
                strongest = std::max(strongest, TestSupport::contrastRatio(shot.pixelColor(x, y), ground));
            ::testing::Test::RecordProperty(look.toStdString() + (selected ? "Chosen" : "NotChosen"),
                                            QString::number(strongest, 'f', 2).toStdString());
            EXPECT_GE(strongest, 3.0) << "on " << qPrintable(ground.name());
        });
    }
}
