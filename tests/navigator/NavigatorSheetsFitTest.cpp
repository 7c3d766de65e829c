// The navigator's sheets as the program shows them, kept to their screen:
// every text whole, no control over another, nothing outside the sheet. ctest
// runs the table at QT_SCALE_FACTOR=2 too, where an 800 x 600 screen is 400 x
// 300 of the sheets' own units.
#include "CaseNames.h"
#include "LayoutFit.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "common/files/PreferencesModule.h"
#include "controls/containers/WindowFit.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "navigator/devicelist/NavigatorClearDeviceCacheWindow.h"
#include "navigator/devicelist/NavigatorColumnChooserWindow.h"
#include "navigator/devicelist/NavigatorGroupSelectorWindow.h"
#include "navigator/devicelist/NewOrRenameShowWindow.h"
#include "navigator/devicelist/SendCommandWindow.h"
#include "navigator/inspectors/node/RestoreNodeBackupWindow.h"
#include "navigator/window/AddRemoteWindow.h"
#include "navigator/window/IdentifyWindow.h"

#include <QApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// Each made as the navigator makes it (the shared ones by their accessor); the case owns it.
struct Sheet
{
    const char *name;
    std::function<std::unique_ptr<QWidget>(DeviceManager *)> make;
};

// A failure names the sheet, not the bytes of its entry.
void PrintTo(const Sheet &sheet, std::ostream *out)
{
    *out << sheet.name;
}

class NavigatorSheetFit : public ::testing::TestWithParam<Sheet>
{
protected:
    PrivateNetwork network;
    QTemporaryDir dir;
    RecordingHooks hooks;
};

TEST_P(NavigatorSheetFit, EveryTextIsWholeAndNoControlLiesOverAnother)
{
    ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
    PreferencesModule::Initialize(QStringLiteral("ov-navigator-sheets-test"));
    DeviceManager manager(nullptr, DiscoveryTimer::Mode::Manual, dir.path());
    WindowFit::Install();
    const auto unfit = qScopeGuard(WindowFit::Uninstall);
    std::unique_ptr<QWidget> sheet = GetParam().make(&manager);
    sheet->show();
    QCoreApplication::processEvents();
    const QSize room = sheet->screen()->availableGeometry().size();
    EXPECT_LE(sheet->width(), room.width());
    EXPECT_LE(sheet->height(), room.height());
    for (const QString &fault : LayoutFit::Faults(sheet.get()))
        ADD_FAILURE() << "in " << sheet->width() << " x " << sheet->height() << ": " << fault.toStdString();
}

const Sheet kSheets[] = {
    { "AddRemote", [](DeviceManager *) { return std::unique_ptr<QWidget>(AddRemoteWindow::Instance(nullptr)); } },
    { "Identify", [](DeviceManager *) { return std::unique_ptr<QWidget>(IdentifyWindow::Instance(nullptr)); } },
    { "SendCommand", [](DeviceManager *) { return std::unique_ptr<QWidget>(SendCommandWindow::Shared(nullptr)); } },
    { "NewShow", [](DeviceManager *) { return std::make_unique<NewOrRenameShowWindow>(nullptr, QString(), false); } },
    { "GroupSelector",
      [](DeviceManager *manager) {
          return std::make_unique<NavigatorGroupSelectorWindow>(QStringLiteral("Untitled Group"), QString(),
                                                                QStringList(), manager);
      } },
    { "ColumnChooser", [](DeviceManager *) { return std::make_unique<NavigatorColumnChooserWindow>(); } },
    { "ClearDeviceCache",
      [](DeviceManager *manager) { return std::make_unique<NavigatorClearDeviceCacheWindow>(manager); } },
    { "RestoreNodeBackup", [](DeviceManager *) { return std::make_unique<RestoreNodeBackupWindow>(); } },
};

INSTANTIATE_TEST_SUITE_P(Sheets, NavigatorSheetFit, ::testing::ValuesIn(kSheets),
                         [](const ::testing::TestParamInfo<Sheet> &info) { return TestSupport::caseName(info.param.name); });

} // namespace
