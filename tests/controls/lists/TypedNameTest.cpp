// A name typed into a list (the sidebar, a list box) is one search while its
// keys come within the keyboard interval of each other by the times they were
// pressed, however long the row chosen under one of them takes to show its
// page; a pause between the keys themselves starts a new name.
#include "TestFont.h"

#include "controls/lists/SuperListBox.h"
#include "controls/sourcelist/SourceList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One kind of list with the rows "Stage" (a device whose page opens), "Zones",
// "Stage Layouts" and "Stations", told when a row is chosen.
struct Kind
{
    const char *name;
    std::function<std::unique_ptr<QWidget>(std::function<void()> chosen)> make;
    std::function<QString(QWidget *)> chosen;
};

std::unique_ptr<QWidget> Sidebar(std::function<void()> chosen)
{
    auto list = std::make_unique<SourceList>();
    list->AppendSection(QStringLiteral("LIVE"), true, true);
    list->AppendItem(SourceListItem::Create(QStringLiteral("Stage")),
                     list->GetSection(QStringLiteral("LIVE")));
    list->AppendItem(SourceListItem::Create(QStringLiteral("Zones")),
                     list->GetSection(QStringLiteral("LIVE")));
    list->AppendSection(QStringLiteral("SHOW"), true, true);
    list->AppendItem(SourceListItem::Create(QStringLiteral("Stage Layouts")),
                     list->GetSection(QStringLiteral("SHOW")));
    list->AppendItem(SourceListItem::Create(QStringLiteral("Stations")),
                     list->GetSection(QStringLiteral("SHOW")));
    list->Rebuild();
    QObject::connect(list.get(), qOverload<const SourceListItem::Ptr &>(&SourceList::SelectedItem),
                     list.get(), [chosen] { chosen(); });
    return list;
}

std::unique_ptr<QWidget> ListBox(std::function<void()> chosen)
{
    auto list = std::make_unique<SuperListBox>();
    for (const char *row : { "Stage", "Zones", "Stage Layouts", "Stations" })
        list->AddRow(QString::fromLatin1(row));
    QObject::connect(list.get(), &SuperListBox::SelectionChanged, list.get(), [chosen] { chosen(); });
    return list;
}

const Kind kKinds[] = {
    { "the sidebar", Sidebar,
      [](QWidget *list) {
          const SourceListItem::Ptr item = static_cast<SourceList *>(list)->SelectedItem();
          return item ? item->Name : QStringLiteral("(none)");
      } },
    { "a list box", ListBox,
      [](QWidget *list) {
          auto *box = static_cast<SuperListBox *>(list);
          return box->selectedRow() >= 0 ? box->CellText(box->selectedRow(), 0) : QStringLiteral("(none)");
      } },
};

// Each key of text pressed and released at its own time (ms), as the
// platform stamps it, whenever it is handled.
void TypeAt(QWidget *list, const QString &text, const std::function<quint64(int)> &time)
{
    for (int i = 0; i < text.size(); ++i) {
        const QString key = text.mid(i, 1);
        const int code
            = key == QLatin1String(" ") ? Qt::Key_Space : Qt::Key_A + (key.toUpper()[0].unicode() - 'A');
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, key);
        press.setTimestamp(time(i));
        QApplication::sendEvent(list, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, key);
        release.setTimestamp(time(i) + 10);
        QApplication::sendEvent(list, &release);
    }
}

} // namespace

TEST(TypedName, IsOneSearchWhileItsKeysComeWithinTheIntervalByTheirOwnTimes)
{
    TestFont::Install();
    const quint64 interval = quint64(QApplication::keyboardInputInterval());
    const struct
    {
        const char *name;
        // The keys' own times: one key after another, and a pause before the last.
        quint64 apart;
        quint64 pauseBeforeLast;
        // The first row chosen shows its page only after more than the interval.
        bool slowPage;
        const char *chosen;
    } cases[] = {
        { "typed quickly", 50, 0, false, "Stage Layouts" },
        { "typed quickly, the device page slow to open", 50, 0, true, "Stage Layouts" },
        { "each key the interval after the last", interval, 0, true, "Stage Layouts" },
        { "a pause past the interval before the last key", 50, interval + 1, false, "Stations" },
        { "a pause before the last key, the device page slow to open", 50, interval + 1, true, "Stations" },
    };
    for (const Kind &kind : kKinds)
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            bool stalled = false;
            // The page of the row chosen first is made before the next key is
            // handled: the time it takes passes on the clock, never between the keys.
            const std::unique_ptr<QWidget> list = kind.make([&] {
                if (c.slowPage && !std::exchange(stalled, true))
                    QThread::msleep(interval + 100);
            });
            list->resize(200, 300);
            const QString typed = QStringLiteral("Stage Layouts");
            TypeAt(list.get(), typed, [&](int i) {
                return 100000 + quint64(i) * c.apart + (i == typed.size() - 1 ? c.pauseBeforeLast : 0);
            });
            EXPECT_EQ(kind.chosen(list.get()).toStdString(), c.chosen);
            EXPECT_EQ(stalled, c.slowPage) << "the device's row was chosen on the way";
        }
}
