// A fresh application object per test, its window hooks recording, and the
// program's shipped show template copied where a test wants an archive.
#pragma once

#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "app/App.h"
#include "app/AppWindows.h"
#include "app/FileTypes.h"
#include "common/files/PreferencesModule.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resourcesBefore = qgetenv("OV_RESOURCES");
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        qputenv("OV_RESOURCES", TestSupport::sourceDir().toUtf8() + "/resources");
        PreferencesModule::Initialize(QString::fromLatin1(App::kPreferencesName));
        FileTypes::Initialize();
        AppWindows::ResetAll();
        AppWindows::SetCrashReporter([this](const std::exception &error) { crashes << QString::fromUtf8(error.what()); });
        AppWindows::SetNavigatorOpener([this]() -> QWidget * {
            if (!navigator)
                navigator = new QWidget;
            return navigator;
        });
        app = std::make_unique<App>();
    }

    void TearDown() override
    {
        for (const NavigatorEditorWindowListItem &record : app->mEditorWindowList) {
            if (auto *window = qobject_cast<QWidget *>(record.editorWindow))
                window->close();
        }
        QTest::qWait(0);
        app.reset();
        delete navigator;
        AppWindows::ResetAll();
        // A case may name resources of its own; the next test finds the process's.
        qputenv("OV_RESOURCES", resourcesBefore);
    }

    // A copy of the shipped template at folder/name.
    QString archive(const QString &folder, const QString &name)
    {
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        EXPECT_TRUE(QFile::copy(TestSupport::sourceDir() + "/resources/showtemplate.mv2", path));
        return path;
    }

    bool waitForWindows(int count)
    {
        return QTest::qWaitFor([&] { return app->mEditorWindowList.size() == count; }, TestSupport::kProgramWaitMs);
    }

    // First: the application's registry binds its ports and joins its groups
    // inside it when the application opens.
    PrivateNetwork network;
    RecordingHooks hooks;
    QByteArray resourcesBefore;
    QTemporaryDir temp;
    std::unique_ptr<App> app;
    QPointer<QWidget> navigator;
    QStringList crashes;
};
