// A console container in a test window (the editor window's console view is
// not there yet), bound to a controller at the device double, with
// preferences of this process's own.
#pragma once

#include "DeviceDouble.h"
#include "TestSupport.h"
#include "common/files/PreferencesModule.h"
#include "device/controller/Morvantis.h"
#include "tools/consoles/ConsoleContainer.h"
#include "tools/consoles/ConsoleInputField.h"

#include <QTest>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

class ConsoleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreferencesModule::Initialize(QStringLiteral("OstrandVavaziTest"));
        PreferencesModule::Preferences()->Load();
        PreferencesModule::Preferences()->mPreferences = QJsonObject();
    }

    bool StartDevice()
    {
        if (!device.start())
            return false;
        controller.model = 200;
        controller.externalAddress->setValue(device.address());
        return true;
    }

    ConsoleContainer &Open(Morvantis *bound)
    {
        window = std::make_unique<QWidget>();
        window->resize(620, 274);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        console = new ConsoleContainer;
        console->setMorvantis(bound);
        console->setEditorWindow(window.get());
        layout->addWidget(console);
        window->show();
        window->activateWindow();
        // Focus moves (and the saved selection) need the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
        return *console;
    }

    QString Log() const { return console->DravishLogField()->toPlainText(); }

    void Submit(ConsoleInputField *field, const QString &line)
    {
        field->setText(line);
        QTest::keyClick(field, Qt::Key_Return);
    }

    DeviceDouble device;
    Morvantis controller;
    std::unique_ptr<QWidget> window;
    ConsoleContainer *console = nullptr;
};
