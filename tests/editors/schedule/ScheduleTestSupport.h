// What the timer sub-panel tests share: a readable timer, the user's choice
// of a menu row and typing into a field.
#pragma once

#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "show/records/TimerResource.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace ScheduleTestSupport {

inline std::shared_ptr<TimerResource> MakeTimer(qint64 id = 5)
{
    auto timer = std::make_shared<TimerResource>();
    timer->resID = id;
    timer->valid = true;
    timer->directory = QStringLiteral("timers/");
    return timer;
}

// The row that carries tag, chosen as the user does: the popup opens on
// the row shown, and its list reports the row picked.
inline void ChooseTag(SuperPopupMenu *menu, qint64 tag)
{
    menu->showPopup();
    menu->hidePopup();
    for (int row = 0; row < menu->count(); ++row) {
        if (menu->RowTag(row) == tag) {
            menu->setCurrentIndex(row);
            emit menu->activated(row);
            return;
        }
    }
    ADD_FAILURE() << "no row tagged " << tag << " in " << menu->objectName().toStdString();
}

// Replaces the field's text as the user types it, one key at a time.
inline void Type(SuperTextField *field, const char *text)
{
    field->selectAll();
    if (*text)
        QTest::keyClicks(field, QString::fromLatin1(text));
    else
        QTest::keyClick(field, Qt::Key_Backspace);
}

inline QString Texts(SuperTextField *hour, SuperTextField *minute, SuperTextField *second)
{
    return hour->text() + QLatin1Char(':') + minute->text() + QLatin1Char(':') + second->text();
}

} // namespace ScheduleTestSupport
