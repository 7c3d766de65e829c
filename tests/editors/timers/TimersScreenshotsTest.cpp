// Pictures of the timers editor, light and dark, for a person to look at: a
// timer of each type with each kind of active days, and the empty list; and
// every control of the editor named for assistive readers.
#include "../NumberedRecordListSupport.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/help/HelpExtensions.h"
#include "controls/lists/SuperListBox.h"
#include "controls/splitter/SmartSplitter.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/timers/TimersEditorPanel.h"
#include "show/records/TimerResource.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Builds the bytes of one timer record. The id chooses more than the file's number: timer 2 gets
// timerType 1 and a time of -900, while the others get type 0 and 18:30 as seconds, 66600. An
// offType of 2 stores 5400 as offTime, any other 23 * 3600 = 82800.
QByteArray Timer(qint64 id, const char *name, qint64 offType, qint16 repeat, qint64 dayType, quint8 enabled = 1)
{
    TimerResource timer(id);
    timer.enabled = enabled;
    timer.name = QString::fromLatin1(name);
    timer.timerType = id == 2 ? 1 : 0;
    timer.time = id == 2 ? -900 : 18 * 3600 + 30 * 60;
    timer.offType = offType;
    timer.offTime = offType == 2 ? 5400 : 23 * 3600;
    timer.repeatSeconds = repeat;
    // Set for every timer, whatever its repeat: 0, 900 and 1800 seconds.
    timer.hourlySchedule = { 0, 15 * 60, 30 * 60 };
    timer.dayType = dayType;
    timer.day1_dotw = dayType ? 0x54 : 0;
    // The day fields follow dayType. 0 leaves them all zero; 1 fills both the day1 and day2 sets,
    // as single numbers; 2 fills only day1, with the wide masks. An argument other than these
    // three would leave the months and days zero but still set day1_dotw and day1_year.
    timer.day1_months = dayType == 1 ? 2 : (dayType == 2 ? 0xFFF0 : 0);
    timer.day1_days = dayType == 1 ? 0 : (dayType == 2 ? 0xFFFFFFFE : 0);
    timer.day1_year = dayType ? 0xFFFFFFFF : 0;
    timer.day2_months = dayType == 1 ? 8 : 0;
    timer.day2_days = dayType == 1 ? 29 : 0;
    timer.day2_year = dayType == 1 ? 0xFFFFFFFF : 0;
    timer.fn = { 1, 51 };
    timer.target = { 3, 0 };
    timer.param1 = { QStringLiteral("150"), QStringLiteral("Playback 1; Clear") };
    return timer.StringValue();
}

class TimersPictures : public NumberedRecordListSupport::PicturesTest<TimersEditorPanel>
{
protected:
    TimersPictures()
        : PicturesTest("timers", QSize(720, 760))
    { }
    void SetUp() override
    {
        HelpExtensions::HelpTextDatabaseInit();
        ASSERT_NO_FATAL_FAILURE(PicturesTest::SetUp());
    }
    // Must run inside ASSERT_NO_FATAL_FAILURE, since a failed ASSERT here returns from this
    // function only and not from the test. The folder is made even without timers, so the empty
    // list comes from an empty folder and not from an absent one.
    void open(bool withTimers)
    {
        ASSERT_TRUE(f.show.mkpath("timers"));
        if (withTimers) {
            ASSERT_TRUE(f.show.write("timers/1.timer", Timer(1, "Doors", 0, 0, 0)));
            ASSERT_TRUE(f.show.write("timers/2.timer", Timer(2, "Facade", 1, 0, 1)));
            ASSERT_TRUE(f.show.write("timers/3.timer", Timer(3, "Fountain", 2, 30, 2)));
            ASSERT_TRUE(f.show.write("timers/4.timer", Timer(4, "Chimes", 1, -1, 0, 0)));
        }
        // The count has to match the number of files written above; a fifth timer needs a 5 here.
        ASSERT_NO_FATAL_FAILURE(show(withTimers ? 4 : 0));
    }
};

} // namespace

TEST_F(TimersPictures, Screenshots)
{
    ASSERT_NO_FATAL_FAILURE(open(true));
    // Room for the four rows above the bar.
    panel->Splitter()->setPosition(260);
    // In the order of the rows: row 0 is timer 1, row 3 is timer 4, the one stored with repeat -1
    // and enabled 0.
    const char *const names[] = { "single-everyday", "onoff-range", "repeating-pattern", "hourly-disabled" };
    for (int row = 0; row < 4; ++row) {
        select(row);
        picture(QLatin1String(names[row]));
    }
}

TEST_F(TimersPictures, Empty)
{
    ASSERT_NO_FATAL_FAILURE(open(false));
    picture(QStringLiteral("empty"));
}

TEST_F(TimersPictures, EveryControlIsNamedForAssistiveReaders)
{
    QAccessible::setActive(true);
    ASSERT_NO_FATAL_FAILURE(open(true));
    // Every timer is selected in turn because its type decides which controls are visible, and
    // hidden ones are skipped below.
    for (int row = 0; row < 4; ++row) {
        select(row);
        int checked = 0;
        for (QWidget *control : panel->findChildren<QWidget *>()) {
            if (!control->isVisibleTo(panel))
                continue;
            // Besides the known input classes, anything that takes the focus counts, except scroll
            // areas and their direct children such as viewports.
            const bool input = qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control)
                || qobject_cast<QComboBox *>(control) || qobject_cast<SuperListBox *>(control)
                || qobject_cast<SuperSpriteButton *>(control)
                || (control->focusPolicy() != Qt::NoFocus && !qobject_cast<QAbstractScrollArea *>(control)
                    && !qobject_cast<QAbstractScrollArea *>(control->parentWidget()));
            // Leaves out Qt's own inner widgets, for example the line edit inside an editable
            // combo box, which are reached through their parent.
            if (!input || control->objectName().startsWith(QLatin1String("qt_"))
                || qobject_cast<QLineEdit *>(control->parentWidget())
                || qobject_cast<QComboBox *>(control->parentWidget()))
                continue;
            ++checked;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            // On Linux a menu's name is the row it shows; the blank row (any
            // year, any day) says nothing, so the menu's own name must.
            const QString name = qobject_cast<QComboBox *>(control) && face->text(QAccessible::Name).trimmed().isEmpty()
                ? control->accessibleName()
                : face->text(QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty())
                << row << ": " << control->metaObject()->className() << " " << qPrintable(control->objectName());
        }
        // Keeps the loop from passing on nothing, should the filters above ever skip too much.
        EXPECT_GT(checked, 10);
    }
}
