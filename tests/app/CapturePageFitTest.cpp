// A cue's Capture tab in the running show's editor window, at the window's
// least size and at 1,280 x 800 (ctest runs it once more at twice the scale):
// the Snapshot and the Stream page, with and without the warning that an edit
// is pending, fit the pane beside the cue list. No sideways scroll bar, no
// control past the pane's edge and every text shown whole, wrapped where the
// pane is narrow. The Stream page's LCD and Record button held the Snapshot
// page wider than the pane, which scrolled it sideways.
#include "CaseNames.h"
#include "RunningShowFixture.h"

#include "controls/SuperTextField.h"
#include "controls/containers/ScrollContainer.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/window/EditorWindow.h"
#include "editors/capture/CueCapturePanel.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "editors/cues/CuesEditorPanel.h"
#include "TestSupport.h"

#include <QLabel>
#include <QLayout>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <ostream>
#include <string>

namespace {

struct WindowSize
{
    const char *name;
    QSize size;
};

void PrintTo(const WindowSize &size, std::ostream *out)
{
    *out << size.name;
}

const WindowSize kSizes[] = {
    { "LeastSize", QSize(800, 600) },
    { "Wide", QSize(1280, 800) },
};

std::string Name(const QWidget *widget)
{
    std::string name = widget->metaObject()->className();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        name += " \"" + label->text().toStdString() + "\"";
    else if (!widget->objectName().isEmpty())
        name += " " + widget->objectName().toStdString();
    return name;
}

// What of the capture panel the pane does not show whole: "" when all of it.
std::string Overflow(ScrollContainer *view, QWidget *panel)
{
    std::string faults;
    QWidget *canvas = view->ScrollCanvas();
    if (view->ScrollBarH()->isVisible())
        faults += "a sideways scroll bar; ";
    if (panel->width() > canvas->width())
        faults += "the panel is " + std::to_string(panel->width()) + " wide in a pane of "
                  + std::to_string(canvas->width()) + "; ";
    // Its form is given the height it needs at that width: nothing is squeezed.
    if (const int needed = panel->layout()->totalHeightForWidth(panel->width()); panel->height() < needed)
        faults += "the panel is " + std::to_string(panel->height()) + " high, its form needs "
                  + std::to_string(needed) + "; ";
    for (QWidget *widget : panel->findChildren<QWidget *>()) {
        if (!widget->isVisible() || widget->width() == 0)
            continue;
        const int right = widget->mapTo(canvas, QPoint(widget->width(), 0)).x();
        if (right > canvas->width())
            faults += Name(widget) + " ends at " + std::to_string(right) + ", past the pane's "
                      + std::to_string(canvas->width()) + "; ";
        const int bottom = widget->mapTo(panel, QPoint(0, widget->height())).y();
        if (bottom > panel->height())
            faults += Name(widget) + " ends at " + std::to_string(bottom) + ", below the panel's "
                      + std::to_string(panel->height()) + "; ";
        // Nor does the box it stands in cut it off.
        if (const QWidget *box = widget->parentWidget(); box != panel && !box->rect().contains(widget->geometry()))
            faults += Name(widget) + " stands at " + std::to_string(widget->x()) + "," + std::to_string(widget->y())
                      + " " + std::to_string(widget->width()) + " x " + std::to_string(widget->height()) + " in a box of "
                      + std::to_string(box->width()) + " x " + std::to_string(box->height()) + "; ";
        const auto *label = qobject_cast<const QLabel *>(widget);
        if (!label || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QSize needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text()).size();
        if (needed.width() > room.width() || needed.height() > room.height())
            faults += Name(widget) + " needs " + std::to_string(needed.width()) + " x " + std::to_string(needed.height())
                      + " in " + std::to_string(room.width()) + " x " + std::to_string(room.height()) + "; ";
    }
    return faults;
}

class CapturePageFit : public RunningShowFixture, public ::testing::WithParamInterface<WindowSize>
{
};

} // namespace

TEST_P(CapturePageFit, BothPagesFitThePaneWithAndWithoutThePendingEditsWarning)
{
    ASSERT_NO_FATAL_FAILURE(open());
    window->resize(GetParam().size);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, TestSupport::kProgramWaitMs));
    ASSERT_TRUE(SelectPage(window, { "RESOURCES", "Cues", "Main" }));
    auto *cues = qobject_cast<CuesEditorPanel *>(window->currentPanel());
    ASSERT_TRUE(cues && cues->isVisible());
    MVResourceListBox *list = cues->ObjectList();
    ASSERT_TRUE(TestSupport::waitFor([&] { return list->RowCount() > 0; }));
    // The selection reads the cue again; its answer, which clears the mark,
    // comes before the edit, so it never takes the edit back.
    list->rowData(0)->dirty = true;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->CellRect(0, 1).center());
    ASSERT_EQ(list->selectedRow(), 0);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return !list->rowData(0)->dirty && cues->TabButtons()->isEnabled() && window->asyncIdle();
    }));
    const auto tab = [&](int index) {
        QTabBar *bar = cues->TabButtons();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    };

    for (const bool edited : { false, true }) {
        if (edited) {
            // A rename typed on the General tab, not applied.
            tab(CuesEditorPanel::kGeneralTab);
            ASSERT_TRUE(TestSupport::waitFor([&] { return cues->propertiesPanel() && cues->propertiesPanel()->isVisible(); }));
            SuperTextField *name = cues->propertiesPanel()->NameField();
            name->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(name, QStringLiteral(" again"));
            ASSERT_TRUE(cues->touched());
        }
        tab(CuesEditorPanel::kCaptureTab);
        ASSERT_TRUE(TestSupport::waitFor([&] { return cues->capturePanel() && cues->capturePanel()->isVisible(); }));
        CueCapturePanel *capture = cues->capturePanel();
        ASSERT_FALSE(capture->offline());
        QTabBar *pages = capture->Panel()->tabBar();
        for (int page = 0; page < pages->count(); ++page) {
            QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, pages->tabRect(page).center());
            ASSERT_EQ(capture->Panel()->currentIndex(), page);
            ASSERT_EQ(capture->SaveWarningLabel()->isVisible(), edited);
            // The pane follows what the page asks for on later turns of the loop.
            TestSupport::waitFor([&] { return Overflow(cues->ScrollView(), capture).empty(); });
            EXPECT_EQ(Overflow(cues->ScrollView(), capture), "")
                << pages->tabText(page).toStdString() << (edited ? ", an edit pending" : "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, CapturePageFit, ::testing::ValuesIn(kSizes), TestSupport::NamedBy<&WindowSize::name>());
