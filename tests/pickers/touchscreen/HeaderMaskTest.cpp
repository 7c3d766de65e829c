// Touchscreen header masks: the rows the button paints, the window's boxes and
// date/time format, and the reports at each change and at closing.
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "pickers/touchscreen/HeaderMask.h"
#include "pickers/touchscreen/MVHeaderButton.h"
#include "pickers/touchscreen/MVHeaderWindow.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The rows a mask paints, in order.
QStringList Rows(quint32 mask)
{
    // Bits are tested from 0 upwards, so the lowest comes first: 0x0402 has bits 1 and 10 and
    // gives "Long Date + Time", then "IP Address". Bits from kFields on are never looked at.
    QStringList rows;
    for (int bit = 0; bit < HeaderMask::kFields; ++bit)
        if (mask & (1u << bit))
            rows << HeaderMask::FieldName(bit);
    return rows;
}

TEST(HeaderMasks, RowsInBitOrder)
{
    struct Case { quint32 mask; QStringList rows; };
    // Bits 1 and 3 carry the same name, so 0x0002 and 0x0008 look alike in a list of rows. 0x0006
    // sets bits 1 and 2, two different formats, and gives two rows.
    const Case cases[] = {
        { 0, {} },
        { 0x0001, { "Device Name" } },
        { 0x0402, { "Long Date + Time", "IP Address" } },
        { 0x0008, { "Long Date + Time" } },
        { 0x0010, { "Short Date + Time" } },
        { 0x0100, { "Time" } },
        { 0x0006, { "Long Date + Time", "Short Date + Time" } },
        { 0xFFFF0000, {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rows(c.mask), c.rows) << c.mask;
    // All 32 bits are set, yet 16 rows come out: the upper half has no names.
    EXPECT_EQ(Rows(0xFFFFFFFF).size(), 16);
    EXPECT_EQ(HeaderMask::DateTimeFormat(0x0108), 0x0108u) << "two formats stay as they are";
}

TEST(HeaderMasks, TheButtonPaintsOnlyWhatIsChosen)
{
    TestFont::Install();
    MVHeaderButton button;
    button.resize(116, 100);
    // Each call paints a new image of the button's size. A QImage starts with undefined pixels, so
    // comparing whole images relies on Paint filling the full 116 by 100.
    const auto paint = [&] {
        QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter g(&image);
        button.Paint(g);
        return image;
    };
    const QImage empty = paint();
    button.setHeaderMask(0x0402);
    EXPECT_EQ(button.headerMask(), 0x0402u);
    const QImage two = paint();
    EXPECT_NE(empty, two);
    // The triangle between the rows: its middle at (x, 17).
    EXPECT_EQ(two.pixel(58, 17), two.pixel(58, 19)) << "filled";
    // Two equal pixels could also be plain background. Differing from the empty face shows that
    // something was painted there.
    EXPECT_NE(two.pixel(58, 17), empty.pixel(58, 17));
    // Bit 3 here and bit 1 below both stand for the long format, so the two images must match
    // pixel for pixel.
    button.setHeaderMask(0x0008);
    const QImage alternative = paint();
    button.setHeaderMask(0x0002);
    EXPECT_EQ(paint(), alternative) << "the other code paints the same face";
}

// The windows from Open belong to the test bodies, so they are gone before anchor and events,
// which they point to. Reports are kept as text in the order they arrive, which lets a test
// compare the mask and the order at once.
class HeaderWindow : public ::testing::Test
{
protected:
    void SetUp() override { TestFont::Install(); }
    std::unique_ptr<MVHeaderWindow> Open(quint32 mask)
    {
        // The signals are connected after construction but before show(), so a report made while
        // showing would land in events.
        auto window = std::make_unique<MVHeaderWindow>(&anchor, mask);
        QObject::connect(window.get(), &MVHeaderWindow::ChangeHeaderMask, [this](quint32 v) {
            // The mask is written in hex without padding: 0x0002 becomes "2".
            events << QStringLiteral("ChangeHeaderMask %1").arg(v, 0, 16);
        });
        QObject::connect(window.get(), &MVHeaderWindow::WillBeClosing, [this] { events << QStringLiteral("WillBeClosing"); });
        window->show();
        return window;
    }
    void Pick(MVHeaderWindow &window, const QString &format)
    {
        SuperPopupMenu *menu = window.dateTimePopupMenu();
        const int row = menu->findText(format);
        menu->setCurrentIndex(row);
        // A Qt combo box emits activated for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand once the row is set.
        emit menu->activated(row);
    }
    QWidget anchor;
    QStringList events;
};

TEST_F(HeaderWindow, BoxesAndTheFormatFollowTheMask)
{
    auto window = Open(0);
    EXPECT_FALSE(window->dateTimeCheckbox()->isChecked());
    EXPECT_FALSE(window->dateTimePopupMenu()->isEnabled());
    EXPECT_EQ(window->dateTimePopupMenu()->currentText(), QStringLiteral("Long + Time"));
    // Ticking the box with "Long + Time" showing sets bit 1, hence mask 2.
    window->dateTimeCheckbox()->click();
    EXPECT_EQ(events, QStringList { "ChangeHeaderMask 2" });

    events.clear();
    // 0xABCD0402 holds the IP address bit 0x0400 and the long format 0x0002. Choosing "Time Only"
    // swaps 0x0002 for 0x0080 and gives 0xABCD0480; the device name then adds 0x0001.
    auto ip = Open(0xABCD0402);
    EXPECT_TRUE(ip->fieldCheckbox(0x0400)->isChecked());
    EXPECT_TRUE(ip->dateTimeCheckbox()->isChecked());
    Pick(*ip, QStringLiteral("Time Only"));
    ip->fieldCheckbox(0x0001)->click();
    EXPECT_EQ(events, (QStringList { "ChangeHeaderMask abcd0480", "ChangeHeaderMask abcd0481" }))
        << "bits 16 to 31 pass through";

    // 0x0010 and 0x0100 are second codes for the short and the time format. They select the same
    // rows, and value() hands them back unconverted.
    for (const auto &[mask, shown] : { std::pair { 0x0010u, "Short + Time" }, std::pair { 0x0100u, "Time Only" } }) {
        auto other = Open(mask);
        EXPECT_EQ(other->dateTimePopupMenu()->currentText(), QString::fromLatin1(shown)) << mask;
        EXPECT_EQ(other->value(), mask);
    }
}

TEST_F(HeaderWindow, AnotherCodeStaysUntilTheFormatChanges)
{
    auto window = Open(0x0008);
    EXPECT_TRUE(events.isEmpty()) << "opening reports nothing";
    EXPECT_EQ(window->dateTimePopupMenu()->currentText(), QStringLiteral("Long + Time"));
    EXPECT_EQ(window->value(), 0x0008u);
    // Unticking clears 0x0008. Ticking again writes the window's own code for the long format,
    // 0x0002, so the code the mask came with is not restored.
    window->dateTimeCheckbox()->click();
    window->dateTimeCheckbox()->click();
    EXPECT_EQ(events, (QStringList { "ChangeHeaderMask 0", "ChangeHeaderMask 2" }));

    events.clear();
    // 0x0006 is the long and the short format together. Unticking must clear both bits, and with
    // no row selected, ticking falls back to the first format.
    auto two = Open(0x0006);
    EXPECT_TRUE(two->dateTimeCheckbox()->isChecked());
    EXPECT_EQ(two->dateTimePopupMenu()->currentIndex(), -1) << "two formats match no row";
    two->dateTimeCheckbox()->click();
    two->dateTimeCheckbox()->click();
    EXPECT_EQ(events, (QStringList { "ChangeHeaderMask 0", "ChangeHeaderMask 2" })) << "the first format, never two";
}

TEST_F(HeaderWindow, TheButtonHearsEachChangeAndTheClosing)
{
    QWidget form;
    auto *button = new MVHeaderButton(&form);
    button->setGeometry(0, 0, 116, 100);
    form.show();
    int userChanged = 0;
    QObject::connect(button, &MVHeaderButton::UserChanged, [&] { ++userChanged; });
    // Setting the mask from code is not a user's change and must not emit UserChanged.
    button->setHeaderMask(0x8000);
    EXPECT_EQ(userChanged, 0);
    ASSERT_TRUE(button->MouseDown(110, 95)) << "a press anywhere";
    button->MouseUp(110, 95);
    MVHeaderWindow *window = button->headerWindow();
    ASSERT_NE(window, nullptr);
    const QPoint corner = button->mapToGlobal(QPoint(0, 0));
    // The window opens beside the button: its left edge is 2 past the button's width of 116, its
    // top 1 below the button's top.
    EXPECT_EQ(window->pos(), QPoint(corner.x() + 116 + 2, corner.y() + 1));
    QStringList order;
    QObject::connect(window, &MVHeaderWindow::ChangeHeaderMask, [&] { order << QStringLiteral("ChangeHeaderMask"); });
    QObject::connect(window, &MVHeaderWindow::WillBeClosing, [&] { order << QStringLiteral("WillBeClosing"); });
    // The second call stands for a window told twice that it lost the focus. It must add no
    // report, and the mask must be reported before the closing.
    window->DidDeactivate();
    window->DidDeactivate();
    EXPECT_EQ(order, (QStringList { "ChangeHeaderMask", "WillBeClosing" }));
    EXPECT_EQ(userChanged, 1) << "closing without a change reports once";
    EXPECT_EQ(button->headerMask(), 0x8000u);
    // The button lets go of its editor at some point after the deactivation, so the test waits for
    // that before it looks at the highlight.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !button->editor(); }));
    EXPECT_FALSE(button->highlighted());
}

} // namespace
